#include "zentyrengage/app/AppManager.h"

#include "zentyrengage/app/CommandLineHelper.h"
#include "zentyrengage/app/Config.h"
#include "zentyrengage/app/Diagnostics.h"
#include "zentyrengage/app/UserDefaults.h"

namespace zentyr::engage {
namespace {
const QString kProductLineKey = QStringLiteral("productLine");
}  // namespace

AppManager::AppManager()
    : m_environmentsManager(std::make_unique<EnvironmentsManager>()),
      m_eventsLoggingManager(std::make_unique<EventsLoggingManager>())
{
}

std::shared_ptr<AppManager> AppManager::create()
{
    std::shared_ptr<AppManager> manager(new AppManager());
    manager->m_environmentsManager->setDelegate(manager);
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
}

void AppManager::environmentsManagerDidFail(const EngageError&)
{
    writeLine(QStringLiteral("Failed EnvironmentInfoReceived"));
}

}  // namespace zentyr::engage
