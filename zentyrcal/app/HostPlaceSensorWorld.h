#pragma once
// The program's side of the place-the-sensor page: the application object's run entries,
// its globals' current display object, the run entries' own RunWorld (the same stay-awake
// hold), the program's reports and clock.
#include "zentyrcal/wizard/PlaceSensorWorld.h"

#include "common/plugins/GammaObject.h"

#include <optional>

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostPlaceSensorWorld : public PlaceSensorWorld {
public:
    // runWorld: the one the run entries are bound to; it must outlive the page.
    HostPlaceSensorWorld(app::App& application, app::RunWorld& runWorld);

    plugins::IGamma* gamma() override;
    app::RunWorld& runWorld() override { return m_runWorld; }
    int64_t Validate(int64_t listKind, bool showResults) override;
    int64_t Profile() override;
    int64_t PreCalibrate() override;
    int64_t CalibrateAndProfile(int64_t unused, int64_t quiet) override;
    int64_t CalibrateOnly(int64_t quiet, int64_t taskList) override;
    void DoUpdateUtilityInfoFile() override;
    net::ShareInfo& shareInfo() override;
    system::Clock& clock() override;
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    int32_t saveTakingLibraryReports(const std::function<int32_t()>& save, QStringList& reports) override;

private:
    app::App& m_app;
    app::RunWorld& m_runWorld;
    std::optional<plugins::GammaObject> m_gamma;  // the proxy of Globals.gGamma as it was last asked
};

}  // namespace zentyr::pages
