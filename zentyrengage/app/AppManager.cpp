#include "zentyrengage/app/AppManager.h"

#include "platform/system/DesktopSystemServices.h"
#include "zentyrengage/app/CommandLineHelper.h"
#include "zentyrengage/app/Config.h"
#include "zentyrengage/base/Diagnostics.h"
#include "zentyrengage/base/UserDefaults.h"
#include "zentyrengage/push/PahoPushClient.h"

#include <QJsonObject>

namespace zentyr::engage {
namespace {
const QString kProductLineKey = QStringLiteral("productLine");
const QString kFallbackDeviceName = QStringLiteral("Zentyr D");

EventType eventTypeOf(ToastEvent event)
{
    switch (event) {
    case ToastEvent::toastDisplayed: return EventType::toastDisplayed;
    case ToastEvent::closeClicked: return EventType::closeClicked;
    case ToastEvent::dontShowAgainClicked: return EventType::dontShowAgainClicked;
    case ToastEvent::okClicked: return EventType::okClicked;
    }
    return EventType::toastDisplayed;
}

// Only the link opener is used: no sleep or wake news is needed.
std::shared_ptr<system::SystemServices> makeLinkOpener()
{
    system::DesktopOptions options;
    options.sleepWake = std::make_unique<system::ManualSleepWakeSource>();
    return std::make_shared<system::DesktopSystemServices>(std::move(options));
}

std::unique_ptr<PushClient> makeMqttClient(PushClient::NotificationHandler handler)
{
    const auto config = Config::current();
    return std::make_unique<PahoPushClient>(
        PahoPushClient::Settings{config->pushBrokerUrl, config->trustedCertificatesFile}, std::move(handler));
}
}  // namespace

AppManager::AppManager(PushClientFactory makePushClient, ToastManager::Services toastServices)
    : m_environmentsManager(std::make_unique<EnvironmentsManager>()),
      m_pushManager(PushManager::create(makePushClient ? std::move(makePushClient) : makeMqttClient)),
      m_toastManager(ToastManager::create(kFallbackDeviceName, std::move(toastServices))),
      m_eventsLoggingManager(std::make_unique<EventsLoggingManager>())
{
}

std::shared_ptr<AppManager> AppManager::create(PushClientFactory makePushClient, ToastManager::Services toastServices)
{
    if (!toastServices.links)
        toastServices.links = makeLinkOpener();
    std::shared_ptr<AppManager> manager(new AppManager(std::move(makePushClient), std::move(toastServices)));
    manager->m_environmentsManager->setDelegate(manager);
    manager->m_pushManager->setDelegate(manager);
    manager->m_toastManager->setDelegate(manager);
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
    const std::optional<QString> readBack = userDefaultString(kProductLineKey);
    m_queryParams = QueryParams{readBack.value_or(QStringLiteral("unknown"))};
    m_toastManager->updateDeviceName(readBack.value_or(kFallbackDeviceName));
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
    m_toastManager->showToast({title.value_or(QString()), message, url, campaignSegmentId,
                               static_cast<double>(Config::current()->toastWidthCm),
                               Config::current()->toastCooldownMinutes, WindowPosition::topRight});
}

void AppManager::toastDidReport(ToastEvent event, const std::optional<QString>& campaignSegmentId)
{
    m_eventsLoggingManager->logEvent(eventTypeOf(event), campaignSegmentId);
}

}  // namespace zentyr::engage
