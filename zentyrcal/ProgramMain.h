#pragma once
// The calibration program's run from its arguments to its exit code: the one simulation
// set-up, both libraries from beside the program, the services and the application object
// over them, the start-up from the running event loop and the loop itself. The program's main
// is this alone; the end-to-end harness runs the same with a driver in its hook.
#include <functional>

namespace zentyr::app {
class AppServices;
}

namespace zentyr::program {

class ProgramShell;

struct ProgramHooks {
    /// Once the services and the shell are made, before the start-up runs.
    std::function<void(app::AppServices&, ProgramShell&)> beforeStart{};
};

int runProgram(int& argc, char** argv, const ProgramHooks& hooks = {});

}  // namespace zentyr::program
