#pragma once
// The program's side of the profile panes: the application object's alert, pause, utility file
// and one-click hand-off, its globals' current display object, its reports, and
// ZentyrTune over the program's displays and colour-device service for the tuning carry-over.
#include "zentyrcal/wizard/ProfileSaveWorld.h"

#include "common/plugins/GammaObject.h"

#include <optional>

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostProfileSaveWorld : public ProfileSaveWorld {
public:
    explicit HostProfileSaveWorld(app::App& application) : m_app(application) {}

    plugins::IGamma* gamma() override;
    net::ShareInfo& shareInfo() override;
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void DoAlert(const QString& message) override;
    void AllowEventsFor(int64_t ticks) override;
    void DoUpdateUtilityInfoFile() override;
    QString profilePath() override;
    int32_t saveTakingLibraryReports(const std::function<int32_t()>& save, QStringList& reports) override;
    bool tuningActive(plugins::IGamma& gamma) override;
    std::unique_ptr<ProfileTuning> newTuning(plugins::IGamma& gamma) override;

private:
    app::App& m_app;
    std::optional<plugins::GammaObject> m_gamma;  // the proxy of Globals.gGamma as it was last asked
};

}  // namespace zentyr::pages
