// The profiling and validation windows offscreen on the test clock: opening on a gray-only
// display object, the keys while measuring and after, the finish clue, Cancel and Finish,
// the layout for any display size and the progress bar.
#include "zentyrcal/engine/ProfileDialogs.h"
#include "common/texts/ActivationStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/Patch.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/system/SystemServices.h"
#include "tests/common/ui/TwoScreens.h"
#include "tests/zentyrcal/engine/EndReadingOnTheDesktop.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/tools/CurveEditor.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QWindow>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// Drives the two measuring windows through whole runs on doubles for the display object, sensor,
// tracker and sound output. Building a window already switches the display object through the
// tracker; run() then loads a list with FinishCreateSelf, lets a ClockDriver move the test clock
// and hands back what DoModal returned. DoModal blocks until the window closes, so tests press
// keys and buttons from the tick callback. Windows opened in one test share the fixture's doubles,
// so call logs and counts grow from one window to the next unless a test clears them.
class ProfileDialogsTest : public EngineFixture {
protected:
    ProfileDialogsTest()
    {
        gamma.handle = kRightDisplay;  // 1920 × 1080
        // Starts as a kind other than CalG, so a test that finds CalG later knows that opening the
        // window changed it.
        gamma.gammaKind = plugins::GammaKind::CalGB;
        gamma.correctedWhite = {95, 100, 108};
        // A panel whose white passes the sanity check over its black.
        sensor.reading = [](uint32_t color) {
            // The brightest channel sets the level, so a full primary reads like white: 0xFF0000
            // and 0xFFFFFF both give Y = 120.4, black gives 0.4, and 0x7F7F7F gives 120 * 127 /
            // 255 + 0.4, about 60.2.
            const double level = static_cast<double>(std::max({color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF}));
            const double y = 120 * level / 255 + 0.4;
            return XYZ{0.95 * y, y, 1.08 * y};
        };
    }
    // Read from the members at the moment of the call, so a test that wants another output or file
    // must set them before opened().
    MeasuringWindowServices services() { return {soundOut, soundFile}; }
    engine::EngineContext windowContext()
    {
        // The fixture's plain context carries no tracker, and a window built on that throws
        // NilObjectError.
        engine::EngineContext c = context();
        c.tracker = &tracker;
        return c;
    }
    template <class W>
    std::unique_ptr<W> opened()
    {
        return std::make_unique<W>(ui.world.context, windowContext(), services());
    }
    // Runs list 1 modally on the clock; onTick sees the window after each 300 ms.
    int64_t run(MeasuringRunDialog& w, int64_t listId, std::function<void(int)> onTick)
    {
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function that returns
        // void. A refused list is therefore reported and the run goes on.
        EXPECT_EQ(w.FinishCreateSelf(listId), 0);
        // Must exist before DoModal is entered: that call does not come back until the window
        // closes, and without the driver nothing would move the clock meanwhile.
        ClockDriver driver(*clock, w);
        driver.onTick = std::move(onTick);
        return w.DoModal();
    }
    // findChild gives null for an unknown object name and the tests dereference the result
    // directly, so these names must match those the window gives its widgets.
    static QLabel* label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name); }
    static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
    static QProgressBar* bar(QWidget& w) { return w.findChild<QProgressBar*>("DProgressBar1"); }
    // Not the opposite of blinkingHidden: with one of the three widgets out of step both return
    // false, so a wait on either ends only when all three have changed. isHidden reads a widget's
    // own state, which also works on a window that was built but never shown.
    static bool blinkingShown(QWidget& w)
    {
        return !label(w, "FinishMsg1")->isHidden() && !label(w, "FinishMsg2")->isHidden() && !bar(w)->isHidden();
    }
    static bool blinkingHidden(QWidget& w)
    {
        return label(w, "FinishMsg1")->isHidden() && label(w, "FinishMsg2")->isHidden() && bar(w)->isHidden();
    }

    EngineDialogWorld ui;
    FakeTracker tracker{gamma};
    RecordingSounds sounds;
    // A pointer, so a test can put another output in its place before it opens a window.
    system::SystemServices* soundOut = &sounds;
    QString soundFile = "/resources/EndReading";
};

TEST_F(ProfileDialogsTest, OpeningMakesTheDisplayObjectGrayOnlyBeforeTheTaskReadsIt)
{
    // The replaced object gets a white with Y 95 where the fixture set 100, so the sampler's white
    // point tells which of the two the task read. A task built before the switch would hold 100.
    tracker.replaced = [](FakeGamma& now) { now.correctedWhite = {90, 95, 100}; };
    auto w = opened<ProfileDialog>();
    EXPECT_EQ(tracker.kinds, std::vector<int64_t>{1});
    EXPECT_EQ(gamma.kind(), plugins::GammaKind::CalG);
    ASSERT_NE(w->mSampler, nullptr);
    EXPECT_EQ(w->mSampler->mWhitePoint.Y, 95) << "the constructor read the new object";
    EXPECT_EQ(label(*w, "FinishMsg1")->text(), texts::Vosk3_10_Strings::IDS_STAT_C_MeasuringDisplay());
    EXPECT_FALSE(label(*w, "FinishMsg1")->isHidden());
    EXPECT_TRUE(label(*w, "FinishMsg2")->isHidden());
    EXPECT_EQ(button(*w, "ID_Cancel")->text(), "Cancel");
    EXPECT_TRUE(button(*w, "ID_Continue")->isHidden());
    EXPECT_EQ(w->geometry(), kRightRect);
    EXPECT_EQ(w->mMessage, label(*w, "FinishMsg2"));

    EXPECT_THROW(ValidateDialog(ui.world.context, context(), services()), NilObjectError) << "no tracker";
}

TEST_F(ProfileDialogsTest, TheTablesAreSound)
{
    // The curve windows of the tools library are declared in this process too.
    ui::builder::KindRegistry kinds = ui.world.kinds;
    tools::registerCurveKinds(kinds);
    // The check returns its complaints as a list, so comparing with an empty list prints the
    // problems themselves when the test fails.
    EXPECT_EQ(ui::builder::checkDeclaredWindows(kinds, &catalogueText), QStringList());
}

TEST_F(ProfileDialogsTest, KeysDoNothingWhileMeasuringAndFinishAfterCompletion)
{
    // Qt has separate codes for the main Enter key and the one on the keypad. The key closes the
    // window, so each needs a run of its own.
    for (const Qt::Key finishKey : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(finishKey);
        // The tracker outlives the window of the first pass; without this the last check of the
        // second pass would find two entries.
        tracker.kinds.clear();
        auto w = opened<ProfileDialog>();
        // Set inside the callback and checked after the run. If the run ended before tick 3, the
        // checks in there would be skipped without any failure.
        bool measuringChecked = false;
        int completedAt = -1;
        const int64_t result = run(*w, 1, [&](int tick) {
            if (tick == 3) {
                for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
                    QTest::keyClick(w.get(), key);
                EXPECT_TRUE(w->isVisible());
                EXPECT_FALSE(w->m_isCanceling);
                EXPECT_TRUE(w->repeating());
                measuringChecked = true;
            }
            // mMsg stays 1 while the window waits, so completedAt also serves as a latch: it
            // leaves -1 on the first such tick and the key is sent once.
            if (w->mMsg == 1 && completedAt < 0) {
                completedAt = tick;
                EXPECT_TRUE(w->isVisible()) << "the completed run waits for Finish";
                EXPECT_EQ(button(*w, "ID_Cancel")->text(), texts::ActivationStrings::IDS_ActivationFinish());
                EXPECT_TRUE(ui::builder::hasButtonRole(*button(*w, "ID_Cancel"), ui::builder::ButtonRole::Default));
                QTest::keyClick(w.get(), finishKey);
            }
        });
        EXPECT_TRUE(measuringChecked);
        EXPECT_GE(completedAt, 0);
        EXPECT_EQ(result, 1);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->mSampler, nullptr) << "released at close";
        EXPECT_FALSE(w->finishClueRunning());
        EXPECT_EQ(tracker.kinds, std::vector<int64_t>{1});
    }
    // One entry from each of the two passes, as the recording is not cleared between them.
    EXPECT_EQ(sounds.played, QStringList({"/resources/EndReading", "/resources/EndReading"}));
    ASSERT_FALSE(gamma.calls.filter("SetCorrected").isEmpty());
}

TEST_F(ProfileDialogsTest, TheValidationWindowsEndOfReadingSoundIsHeardOnceAndNeverWaitedFor)
{
    // The helper supplies the sound output and the file and takes back the number of dialogs
    // recorded. Both members are set before opened(), which copies them into the window's
    // services.
    test::expectEndReadingHeardOnceAndNothingWithoutASoundServer([&](system::SystemServices& out, const QString& file) {
        soundOut = &out;
        soundFile = file;
        auto w = opened<ValidateDialog>();
        EXPECT_EQ(run(*w, 1, [&](int) {
            if (w->mMsg == 1)
                QTest::keyClick(w.get(), Qt::Key_Return);
        }), 1);
        // Real time, during which Qt handles events, so that a message arriving late is still in
        // the count returned below.
        QTest::qWait(300);
        return int(dialogs.records().size());
    });
}

// In real time: on the engine's clock, which a simulation compresses, the cue flickered every
// 10 ms and its words were seldom seen.
TEST_F(ProfileDialogsTest, TheFinishClueBlinksEveryHalfSecondOfRealTime)
{
    auto w = opened<ValidateDialog>();
    // Called directly, without a modal run, so the cue starts with no measuring step before it.
    w->Event_Completed();
    EXPECT_EQ(label(*w, "FinishMsg1")->text(), texts::Vosk3_10_Strings::IDS_Measuring_Completed());
    EXPECT_EQ(label(*w, "FinishMsg2")->text(), texts::Vosk3_10_Strings::IDS_Remove_Sensor());
    EXPECT_TRUE(blinkingShown(*w));
    // 1500 ms would be three changes of half a second. As that is an odd number, a cue driven by
    // this clock would now be hidden.
    clock->advance(std::chrono::milliseconds(1500));
    EXPECT_TRUE(blinkingShown(*w)) << "the engine's clock blinks nothing";
    QElapsedTimer since;
    since.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return blinkingHidden(*w); }, 5000));
    // Less than 500 because the cue was started before this stopwatch was, and a timer may fire
    // slightly early. The 5000 ms above is just a limit for slow machines.
    EXPECT_GE(since.elapsed(), 400) << "not before about half a second";
    EXPECT_TRUE(QTest::qWaitFor([&] { return blinkingShown(*w); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return blinkingHidden(*w); }, 5000));
}

TEST_F(ProfileDialogsTest, TheFinishWordsReadOnThePatchsLastColour)
{
    for (const uint32_t last : {0x000000u, 0x2F2F2Fu, 0x808080u, 0xFFFFFFu}) {
        SCOPED_TRACE(QString::number(last, 16).toStdString());
        auto w = opened<ValidateDialog>();
        // The colour comes before the completion, so the finish words appear on a patch that
        // already has its last colour.
        w->SetColor(last);
        w->Event_Completed();
        for (const char* name : {"FinishMsg1", "FinishMsg2"})
            EXPECT_GE(contrastOfWords(*label(*w, name), *w), 4.5) << name;
    }
}

TEST_F(ProfileDialogsTest, CancelTwiceInQuickSuccessionClosesOnceWithTwo)
{
    auto w = opened<ProfileDialog>();
    const int64_t result = run(*w, 1, [&](int tick) {
        // Both calls come from the same tick, one right after the other. The main window's count
        // of shows, 1 and not 2, proves that the close ran once.
        if (tick == 4) {
            w->ID_Cancel_Action();
            w->ID_Cancel_Action();
        }
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(mainWindow.shows, 1);
    EXPECT_TRUE(history.records.empty()) << "cancelled before its save step";
    EXPECT_EQ(gamma.kind(), plugins::GammaKind::CalG) << "the gray-only object stays";
}

TEST_F(ProfileDialogsTest, TheButtonFinishesExactlyWhenItsCaptionIsTheFinishText)
{
    const QString finish = texts::ActivationStrings::IDS_ActivationFinish();
    // The result depends on two things, completion and the exact caption. The finish text gives 1
    // after completion and 0 before it; any other caption gives 2, even the finish text with one
    // space added. The window closes in all of these cases.
    const struct {
        const char* name;
        bool completed;
        QString caption;
        int64_t result;
        bool byWindowManager = false;  ///< the window manager's close instead of the button
    } cases[] = {
        {"Cancel before completion", false, "Cancel", 2},
        {"Finish caption before completion", false, finish, 0},
        {"Finish after completion", true, finish, 1},
        {"another caption after completion", true, finish + " ", 2},
        {"the window manager's close while measuring", false, "Cancel", 2, true},
        {"the window manager's close after completion", true, finish, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = opened<ProfileDialog>();
        const int64_t result = run(*w, 1, [&](int tick) {
            // Completed cases wait for the finished cycle; the others act on tick 3, while the run
            // is still measuring.
            if ((c.completed && w->mMsg == 1) || (!c.completed && tick == 3)) {
                // Set just before the press, because the close goes by the text the button shows
                // at that moment.
                button(*w, "ID_Cancel")->setText(c.caption);
                // Closing the QWindow sends a close event without touching the button, yet the
                // result must be the one the button's caption would give.
                if (c.byWindowManager)
                    w->windowHandle()->close();
                else
                    button(*w, "ID_Cancel")->click();
            }
        });
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(w->isVisible());
        if (c.byWindowManager) {
            EXPECT_TRUE(mainWindow.visible);
        }
    }
}

TEST_F(ProfileDialogsTest, LayoutForAnyDisplaySize)
{
    // The bar is centred and the rest hangs on it. For 1920 x 1080 its left is (1920 - 557) / 2 =
    // 681 and its top 1080 - 106 = 974; Cancel starts 20 past its right end, 681 + 557 + 20 =
    // 1258, and 4 higher; the messages follow 22 and 48 below the bar's top. The bar is 307 wide
    // at 1024 and 557 at 1025, so these two rows hold the switch in place.
    const struct {
        const char* name;
        QSize size;
        // How far the bottom group is asked to rise: 974 becomes 894 on the large display. On the
        // 683 x 384 one the bar goes from 278 to 222, 56 and not 80.
        int lift;
        QRect bar, cancel;
        int finishMsg1Top, finishMsg2Top;
        QPoint continueAt;
    } cases[] = {
        {"1920 profiling", {1920, 1080}, 0, {681, 974, 557, 20}, {1258, 970, 128, 22}, 996, 1022, {1315, 776}},
        {"1920 validation", {1920, 1080}, 80, {681, 894, 557, 20}, {1258, 890, 128, 22}, 916, 942, {1315, 776}},
        {"1024 profiling", {1024, 768}, 0, {358, 662, 307, 20}, {685, 658, 128, 22}, 684, 710, {742, 570}},
        // Continue stood over Cancel at 742, 570.
        {"1024 validation", {1024, 768}, 80, {358, 582, 307, 20}, {685, 578, 128, 22}, 604, 630, {742, 556}},
        {"1025 profiling", {1025, 768}, 0, {234, 662, 557, 20}, {811, 658, 128, 22}, 684, 710, {867, 620}},
        // A 1366 x 768 panel at 200 %: beside the design patch Continue lay past both edges, and
        // the validation's lifted group over the sensor's spot.
        {"683 profiling", {683, 384}, 0, {188, 278, 307, 20}, {515, 274, 128, 22}, 300, 326, {555, 252}},
        {"683 validation", {683, 384}, 80, {188, 222, 307, 20}, {515, 218, 128, 22}, 244, 270, {555, 362}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Static and fed with a plain rectangle, so sizes that the fixture's displays do not have
        // can be checked without a window.
        const ui::measuring::Layout layout = MeasuringRunDialog::layoutFor(QRect(QPoint(0, 0), c.size), c.lift);
        EXPECT_EQ(layout.place("DProgressBar1"), c.bar);
        EXPECT_EQ(layout.place("ID_Cancel"), c.cancel);
        EXPECT_EQ(layout.place("FinishMsg1"), QRect(0, c.finishMsg1Top, c.size.width(), 24));
        EXPECT_EQ(layout.place("FinishMsg2"), QRect(0, c.finishMsg2Top, c.size.width(), 42));
        EXPECT_EQ(layout.place("ID_Continue").topLeft(), c.continueAt);
        // Checks the button's whole rectangle; a top left corner inside the window would not show
        // that the button's far edges are inside too.
        EXPECT_TRUE(QRect(QPoint(0, 0), c.size).contains(layout.place("ID_Continue"))) << "Continue off the window";
    }
    // Applied on the display the window covers: the two twins differ by the bottom group's lift.
    auto profiling = opened<ProfileDialog>();
    auto validation = opened<ValidateDialog>();
    EXPECT_EQ(bar(*profiling)->geometry(), QRect(681, 974, 557, 20));
    EXPECT_EQ(bar(*validation)->geometry(), QRect(681, 894, 557, 20));
    EXPECT_EQ(button(*validation, "ID_Cancel")->geometry().topLeft(), QPoint(1258, 890));
    EXPECT_EQ(label(*validation, "FinishMsg2")->geometry().top(), 942);
    EXPECT_EQ(button(*validation, "ID_Continue")->geometry().topLeft(), QPoint(1315, 776));
    // The bar is a child of the patch, so its geometry counts from the patch's corner. As the
    // patch starts at 0, 0 and fills the window, those numbers are window positions as well.
    EXPECT_EQ(profiling->mPatch->geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(bar(*profiling)->parentWidget(), profiling->mPatch);
}

TEST_F(ProfileDialogsTest, AProgressUpdateOfOneHundredFillsTheBarAlsoWhileHidden)
{
    auto w = opened<ProfileDialog>();
    w->ProgressBarUpdate(100);
    EXPECT_EQ(bar(*w)->value(), bar(*w)->maximum());
    w->HideProgressBar();
    EXPECT_TRUE(bar(*w)->isHidden());
    // A hidden bar still takes values, so when it is shown again it stands at 40 and not at the
    // 100 it was hidden with.
    w->ProgressBarUpdate(40);
    EXPECT_EQ(bar(*w)->value(), 40);
    w->ShowProgressBar();
    EXPECT_FALSE(bar(*w)->isHidden());
}

TEST_F(ProfileDialogsTest, AnUndefinedListKindEndsTheWindowAtOnce)
{
    // Queued ahead of FinishCreateSelf, which puts up a message when it refuses a list.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    auto w = opened<ValidateDialog>();
    EXPECT_EQ(w->FinishCreateSelf(3), kListWithoutEnd);
    // No ClockDriver runs here. A window that did not end by itself would keep this call from
    // returning.
    EXPECT_EQ(w->DoModal(), kListWithoutEnd);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(sensor.reads, 0);
    // The refusal does not undo the switch that opening made.
    EXPECT_EQ(gamma.kind(), plugins::GammaKind::CalG);
}

// Says whether its task went while one of its steps was still running.
struct TaskLife {
    // A count and not a flag, so that a step entered while another is still running leaves the
    // outer one counted.
    int stepsRunning = 0;
    bool gone = false, goneInStep = false;
};

// A ListTask that reports on its own lifetime: Dispatch counts the steps under way and the
// destructor notes whether that count was above zero.
class WatchedTask : public ListTask {
public:
    WatchedTask(EngineContext context, std::shared_ptr<TaskLife> life)
        : ListTask(std::move(context), {0, 17, 54, 10, 19, 21, 98, 29, 33}), m_life(std::move(life))
    {
    }
    // m_life is still valid in the body, as members are destroyed after it.
    ~WatchedTask() override
    {
        m_life->gone = true;
        m_life->goneInStep = m_life->goneInStep || m_life->stepsRunning > 0;
    }
    int64_t Dispatch(int64_t& completed) override
    {
        const std::shared_ptr<TaskLife> life = m_life;  // nothing of the task once its step is back
        ++life->stepsRunning;
        const int64_t result = ListTask::Dispatch(completed);
        --life->stepsRunning;
        return result;
    }

private:
    // Shared with the test, which reads the record after the task is gone.
    std::shared_ptr<TaskLife> m_life;
};

class WatchedRunDialog : public MeasuringRunDialog {
public:
    // The factory captures life by value, so it holds its own share whenever the base class calls
    // it to make the task.
    WatchedRunDialog(const ui::DialogContext& ui, EngineContext engine, MeasuringWindowServices services,
                     std::shared_ptr<TaskLife> life)
        : MeasuringRunDialog(ui, std::move(engine), std::move(services), 0, [life](EngineContext context) {
              return std::make_unique<WatchedTask>(std::move(context), life);
          })
    {
    }
};

TEST_F(ProfileDialogsTest, AStepThatClosesTheWindowKeepsItsTaskUntilItHasReturned)
{
    // White and black both read Y = 0.02, so the sanity check finds no difference between them and
    // the step fails.
    sensor.reading = [](uint32_t) { return XYZ{0.02, 0.02, 0.03}; };  // the lens cap on
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    const auto life = std::make_shared<TaskLife>();
    WatchedRunDialog w(ui.world.context, windowContext(), services(), life);
    // The tick callback is empty: nothing is pressed, and the failing step alone ends the modal
    // loop.
    EXPECT_EQ(run(w, 1, {}), kSanityFailed);
    // The dialog object still exists here, so the task was released by the close and not by the
    // dialog's destructor.
    EXPECT_TRUE(life->gone) << "the closed window has let its task go";
    EXPECT_FALSE(life->goneInStep) << "but not under the step that closed it";
    EXPECT_FALSE(w.repeating());
}

// A display that reads dark: each window's sanity check closes it from inside the step, and the
// task stays until that step has returned.
TEST_F(ProfileDialogsTest, AFailedSanityCheckClosesTheWindowUnderItsRunningStep)
{
    sensor.reading = [](uint32_t) { return XYZ{0.02, 0.02, 0.03}; };
    const auto check = [&](MeasuringRunDialog& w, const char* name) {
        SCOPED_TRACE(name);
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        // Both windows write to the same log of shown dialogs, so the check compares with the
        // count before the run.
        const size_t shownBefore = dialogs.shown().size();
        EXPECT_EQ(run(w, 1, {}), kSanityFailed);
        EXPECT_EQ(w.mSampler, nullptr);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.repeating());
        EXPECT_EQ(dialogs.shown().size(), shownBefore + 1) << "its message, once";
        // Moves the clock on after the close, so a timer left running would fire now, with the
        // task already gone.
        clock->advance(std::chrono::seconds(3));
    };
    // The temporary pointer lives to the end of the full statement, so the window outlasts the
    // whole check, the last move of the clock included.
    check(*opened<ProfileDialog>(), "profiling");
    check(*opened<ValidateDialog>(), "validation");
}

}  // namespace
