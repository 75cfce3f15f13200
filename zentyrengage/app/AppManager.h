#pragma once
// The one object that owns the notifier's managers and joins their results: the launch
// parameters, the configuration request and what follows the configuration.
#include "zentyrengage/app/EnvironmentsManager.h"
#include "zentyrengage/app/EventsLoggingManager.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace zentyr::engage {

class AppManager final : public EnvironmentsManagerDelegate, public std::enable_shared_from_this<AppManager> {
public:
    struct QueryParams {
        QString productLine;
    };

    /// Creates the managers in their order and becomes the delegate of each that has one.
    static std::shared_ptr<AppManager> create();

    /// The launch parameters, then the configuration request.
    void start(const QStringList& arguments);
    /// Ends the process (status 0) when there is no non-empty product line.
    void applyLaunchParameters(const QStringList& arguments);

    EnvironmentsManager& environmentsManager() { return *m_environmentsManager; }
    EventsLoggingManager& eventsLoggingManager() { return *m_eventsLoggingManager; }
    const std::optional<QueryParams>& queryParams() const { return m_queryParams; }
    const std::optional<EnvironmentsManager::EnvironmentInfo>& environmentInfo() const { return m_environmentInfo; }

    void environmentsManagerDidReceiveInfo(const EnvironmentsManager::EnvironmentInfo& info) override;
    void environmentsManagerDidFail(const EngageError& error) override;

private:
    AppManager();

    std::unique_ptr<EnvironmentsManager> m_environmentsManager;
    std::unique_ptr<EventsLoggingManager> m_eventsLoggingManager;
    std::optional<QueryParams> m_queryParams;
    std::optional<EnvironmentsManager::EnvironmentInfo> m_environmentInfo;
};

}  // namespace zentyr::engage
