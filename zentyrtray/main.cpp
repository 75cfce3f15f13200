// The tray utility: the one simulation set-up, then the program over the process clock with
// both libraries and the other programs from its own folder, its start-up from the running
// event loop and the loop itself.
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "common/ui/RoutedApplication.h"
#include "common/ui/ScaleFactors.h"
#include "sim/attach/SimulationAttach.h"
#include "zentyrtray/TrayProgram.h"
#include "zentyrtray/core/TrayIdentity.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace zentyr;
    ui::keepUsableScaleFactors("ZentyrTray");
    ui::RoutedApplication application(argc, argv);
    tray::installIdentity();
    texts::installCatalogue(&texts::textForKey);
    // The one simulation switch, before the displays, the USB bus or a clock is first used.
    (void)sim::attachSimulation();

    tray::TrayProgramOptions options;
    options.clock = system::processClock();
    options.applicationFolder = QCoreApplication::applicationDirPath();
    options.executablePath = QCoreApplication::applicationFilePath();
    auto made = tray::TrayProgram::make(application, std::move(options));
    if (!made) {
        std::fprintf(stderr, "ZentyrTray: %s\n", made.error().message.c_str());
        return 1;
    }
    tray::TrayProgram& program = *made.value();
    program.startFromEventLoop();
    const int code = QApplication::exec();
    program.close();
    return code;
}
