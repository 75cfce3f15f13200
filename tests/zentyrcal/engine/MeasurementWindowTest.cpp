// The measurement window offscreen on the test clock: its end codes, its keys, the ticks that
// arrive while a step runs, the step that throws, and what it hides while it is open.
#include "common/texts/ActivationStrings.h"
#include "common/ui/CrossHair.h"
#include "common/ui/Patch.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "tests/zentyrcal/engine/RunWindow.h"

#include <QWindow>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// A task with a few codes of its own for the window's cases.
class WindowTask : public ListTask {
public:
    // Dispatch handles these codes before CoreSample sees them, so they must stay clear of the
    // codes that the base class uses in the lists.
    static constexpr StepCode kResultOne = 200, kCompleteAndFail = 201, kThrow = 202, kWaitLong = 203;
    using ListTask::ListTask;
    // Counts every call, including those passed on to CoreSample, so a nested dispatch would show
    // as a higher number.
    int dispatches = 0;
    // Called from inside the kWaitLong step; may be empty, in which case the step just moves on.
    std::function<void()> whileWaiting;
    // Gives two separate answers: the return value and completed, which is cleared first so that
    // only kCompleteAndFail sets it here. That code reports both at once, to show which of the two
    // the window obeys. Only kWaitLong moves on in the list.
    int64_t Dispatch(int64_t& completed) override
    {
        ++dispatches;
        completed = 0;
        switch (mTask) {
        case kResultOne: return 1;
        case kCompleteAndFail: completed = 1; return 5;
        case kThrow: throw NilObjectError("no display object");
        case kWaitLong:
            if (whileWaiting)
                whileWaiting();
            advance();
            return 0;
        default: return CoreSample::Dispatch(completed);
        }
    }
};

class MeasurementWindowTest : public EngineFixture {
protected:
    // Builds a window that is ready to run, with its task in place before FinishCreateSelf looks
    // at the list. The list must contain the end code 33, or the check for 0 fails. The pointer
    // given out through taskOut is not owning and is valid only while the window keeps its
    // sampler.
    std::unique_ptr<RunWindow> window(std::vector<StepCode> list, WindowTask** taskOut = nullptr)
    {
        auto made = std::make_unique<RunWindow>(ui.world.context, context());
        auto sampler = std::make_unique<WindowTask>(context(), std::move(list));
        if (taskOut)
            *taskOut = sampler.get();
        made->mSampler = std::move(sampler);
        EXPECT_EQ(made->FinishCreateSelf(1), 0);
        return made;
    }
    // Runs the window modally: the first step through Continue, then the clock's ticks.
    int64_t run(RunWindow& w, std::function<void(int)> onTick = {})
    {
        ClockDriver driver(*clock, w);
        driver.onTick = std::move(onTick);
        // DoModal blocks, so the press is queued beforehand and delivered by its event loop. The
        // first step of a list therefore always runs through Continue, and the later ones through
        // ticks.
        QTimer::singleShot(0, &w, [&w] { w.pressContinue(); });
        return w.DoModal();
    }
    EngineDialogWorld ui;
};

TEST_F(MeasurementWindowTest, ACompletedCycleStaysOpenUntilOnCompleted)
{
    auto w = window({17, 54, 19, 20, 29, 33});
    int completedAt = -1;
    const int64_t result = run(*w, [&](int tick) {
        // completedAt also serves as a guard: further ticks may arrive before the queued
        // OnCompleted runs, and it must be queued only once.
        if (w->mMsg == 1 && completedAt < 0) {
            completedAt = tick;
            EXPECT_TRUE(w->isVisible()) << "the completed state stays open";
            EXPECT_FALSE(w->repeating());
            QTimer::singleShot(0, w.get(), [&] { w->OnCompleted(); });
        }
    });
    EXPECT_EQ(result, 1);
    EXPECT_GE(completedAt, 0);
    EXPECT_EQ(w->completedEvents, 1);
    EXPECT_EQ(mainWindow.hides, 1);
    EXPECT_TRUE(mainWindow.visible);
    EXPECT_EQ(app.netbookHidden, 1);
    EXPECT_EQ(app.netbookShown, 1);
}

// The same step result can end a run differently, depending on whether it came through Continue or
// through a tick. A leading 17 in a list uses up the Continue press, so that the code after it
// runs in a tick.
TEST_F(MeasurementWindowTest, EndCodes)
{
    {
        auto w = window({17, 25, 29, 33});
        EXPECT_EQ(run(*w,
                      [&](int tick) {
                          if (tick == 3)
                              w->pressCancel();
                      }),
                  2);
        const size_t colours = sensor.colors.size();
        // Five seconds would be many ticks of a window still repeating, so an unchanged colour
        // count shows that the run has really stopped.
        clock->advance(std::chrono::seconds(5));
        EXPECT_EQ(sensor.colors.size(), colours) << "nothing reaches the sensor after Cancel";
    }
    {
        sensor.readResult = [] { return -17; };
        // The answer to the error box is queued ahead, because run() returns only after the window
        // has ended.
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        auto w = window({17, 19, 29, 33});
        EXPECT_EQ(run(*w), -17) << "a tick's step result ends the run with it";
        // The sensor is shared with the blocks below, which need readings that succeed.
        sensor.readResult = [] { return 0; };
    }
    {
        auto w = window({WindowTask::kResultOne, 33});
        EXPECT_EQ(run(*w), 2) << "through Continue any result is a cancel";
    }
    {
        auto w = window({17, WindowTask::kResultOne, 33});
        int64_t msgSeen = 0;
        run(*w, [&](int tick) {
            if (tick == 3) {
                msgSeen = w->mMsg;
                EXPECT_TRUE(w->isVisible()) << "result 1 in a tick leaves the window open";
                EXPECT_FALSE(w->repeating());
                // Result 1 in a tick only marks the run as completed, so the test has to end it,
                // or DoModal would not return.
                w->OnCompleted();
            }
        });
        EXPECT_EQ(msgSeen, 1);
    }
    {
        auto w = window({17, WindowTask::kCompleteAndFail, 33});
        EXPECT_EQ(run(*w), 5) << "in a tick the result wins over completion";
    }
    {
        auto w = window({WindowTask::kCompleteAndFail, 33});
        int64_t msgSeen = 0;
        run(*w, [&](int tick) {
            if (tick == 1) {
                msgSeen = w->mMsg;
                w->OnCompleted();
            }
        });
        EXPECT_EQ(msgSeen, 1) << "through Continue completion wins";
    }
}

// The window manager's close (the platform window's close, as Alt+F4 sends it) ends the run
// as the Cancel button does, or as Finish once completed: an end code and the main window back.
TEST_F(MeasurementWindowTest, TheWindowManagersCloseEndsTheRunAsItsButtonDoes)
{
    const struct {
        const char* name;
        std::vector<StepCode> list;
        bool completedFirst;
        int64_t result;
    } cases[] = {
        {"while measuring", {17, 25, 29, 33}, false, 2},
        {"in the completed state", {17, 54, 19, 20, 29, 33}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's main window is shared by both cases, so each starts with it visible.
        mainWindow.visible = true;
        auto w = window(c.list);
        // Once the run is completed the Cancel button reads as Finish, and closing the window must
        // then give 1 instead of 2.
        if (c.completedFirst)
            QObject::connect(w.get(), &CoreSampleDialog::Completed, w.get(),
                             [&w] { w->m_Cancel->setText(texts::ActivationStrings::IDS_ActivationFinish()); });
        bool closedHidden = false;
        const int64_t result = run(*w, [&](int tick) {
            // Acts on the completed state in one case and on the third tick in the other; all
            // other ticks pass by.
            if (c.completedFirst ? w->mMsg != 1 : tick != 3)
                return;
            EXPECT_FALSE(mainWindow.visible) << "hidden while the run is up";
            ASSERT_TRUE(w->windowHandle());
            // Closes the platform window rather than the widget, which is the way a close from
            // outside arrives.
            w->windowHandle()->close();
            // Noted at once, since after DoModal the window would be hidden in any case.
            closedHidden = !w->isVisible();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(closedHidden);
        EXPECT_TRUE(mainWindow.visible) << "the main window is back";
        EXPECT_TRUE(w->m_isCanceling);
        const size_t colours = sensor.colors.size();
        clock->advance(std::chrono::seconds(5));
        EXPECT_EQ(sensor.colors.size(), colours) << "nothing reaches the sensor after the close";
    }
}

// A step that closes the window itself (a failed check) is no cancel: its own code ends the run.
TEST_F(MeasurementWindowTest, AStepsOwnCloseIsNoCancel)
{
    auto w = window({17, 25, 29, 33});
    const int64_t result = run(*w, [&](int tick) {
        if (tick == 2) {
            // Close() alone must not set m_isCanceling. Otherwise the run would count as cancelled
            // and the step's own code, -23, would be lost.
            w->Close();
            EXPECT_FALSE(w->m_isCanceling);
            w->StopRepeating();
            w->EndDialog(-23);
        }
    });
    EXPECT_EQ(result, -23);
    EXPECT_TRUE(mainWindow.visible);
}

// A step that waits keeps the clock going, so ticks fall due while it is still running. They may
// process events, to keep the window responsive, but must neither dispatch again nor raise the
// tick count.
TEST_F(MeasurementWindowTest, ATickDuringAStepOnlyProcessesEvents)
{
    WindowTask* sampler = nullptr;
    auto w = window({17, WindowTask::kWaitLong, 29, 33}, &sampler);
    int processedDuring = 0, countDuring = -1;
    sampler->whileWaiting = [&] {
        const int before = app.processed;
        const int dispatches = sampler->dispatches;
        // At 300 ms a tick, 2 s hold six whole periods, which is the lower bound checked at the
        // end.
        clock->wait(std::chrono::seconds(2));  // six ticks fall due meanwhile
        processedDuring = app.processed - before;
        countDuring = int(w->mInternalCount);
        EXPECT_EQ(sampler->dispatches, dispatches) << "no nested dispatch";
    };
    run(*w, [&](int) {
        if (w->mMsg == 1)
            w->OnCompleted();
    });
    EXPECT_GE(processedDuring, 6);
    EXPECT_EQ(countDuring, 0) << "the running tick has not counted yet and the nested ones never do";
}

TEST_F(MeasurementWindowTest, AStepThatThrowsEndsTheRunAndLeavesTheNextWindowDispatching)
{
    {
        auto w = window({17, WindowTask::kThrow, 33});
        EXPECT_EQ(run(*w), kNilObjectCode);
        EXPECT_EQ(app.exceptions, QStringList{"no display object"});
        // The flag is static and so shared by all windows. Left false by the exception, it would
        // keep the next window from dispatching, which the second run here would reveal.
        EXPECT_TRUE(CoreSampleDialog::sAllowDispatch);
        EXPECT_TRUE(mainWindow.visible);
    }
    auto next = window({17, 19, 29, 33});
    EXPECT_EQ(run(*next,
                  [&](int) {
                      if (next->mMsg == 1)
                          next->OnCompleted();
                  }),
              1);
}

// A second start must not add a second timer, or the steps would run at twice the pace. It only
// puts the count back to 0, so 900 ms give a count of 3 and the restart begins again from there.
TEST_F(MeasurementWindowTest, StartRepeatingOnARepeatingWindowResetsOnlyTheCount)
{
    auto w = window({33});
    w->StartRepeating();
    clock->advance(std::chrono::milliseconds(900));
    EXPECT_EQ(w->mInternalCount, 3);
    const int timers = clock->pendingTimers();
    w->StartRepeating();
    EXPECT_EQ(w->mInternalCount, 0);
    EXPECT_EQ(clock->pendingTimers(), timers);
    clock->advance(std::chrono::milliseconds(300));
    // The main window is hidden on the first tick of a count: once after the first start and once
    // more after the reset.
    EXPECT_EQ(mainWindow.hides, 2) << "the next tick hides the main window again";
    w->StopRepeating();
    // Stopping twice is harmless: only one timer goes away.
    w->StopRepeating();
    EXPECT_EQ(clock->pendingTimers(), timers - 1);
}

// The menu bar is hidden as soon as the window is built, before it is run. It must come back both
// when a run ends, with the window object still alive, and when the window is destroyed without
// ever having run.
TEST_F(MeasurementWindowTest, TheMenuBarIsBackAfterTheWindowAlsoWhenDestroyedEarly)
{
    {
        auto w = window({17, 19, 29, 33});
        EXPECT_FALSE(menuBar.isVisible);
        run(*w, [&](int) {
            if (w->mMsg == 1)
                w->OnCompleted();
        });
        EXPECT_TRUE(menuBar.isVisible);
    }
    {
        auto w = window({33});
        EXPECT_FALSE(menuBar.isVisible);
    }
    EXPECT_TRUE(menuBar.isVisible);
}

TEST_F(MeasurementWindowTest, KeysPushOnlyEnabledDefaultOrCancelButtons)
{
    auto w = window({33});
    int continued = 0;
    QObject::connect(w->m_OK, &QPushButton::clicked, [&] { ++continued; });
    EXPECT_TRUE(w->Event_KeyDown("\r"));
    EXPECT_EQ(continued, 1);
    // With the button disabled, Return is reported as not handled and no click is counted.
    w->m_OK->setEnabled(false);
    EXPECT_FALSE(w->Event_KeyDown("\r"));
    EXPECT_FALSE(w->Event_KeyDown("a"));
    EXPECT_EQ(continued, 1);
}

TEST_F(MeasurementWindowTest, AListWithoutItsEndIsAnsweredAtOnce)
{
    // Built by hand, because window() expects FinishCreateSelf to return 0 and this list has no
    // 33.
    auto made = std::make_unique<RunWindow>(ui.world.context, context());
    made->mSampler = std::make_unique<WindowTask>(context(), std::vector<StepCode>{0, 19, 29});
    EXPECT_EQ(made->FinishCreateSelf(1), kListWithoutEnd);
    EXPECT_EQ(made->DoModal(), kListWithoutEnd);
    EXPECT_FALSE(made->isVisible());
}

// The first step ends the run before any event loop exists. DoModal must find that result and
// return it at once, or it would wait for an end that has already happened. The code is 2, as for
// any result through Continue.
TEST_F(MeasurementWindowTest, ARunEndedBeforeItIsShownIsAnsweredWithoutWaiting)
{
    auto w = window({WindowTask::kResultOne, 33});
    w->pressContinue();  // the first step, before the window is up
    EXPECT_EQ(w->DoModal(), 2);
    EXPECT_FALSE(w->isVisible());
}

// The colour is packed as 0xRRGGBB, so 0x102030 gives red 0x10 and blue 0x30. While cancelling, a
// new colour must reach neither the sensor nor the patch, so that the two stay in step.
TEST_F(MeasurementWindowTest, ColourChangesReachSensorAndPatchUnlessCancelling)
{
    auto w = window({33});
    w->SetColor(0x102030);
    EXPECT_EQ(sensor.colors, (std::vector<uint32_t>{0x102030}));
    EXPECT_EQ(w->mPatch->property("mRed").toLongLong(), 0x10);
    EXPECT_EQ(w->mPatch->property("mBlu").toLongLong(), 0x30);
    w->m_isCanceling = true;
    w->SetColor(0xFFFFFF);
    EXPECT_EQ(sensor.colors.size(), 1u);
    EXPECT_EQ(w->mPatch->property("mRed").toLongLong(), 0x10);
}

TEST_F(MeasurementWindowTest, MessagesAndCrossHairs)
{
    auto w = window({33});
    w->mMessage->setVisible(false);
    w->SetMessage(QString());
    EXPECT_FALSE(w->mMessage->isVisible()) << "empty on empty touches nothing";
    w->SetMessage("Measuring");
    EXPECT_EQ(w->mMessage->text(), "Measuring");
    w->CrossHairs(1);
    // A QPointer turns null when its object is deleted, which shows that the old pair is really
    // gone and not just replaced in the member.
    QPointer<ui::CrossHair> first = w->mHairH;
    w->CrossHairs(1);
    EXPECT_TRUE(first.isNull()) << "the first pair is closed before the second";
    EXPECT_FALSE(w->mHairV.isNull());
    w->CrossHairs(0);
    EXPECT_TRUE(w->mHairH.isNull());
}

}  // namespace
