// The main window on the second output, as a user drags it there, then that output taken away
// (a laptop undocked): the window must come wholly onto the remaining screen.
#include "tests/e2e/qorvel/AnalysisDriver.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <memory>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// Looks at the event queue this many times in a row with the frame unmoved before it counts
// as settled: a window manager moves a window of a screen taken away in steps.
constexpr int kSettledPolls = 10;

QString frameText(const QRect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

QScreen* otherThanPrimary()
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            return screen;
    return nullptr;
}

}  // namespace

void AnalysisDriver::outputAwaySteps()
{
    // The frame's rectangle and how many polls in a row it has held it.
    auto settled = std::make_shared<std::pair<QRect, int>>();
    const auto holds = [this, settled](bool where) {
        const QRect frame = main().frameGeometry();
        settled->second = where && frame == settled->first ? settled->second + 1 : 0;
        settled->first = frame;
        return settled->second >= kSettledPolls;
    };
    then(
        QStringLiteral("the second output"), [this] { return mainShown() && otherThanPrimary(); },
        [this] {
            const QRect second = otherThanPrimary()->availableGeometry();
            const QRect frame = main().frameGeometry();
            main().move(main().pos() + second.center() - frame.center());
        });
    then(
        QStringLiteral("the main window on the second output"),
        [this, holds] {
            const QScreen* second = otherThanPrimary();
            return holds(mainShown() && second && second->geometry().contains(main().frameGeometry().center()));
        },
        [this] {
            m_report.facts[QStringLiteral("beforeOutputAway")] = frameText(main().frameGeometry());
            const int code = QProcess::execute(QStringLiteral("xrandr"), {"--output", "DUMMY1", "--off"});
            if (code != 0)
                fail(QStringLiteral("xrandr could not take DUMMY1 away: %1").arg(code));
        });
    then(
        QStringLiteral("the main window wholly on the remaining screen"),
        [this, holds] {
            const QList<QScreen*> screens = QGuiApplication::screens();
            m_report.facts[QStringLiteral("afterOutputAway")] = frameText(main().frameGeometry());
            if (screens.size() == 1)
                m_report.facts[QStringLiteral("remainingArea")] = frameText(screens.first()->availableGeometry());
            return holds(mainShown() && screens.size() == 1 &&
                         screens.first()->availableGeometry().contains(main().frameGeometry()));
        },
        [] {}, 20s);
}

}  // namespace zentyr::e2e
