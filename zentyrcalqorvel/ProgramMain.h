#pragma once
// The analysis program's run from its arguments to its exit code: the one simulation set-up,
// both libraries from one folder up, the shell and its windows, the start-up and the event
// loop. The program's main is this alone; the end-to-end harness runs the same with a driver
// in its hook.
#include <functional>

namespace zentyr::qorvel {

class QorvelShell;
class QorvelWindows;

struct ProgramHooks {
    /// Once the shell and its windows are made, before the start-up runs.
    std::function<void(QorvelShell&, QorvelWindows&)> beforeStart{};
};

int runProgram(int& argc, char** argv, const ProgramHooks& hooks = {});

}  // namespace zentyr::qorvel
