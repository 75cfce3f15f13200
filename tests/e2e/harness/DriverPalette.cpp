// The floating navigation palette as a user handles it under the window manager: shown at the
// start where its preferences put it, dragged by its title bar, closed by the window manager
// and opened again (as the preferences dialog's closing opens it) three times, then dragged
// elsewhere; where its frame stood each time, as the X server holds it, and what each close
// stored go to the facts. The scenario's File > Quit then finds it open.
#include "tests/e2e/harness/Driver.h"

#include "common/store/prefs/Preferences.h"
#include "common/ui/NetbookControls.h"
#include "tests/e2e/harness/WindowManagerClose.h"
#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/Globals.h"

#include <QApplication>

#include <optional>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kPaletteLimit = 10s;
constexpr int kReopenings = 3;
// Where the user drags it, well inside the screen: right and down, and before the quit
// somewhere else again.
constexpr QPoint kDrag{340, 160}, kLastDrag{-240, 60};

ui::NetbookControls* shownPalette()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* palette = qobject_cast<ui::NetbookControls*>(window); palette && palette->isVisible())
            return palette;
    return nullptr;
}

QString pointText(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

}  // namespace

bool Driver::paletteFramed(const QString& fact)
{
    // At rest: framed on the server, and the program told where the frame now stands (the
    // window manager's word comes a moment after the frame moved).
    std::optional<QRect> frame;
    const bool atRest = m_pages.waitUntil(
        [&frame] {
            ui::NetbookControls* palette = shownPalette();
            frame = palette ? frameOnServer(*palette) : std::nullopt;
            return frame && palette->pos() == frame->topLeft();
        },
        kPaletteLimit);
    if (!frame) {
        fail(QStringLiteral("no framed palette on the screen for \"%1\"").arg(fact));
        return false;
    }
    m_report.facts[fact] = pointText(frame->topLeft());
    // The main window made active, as a click in it makes it: the palette stays above it.
    m_shell->instance().activateWindow();
    (void)m_pages.waitUntil([this] { return QApplication::activeWindow() == &m_shell->instance(); }, 2s);
    m_report.facts[fact + QStringLiteral(".above")] =
        stackedAbove(*shownPalette(), m_shell->instance()) ? QStringLiteral("yes") : QStringLiteral("no");
    m_log.line(QStringLiteral("the palette's frame at %1 (%2); the program's place %3%4")
                   .arg(pointText(frame->topLeft()), fact, pointText(shownPalette()->pos()),
                        atRest ? QString() : QStringLiteral(", never told")));
    return true;
}

void Driver::handleThePalette()
{
    store::Preferences& preferences = *m_services->globals().gNewPrefs;
    QMap<QString, QString>& facts = m_report.facts;
    const auto stored = [&preferences] {
        return QStringLiteral("%1 %2,%3")
            .arg(preferences.GetValue(QString::fromLatin1(ui::kNetbookControlsKey)),
                 preferences.GetValue(QString::fromLatin1(ui::kNetbookLeftKey)),
                 preferences.GetValue(QString::fromLatin1(ui::kNetbookTopKey)));
    };
    if (!paletteFramed(QStringLiteral("palette.opened")))
        return;
    if (!dragPalette(kDrag, QStringLiteral("palette.dragged")))
        return;
    for (int i = 1; i <= kReopenings; ++i) {
        if (!pressAltF4On(*shownPalette()) || !m_pages.waitUntil([] { return !shownPalette(); }, kPaletteLimit)) {
            fail(QStringLiteral("the window manager did not close the palette"));
            return;
        }
        facts[QStringLiteral("palette.stored%1").arg(i)] = stored();
        // The option ticked again in the preferences, whose closing shows the palette.
        preferences.SetValue(QString::fromLatin1(ui::kNetbookControlsKey), true);
        m_services->app().ShowNetBookWindow();
        if (!paletteFramed(QStringLiteral("palette.reopened%1").arg(i)))
            return;
    }
    (void)dragPalette(kLastDrag, QStringLiteral("palette.atQuit"));
}

bool Driver::dragPalette(QPoint by, const QString& fact)
{
    // A press the window manager let pass is given again, as a user would.
    const std::optional<QRect> from = frameOnServer(*shownPalette());
    for (int attempt = 1; attempt <= 3 && from; ++attempt) {
        if (!dragByTitleBar(*shownPalette(), by) || !paletteFramed(fact))
            break;
        if (m_report.facts[fact] != pointText(from->topLeft()))
            return true;
        m_log.line(QStringLiteral("  the drag did not move it; again"));
    }
    fail(QStringLiteral("the palette could not be dragged (%1)").arg(fact));
    return false;
}

}  // namespace zentyr::e2e
