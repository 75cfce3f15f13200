/*
 * Starts the tray program inside the test process and supplies what its tests share: a fresh log
 * path, a handler for hung runs and a wait that keeps events going. Both the start and the tests'
 * waits go through handleEventsUntil, whose limit is wall time, while the tray takes its time from
 * the test's manual clock.
 */
#include "tests/e2e/tray/TrayStart.h"

#include "common/ui/RoutedApplication.h"
#include "tests/e2e/tray/TrayRunFixtures.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"
#include "zentyrtray/app/UtilityProgram.h"
#include "zentyrtray/dialogs/TrayDialogService.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace zentyr::e2e {

QString freshRunLogPath(const QString& fileName)
{
    const QString path = QDir(test::keptRunFolder("tray-run-logs")).filePath(fileName);
    QFile::remove(path);
    return path;
}

Watchdog::Expired endHungTrayRun(RunLog& log)
{
    // The handler keeps a reference, so the log must outlive the watchdog that holds it.
    return [&log](const QString& stage) {
        log.line("the watchdog ended the run in: " + stage);
        std::fprintf(stderr, "the run's log:\n%s\n", qPrintable(log.lines().join('\n')));
        for (const char* name : {"zentyrcal", "zentyrengage"})
            (void)endRunProcesses(test::binPath(name), traySession().sessionBus());
        // No destructors or exit handlers run here, so a stuck main thread cannot delay the end;
        // the started programs are therefore ended first.
        std::_Exit(3);
    };
}

bool handleEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

void startTrayProgram(std::unique_ptr<tray::TrayProgram>& program, const std::shared_ptr<system::ManualClock>& clock,
                      const QDateTime& start, DialogAnswerer& answerer)
{
    tray::TrayProgramOptions options;
    options.clock = clock;
    options.applicationFolder = test::binPath();
    options.executablePath = test::binPath("zentyrtray");
    // Captured by value, since the options outlive this call.
    options.now = [clock, start] {
        return start.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(clock->now()).count());
    };
    auto made = tray::TrayProgram::make(*qobject_cast<ui::RoutedApplication*>(qApp), std::move(options));
    ASSERT_TRUE(made.ok()) << made.error().message;
    program = std::move(made.value());
    program->dialogs().setObserver(answerer.observer());
    program->startFromEventLoop();
    // A failed ASSERT returns from this function alone; callers need ASSERT_NO_FATAL_FAILURE to
    // stop too.
    ASSERT_TRUE(handleEventsUntil([&program] { return program->program().opened(); }, std::chrono::seconds(30)));
}

}  // namespace zentyr::e2e
