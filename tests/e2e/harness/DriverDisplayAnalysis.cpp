// The hand-off to the display-analysis program, as a user with two displays makes it: the
// second display current, "Display Analysis" chosen in the main window's shortcuts popup, then
// the analysis program watched from here through its mutex (read from its lock file, never
// entered) until it has gone and this window is back. What the hand-off was given, when the
// window went and came back and which sensor object the program holds afterwards go to the facts.
#include "tests/e2e/harness/Driver.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "tests/support/MutexHolder.h"
#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/QorvelTimer.h"

#include <QApplication>
#include <QFileInfo>

#include <optional>

#include <unistd.h>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// The analysis program's start, its short route and its quit.
constexpr auto kAnalysisLimit = 150s;
// After the mutex is free the window comes back at the next watch tick; give it a few.
constexpr qint64 kBackLimitTicks = 4;

}  // namespace

bool Driver::makeSecondDisplayCurrent()
{
    app::Globals& globals = m_services->globals();
    const plugin::Member<void(int32_t)> setCurrent(*globals.host(), plugins::declarations::kTrackerClass,
                                                   plugins::declarations::kSetCurrentGammaIndex);
    if (!setCurrent || !globals.gGammaTracker) {
        fail(QStringLiteral("no display tracker to choose the second display with"));
        return false;
    }
    setCurrent(globals.gGammaTracker.get(), 1);
    if (const base::Status refreshed = globals.RefreshGammaObject(); !refreshed || !globals.gGamma) {
        fail(QStringLiteral("no current display object after the choice"));
        return false;
    }
    const auto bounds = display::displayServices().display(globals.currentDisplayId());
    if (!bounds || bounds.value().bounds.x() != 1920) {
        fail(QStringLiteral("the second display is not the current one"));
        return false;
    }
    return true;
}

void Driver::handOffToAnalysis()
{
    if (!m_pages.attach(m_shell->instance()))
        return;
    app::AppDialog* window = m_pages.window();
    // No window manager runs: the main window is made active as one would make it at its mapping.
    window->activateWindow();
    if (!m_pages.waitUntil([window] { return QApplication::activeWindow() == window; }, 5s))
        m_log.line(QStringLiteral("the main window did not become active"));
    if (!makeSecondDisplayCurrent())
        return;

    app::Globals& globals = m_services->globals();
    QMap<QString, QString>& facts = m_report.facts;
    store::DisplayInfo& records = *globals.displayInfo();
    const plugins::GammaObject display = globals.gammaObject();
    // As an earlier run on that display left it: a sensor mode other than the default.
    records.SetValue(display, QStringLiteral("SensorMode"), QStringLiteral("1"));
    facts[QStringLiteral("handOff.left")] = QString::number(window->geometry().left());
    facts[QStringLiteral("handOff.top")] = QString::number(window->geometry().top());
    facts[QStringLiteral("handOff.displayName")] = records.GetValue(display, QStringLiteral("DisplayName"), {});
    facts[QStringLiteral("handOff.sensorMode")] = records.GetValue(display, QStringLiteral("SensorMode"), {});
    // Kept until the end, so that a new object cannot take the old one's address.
    const plugin::ObjectRef sensorBefore = globals.gSensor;
    facts[QStringLiteral("sensorBefore")] = sensorBefore ? QStringLiteral("open") : QStringLiteral("none");
    m_log.line(QStringLiteral("the second display current: \"%1\"").arg(facts[QStringLiteral("handOff.displayName")]));

    const QPoint popupAt = window->ShortcutsCombo()->mapTo(window, QPoint(0, 0));
    m_log.line(QStringLiteral("the shortcuts popup at %1, %2 of the window").arg(popupAt.x()).arg(popupAt.y()));
    m_watchdog.arm(QStringLiteral("the hand-off to the analysis program"), kAnalysisLimit + 10s);
    if (!m_pages.choose(window->ShortcutsCombo(), texts::Vosk3_10_StringsCHANGED::IDS_AdvancedAnalysis(), false))
        return;
    const qint64 chosenMs = m_sinceStart.elapsed();
    const qint64 tickMs = qint64(app::Qorvel_Timer::kWatchPeriod.count() / std::max(1.0, m_report.timescale));

    // The watch: each poll reads the mutex's holder and whether this window is shown.
    QString holder;
    qint64 heldMs = -1, hiddenMs = -1, freedMs = -1, shownMs = -1;
    bool shownWhileHeld = false;
    const bool ended = m_pages.waitUntil(
        [&] {
            const std::optional<qint64> now = test::mutexHolder(QString::fromLatin1(app::kQorvelMutexName));
            const qint64 at = m_sinceStart.elapsed();
            const bool visible = window->isVisible();
            if (now && heldMs < 0) {
                heldMs = at;
                // Which program holds it: the harness the hand-off started from Support/.
                holder = *now == ::getpid() ? QStringLiteral("this")
                                            : QFileInfo(QStringLiteral("/proc/%1/exe").arg(*now)).symLinkTarget();
            }
            if (heldMs >= 0 && now && !visible && hiddenMs < 0)
                hiddenMs = at;
            if (hiddenMs >= 0 && now && visible)
                shownWhileHeld = true;
            if (heldMs >= 0 && !now && freedMs < 0)
                freedMs = at;
            if (freedMs >= 0 && visible && shownMs < 0)
                shownMs = at;
            return shownMs >= 0 || (freedMs >= 0 && at - freedMs > kBackLimitTicks * tickMs);
        },
        kAnalysisLimit);
    const auto since = [chosenMs](qint64 ms) { return QString::number(ms < 0 ? -1 : ms - chosenMs); };
    facts[QStringLiteral("analysis.heldMs")] = since(heldMs);
    facts[QStringLiteral("analysis.hiddenMs")] = since(hiddenMs);
    facts[QStringLiteral("analysis.freedMs")] = since(freedMs);
    facts[QStringLiteral("analysis.shownMs")] = since(shownMs);
    facts[QStringLiteral("analysis.tickMs")] = QString::number(tickMs);
    facts[QStringLiteral("analysis.shownWhileHeld")] = shownWhileHeld ? QStringLiteral("yes") : QStringLiteral("no");
    facts[QStringLiteral("analysis.holder")] = holder;
    const ZPObject* sensorAfter = globals.gSensor.get();
    facts[QStringLiteral("sensorAfter")] = !sensorAfter ? QStringLiteral("none")
        : sensorAfter == sensorBefore.get()             ? QStringLiteral("the same object")
                                                        : QStringLiteral("a new object");
    m_log.line(QStringLiteral("the analysis program: held at %1 ms, this window hidden at %2, freed at %3, shown at %4")
                   .arg(facts[QStringLiteral("analysis.heldMs")], facts[QStringLiteral("analysis.hiddenMs")],
                        facts[QStringLiteral("analysis.freedMs")], facts[QStringLiteral("analysis.shownMs")]));
    if (!ended)
        fail(QStringLiteral("the analysis program did not come and go within %1 s").arg(kAnalysisLimit.count()));
    m_watchdog.disarm();
}

}  // namespace zentyr::e2e
