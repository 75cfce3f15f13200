#pragma once
// The one object that owns the notifier's managers and joins their results: the launch
// parameters, the configuration request and what follows the configuration, push
// registration and the messages it brings.
#include "zentyrengage/app/EnvironmentsManager.h"
#include "zentyrengage/app/EventsLoggingManager.h"
#include "zentyrengage/app/UserInfo.h"
#include "zentyrengage/push/PushManager.h"
#include "zentyrengage/toast/ToastManager.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace zentyr::engage {

class AppManager final : public EnvironmentsManagerDelegate,
                         public PushManagerDelegate,
                         public ToastManagerDelegate,
                         public std::enable_shared_from_this<AppManager> {
public:
    struct QueryParams {
        QString productLine;
    };

    /// Creates the managers in their order and becomes the delegate of each that has one. The
    /// push client is made at the first push start, by `makePushClient` when given, else over
    /// MQTT to the broker of the Config then in force. The toasts use the primary screen, the
    /// desktop's link opener and the current time unless `toastServices` name others.
    static std::shared_ptr<AppManager> create(PushClientFactory makePushClient = {},
                                              ToastManager::Services toastServices = {});

    /// The launch parameters, then the configuration request.
    void start(const QStringList& arguments);
    /// Ends the process (status 0) when there is no non-empty product line.
    void applyLaunchParameters(const QStringList& arguments);
    /// Push registration with the current parameters, once both the configuration and the
    /// launch parameters are known.
    void startPush();

    /// The locale the topic is made from (the system's unless a test sets its own).
    void setLocaleFacts(std::shared_ptr<const LocaleFacts> facts) { m_localeFacts = std::move(facts); }

    EnvironmentsManager& environmentsManager() { return *m_environmentsManager; }
    PushManager& pushManager() { return *m_pushManager; }
    ToastManager& toastManager() { return *m_toastManager; }
    EventsLoggingManager& eventsLoggingManager() { return *m_eventsLoggingManager; }
    const std::optional<QueryParams>& queryParams() const { return m_queryParams; }
    const std::optional<EnvironmentsManager::EnvironmentInfo>& environmentInfo() const { return m_environmentInfo; }

    void environmentsManagerDidReceiveInfo(const EnvironmentsManager::EnvironmentInfo& info) override;
    void environmentsManagerDidFail(const EngageError& error) override;

    void pushManagerDidRegister(const QString& deviceToken) override;
    void pushManagerDidFailToRegister(const EngageError& error) override;
    void pushManagerDidReceiveNotification(const std::optional<QString>& title, const QString& message,
                                           const std::optional<QString>& url,
                                           const std::optional<QString>& campaignSegmentId) override;

    void toastDidReport(ToastEvent event, const std::optional<QString>& campaignSegmentId) override;

private:
    AppManager(PushClientFactory makePushClient, ToastManager::Services toastServices);

    std::unique_ptr<EnvironmentsManager> m_environmentsManager;
    std::shared_ptr<PushManager> m_pushManager;
    std::shared_ptr<ToastManager> m_toastManager;
    std::unique_ptr<EventsLoggingManager> m_eventsLoggingManager;
    std::optional<QueryParams> m_queryParams;
    std::optional<EnvironmentsManager::EnvironmentInfo> m_environmentInfo;
    std::shared_ptr<const LocaleFacts> m_localeFacts = std::make_shared<SystemLocaleFacts>();
};

}  // namespace zentyr::engage
