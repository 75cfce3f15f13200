#pragma once
// Fire-and-forget reporting: each call takes the endpoint at once, then a worker thread with
// its own network access builds the record and posts it, one attempt; the outcome is a line.
#include "zentyrengage/app/EventRecords.h"

#include <QJsonObject>
#include <QString>
#include <QThread>

#include <mutex>
#include <optional>

namespace zentyr::engage {

class EventsPoster;

class EventsLoggingManager {
public:
    struct EndpointsInfo {
        QString trackEventEndpointUrlString;
        QString trackErrorEndpointUrlString;
        QString apiKey;
        QString trustedCertificatesFile;  // besides the system's, for the https endpoints
    };

    EventsLoggingManager();
    ~EventsLoggingManager();
    EventsLoggingManager(const EventsLoggingManager&) = delete;
    EventsLoggingManager& operator=(const EventsLoggingManager&) = delete;

    /// Replaced whole; readers take a copy.
    void setEndpointsInfo(std::optional<EndpointsInfo> info);
    std::optional<EndpointsInfo> endpointsInfo() const;

    void logEvent(EventType type, std::optional<QString> campaignSegmentId = std::nullopt);
    void logError(ErrorType type, std::optional<QJsonObject> properties = std::nullopt);

private:
    template <typename Record>
    void queue(QString EndpointsInfo::*endpoint, Record record);

    mutable std::mutex m_mutex;
    std::optional<EndpointsInfo> m_endpointsInfo;
    QThread m_thread;
    EventsPoster* m_poster;  // lives in m_thread
};

}  // namespace zentyr::engage
