#pragma once
// The two record forms posted to the tracking endpoints, their names, and the push device
// token every record carries.
#include "zentyrengage/base/DeviceToken.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentyr::engage {

enum class EventType {
    appStarted,
    pushRegistered,
    notificationReceived,
    toastDisplayed,
    closeClicked,
    dontShowAgainClicked,
    okClicked
};
enum class ErrorType { pushRegistration, pushNotification, toastDisplay };

QString rawValue(EventType type);
QString rawValue(ErrorType type);
/// Exact match, no case folding.
std::optional<EventType> eventTypeFromRawValue(const QString& raw);
std::optional<ErrorType> errorTypeFromRawValue(const QString& raw);

struct Event {
    EventType type;
    std::optional<QString> campaignSegmentId;
    QJsonObject toDictionary() const;
};

struct Error {
    ErrorType type;
    std::optional<QJsonObject> properties;
    QJsonObject toDictionary() const;
};

}  // namespace zentyr::engage
