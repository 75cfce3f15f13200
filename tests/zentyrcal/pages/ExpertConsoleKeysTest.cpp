// Page 24 from the keyboard in the real main window: Tab walks the display chooser, then each
// panel's controls in the order its table numbers them, then the bottom row; every stop shows
// that it has the focus.
#include "tests/zentyrcal/pages/ExpertConsoleFixture.h"
#include "tests/support/TabWalk.h"

namespace zentyr::pages::test {
namespace {

TEST_F(ExpertConsole, TabWalksEachPanelInItsOwnOrderAndEveryStopShowsItsFocus)
{
    start(2);  // two displays: the chooser's popup shows
    app::AppDialog& window = openExpert();
    window.show();
    expert().MeasuredButton()->click();  // the luminance field takes keys in measured mode
    const QList<QWidget*> stops = zentyr::test::tabStops(window);
    QList<QWidget*> onPage;
    for (QWidget* stop : stops)
        if (expert().isAncestorOf(stop))
            onPage << stop;
    EXPECT_EQ(zentyr::test::stopNames(onPage).join(", ").toStdString(),
              "m_Monitor, "
              "TargetPopup, SaveTargetButton, WhitepointPopup, CombinedCurveMenu, "  // Target
              "MeasuredButton, WhiteLumVal, "  // Luminance: the two radios one stop, at the chosen one
              "VideoLutsBox, AmbientLightBox, GrayBalancePopup, "  // Options
              "MeasureAmbientButton, ActionPopup");
    // The main window's own stops (Next, the help pane) as well.
    for (QWidget* stop : stops)
        EXPECT_TRUE(zentyr::test::drawsItsFocus(*stop)) << stop->objectName().toStdString() << " shows no focus";
}

}  // namespace
}  // namespace zentyr::pages::test
