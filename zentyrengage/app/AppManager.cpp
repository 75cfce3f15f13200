#include "zentyrengage/app/AppManager.h"

#include "zentyrengage/app/CommandLineHelper.h"
#include "zentyrengage/app/Config.h"
#include "zentyrengage/base/Diagnostics.h"
#include "zentyrengage/base/UserDefaults.h"
#include "zentyrengage/push/PahoPushClient.h"

#include <QJsonObject>

namespace zentyr::engage {
namespace {
const QString kProductLineKey = QStringLiteral("productLine");

std::unique_ptr<PushClient> makeMqttClient(PushClient::NotificationHandler handler)
{
    const auto config = Config::current();
    return std::make_unique<PahoPushClient>(
        PahoPushClient::Settings{config->pushBrokerUrl, config->trustedCertificatesFile}, std::move(handler));
}
}  // namespace

AppManager::AppManager(PushClientFactory makePushClient)
    : m_environmentsManager(std::make_unique<EnvironmentsManager>()),
      m_pushManager(PushManager::create(makePushClient ? std::move(makePushClient) : makeMqttClient)),
      m_eventsLoggingManager(std::make_unique<EventsLoggingManager>())
{
}

std::shared_ptr<AppManager> AppManager::create(PushClientFactory makePushClient)
{
    std::shared_ptr<AppManager> manager(new AppManager(std::move(makePushClient)));
    manager->m_environmentsManager->setDelegate(manager);
    manager->m_pushManager->setDelegate(manager);
    return manager;
}

void AppManager::start(const QStringList& arguments)
{
    applyLaunchParameters(arguments);
    const auto config = Config::current();
    m_environmentsManager->loadInfo({config->pushUiConfigEndpointUrlString, config->pushUiApiKey,
                                     config->pushUiAppIdSalt, config->trustedCertificatesFile});
}

void AppManager::applyLaunchParameters(const QStringList& arguments)
{
    const auto params = CommandLineHelper::parse(arguments).data;
    const QString productLine = params.value(kProductLineKey);
    if (productLine.isEmpty())
        endProcess();
    const bool staging = params.value(QStringLiteral("env")) == QLatin1String("staging");
    Config::setCurrent(Config::make(staging ? Environment::staging : Environment::production));
    setUserDefault(kProductLineKey, productLine);
    m_queryParams = QueryParams{userDefaultString(kProductLineKey).value_or(QStringLiteral("unknown"))};
}

void AppManager::environmentsManagerDidReceiveInfo(const EnvironmentsManager::EnvironmentInfo& info)
{
    m_environmentInfo = info;
    const auto config = Config::current();
    m_eventsLoggingManager->setEndpointsInfo(EventsLoggingManager::EndpointsInfo{
        info.eventsTrackingUrl, info.errorsTrackingUrl, config->pushUiApiKey, config->trustedCertificatesFile});
    m_eventsLoggingManager->logEvent(EventType::appStarted);
    startPush();
}

void AppManager::startPush()
{
    if (!m_environmentInfo || !m_queryParams)
        return;
    m_pushManager->start({m_environmentInfo->pushAppId, Config::current()->pushProtocolVersion,
                          UserInfo::currentRegion(*m_localeFacts), UserInfo::currentLanguage(*m_localeFacts),
                          m_queryParams->productLine});
}

void AppManager::environmentsManagerDidFail(const EngageError&)
{
    writeLine(QStringLiteral("Failed EnvironmentInfoReceived"));
}

void AppManager::pushManagerDidRegister(const QString&) { m_eventsLoggingManager->logEvent(EventType::pushRegistered); }

void AppManager::pushManagerDidFailToRegister(const EngageError& error)
{
    m_eventsLoggingManager->logError(ErrorType::pushRegistration, QJsonObject{{"error", error.description}});
}

void AppManager::pushManagerDidReceiveNotification(const std::optional<QString>& title, const QString& message,
                                                   const std::optional<QString>& url,
                                                   const std::optional<QString>& campaignSegmentId)
{
    m_eventsLoggingManager->logEvent(EventType::notificationReceived, campaignSegmentId);
    if (m_toastSink)
        m_toastSink->showToast({title, message, url, campaignSegmentId});
}

}  // namespace zentyr::engage
