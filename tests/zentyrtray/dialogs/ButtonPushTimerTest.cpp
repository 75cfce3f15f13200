// The dismissal timer on its own: when it fires, what it ends, and its failure report.
#include "zentyrtray/dialogs/ButtonPushTimer.h"
#include "tests/zentyrtray/dialogs/UtilityFixture.h"
#include "zentyrtray/dialogs/AlertDialog.h"

#include <QLabel>

namespace zentyr::tray {
namespace {

using namespace std::chrono_literals;

// The alert is declared after the world it is built from, since members are constructed in that
// order and destroyed in reverse.
class DismissalTimer : public testing::Test {
protected:
    test::UtilityWorld world;
    AlertDialog alert{world.context, world.app, QStringLiteral("Note"), true};
};

TEST_F(DismissalTimer, FiresOnceAfterItsPeriodOnlyWhenStarted)
{
    struct Row {
        const char* name;
        // A step may start, stop or set up the timer again; the loop then moves the clock by an
        // hour and checks whether the alert was ended.
        std::function<void(ButtonPushTimer&, test::UtilityWorld&)> steps;
        bool ended;
    } rows[] = {
        {"started", [](ButtonPushTimer& t, auto&) { t.Start(); }, true},
        {"made and Init-ed, never started", [](ButtonPushTimer& t, auto&) { t.Init(5000); }, false},
        {"stopped before its period",
         [](ButtonPushTimer& t, auto& w) {
             t.Start();
             // One millisecond short of the 5000 ms period, so Stop() comes at the last moment at
             // which it can still matter.
             w.advance(4999ms);
             t.Stop();
         },
         false},
        {"Init after Start stops it",
         [](ButtonPushTimer& t, auto&) {
             t.Start();
             // Init() on a running timer disarms it, even with the same period; another Start() is
             // needed for it to fire.
             t.Init(5000);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The alert is shared by the rows, so it is shown again here and hidden at the end. show()
        // does not block, which lets the test move the clock itself.
        alert.show();
        ButtonPushTimer timer(world.app, &alert, 5000);
        EXPECT_EQ(timer.fMyModuleNumber, 10);
        EXPECT_EQ(timer.fPeriod(), 5000);
        row.steps(timer, world);
        world.advance(1h);
        EXPECT_EQ(!alert.isVisible(), row.ended);
        EXPECT_FALSE(timer.isArmed()) << "off after firing, too";
        if (row.ended) {
            EXPECT_FALSE(alert.DidCancel()) << "ended as OK";
        }
        alert.hide();
    }
}

TEST_F(DismissalTimer, BindingAnotherWindowOrNoneChangesNothing)
{
    QDialog other;
    other.show();
    // Two harmless cases: a timer with no window at all, and one bound to a plain QDialog that is
    // not an alert. Both periods pass, and nothing is hidden or reported.
    ButtonPushTimer unbound(world.app);
    unbound.Init(100);
    unbound.Start();
    ButtonPushTimer toOther(world.app, &other, 100);
    toOther.Start();
    world.advance(1s);
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(world.app.reports.isEmpty());
}

TEST_F(DismissalTimer, RebindingReplacesTheWindow)
{
    AlertDialog second(world.context, world.app, QStringLiteral("Second"), false);
    alert.show();
    second.show();
    ButtonPushTimer timer(world.app);
    timer.Init(&alert, 100);
    // The second Init() replaces window and period together. The clock goes to 1 s, past both 100
    // and 200 ms, so a surviving first binding would have hidden the first alert.
    timer.Init(&second, 200);
    timer.Start();
    world.advance(1s);
    EXPECT_TRUE(alert.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(timer.fWindow(), &second) << "stays bound after firing";
}

// An alert whose ending fails, to see the firing's catch-all.
class FailingAlert : public AlertDialog {
public:
    using AlertDialog::AlertDialog;
    // Throwing in place of ending puts the failure inside the timer's own firing.
    void DisposeFromButton(bool) override { throw std::runtime_error("cannot end"); }
};

TEST_F(DismissalTimer, AFailureWhileFiringIsReportedWithItsLocation)
{
    FailingAlert failing(world.context, world.app, QStringLiteral("x"), false);
    ButtonPushTimer timer(world.app, &failing, 10);
    timer.Start();
    world.advance(10ms);
    // The part before the colon is the timer's module number, 10, padded to three digits. The
    // exception must not escape from advance().
    EXPECT_EQ(world.app.reports, QStringList{"[010:005]"});
}

TEST_F(DismissalTimer, AWindowDestroyedWhileBoundIsLetGo)
{
    auto gone = std::make_unique<AlertDialog>(world.context, world.app, QStringLiteral("x"), false);
    ButtonPushTimer timer(world.app, gone.get(), 10);
    timer.Start();
    // The window goes while the timer is armed, so the firing at 10 ms has to find a cleared
    // pointer and not the destroyed alert.
    gone.reset();
    world.advance(1s);
    EXPECT_EQ(timer.fWindow(), nullptr);
    EXPECT_TRUE(world.app.reports.isEmpty());
}

}  // namespace
}  // namespace zentyr::tray
