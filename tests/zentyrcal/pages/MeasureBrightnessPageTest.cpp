// The measure-brightness page in the real main window over the real libraries and the real page
// order of track 1, reached from the real selection page; the run is a double that stores a
// maximum in the display it finds current: one display after the other, the main window on each,
// the picture by display type, a failed, cancelled or raising run, and the settings put back.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "zentyrcal/pages/CAL_MeasureBrightness.h"
#include "zentyrcal/pages/TGT_Unisync.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <stdexcept>

namespace zentyr::pages::test {
namespace {

using Page = CAL_MeasureBrightness;

// Puts the real page into the wizard with two callbacks of its own: one notes the flag it is
// given, the other stands for the measuring run. The tests then read runs and attachedFlags to see
// what the page did.
class MeasurePage : public DisplaySetup {
protected:
    void SetUp() override
    {
        DisplaySetup::SetUp();
        // Answers for one page number and returns null for the others, which leaves those to the
        // real pages. It is installed in SetUp() so that it is there before a test calls start().
        ownPages = [this](int number) -> app::WizardPage* {
            if (number != Page::kNumber)
                return nullptr;
            return new Page(pagesContext(),
                            {[this](int32_t attached) { attachedFlags << attached; },
                             [this](int64_t quiet, int64_t list) { return run(quiet, list); }});
        };
    }
    // What the run finds and leaves: the current display, its settings during the run, and
    // a maximum of 200 + its position when it completes.
    int64_t run(int64_t quiet, int64_t list)
    {
        plugins::GammaObject display = current();
        // Noted before the outcome is looked at, so cancelled and raising runs are listed too. "2:
        // 0, 99 (000 crt 1)" reads: display 2 current, quiet 0, list 99, the three settings all 0,
        // gRealCRT 1.
        runs << QString("%1: %2, %3 (%4%5%6 crt %7)")
                    .arg(currentIndex())
                    .arg(quiet)
                    .arg(list)
                    .arg(display.mGrayBalanced())
                    .arg(display.mAmbientLight())
                    .arg(display.mLuminanceMode())
                    .arg(globals->gRealCRT);
        if (outcome == Outcome::Raises)
            throw std::runtime_error("the run failed");
        // The page takes 1 as a completed run; 2 stands for a cancelled one and leaves the white
        // untouched.
        if (outcome == Outcome::Cancelled)
            return 2;
        // Read, changed and written back so that X and Z keep their values. Y becomes 200 plus the
        // position, for example 202 for display 2, which tells in which display a result was
        // stored.
        colour::XYZColor white = display.GetCorrectedWhite();
        white.Y = 200 + currentIndex();
        display.SetCorrectedWhite(white);
        return 1;
    }
    Page& page() { return *static_cast<Page*>(sheet().page(Page::kNumber)); }
    TGT_Unisync& selection() { return *static_cast<TGT_Unisync*>(sheet().page(TGT_Unisync::kNumber)); }
    // Three displays, the middle one unticked, the last current: page 35 reached from page 49.
    void enterFromSelection(int current = 2)
    {
        start(3);
        wizardWorld.makeDisplayCurrent(current);
        openAt(TGT_Unisync::kNumber, app::kTrackMatching);
        // The click unticks display 1. Its luminance is then set to 77, a value neither the
        // marking nor the double's run would produce, so a later 77 proves that it was passed
        // over.
        selection().Selected(1)->click();
        object(1).SetCorrectedWhite({73.0, 77.0, 83.0});
        // Next on the selection page asks a question first, so its answer has to be waiting before
        // the click.
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        window->NextButton()->click();
        ASSERT_EQ(shown(), Page::kNumber);
    }
    // The display whose bounds hold the main window's centre.
    int displayUnderWindow()
    {
        // The bounds are searched for the window's centre, so a window reaching over an edge still
        // counts for one display; -1 means the centre lies on none.
        for (int i = 0; i < displays.size(); ++i)
            if (displays[i].bounds.contains(window->frameGeometry().center()))
                return i;
        return -1;
    }
    bool messagesClear()
    {
        for (int i = 0; i < Page::kMessages; ++i)
            if (!page().DisplayMessage(i)->text().isEmpty())
                return false;
        return !visibleFlag(page().Message2());
    }

    // Read at each run, so a test can change it between two presses of the button.
    enum class Outcome { Completes, Cancelled, Raises } outcome = Outcome::Completes;
    QStringList runs;
    QList<int32_t> attachedFlags;
};

TEST_F(MeasurePage, MeasuresEachTickedDisplayInTurnThenGoesToRoomLight)
{
    enterFromSelection(2);
    // Display 2 was current on the selection page, but measuring begins with the first ticked
    // display.
    EXPECT_EQ(currentIndex(), 0);
    EXPECT_EQ(displayUnderWindow(), 0);
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(messagesClear());
    // An index past the last message gives null and not another message, which is why
    // messagesClear() stays below kMessages.
    EXPECT_EQ(page().DisplayMessage(6), nullptr);

    // The whole run happens inside the click. When it returns, display 0 is done, unticked display
    // 1 has been passed over and the page is already set up for display 2.
    page().MeasureButton()->click();
    ASSERT_EQ(shown(), Page::kNumber) << "again for the next display";
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_EQ(displayUnderWindow(), 2);
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(messagesClear());

    page().MeasureButton()->click();
    EXPECT_EQ(shown(), 34);
    EXPECT_EQ(currentIndex(), 2) << "the display current on the selection page";
    EXPECT_EQ(runs, (QStringList{"0: 0, 99 (000 crt 1)", "2: 0, 99 (000 crt 1)"}));
    EXPECT_EQ(attachedFlags, (QList<int32_t>{0, 0}));
    EXPECT_EQ(object(0).GetCorrectedWhiteLuminance(), 200.0);
    EXPECT_EQ(object(2).GetCorrectedWhiteLuminance(), 202.0);
    EXPECT_EQ(object(1).GetCorrectedWhiteLuminance(), 77.0) << "never marked, never measured";
}

TEST_F(MeasurePage, PictureFollowsTheDisplayType)
{
    const struct {
        int64_t type;
        const char* picture;
        bool message;
    } cases[] = {{2, "ProjectorPlaceSensor", false}, {-1, "ZentyrCOutline", true}, {0, "ZentyrCOutline", true}};
    enterFromSelection(0);
    for (const auto& c : cases) {
        current().SetMonitorType(c.type);
        // Picture and message are chosen on entry, so the page is entered again after each change
        // of type. The pictures are compared as images because pixmaps have no comparison by
        // content.
        page().OnSetActive();
        EXPECT_EQ(page().Canvas2()->backdrop().toImage(), pictures.picture(c.picture).toImage()) << c.type;
        EXPECT_EQ(visibleFlag(page().Message()), c.message) << c.type;
    }
}

TEST_F(MeasurePage, FailedRunsBeepAndPutTheSettingsBack)
{
    enterFromSelection(0);
    plugins::GammaObject display = current();
    // The values 1, 2, 1 and a gRealCRT of 0 all differ from what the run sees (0, 0, 0 and 1), so
    // a setting that is not put back shows up in the checks below.
    display.setGrayBalanced(1);
    display.setAmbientLight(2);
    display.setLuminanceMode(1);
    globals->gRealCRT = 0;

    outcome = Outcome::Cancelled;
    page().MeasureButton()->click();
    EXPECT_EQ(app.beeps, 1);
    EXPECT_EQ(shown(), Page::kNumber);
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(visibleFlag(page().Message()));

    outcome = Outcome::Raises;
    // Measure() is called directly here and not through the button, because Qt does not support
    // exceptions passing through its signal and event handling.
    EXPECT_THROW(page().Measure(), std::runtime_error);
    // Checked through the object held since before the runs and through a newly fetched one, so
    // that both views of the display agree.
    for (plugins::GammaObject after : {display, current()}) {
        EXPECT_EQ(after.mGrayBalanced(), 1);
        EXPECT_EQ(after.mAmbientLight(), 2);
        EXPECT_EQ(after.mLuminanceMode(), 1);
    }
    EXPECT_EQ(globals->gRealCRT, 0);
    EXPECT_EQ(runs, (QStringList{"0: 0, 99 (000 crt 1)", "0: 0, 99 (000 crt 1)"}));

    // Two failed attempts must not spoil the page: the third measures display 0 and moves on to 2.
    // The held object still stands for display 0, so its settings can be checked after the move.
    outcome = Outcome::Completes;
    page().MeasureButton()->click();
    EXPECT_EQ(display.mGrayBalanced(), 1);
    EXPECT_EQ(shown(), Page::kNumber);
    EXPECT_EQ(currentIndex(), 2);
}

TEST_F(MeasurePage, BackEnablesNext)
{
    enterFromSelection(0);
    ASSERT_FALSE(window->NextButton()->isEnabled());
    // Next belongs to the main window and is shared by the pages, so this page has to enable it
    // again when it is left, or the selection page would be stuck.
    window->BackButton()->click();
    EXPECT_EQ(shown(), TGT_Unisync::kNumber);
    EXPECT_TRUE(window->NextButton()->isEnabled());
}

TEST_F(MeasurePage, SeventhDisplayIsNeverMeasured)
{
    start(7);
    wizardWorld.makeDisplayCurrent(0);
    openAt(TGT_Unisync::kNumber, app::kTrackMatching);
    object(6).SetCorrectedWhite({1, -1, 1});  // as if marked: still never made current
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    window->NextButton()->click();
    // Six passes cover positions 0 to 5. The ASSERT at the top of each stops the test at the first
    // wrong page, before the button of a page not shown is pressed.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(shown(), Page::kNumber) << i;
        EXPECT_EQ(currentIndex(), i);
        page().MeasureButton()->click();
    }
    EXPECT_EQ(shown(), 34);
    EXPECT_EQ(runs.size(), 6);
    // Still the value set above; a run on this display would have left 206.
    EXPECT_EQ(object(6).GetCorrectedWhiteLuminance(), -1.0);
}

}  // namespace
}  // namespace zentyr::pages::test
