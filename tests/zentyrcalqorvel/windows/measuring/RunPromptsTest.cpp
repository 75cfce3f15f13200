// The prompts a running test shows over the fake displays: the progress window (its Cancel
// decided at its making, no key pushing anything), the OSD preset prompt (Measure resumes the
// test the number names, Cancel only during the brightness and contrast test), and the
// screen-uniformity prompt and result windows (placed by cell, a new one per use, Cancel
// abandons the test).
#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/builder/DialogKeys.h"
#include "tests/zentyrcalqorvel/windows/measuring/TestWindowsWorld.h"
#include "tests/zentyrcalqorvel/windows/measuring/WaitingTests.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;
using test::onModalRun;
using test::WaitingTest;
using ui::builder::ButtonRole;
using ui::builder::hasButtonRole;

// Drives the prompts that a measuring run shows between its steps: the progress window, the OSD
// prompt and the screen-uniformity windows. Some tests make a window under one currentthread and
// show it under another, because whether Cancel shows is settled at the making while what a button
// does follows the number at the click. Waiting tests in the holders report whether they were
// resumed or stopped, and steps lists what a resumed one went on to do. An abandoned test shows in
// stopThread, an emptied holder, closed windows and the calls to the main window.
class RunPromptsTest : public testing::Test {
protected:
    test::TestWindowsWorld world;
    // Takes its services from world, which therefore has to be declared before it.
    AnalysisTestWindows windows{world.services};
    // Handed to the waiting tests, whose steps after a resume are listed here; a test that was
    // stopped leaves nothing in it.
    test::RecordingTestWindows steps;
};

TEST_F(RunPromptsTest, TheProgressWindowFloatsWithItsTextAndAPlainCancel)
{
    // A number other than 4, so that the window is made with its Cancel shown.
    world.globals.currentthread = 1;
    windows.showProgress();
    windows.refreshProgress();
    wndProgress& progress = *windows.openProgress();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.size(), QSize(464, 180));
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::Tool));
    // Not modal, unlike the prompts: showProgress returns at once and the checks can follow it
    // directly, without a hook.
    EXPECT_EQ(progress.windowModality(), Qt::NonModal);
    EXPECT_EQ(progress.pos(), QPoint(182, 112));
    EXPECT_EQ(progress.StaticText1()->text(), texts::Qorvel_Strings1::kMeasurementsInProgress());
    EXPECT_EQ(progress.StaticText1()->geometry(), QRect(115, 26, 306, 36));
    EXPECT_EQ(progress.StaticText1()->font().pointSizeF(), QApplication::font().pointSizeF()) << "the system size";
    EXPECT_EQ(progress.Cancel()->geometry(), QRect(106, 138, 115, 22));
    // Without either role no key is tied to the button, so a stray Return or Escape cannot abandon
    // a run.
    EXPECT_FALSE(hasButtonRole(*progress.Cancel(), ButtonRole::Default));
    EXPECT_FALSE(hasButtonRole(*progress.Cancel(), ButtonRole::Cancel));
    // Hiding keeps the window for the next phase and showing brings the same one back; only
    // closeProgress makes openProgress return null.
    windows.hideProgress();
    EXPECT_FALSE(progress.isVisible());
    windows.showProgress();
    EXPECT_EQ(windows.openProgress(), &progress) << "hidden between phases, the same window";
    windows.closeProgress();
    EXPECT_EQ(windows.openProgress(), nullptr);
}

TEST_F(RunPromptsTest, TheProgressCancelIsDecidedWhenTheWindowIsMade)
{
    const struct {
        const char* name;
        // Number 4 at the making leaves Cancel out. In the second row the window is made under 1
        // and shown again under 4, and its Cancel has to stay.
        int madeDuring;
        bool cancelShown;
    } cases[] = {
        {"made during the contrast test", 4, false},
        {"made during an earlier test", 1, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        world.globals.currentthread = row.madeDuring;
        windows.showProgress();
        // Changed only after the window exists; the hide and show that follow must not decide
        // about Cancel again.
        world.globals.currentthread = 4;
        windows.hideProgress();
        windows.showProgress();
        wndProgress& progress = *windows.openProgress();
        EXPECT_EQ(progress.Cancel()->isVisible(), row.cancelShown);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(&progress, key);
        // The handler is called directly as well, with carriage return, character 3 and escape,
        // and has to refuse all three.
        for (const char* key : {"\r", "\x03", "\x1b"})
            EXPECT_FALSE(progress.Event_KeyDown(QString::fromLatin1(key)));
        EXPECT_EQ(windows.openProgress(), &progress) << "no key pushed Cancel";
        EXPECT_FALSE(world.stopThread.load());
        // Ends the window, so that the next row makes its own and decides about Cancel afresh.
        windows.closeProgress();
    }
}

TEST_F(RunPromptsTest, TheOsdPromptShowsTheRequestAndMeasureResumesTheTestTheNumberNames)
{
    const struct {
        const char* name;
        // The first number decides whether Cancel shows, the second which test Measure resumes.
        // The third row parts them: made under 4 and shown under 5, it has a Cancel but resumes
        // the OSD test.
        int madeDuring, currentthread;
        QString text;
        bool cancelShown;
    } cases[] = {
        {"brightness and contrast", 4, 4, "Set brightness to 25%", true},
        {"OSD preset", 5, 5, "Set OSD to 'Cinema'", false},
        {"OSD preset, prompt made in the contrast test", 4, 5, "Set OSD to 'Cinema'", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<Task>* holders[] = {&world.globals.gammut, &world.globals.contrast, &world.globals.osd,
                                            &world.globals.calibrationAccuracy};
        std::vector<std::shared_ptr<WaitingTest>> tests;
        // Every holder gets a test waiting for Measure, so a resume that went to the wrong one
        // would be counted there.
        for (std::shared_ptr<Task>* holder : holders) {
            tests.push_back(WaitingTest::started(Resume::Measure(), steps));
            *holder = tests.back();
        }
        // An index into holders: 4 names the contrast test at 1, and the only other number in the
        // rows, 5, names the OSD test at 2.
        const size_t resumed = row.currentthread == 4 ? 1 : 2;
        // Stands while osdSettings makes the window just below; the row's second number replaces
        // it before the prompt is shown.
        world.globals.currentthread = row.madeDuring;
        (void)windows.osdSettings();
        world.globals.currentthread = row.currentthread;
        QString shownText;
        bool measureShown = false, cancelShown = false;
        onModalRun<wndOSDSettings>([&](wndOSDSettings& prompt) {
            // Read while the prompt is up and compared afterwards, since Measure hides it and
            // isVisible would then be false for the buttons too.
            shownText = prompt.lbText()->text();
            measureShown = prompt.Measure()->isVisible();
            cancelShown = prompt.Cancel()->isVisible();
            prompt.Measure()->click();
        });
        windows.showPresetPrompt(row.text);
        EXPECT_EQ(shownText, row.text);
        EXPECT_TRUE(measureShown);
        EXPECT_EQ(cancelShown, row.cancelShown);
        // An ASSERT, because the next check uses the pointer.
        ASSERT_NE(windows.openOSDSettings(), nullptr) << "hidden, not closed";
        EXPECT_FALSE(windows.openOSDSettings()->isVisible());
        EXPECT_TRUE(tests[resumed]->join(5000ms));
        std::this_thread::sleep_for(50ms);  // a wrong resume would have ended its test by now
        // Ends the tests that were not resumed so that they can be joined; only the one at index
        // resumed may have counted a resume.
        for (size_t i = 0; i < tests.size(); ++i) {
            tests[i]->release();
            EXPECT_TRUE(tests[i]->join(5000ms));
            EXPECT_EQ(tests[i]->resumed.load(), i == resumed ? 1 : 0) << "holder " << i;
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(world.stopThread.load());
        // Measure leaves the window hidden and alive, so it is closed here; otherwise the next row
        // would reuse it with this row's decision about Cancel.
        windows.closeOSDSettings();
    }
}

TEST_F(RunPromptsTest, TheOsdPromptLooksAsTheFamilyWithItsTwoButtons)
{
    // Makes the window in the contrast test, the case in which its Cancel is shown.
    world.globals.currentthread = 4;
    // osdSettings makes the window without a modal run, so its properties can be read straight
    // from the returned reference.
    wndOSDSettings& prompt = windows.osdSettings();
    EXPECT_EQ(prompt.size(), QSize(464, 180));
    EXPECT_EQ(prompt.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(prompt.lbText()->text(), texts::Qorvel_Strings1::kSetOSDSetting());
    EXPECT_EQ(prompt.lbText()->geometry(), QRect(115, 26, 318, 51));
    EXPECT_EQ(prompt.lbText()->font().pixelSize(), 13);
    EXPECT_EQ(prompt.Measure()->geometry(), QRect(175, 138, 115, 22));
    EXPECT_TRUE(hasButtonRole(*prompt.Measure(), ButtonRole::Default));
    EXPECT_EQ(prompt.Cancel()->geometry(), QRect(318, 138, 115, 22));
    EXPECT_FALSE(hasButtonRole(*prompt.Cancel(), ButtonRole::Default));
    EXPECT_TRUE(hasButtonRole(*prompt.Cancel(), ButtonRole::Cancel)) << "Escape presses it while it shows";
    windows.closeOSDSettings();
}

TEST_F(RunPromptsTest, OsdCancelAbandonsOnlyTheContrastTest)
{
    auto contrast = WaitingTest::started(Resume::Measure(), steps);
    auto osd = WaitingTest::started(Resume::Measure(), steps);
    // The local pointers stay as second owners, so a test can still be joined after the abandoning
    // has emptied its holder.
    world.globals.contrast = contrast;
    world.globals.osd = osd;
    world.globals.currentthread = 4;
    (void)windows.osdSettings();  // made in the contrast test: Cancel shown for the run
    // From here Cancel is visible but the running test is the OSD one, the combination in which a
    // click on it must be ignored.
    world.globals.currentthread = 5;
    // Patch and target are opened so that it shows whether a Cancel closes them: not in the first
    // half, both in the second.
    windows.showPatch();
    windows.showTarget();
    bool stayed = false;
    onModalRun<wndOSDSettings>([&](wndOSDSettings& prompt) {
        prompt.Cancel()->click();
        stayed = prompt.isVisible();
        // The ignored Cancel leaves the prompt up, so Measure has to end the modal run.
        prompt.Measure()->click();
    });
    windows.showPresetPrompt(QStringLiteral("Set OSD to 'Cinema'"));
    EXPECT_TRUE(stayed) << "Cancel during the OSD preset test does nothing";
    EXPECT_FALSE(world.stopThread.load());
    EXPECT_EQ(world.globals.contrast, contrast);
    EXPECT_TRUE(osd->join(5000ms)) << "Measure went on";
    EXPECT_NE(windows.openPatch(), nullptr);
    EXPECT_TRUE(world.main.calls.isEmpty());

    // The same hidden window is shown again, now in the contrast test, and the same button
    // abandons the run.
    world.globals.currentthread = 4;
    onModalRun<wndOSDSettings>([](wndOSDSettings& prompt) { prompt.Cancel()->click(); });
    windows.showPresetPrompt(QStringLiteral("Set brightness to 50%"));
    EXPECT_TRUE(world.stopThread.load());
    EXPECT_EQ(world.globals.contrast, nullptr);
    EXPECT_TRUE(contrast->join(5000ms));
    // Counted as stopped and not as resumed: the wait ended because the test was abandoned.
    EXPECT_EQ(contrast->stopped.load(), 1);
    EXPECT_EQ(windows.openPatch(), nullptr);
    EXPECT_EQ(windows.openTarget(), nullptr);
    EXPECT_EQ(windows.openOSDSettings(), nullptr) << "closed";
    // Both the calls and their order count: the page is set before the main window is shown.
    EXPECT_EQ(world.main.calls, QStringList({"setPage 0", "Show"}));
    // Lets queued events run first, so that a late step of the stopped contrast test would be in
    // the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(steps.calls(), QStringList{"showPatch"}) << "only the resumed OSD test's step";
}

// "Set brightness to N%": Escape does what its Cancel does, the test abandoned; in the OSD preset
// test of the same run, where Cancel does nothing, Escape does nothing either.
TEST_F(RunPromptsTest, EscapeInTheBrightnessPromptAbandonsTheTestAsCancelDoes)
{
    auto contrast = WaitingTest::started(Resume::Measure(), steps);
    world.globals.contrast = contrast;
    // The window is made by showPresetPrompt under this number, so Cancel is there for Escape to
    // act on.
    world.globals.currentthread = 4;
    windows.showPatch();
    bool handled = false;
    onModalRun<wndOSDSettings>([&](wndOSDSettings& prompt) {
        ASSERT_TRUE(prompt.Cancel()->isVisible());
        // The handler's result has to be true here. In the OSD prompt without a Cancel the same
        // call returns false.
        handled = prompt.lbText_KeyDown(QStringLiteral("\x1b"));
    });
    windows.showPresetPrompt(QStringLiteral("Set brightness to 25%"));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(world.stopThread.load());
    EXPECT_EQ(world.globals.contrast, nullptr);
    EXPECT_TRUE(contrast->join(5000ms));
    EXPECT_EQ(contrast->stopped.load(), 1);
    EXPECT_EQ(windows.openPatch(), nullptr);
    EXPECT_EQ(windows.openOSDSettings(), nullptr) << "closed";

    // The abandoning above has set the flag; it is cleared so that the check at the end speaks for
    // the second half alone.
    world.stopThread = false;
    auto osd = WaitingTest::started(Resume::Measure(), steps);
    world.globals.osd = osd;
    world.globals.currentthread = 4;
    (void)windows.osdSettings();  // made in the contrast test: Cancel shown for the run
    world.globals.currentthread = 5;
    bool stayed = false;
    onModalRun<wndOSDSettings>([&](wndOSDSettings& prompt) {
        // Sent to the label as a real key press. Cancel is pushed but has no effect under number
        // 5, so the prompt stays until Measure.
        QTest::keyClick(prompt.lbText(), Qt::Key_Escape);
        stayed = prompt.isVisible();
        prompt.Measure()->click();
    });
    windows.showPresetPrompt(QStringLiteral("Set OSD to 'Cinema'"));
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(world.stopThread.load());
    EXPECT_TRUE(osd->join(5000ms));
}

TEST_F(RunPromptsTest, ReturnAndEnterInTheOsdLabelPushMeasureEscapeNothing)
{
    // A prompt made under 5 shows no Cancel, which leaves Escape nothing to push.
    world.globals.currentthread = 5;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // A new waiting test for each key, since the one before has been resumed and has ended.
        auto osd = WaitingTest::started(Resume::Measure(), steps);
        world.globals.osd = osd;
        bool escapeLeftIt = false;
        onModalRun<wndOSDSettings>([&](wndOSDSettings& prompt) {
            QTest::keyClick(prompt.lbText(), Qt::Key_Escape);
            // Checks both ways in: the key press sent to the label leaves the window open, and the
            // handler called directly says it took nothing.
            escapeLeftIt = prompt.isVisible() && !prompt.lbText_KeyDown(QStringLiteral("\x1b"));
            QTest::keyClick(prompt.lbText(), key);
        });
        windows.showPresetPrompt(QStringLiteral("Set OSD to 'Game'"));
        EXPECT_TRUE(escapeLeftIt);
        EXPECT_TRUE(osd->join(5000ms));
        EXPECT_EQ(osd->resumed.load(), 1);
    }
}

TEST_F(RunPromptsTest, TheUniformityPromptStandsBesideEachCellAndIsNewForEach)
{
    const QRect patch(0, 0, 1920, 1080);
    // Thirds of 640 by 360: x is the cell's middle less half the prompt, 320 - 232 = 88, then 640
    // more per column. In the first two rows y is 20 below the cell, 360 + 20 = 380 and 720 + 20 =
    // 740; in the last row there is no room below, so it ends 20 above the cell, 720 - 180 - 20 =
    // 520.
    const QPoint places[] = {{88, 380},   {728, 380}, {1368, 380}, {88, 740},  {728, 740},
                             {1368, 740}, {88, 520},  {728, 520},  {1368, 520}};
    // Follows the last cell's prompt; it is null at the next showing only if that prompt was
    // really destroyed.
    QPointer<wndPlaceSensorToMeasureUniformity> previous;
    for (int cell = 0; cell < 9; ++cell) {
        SCOPED_TRACE(cell);
        const QPoint place = uniformityPromptPlace(patch, cell);
        EXPECT_EQ(place, places[cell]);
        QPoint shownAt;
        bool fresh = false;
        onModalRun<wndPlaceSensorToMeasureUniformity>([&](wndPlaceSensorToMeasureUniformity& prompt) {
            shownAt = prompt.pos();
            fresh = previous.isNull();
            previous = &prompt;
            prompt.Measure()->click();
        });
        windows.showUniformityPrompt(place);
        // A window given to deleteLater goes only when its deferred delete is handled. Done here
        // by hand, so that the old prompt is gone before the next cell looks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shownAt, place);
        EXPECT_TRUE(fresh);
        EXPECT_EQ(windows.openUniformityPrompt(), nullptr) << "Measure closes it";
    }
    // A patch off the origin whose sides do not divide by three: 2560 * 2 / 3 is cut to 1706, half
    // a cell of 853 to 426, and 1600 * 2 / 3 to 1066, which gives (3820, 866).
    EXPECT_EQ(uniformityPromptPlace(QRect(1920, 0, 2560, 1600), 8), QPoint(1920 + 1706 + 426 - 232, 1066 - 180 - 20));
    EXPECT_FALSE(world.stopThread.load());
}

TEST_F(RunPromptsTest, TheUniformityPromptIsAResizableDialogWithItsBoxes)
{
    wndPlaceSensorToMeasureUniformity& prompt = windows.uniformityPrompt();
    EXPECT_EQ(prompt.size(), QSize(464, 180));
    EXPECT_EQ(prompt.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(prompt.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(prompt.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // A window of fixed size has equal minimum and maximum sizes, as the result window further
    // down does.
    EXPECT_NE(prompt.minimumSize(), prompt.maximumSize()) << "resizable";
    EXPECT_EQ(prompt.StaticText1()->text(), texts::Qorvel_Strings1::kToMeasureScreenUniformity());
    EXPECT_EQ(prompt.StaticText1()->geometry(), QRect(115, 26, 318, 71));
    EXPECT_EQ(prompt.Measure()->geometry(), QRect(175, 138, 115, 22));
    EXPECT_TRUE(hasButtonRole(*prompt.Measure(), ButtonRole::Default));
    EXPECT_EQ(prompt.Cancel()->geometry(), QRect(318, 138, 115, 22));
    // Without the role Escape does not press this Cancel, unlike the one in the OSD prompt.
    EXPECT_FALSE(hasButtonRole(*prompt.Cancel(), ButtonRole::Cancel));
    windows.closeUniformityPrompt();
    EXPECT_EQ(windows.openUniformityPrompt(), nullptr);
}

TEST_F(RunPromptsTest, KeysAndTheCloseBoxOfTheUniformityPromptGoOnAsMeasure)
{
    const struct {
        const char* name;
        // Each action has to end the prompt by itself, since nothing else in the hook does.
        std::function<void(wndPlaceSensorToMeasureUniformity&)> act;
    } cases[] = {
        {"Return", [](auto& prompt) { QTest::keyClick(prompt.StaticText1(), Qt::Key_Return); }},
        {"Enter", [](auto& prompt) { QTest::keyClick(&prompt, Qt::Key_Enter); }},
        {"close box", [](auto& prompt) { prompt.close(); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        bool escapeLeftIt = false;
        onModalRun<wndPlaceSensorToMeasureUniformity>([&](wndPlaceSensorToMeasureUniformity& prompt) {
            QTest::keyClick(&prompt, Qt::Key_Escape);
            // Escape is tried first, while the prompt is still there to show that it stayed open
            // and that the handler refused the key.
            escapeLeftIt = prompt.isVisible() && !prompt.StaticText1_KeyDown(QStringLiteral("\x1b"));
            row.act(prompt);
        });
        windows.showUniformityPrompt({88, 380});
        EXPECT_TRUE(escapeLeftIt);
        EXPECT_EQ(windows.openUniformityPrompt(), nullptr);
        EXPECT_FALSE(world.stopThread.load()) << "the run measures the cell";
    }
}

TEST_F(RunPromptsTest, CancelOnTheSeventhCellAbandonsTheUniformityTest)
{
    auto uniformity = WaitingTest::started(Resume::Placement(), steps);
    // The test waits for a placement throughout. It is still waiting after six cells, as its
    // single stop and the empty list of steps show at the end.
    world.globals.uniformity = uniformity;
    windows.showPatch();
    windows.showTarget();
    // Cells 0 to 5 go on with Measure, so the Cancel comes on index 6, the seventh cell, after
    // prompts have already been opened and closed.
    for (int cell = 0; cell < 6; ++cell) {
        onModalRun<wndPlaceSensorToMeasureUniformity>(
            [](wndPlaceSensorToMeasureUniformity& prompt) { prompt.Measure()->click(); });
        windows.showUniformityPrompt(uniformityPromptPlace(QRect(0, 0, 1920, 1080), cell));
    }
    EXPECT_FALSE(world.stopThread.load());
    onModalRun<wndPlaceSensorToMeasureUniformity>(
        [](wndPlaceSensorToMeasureUniformity& prompt) { prompt.Cancel()->click(); });
    windows.showUniformityPrompt(uniformityPromptPlace(QRect(0, 0, 1920, 1080), 6));
    EXPECT_TRUE(world.stopThread.load());
    // The abandoning empties the holder; the local pointer keeps the task alive for the join and
    // the count below.
    EXPECT_EQ(world.globals.uniformity, nullptr);
    EXPECT_TRUE(uniformity->join(5000ms));
    EXPECT_EQ(uniformity->stopped.load(), 1);
    EXPECT_EQ(windows.openPatch(), nullptr);
    EXPECT_EQ(windows.openTarget(), nullptr);
    EXPECT_EQ(windows.openUniformityPrompt(), nullptr);
    EXPECT_EQ(world.main.calls, QStringList({"setPage 0", "Show"}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(steps.calls().isEmpty());
}

TEST_F(RunPromptsTest, EachResultWindowIsNewReadsNextAndOnlyCloses)
{
    // The result window's title is compared with this version, so it is set before the first one
    // opens.
    QCoreApplication::setApplicationName("ZentyrCalQorvel");
    QCoreApplication::setApplicationVersion("4.2.1");
    const struct {
        const char* name;
        // Three ways to close the window. The button is named Cancel but reads Next, and here it
        // must not abandon the test.
        std::function<void(wndNextUniformityResult&)> close;
    } cases[] = {
        {"Next", [](auto& window) { window.Cancel()->click(); }},
        {"Return", [](auto& window) { QTest::keyClick(window.UniformityText(), Qt::Key_Return); }},
        {"Enter", [](auto& window) { QTest::keyClick(&window, Qt::Key_Enter); }},
    };
    QPointer<wndNextUniformityResult> previous;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString text = QStringLiteral("Review the results for the Screen Uniformity at Brightness Level 66%");
        bool fresh = false, escapeLeftIt = false;
        QString shownText, caption, title;
        QRect button;
        QSize size;
        QPoint place;
        bool fixed = false, isDefault = false;
        // The window is gone once the call returns, so its properties are copied out here and
        // compared afterwards.
        onModalRun<wndNextUniformityResult>([&](wndNextUniformityResult& window) {
            fresh = previous.isNull();
            previous = &window;
            shownText = window.UniformityText()->text();
            caption = window.Cancel()->text();
            button = window.Cancel()->geometry();
            isDefault = hasButtonRole(*window.Cancel(), ButtonRole::Default);
            size = window.size();
            // Equal minimum and maximum sizes mean that the user cannot resize it.
            fixed = window.minimumSize() == window.maximumSize();
            place = window.pos();
            title = window.windowTitle();
            QTest::keyClick(&window, Qt::Key_Escape);
            escapeLeftIt = window.isVisible() && !window.AlertCanvas_KeyDown(QStringLiteral("\x1b"));
            row.close(window);
        });
        windows.showUniformityResult(text);
        // Carries out the pending deletion, without which previous would still point to the closed
        // window in the check below and in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fresh);
        EXPECT_EQ(shownText, text);
        EXPECT_EQ(caption, texts::Qorvel_Strings1::kNext());
        EXPECT_EQ(button, QRect(295, 105, 115, 22));
        EXPECT_TRUE(isDefault);
        EXPECT_EQ(size, QSize(435, 150));
        EXPECT_TRUE(fixed);
        EXPECT_EQ(place, QPoint(185, 116)) << "(1920 - 435) / 8, (1080 - 150) / 8 cut: its own opening's";
        EXPECT_EQ(title, "ZentyrCal 4.2.1");
        EXPECT_TRUE(escapeLeftIt);
        EXPECT_TRUE(previous.isNull()) << "closed and gone";
        // Together with the empty list of main window calls this shows that closing the result
        // leaves the run as it was.
        EXPECT_FALSE(world.stopThread.load());
        EXPECT_TRUE(world.main.calls.isEmpty());
    }
}

}  // namespace
}  // namespace zentyr::qorvel
