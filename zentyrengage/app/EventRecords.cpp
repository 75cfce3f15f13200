#include "zentyrengage/app/EventRecords.h"

#include "zentyrengage/app/UserInfo.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <iterator>

namespace zentyr::engage {
namespace {

const QString kEventNames[] = {"app_started",     "pushy_registered", "notification_received",
                               "toast_displayed", "close_clicked",    "do_not_show_clicked",
                               "ok_clicked"};
const QString kErrorNames[] = {"pushy_registration", "pushy_notification", "toast_display"};

template <typename Enum, size_t N>
std::optional<Enum> fromRaw(const QString (&names)[N], const QString& raw)
{
    const auto found = std::find(std::begin(names), std::end(names), raw);
    if (found == std::end(names))
        return std::nullopt;
    return static_cast<Enum>(found - std::begin(names));
}

QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// What both records carry, read at the moment the record is built.
QJsonObject commonProperties()
{
    return {{"device_id", orNull(deviceToken())},
            {"timestamp", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
            {"timezone", QString::fromUtf8(QTimeZone::systemTimeZoneId())},
            {"client", QStringLiteral("Linux_") + UserInfo::appVersion()}};
}

}  // namespace

QString rawValue(EventType type) { return kEventNames[static_cast<size_t>(type)]; }
QString rawValue(ErrorType type) { return kErrorNames[static_cast<size_t>(type)]; }
std::optional<EventType> eventTypeFromRawValue(const QString& raw) { return fromRaw<EventType>(kEventNames, raw); }
std::optional<ErrorType> errorTypeFromRawValue(const QString& raw) { return fromRaw<ErrorType>(kErrorNames, raw); }

QJsonObject Event::toDictionary() const
{
    QJsonObject properties = commonProperties();
    properties.insert("campaign_segment_id", orNull(campaignSegmentId));
    return {{"event_name", rawValue(type)}, {"properties", properties}};
}

QJsonObject Error::toDictionary() const
{
    QJsonObject record = commonProperties();
    record.insert("error_name", rawValue(type));
    record.insert("other_data", properties.value_or(QJsonObject()));
    return {{"properties", record}};
}

}  // namespace zentyr::engage
