// The first calibration with the window manager stopped (SIGSTOP) as page 1 starts measuring,
// as a compositor busy under load holds a new window back: stopped for 3 s, the run waits for
// its patch to be drawn and goes on to its brightness step; stopped for good, the run ends with
// the box that says the patch never came, never with the lens-cap box.
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/SimulatedRig.h"

#include <QTest>

#include <signal.h>

#include <thread>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kPaused = 3s;

}  // namespace

void Driver::stopWindowManager()
{
    if (m_options.windowManagerPid <= 0 || ::kill(pid_t(m_options.windowManagerPid), SIGSTOP) != 0) {
        fail(QStringLiteral("the window manager could not be stopped"));
        return;
    }
    m_log.line(QStringLiteral("window manager stopped"));
}

void Driver::resumeWindowManager()
{
    if (m_options.windowManagerPid > 0)
        (void)::kill(pid_t(m_options.windowManagerPid), SIGCONT);
}

bool Driver::measureUnderAPausedWindowManager()
{
    expectBrightnessPrompts();
    pressCancelOnceAdjusting();
    m_watchdog.arm(QStringLiteral("the calibration under a paused window manager"), kMeasureLimit);
    stopWindowManager();
    // From a thread of its own: page 1's Next holds this one in the run's loop.
    std::thread([pid = m_options.windowManagerPid] {
        std::this_thread::sleep_for(kPaused);
        (void)::kill(pid_t(pid), SIGCONT);
    }).detach();
    const int before = std::max(0, readingsSoFar());
    if (!m_pages.next())
        return false;
    m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("brightness prompt again")) > 0; }, 10s);
    m_report.calibrationReadings = std::max(0, readingsSoFar() - before);
    m_report.facts.insert(QStringLiteral("brightnessStepReached"),
                          m_answers.count(QStringLiteral("brightness instructions")) > 0 ? "true" : "false");
    m_report.facts.insert(QStringLiteral("pageAfterCancel"), QString::number(m_pages.current()));
    return true;
}

bool Driver::measureUnderAStoppedWindowManager()
{
    const QString notShown = catalogue("ZentyrStrings.IDS_PatchNotShown");
    if (notShown.isEmpty()) {
        fail(QStringLiteral("the catalogue has no text for a patch that never came"));
        return false;
    }
    // Its own words, before the number of seconds.
    const qsizetype from = notShown.indexOf(QLatin1Char(':')) + 2;
    m_answers.expect({.name = "patch not shown",
                      .textContains = notShown.mid(from, notShown.indexOf(QStringLiteral("#1")) - from),
                      .button = catalogue("AlertDialog.kOK")});
    expectBrightnessPrompts();
    m_watchdog.arm(QStringLiteral("the calibration under a stopped window manager"), kMeasureLimit);
    stopWindowManager();
    const int before = std::max(0, readingsSoFar());
    const bool ended = m_pages.next();
    resumeWindowManager();
    m_report.calibrationReadings = std::max(0, readingsSoFar() - before);
    m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("brightness prompt again")) > 0; }, 10s);
    m_report.facts.insert(QStringLiteral("patchNotShownBoxes"), QString::number(m_answers.count("patch not shown")));
    m_report.facts.insert(QStringLiteral("pageAfterStop"), QString::number(m_pages.current()));
    return ended;
}

}  // namespace zentyr::e2e
