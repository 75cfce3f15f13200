// The calibration window closed by the window manager while it shows its patches: the run's
// window made active and Alt+F4 pressed on the X server, which openbox turns into its close.
// The run must end as Cancel ends it: back on Place the Sensor, the main window mapped again on
// the server, and the program's own quit after it.
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/e2e/harness/WindowManagerClose.h"

#include "zentyrcal/ProgramShell.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kPollMs = 50;
constexpr int kPatchReadingsBeforeClose = 4;

}  // namespace

bool Driver::closeDuringPatches()
{
    expectBrightnessPrompts();
    QTimer::singleShot(kPollMs, qApp, [this] { setBrightnessToTarget(); });
    closeByWindowManagerOncePatching();
    m_watchdog.arm(QStringLiteral("the calibration closed by the window manager"), kMeasureLimit);
    if (!m_pages.next())
        return false;
    m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("brightness prompt again")) > 0; }, 10s);
    QTest::qWait(500);
    snapPage(m_pages.current(), QStringLiteral("after-close"));
    const QWidget& main = m_shell->instance();
    m_report.facts.insert(QStringLiteral("pageAfterClose"), QString::number(m_pages.current()));
    m_report.facts.insert(QStringLiteral("mainWindowViewable"),
                          viewableOnServer(main) ? QStringLiteral("true") : QStringLiteral("false"));
    m_report.facts.insert(QStringLiteral("calibrationWindowShown"),
                          calibrationWindow() ? QStringLiteral("true") : QStringLiteral("false"));
    return true;
}

void Driver::closeByWindowManagerOncePatching()
{
    QWidget* window = calibrationWindow();
    auto* update = window ? window->findChild<QPushButton*>(QStringLiteral("ID_Update")) : nullptr;
    const bool patching = window && update && !update->isVisible() && m_readingsAtBrightnessDone >= 0 &&
        readingsSoFar() >= m_readingsAtBrightnessDone + kPatchReadingsBeforeClose;
    if (!patching) {
        QTimer::singleShot(kPollMs, qApp, [this] { closeByWindowManagerOncePatching(); });
        return;
    }
    snapPage(1, QStringLiteral("patches"));
    m_log.line(QStringLiteral("calibration window: Alt+F4 after %1 readings, %2 of them patches")
                   .arg(readingsSoFar())
                   .arg(readingsSoFar() - m_readingsAtBrightnessDone));
    m_report.facts.insert(QStringLiteral("mainWindowViewableAtClose"),
                          viewableOnServer(m_shell->instance()) ? QStringLiteral("true") : QStringLiteral("false"));
    if (!pressAltF4On(*window))
        fail(QStringLiteral("xdotool could not press Alt+F4 on the calibration window"));
}

}  // namespace zentyr::e2e
