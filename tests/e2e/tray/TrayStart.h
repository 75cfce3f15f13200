#pragma once
// The tray program started in the test's process as its main starts it, on the test's clock.
#include "platform/system/ManualClock.h"
#include "tests/e2e/harness/DialogAnswerer.h"
#include "tests/e2e/harness/RunLog.h"
#include "tests/e2e/harness/Watchdog.h"
#include "zentyrtray/TrayProgram.h"

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

namespace zentyr::e2e {

// `fileName` in the run's own folder of the build tree (keptRunFolder), kept after the run.
QString freshRunLogPath(const QString& fileName);
// What the watchdog does when a stage hangs: the stage and the run's log on standard error, the
// programs the tray started ended, the process ended at once.
Watchdog::Expired endHungTrayRun(RunLog& log);

// Handles events (and with them the panel, the servers and the processes' windows) until
// `done`, for at most `limit` of wall time.
bool handleEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// Makes the tray from the build's folder with `clock` (its "now" is `start` moved on by the
// clock), its dialogs watched by `answerer`, starts it from the event loop and waits until it
// has opened. Fails the test (fatally) where it cannot.
void startTrayProgram(std::unique_ptr<tray::TrayProgram>& program, const std::shared_ptr<system::ManualClock>& clock,
                      const QDateTime& start, DialogAnswerer& answerer);

}  // namespace zentyr::e2e
