#pragma once
// The program's side of the profile overview page: the colour-device service's installed
// profiles, the current display object's profile name, the application's print command and the
// display analysis hand-off.
#include "zentyrcal/wizard/ProfileOverviewWorld.h"

#include "common/plugins/GammaObject.h"

#include <optional>

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostProfileOverviewWorld : public ProfileOverviewWorld {
public:
    explicit HostProfileOverviewWorld(app::App& application) : m_app(application) {}

    QStringList installedProfiles() override;
    QString currentProfileName() override;
    void PrintInformation() override;
    void GoDisplayAnalysis() override;

private:
    app::App& m_app;
    std::optional<plugins::GammaObject> m_gamma;
};

}  // namespace zentyr::pages
