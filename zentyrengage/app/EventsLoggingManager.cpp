#include "zentyrengage/app/EventsLoggingManager.h"

#include "zentyrengage/app/SecureRequest.h"
#include "zentyrengage/app/StrictDecoding.h"
#include "zentyrengage/base/Diagnostics.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zentyr::engage {

// The worker side: its own network access, in the manager's thread.
class EventsPoster : public QObject {
public:
    explicit EventsPoster(const EventsLoggingManager& manager) : m_manager(manager) {}

    void post(const QJsonObject& record, const QString& urlText)
    {
        const std::optional<QUrl> url = parseHttpsUrl(urlText);
        if (!url) {
            writeLine(QStringLiteral("Error logging: Invalid URL"));
            return;
        }
        if (!m_network)
            m_network = new QNetworkAccessManager(this);
        const auto info = m_manager.endpointsInfo();
        QNetworkRequest request = makeSecureRequest(*url, info ? info->trustedCertificatesFile : QString());
        request.setRawHeader("Content-Type", "application/json");
        if (info)
            request.setRawHeader("x-api-key", info->apiKey.toUtf8());
        QNetworkReply* reply = m_network->post(request, QJsonDocument(record).toJson(QJsonDocument::Compact));
        connect(reply, &QNetworkReply::finished, this, [reply] {
            reply->deleteLater();
            handleResponse(*reply);
        });
    }

private:
    static void handleResponse(QNetworkReply& reply)
    {
        if (const auto error = transportError(reply)) {
            writeLine(QStringLiteral("Error logging: ") + error->description);
            return;
        }
        if (const auto text = decodeStrictUtf8(reply.readAll()))
            writeLine(QStringLiteral("Response: ") + *text);
        else
            writeLine(QStringLiteral("Error logging: No response data"));
    }

    const EventsLoggingManager& m_manager;
    QNetworkAccessManager* m_network = nullptr;
};

EventsLoggingManager::EventsLoggingManager() : m_poster(new EventsPoster(*this))
{
    m_thread.setObjectName(QStringLiteral("EventsLogging"));
    m_poster->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_poster, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
}

EventsLoggingManager::~EventsLoggingManager()
{
    m_thread.quit();
    m_thread.wait();
}

void EventsLoggingManager::setEndpointsInfo(std::optional<EndpointsInfo> info)
{
    std::lock_guard lock(m_mutex);
    m_endpointsInfo = std::move(info);
}

std::optional<EventsLoggingManager::EndpointsInfo> EventsLoggingManager::endpointsInfo() const
{
    std::lock_guard lock(m_mutex);
    return m_endpointsInfo;
}

template <typename Record>
void EventsLoggingManager::queue(QString EndpointsInfo::*endpoint, Record record)
{
    const auto info = endpointsInfo();
    if (!info) {
        writeLine(QStringLiteral("Endpoints not set."));
        return;
    }
    // The endpoint is taken now; the record is built when the worker gets to it.
    QMetaObject::invokeMethod(m_poster, [poster = m_poster, url = (*info).*endpoint, record = std::move(record)] {
        poster->post(record.toDictionary(), url);
    });
}

void EventsLoggingManager::logEvent(EventType type, std::optional<QString> campaignSegmentId)
{
    queue(&EndpointsInfo::trackEventEndpointUrlString, Event{type, std::move(campaignSegmentId)});
}

void EventsLoggingManager::logError(ErrorType type, std::optional<QJsonObject> properties)
{
    queue(&EndpointsInfo::trackErrorEndpointUrlString, Error{type, std::move(properties)});
}

}  // namespace zentyr::engage
