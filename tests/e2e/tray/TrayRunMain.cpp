// The main of the tray's run: the session first (the X server, the buses and the home the
// application object and the programs it starts take from the environment), then the
// application on that server as the tray's main makes it, then the run.
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "common/ui/RoutedApplication.h"
#include "sim/attach/SimulationAttach.h"
#include "tests/e2e/tray/TrayRunFixtures.h"
#include "zentyrtray/core/TrayIdentity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

// The windows' run wants a window manager on its server, as a desktop has one.
#ifdef ZENTYR_TRAY_RUN_WINDOW_MANAGER
constexpr bool kWindowManager = true;
#else
constexpr bool kWindowManager = false;
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::optional<zentyr::e2e::TraySession> session(std::in_place, kWindowManager);
    if (!session->available())
        qputenv("QT_QPA_PLATFORM", "offscreen");  // the run fails or skips with the reason
    zentyr::e2e::setTraySession(&*session);
    std::optional<zentyr::ui::RoutedApplication> application(std::in_place, argc, argv);
    zentyr::tray::installIdentity();
    zentyr::texts::installCatalogue(&zentyr::texts::textForKey);
    if (session->available())
        (void)zentyr::sim::attachSimulation();
    const int code = RUN_ALL_TESTS();
    zentyr::e2e::setTraySession(nullptr);
    application.reset();
    session.reset();
    // The process's display services keep their connection to the server that has just gone:
    // the end skips the static destructors that would close it.
    std::fflush(nullptr);
    std::_Exit(code);
}
