// The before/after page's tuning on the rig's simulated displays, each with a profile as this
// system writes it (vcgt, QV00, TCPt): sliders to adjustments and LUT loads, the two views,
// save and reset read back with lcms2, tabs, image choice, keys, painting, entry and leaving
// with a window on every further display (its question on its display), and the
// display-matching walk. The full-screen view: BeforeAfterFullScreenTest.cpp.
#include "tests/zentyrcal/pages/BeforeAfterRigFixture.h"

#include "common/base/Utils.h"
#include "common/base/WholeFile.h"
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/Canvas.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pagekit/ZentyrTune.h"
#include "zentyrcal/pages/ProofCanvas.h"
#include "zentyrcal/pages/ProofDialog.h"
#include "zentyrcal/pages/ProofFullScreenWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace zentyr::pages::test {
namespace {

// Each row works on a page of its own. No row clears world.loads, so the count check relies on
// setUpPage() leaving it at zero; every slider move must then add exactly one load.
TEST_F(BeforeAfterOnRig, SlidersGiveTheirAdjustmentsWithOneLutLoadEach)
{
    // One row: the moves are made in order on a fresh page, and without limits world.gammaLimits
    // stays empty.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;  // slider, value
        std::optional<std::pair<double, double>> limits;
        // Element 0 is the brightness factor, 1 the gamma offset and 2 to 4 the red, green and
        // blue gains; the neutral set is 1, 0, 1, 1, 1.
        Adjustments expected;
        double tolerance;
    };
    // Brightness is the position divided by 100, so 75 gives 0.75. The gamma ends depend on the
    // limits: a minimum of 1.0 gives -0.25 at position 0 and a maximum of 2.0 gives 1.0 at
    // position 100, while limits of 0.3 or 4.5 leave the offset at 0. The white rows hold rounded
    // gains, hence their wider tolerance.
    const Case cases[] = {
        {"brightness 50", {{0, 50}}, {}, {0.5, 0, 1, 1, 1}, 1e-12},
        {"brightness 75", {{0, 75}}, {}, {0.75, 0, 1, 1, 1}, 1e-12},
        {"gamma 0, min 1.0", {{1, 0}}, std::pair{1.0, 2.0}, {1, -0.25, 1, 1, 1}, 1e-12},
        {"gamma 100, max 2.0", {{1, 100}}, std::pair{1.0, 2.0}, {1, 1.0, 1, 1, 1}, 1e-12},
        {"gamma 0, min 0.3: held at 0", {{1, 0}}, std::pair{0.3, 2.0}, {1, 0, 1, 1, 1}, 1e-12},
        {"gamma 100, max 4.5: held at 0", {{1, 100}}, std::pair{1.0, 4.5}, {1, 0, 1, 1, 1}, 1e-12},
        {"x 100", {{2, 100}}, {}, {1, 0, 1, 0.871, 0.871}, 1e-3},
        {"x 0", {{2, 0}}, {}, {1, 0, 0.860, 1, 0.9997}, 1e-3},
        {"y 100", {{3, 100}}, {}, {1, 0, 0.917, 1, 0.911}, 1e-3},
        {"y 0", {{3, 0}}, {}, {1, 0, 0.993, 0.909, 1}, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits are in place before the page is built, so no part of its setup runs with
        // those of the row before.
        world.gammaLimits = c.limits;
        auto page = setUpPage();
        for (auto [slider, value] : c.moves)
            page->m_Slider(slider)->setValue(value);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(page->mAdjustment[i], c.expected[i], c.tolerance) << i;
        // A white shift only lowers channels: the strongest gain stays at exactly 1.0, as in the
        // row "x 100", where red keeps 1 and the other two drop to 0.871.
        EXPECT_EQ(std::max({page->mAdjustment[2], page->mAdjustment[3], page->mAdjustment[4]}), 1.0);
        EXPECT_EQ(world.loads, static_cast<int>(c.moves.size()));
        if (!c.limits) {
            EXPECT_EQ(held(), expectedLut(page->mAdjustment));
        }
    }
    // The last row already leaves the limits empty; clearing them here keeps the part below
    // independent of the order of the table.
    world.gammaLimits.reset();
    auto page = setUpPage();
    page->m_Slider(2)->setValue(100);
    const Adjustments xOnly = page->mAdjustment;
    page->m_Slider(3)->setValue(50);
    EXPECT_EQ(page->mAdjustment, xOnly) << "the y slider recomputes the x offset from the x slider's place";
    page->m_Slider(2)->setValue(50);
    // Moving x from 100 back to 50 must undo the shift. Gains multiplied onto the earlier 0.871
    // would not come back to 1, so they have to follow from the slider positions; the tolerance
    // covers rounding only.
    for (size_t i = 2; i <= 4; ++i)
        EXPECT_NEAR(page->mAdjustment[i], 1.0, 1e-9);
    EXPECT_EQ(held(), expectedLut(kNeutralAdjustments)) << "both at 50: the neutral LUT";
}

// The flag of SlidersReset() decides about the LUT. With false the sliders move and nothing is
// loaded; with true there is a single load, although both brightness (60 to 100) and gamma (70 to
// 50) go back.
TEST_F(BeforeAfterOnRig, ResetAndRestoreMoveTheSlidersWithoutLoadsOfTheirOwn)
{
    auto page = setUpPage();
    page->m_Slider(1)->setValue(70);
    page->m_Slider(0)->setValue(60);
    // Clears the two loads made by the slider moves above, so that what follows counts from zero.
    world.loads = 0;
    page->SlidersSave();
    page->SlidersReset(false);
    EXPECT_EQ(world.loads, 0);
    EXPECT_EQ(page->m_Slider(0)->value(), 100);
    EXPECT_EQ(page->m_Slider(1)->value(), 50);
    // Brings back the positions that SlidersSave() kept before the reset, so gamma returns from 50
    // to 70, again without a load.
    page->SlidersRestore();
    EXPECT_EQ(world.loads, 0);
    EXPECT_EQ(page->m_Slider(1)->value(), 70);
    page->SlidersReset(true);
    EXPECT_EQ(world.loads, 1);
}

// The page keeps the tuning aside while the uncalibrated view shows, and the second click must
// bring back the positions, the exact adjustments and the LUT.
TEST_F(BeforeAfterOnRig, SwitchShowsTheUncalibratedViewAndRestoresTheUsersTuning)
{
    auto page = setUpPage();
    page->m_Slider(0)->setValue(80);
    // Written past the slider on purpose: if switching back recalculated the adjustments from the
    // positions, gamma at 50 would give 0 and the comparison with the tuned set would fail.
    page->mAdjustment[1] = 0.123;  // a loaded value no position would give
    const Adjustments tuned = page->mAdjustment;
    const display::TransferTables tunedLut = held();
    page->m_ZentyrTuneSwitch()->click();
    EXPECT_FALSE(page->mAfterCalibration);
    // The uncalibrated view loads a straight line of 256 entries per channel, not the profile's
    // own table without tuning.
    EXPECT_EQ(held(), identityTables(256));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(page->m_Slider(i)->isEnabled());
    EXPECT_FALSE(page->m_ZentyrTuneSave()->isEnabled());
    EXPECT_TRUE(page->m_ZentyrTuneSwitch()->isEnabled());
    // The slider goes to its neutral place although it is disabled; the user's 80 survives only in
    // the saved positions.
    EXPECT_EQ(page->m_Slider(0)->value(), 100);
    EXPECT_EQ(page->ZentyrProofTitle()->text(), "ZentyrProof - Uncalibrated View");
    page->m_ZentyrTuneSwitch()->click();
    EXPECT_TRUE(page->mAfterCalibration);
    EXPECT_EQ(page->m_Slider(0)->value(), 80);
    EXPECT_EQ(page->mAdjustment, tuned);
    // The value 0.123 had not reached the display before the first click, so this match shows that
    // the LUT is built from the restored adjustments and not put back from a copy.
    EXPECT_EQ(held(), expectedLut(tuned));
    (void)tunedLut;
    EXPECT_TRUE(page->m_Slider(0)->isEnabled()) << "the profile is tuneable";
    // One call for each click, in order, both for the main display's handle.
    EXPECT_EQ(world.switched,
              QStringList({QString("off %1").arg(gammas[0]->GetMonitorHandle()),
                           QString("on %1").arg(gammas[0]->GetMonitorHandle())}));
}

// Saving has to return to the calibrated view first, because the sliders stand at neutral in the
// other one and would otherwise be stored instead of the user's 90.
TEST_F(BeforeAfterOnRig, SavesFromTheUncalibratedViewAfterSwitchingBack)
{
    auto page = setUpPage();
    page->m_Slider(0)->setValue(90);
    page->ActionButtonSwitch()->click();
    // Answers are queued before the call that opens the box, since the call does not return until
    // the box has been answered.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(page->m_ZentyrTuneSave()->isEnabled()) << "only code reaches Save from this view";
    page->m_ZentyrTuneSave_Action();
    EXPECT_TRUE(page->mAfterCalibration);
    EXPECT_EQ(shownMessages(), QStringList{"Adjustments Saved"});
    EXPECT_TRUE(zentyr::test::lcmsHasTag(profile(), "QV01"));
    // The baseline moves to the saved positions; leaving the page compares against it to decide
    // whether anything is unsaved.
    EXPECT_EQ(page->mSliderValueOriginal, (SliderPositions{90, 50, 50, 50}));
    SliderPositions sliders{};
    Adjustments adjustments{};
    // A separate ZentyrTune object reads the values back through the profile, so the check does
    // not depend on what the page still holds in memory.
    ZentyrTune(rig.displays(), rig.colorDevice()).TuneValuesLoad(*gammas[0], sliders, adjustments);
    EXPECT_EQ(sliders, (SliderPositions{90, 50, 50, 50}));
    EXPECT_DOUBLE_EQ(adjustments[0], 0.9);
    EXPECT_FALSE(zentyr::test::lcmsRawTag(profile(), "vcgt").isEmpty());
}

TEST_F(BeforeAfterOnRig, RefusesToSaveIntoAForeignProfileAndReportsAFailedWrite)
{
    // This profile carries a vcgt and none of the other tags the rig's profiles have, which is
    // enough for the page to treat it as one it must not change.
    const QString foreign = zentyr::test::writeProfile("foreign.icc", {{"vcgt", zentyr::test::vcgtTag(256, 1)}});
    (void)rig.colorDevice().setProfile(gammas[0]->GetMonitorHandle(), foreign);
    auto page = setUpPage();
    page->m_Slider(0)->setValue(70);
    // The whole file is compared, so even a rewrite that kept the visible values but changed other
    // bytes would be noticed.
    const QByteArray before = fileBytes(foreign);
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    page->m_ZentyrTuneSave()->click();
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_TRUE(dialogs.records()[0].request.message.contains(
        "The current monitor profile was not created by Orvanta. Changes will not be saved."));
    EXPECT_EQ(fileBytes(foreign), before);
    EXPECT_EQ(page->mSliderValueOriginal, kNeutralSliderPositions) << "the baseline stays";
    EXPECT_EQ(page->m_Slider(0)->value(), 70);

    // Our profile, but its write fails: the error, no "Adjustments Saved", still unsaved.
    const QString ours = zentyr::test::writeProfile("ours.icc", systemProfileTags());
    (void)rig.colorDevice().setProfile(gammas[0]->GetMonitorHandle(), ours);
    // A second page is needed because the profile has been exchanged, and the page reads its
    // tuning when it is set up.
    auto second = setUpPage();
    second->m_Slider(0)->setValue(70);
    // The next write returns status 7, and that number has to turn up in the details of the error
    // box.
    world.failWrites = 7;
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    second->m_ZentyrTuneSave()->click();
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_TRUE(dialogs.records()[1].request.details.join(" ").contains("7")) << "the status shown";
    EXPECT_FALSE(shownMessages().contains("Adjustments Saved"));
    // Writes work again from here, so the question below comes from the unsaved tuning alone and
    // not from another failure.
    world.failWrites = 0;
    // The third box is the question on leaving. It appears because the failed save did not move
    // the baseline: the slider stands at 70 while the stored brightness is still 100.
    dialogs.enqueue(ui::ScriptedAnswer::press("No"));
    EXPECT_TRUE(second->OnKillActive());
    ASSERT_EQ(dialogs.records().size(), 3u);
    EXPECT_TRUE(dialogs.records()[2].request.message.startsWith("You have adjusted the ZentyrTune controls"));
}

// The profile's file cannot be written (as on a full disk): the save and the reset each tell it
// in one box, as every save box does, naming the file and the system's cause, with the failed
// write's code as the signed value it stands for.
TEST_F(BeforeAfterOnRig, AFailedWriteOfTheTuningIsToldInOneBoxWithTheFileAndTheCause)
{
    // Save and Reset both write the profile, so the same checks run over each button.
    const struct {
        const char* name;
        std::function<void(CAL_BeforeAfter&)> press;
    } cases[] = {
        {"Save", [](CAL_BeforeAfter& page) { page.m_ZentyrTuneSave()->click(); }},
        {"Reset", [](CAL_BeforeAfter& page) { page.m_ZentyrTuneReset()->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = setUpPage();
        page->m_Slider(0)->setValue(70);
        const QByteArray before = fileBytes(profile());
        // The records pile up over both rows, so the row counts from here and not from zero.
        const size_t shown = dialogs.records().size();
        dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
        {
            // The failure lasts only for the press. It must end before the file is read back and
            // the page is left, or those steps would run under it too.
            const base::ScopedWriteFailure full;
            c.press(*page);
        }
        ASSERT_EQ(dialogs.records().size(), shown + 1) << "one box";
        const ui::DialogRequest& box = dialogs.records().back().request;
        EXPECT_EQ(box.kind, ui::DialogKind::Error);
        EXPECT_EQ(box.message,
                  "Sorry, there was a problem creating the profile.\n[" + profile() + "]: injected write failure");
        // The code is shown signed and as 64-bit hexadecimal: -36 is 2^64 - 36, whose last byte is
        // 256 - 36 = 220, or DC, with every byte above it FF.
        EXPECT_TRUE(box.details.join('\n').contains("-36 (0xFFFFFFFFFFFFFFDC)")) << box.details.join('\n').toStdString();
        // A write that fails must leave the old file whole, not cut short or half replaced.
        EXPECT_EQ(fileBytes(profile()), before);
        dialogs.enqueue(ui::ScriptedAnswer::press("No"));  // leaving: the tuning not saved
        (void)page->OnKillActive();
    }
}

// Reset is the opposite of Save: it removes QV01, puts the untuned table back as vcgt and makes
// neutral the new baseline.
TEST_F(BeforeAfterOnRig, ResetTakesTheTuningOutOfTheProfile)
{
    auto page = setUpPage();
    page->m_Slider(1)->setValue(80);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    page->m_ZentyrTuneSave()->click();
    // Stops here if the save did not work, since the later check that QV01 is gone would then pass
    // without Reset having done anything.
    ASSERT_TRUE(zentyr::test::lcmsHasTag(profile(), "QV01"));
    world.loads = 0;
    page->m_ZentyrTuneReset()->click();
    // Writing the profile and moving four sliders still come to one load.
    EXPECT_EQ(world.loads, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page->m_Slider(i)->value(), kNeutralSliderPositions[static_cast<size_t>(i)]);
    EXPECT_FALSE(zentyr::test::lcmsHasTag(profile(), "QV01"));
    // QV00 holds the table as it was before any tuning. The raw bytes must match, so Reset copies
    // it back and does not calculate a neutral table afresh.
    EXPECT_EQ(zentyr::test::lcmsRawTag(profile(), "vcgt"), zentyr::test::lcmsRawTag(profile(), "QV00"));
    EXPECT_EQ(held(), expectedLut(kNeutralAdjustments));
    EXPECT_TRUE(page->OnKillActive());
    // The one record is the box of the save; neither Reset nor leaving has added another.
    EXPECT_EQ(dialogs.records().size(), 1u) << "no unsaved change afterwards";
}

// The first argument is the tab, 0 for the proof and 1 for the tuning; the second forces the
// request through. Without force, a request for the tab last applied is ignored.
TEST_F(BeforeAfterOnRig, AppliesTabRequestsOnlyWhenTheTabChanges)
{
    auto page = setUpPage();
    page->OnSetActive();
    page->DoUpdateProofTuneButtons(0, false);
    EXPECT_EQ(page->m_TabPanel()->currentIndex(), 0) << "after entry the request applies";
    // The two buttons stay exclusive through the request: it unchecks the proof button once tab 1
    // is applied.
    page->ZentyrTuneButton()->setChecked(true);
    page->DoUpdateProofTuneButtons(1, false);
    EXPECT_EQ(page->m_TabPanel()->currentIndex(), 1);
    EXPECT_FALSE(page->ZentyrProofButton()->isChecked());
    EXPECT_EQ(page->mInitialTab(), 1);
    // The marker stands in for the label text that applying a tab would set, so a repeated request
    // that did any work would overwrite it.
    page->BeforeYouBegin()->setText("marker");
    page->DoUpdateProofTuneButtons(1, false);
    EXPECT_EQ(page->BeforeYouBegin()->text(), "marker") << "the second request changes nothing";
    page->DoUpdateProofTuneButtons(0, true);
    EXPECT_TRUE(page->ZentyrProofButton()->isChecked());
    EXPECT_FALSE(page->ZentyrTuneButton()->isChecked());
    // The track changes what the tabs show: while displays are being matched, the tuning tab hides
    // the action button that switches views, and the proof tab shows it again.
    app::WizardState::shared().setTrack(app::kTrackMatching);
    page->DoUpdateProofTuneButtons(1, true);
    EXPECT_TRUE(page->ActionButtonSwitch()->isHidden()) << "matching track, tuning tab";
    page->DoUpdateProofTuneButtons(0, true);
    EXPECT_FALSE(page->ActionButtonSwitch()->isHidden());
}

// The popup and Open Custom share one prompt. Paths appended to prompted answer it, an empty list
// stands for cancelling, and prompts counts how often it was opened.
TEST_F(BeforeAfterOnRig, ChoosesTheUserImageThroughThePopupAndOpenCustom)
{
    auto page = setUpPage();
    page->show();
    page->ProofModePopup()->setCurrentIndex(1);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(page->ProofModePopup()->currentIndex(), 0) << "cancelled: back on Standard Set";
    EXPECT_EQ(page->fWhichImage, 0);
    const QString junk = scratch.filePath("junk.png");
    // The file starts with part of the PNG signature, so the failure comes from decoding and not
    // from a missing file.
    ASSERT_TRUE(zentyr::test::images::writeFileBytes(junk, QByteArray("\x89PNG not really", 16)));
    prompted << junk;
    page->ProofModePopup()->setCurrentIndex(1);
    EXPECT_EQ(page->ProofModePopup()->currentIndex(), 0) << "a file that does not decode: Standard Set";
    EXPECT_EQ(prompts, 2);
    QImage image(40, 30, QImage::Format_RGB888);
    image.fill(QColor(10, 200, 30));
    const QString file = scratch.filePath("mine.png");
    image.save(file);
    prompted << file;
    // The popup still stands on Standard Set after the two failures, so the button has to load the
    // picture and move the popup as well, with a single prompt.
    page->OpenCustomButton()->click();
    EXPECT_EQ(page->ProofModePopup()->currentIndex(), 1) << "Open Custom on Standard Set selects Custom";
    EXPECT_EQ(page->fWhichImage, 1);
    // Going to Standard Set and back must keep the loaded picture; were it dropped, the prompt
    // would open again and the count would reach 4.
    page->ProofModePopup()->setCurrentIndex(0);
    page->ProofModePopup()->setCurrentIndex(1);
    EXPECT_EQ(prompts, 3) << "Custom with an image asks nothing";
    // Open Custom asks each time, even with a picture loaded, because it is the way to choose
    // another one.
    prompted << file;
    page->OpenCustomButton()->click();
    EXPECT_EQ(prompts, 4);
    EXPECT_EQ(page->ProofModePopup()->currentIndex(), 1) << "on Custom it only repaints";
}

// The arrow keys act on whichever slider lies under the pointer, not on the one with the focus.
// Character 29 raises the value by one and 28 lowers it; the handler returns false in each of
// these cases.
TEST_F(BeforeAfterOnRig, ArrowsNudgeTheSliderUnderThePointer)
{
    auto page = setUpPage();
    page->resize(999, 677);
    page->show();
    page->m_TabPanel()->setCurrentIndex(1);
    // The layout must be settled before positions are mapped to the screen, or the pointer would
    // be placed at stale coordinates.
    QCoreApplication::processEvents();
    auto over = [](QWidget* control) {
        return control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2));
    };
    QPoint pointer = over(page->m_Slider(1));
    // The lambda holds the variable by reference, so each later assignment to pointer moves the
    // mouse as the page sees it.
    page->pointerPosition = [&pointer] { return pointer; };
    EXPECT_FALSE(page->Event_KeyDown(QString(QChar(29))));
    EXPECT_EQ(page->m_Slider(1)->value(), 51);
    EXPECT_EQ(world.loads, 1);
    // Brightness runs only down to 50. Standing there, the left arrow can change nothing, and with
    // no change there must be no load either.
    page->m_Slider(0)->setValue(50);
    world.loads = 0;
    pointer = over(page->m_Slider(0));
    EXPECT_FALSE(page->Event_KeyDown(QString(QChar(28))));
    EXPECT_EQ(page->m_Slider(0)->value(), 50) << "its minimum";
    EXPECT_EQ(world.loads, 0);
    EXPECT_FALSE(page->Event_KeyDown("a"));
    // Over the canvas no slider is hit, so the key is ignored and gamma keeps the 51 from the
    // first press.
    pointer = over(page->BeforeAfterCanvas());
    EXPECT_FALSE(page->Event_KeyDown(QString(QChar(29))));
    EXPECT_EQ(page->m_Slider(1)->value(), 51);
    EXPECT_EQ(world.loads, 0);
}

// SetMessageText() only marks the labels for fitting; the next paint sets their heights and clears
// the mark, so a later paint costs no measuring.
TEST_F(BeforeAfterOnRig, FitsTheMessageLabelsOnceAfterNewTexts)
{
    auto page = setUpPage();
    page->SetMessageText("You are looking at the Calibrated view",
                         "A second message that wraps onto more lines than one");
    const QFontMetrics metrics(page->Message11()->font());
    // Measures the text wrapped at the label's own width, with a height limit large enough never
    // to cut it. The page adds 10 to this for the first label and 20 for the second.
    auto heightOf = [&metrics](QLabel* label) {
        return metrics.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text()).height();
    };
    page->Event_Paint();
    EXPECT_EQ(page->Message1()->height(), heightOf(page->Message1()) + 10);
    EXPECT_EQ(page->Message11()->height(), heightOf(page->Message11()) + 20);
    EXPECT_FALSE(page->fUpdateMsgText);
    // A height of 3 could not come from fitting, so finding it again after the second paint shows
    // that the label was left alone.
    page->Message1()->resize(page->Message1()->width(), 3);
    page->Event_Paint();
    EXPECT_EQ(page->Message1()->height(), 3) << "later paints change nothing";
}

// The main display keeps the page itself, and each further one gets a window, so window w belongs
// to display w + 1 and to gammas[w + 1].
TEST_F(BeforeAfterOnRig, OpensAWindowOnEveryFurtherDisplayAndClosesThemOnLeaving)
{
    struct Case {
        const char* name;
        int displays;
        int mode;
        size_t windows;
    };
    // Windows need both a mode other than 0 and a second display: three displays give 3 - 1 = 2
    // windows in modes 1 and 2, while a single display gives none even in mode 2.
    const Case cases[] = {{"one display", 1, 2, 0}, {"mode 0", 3, 0, 0}, {"mode 1", 3, 1, 2}, {"mode 2", 3, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.objects.clear();
        // The world holds plain pointers; the fixture's gammas keep ownership and must outlive
        // each page.
        for (int i = 0; i < c.displays; ++i)
            world.objects.push_back(gammas[static_cast<size_t>(i)].get());
        world.mode = c.mode;
        auto page = makePage();
        page->OnSetActive();
        ASSERT_EQ(page->ZentyrTuneWindow.size(), c.windows);
        for (size_t w = 0; w < page->ZentyrTuneWindow.size(); ++w) {
            ProofDialog* window = page->ZentyrTuneWindow[w];
            const QRect bounds = rig.display(static_cast<int>(w) + 1).bounds;
            EXPECT_EQ(window->geometry().center(), bounds.center());
            EXPECT_EQ(window->ProofPane()->mGamma, gammas[w + 1].get()) << "its own display";
            EXPECT_EQ(window->ProofPane()->fLastProofTuneButton, 0) << "applied afresh";
        }
        if (c.windows) {
            // Taken before the slider moves, so a load sent to the wrong display shows up as a
            // change here.
            const display::TransferTables mainBefore = held(0);
            page->ZentyrTuneWindow[0]->ProofPane()->m_Slider(0)->setValue(60);
            EXPECT_EQ(held(0), mainBefore) << "a window tunes only its display";
            EXPECT_EQ(held(1), expectedLut({0.6, 0, 1, 1, 1}, 1));
            // Moving the window's slider to 60 left an unsaved tuning, so closing that window asks
            // once. Answering No also keeps the tuning out of the profile, and the next row starts
            // from neutral.
            dialogs.enqueue(ui::ScriptedAnswer::press("No"));
        }
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_TRUE(page->ZentyrTuneWindow.empty());
    }
    // Each queued No must have been used, which shows that both rows with windows asked their
    // question.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// Through the real dialogs placed on the rig's displays: the unsaved-tuning question of a
// window comes up once, centred on that window's display, as the windows close last first.
TEST_F(BeforeAfterOnRig, LeavingAsksAboutAWindowsTuningOnItsOwnDisplay)
{
    // The dialogs point to the placement and the placement to the layout, so they are declared in
    // that order and destroyed in reverse.
    ui::DisplayServicesLayout layout(rig.displays());
    ui::WindowPlacement placement(layout);
    ui::DialogContext dialogContext;
    dialogContext.build = context;
    dialogContext.placement = &placement;
    ui::QtDialogService realDialogs(dialogContext, ui::placerFor(placement));
    world.objects = {gammas[0].get(), gammas[1].get(), gammas[2].get()};
    world.mode = 1;
    // Moving the slider of either window in turn shows that the question follows the window
    // concerned and not simply the first or last one.
    for (const size_t moved : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(moved == 0 ? "the first window's slider" : "the last window's slider");
        (void)ZentyrTune::Remove(rig.colorDevice(), *gammas[moved + 1]);
        CAL_BeforeAfter page(context, realDialogs, world);
        page.OnSetActive();
        ASSERT_EQ(page.ZentyrTuneWindow.size(), 2u);
        std::vector<display::DisplayId> closed;
        // The display id is copied now, because destroyed is sent when only the QObject base is
        // left and the window's pane can no longer be asked.
        for (ProofDialog* window : page.ZentyrTuneWindow) {
            const display::DisplayId id = window->ProofPane()->mGamma->GetMonitorHandle();
            QObject::connect(window, &QObject::destroyed, [&closed, id] { closed.push_back(id); });
        }
        page.ZentyrTuneWindow[moved]->ProofPane()->m_Slider(0)->setValue(70);
        const display::DisplayId asking = gammas[moved + 1]->GetMonitorHandle();
        std::vector<QRect> questions;
        std::vector<std::vector<display::DisplayId>> closedBefore;
        // Runs while the question is open: it notes where the box stands and which windows are
        // gone by then, and presses No so that OnKillActive() can go on.
        zentyr::test::ModalDriver answer([&](QDialog& box) {
            questions.push_back(box.frameGeometry());
            closedBefore.push_back(closed);
            for (QPushButton* button : box.findChildren<QPushButton*>())
                if (button->isVisible() && button->text() == "No")
                    button->click();
        });
        EXPECT_TRUE(page.OnKillActive());
        ASSERT_EQ(questions.size(), 1u) << "one question, for the window whose slider moved";
        const QRect display = rig.displays().display(asking).value().bounds;
        EXPECT_TRUE(display.contains(questions[0]));
        // The small allowance covers the rounding of centres when a size is odd.
        EXPECT_LE((questions[0].center() - display.center()).manhattanLength(), 2) << "centred on that display";
        // Closing runs from the last window to the first. If the first window was tuned, the other
        // has already gone, giving 1 - 0 = 1; if the last was tuned, none has, giving 1 - 1 = 0.
        EXPECT_EQ(closedBefore[0].size(), 1 - moved) << "asked as its window closes, the last opened first";
        EXPECT_EQ(closed,
                  std::vector<display::DisplayId>({gammas[2]->GetMonitorHandle(), gammas[1]->GetMonitorHandle()}));
        EXPECT_FALSE(zentyr::test::lcmsHasTag(profile(static_cast<int>(moved) + 1), "QV01")) << "No saves nothing";
    }
}

TEST_F(BeforeAfterOnRig, AProofWindowIsFixedMinimiseOnlyAndOnlyThePageClosesIt)
{
    // The title is built from the application's name and version. Both are process-wide, so the
    // old values are kept and put back for the tests that follow.
    const QString name = QCoreApplication::applicationName(), version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName("ZentyrCal");
    QCoreApplication::setApplicationVersion("2.1.4");
    auto window = std::make_unique<ProofDialog>(context, dialogs, world);
    EXPECT_FALSE(window->isVisible()) << "the page shows it";
    EXPECT_EQ(window->size(), QSize(999, 677));
    // Equal minimum and maximum sizes are what stops the user from resizing it.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->windowTitle(), "ZentyrCal " + base::Utils::GetApplicationVersion());
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);

    ProofPaneControl* pane = window->ProofPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->geometry(), QRect(0, 0, 999, 677));
    EXPECT_EQ(pane->OwnerWindow(), window.get());
    EXPECT_FALSE(pane->autoFillBackground());

    // Without a display of its own the pane falls back on the world's current one.
    window->Init(nullptr);
    EXPECT_EQ(pane->mGamma, world.current) << "nil takes the current display";
    const QString title = window->windowTitle();
    const QSize size = window->size();
    // The index goes through to the pane and touches nothing of the window, so title and size are
    // compared with the copies taken just before.
    window->SetImageIndex(7);
    EXPECT_EQ(pane->fImageIndex, 7);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->size(), size);

    window->Show();
    // The event is sent directly, as a window manager's close would arrive. The window refuses it,
    // since it may go only through OnKillActive() and Close(), where unsaved tuning is asked
    // about.
    QCloseEvent request;
    QCoreApplication::sendEvent(window.get(), &request);
    EXPECT_FALSE(request.isAccepted()) << "a window-manager close is refused";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->OnKillActive());
    window->Close();
    EXPECT_FALSE(window->isVisible());

    // The pane holds its window weakly.
    auto host = std::make_unique<QWidget>();
    ProofPaneControl loose(context, dialogs, world);
    loose.SetOwnerWindow(host.get());
    EXPECT_EQ(loose.OwnerWindow(), host.get());
    // Destroying the host must turn the pane's pointer to null, so a pane that outlives its window
    // does not reach into freed memory.
    host.reset();
    EXPECT_EQ(loose.OwnerWindow(), nullptr);
}

// The remembered tab moves the panel of the page and of every window, yet the proof button stays
// checked and fProofTuneButton stays 0. Help must therefore go by the panel.
TEST_F(BeforeAfterOnRig, OpensOnTheRememberedTabAndHelpFollowsThePanel)
{
    world.objects = {gammas[0].get(), gammas[1].get()};
    app::WizardState::shared().beforeAfterInitialTab = 1;
    auto page = makePage();
    page->OnSetActive();
    EXPECT_EQ(page->m_TabPanel()->currentIndex(), 1);
    EXPECT_EQ(page->ZentyrTuneWindow[0]->ProofPane()->m_TabPanel()->currentIndex(), 1);
    EXPECT_TRUE(page->ZentyrProofButton()->isChecked());
    EXPECT_EQ(page->fProofTuneButton, 0);
    bool cancel = false;
    page->OnButtonClick(cancel, app::kButtonHelp);
    EXPECT_TRUE(cancel) << "the wizard's own help page is not opened";
    page->DoUpdateProofTuneButtons(0, true);
    page->OnButtonClick(cancel, app::kButtonHelp);
    // The first request was made with the panel on tab 1 and gives the tuning topic; the second,
    // after the switch to tab 0, gives the proof topic.
    EXPECT_EQ(world.helpFiles, QStringList({"INF_ZentyrTune.htm", "INF_ZentyrProof.htm"}));
    EXPECT_TRUE(page->OnKillActive());
}

// The largest distance, in 8-bit steps, between the display's LUT and the profile's vcgt as
// lcms2 reads it.
double stepsOffVcgt(const display::TransferTables& held, const QString& profile)
{
    const std::vector<uint16_t> vcgt = zentyr::test::lcmsVcgtSteps(profile);
    // The vcgt is expected as 3 x 256 = 768 values, all red first, then green, then blue. A
    // different size returns a distance no tolerance accepts, so a missing table fails and is not
    // read past its end.
    if (vcgt.size() != 768 || held.size() != 256)
        return 1e9;
    double worst = 0;
    const QVector<float>* channels[] = {&held.red, &held.green, &held.blue};
    for (size_t c = 0; c < 3; ++c)
        for (size_t i = 0; i < 256; ++i) {
            const double shown = double((*channels[c])[qsizetype(i)]) * 65535.0;
            // One 8-bit step is 65535 / 255 = 257 units of 16 bits, so a limit of 0.5 allows about
            // 128 units of rounding.
            worst = std::max(worst, std::abs(shown - vcgt[c * 256 + i]) / 257.0);
        }
    return worst;
}

// Leaving asks only if the sliders differ from the baseline, and whatever the answer, the display
// ends up with the table its profile holds.
TEST_F(BeforeAfterOnRig, AsksAboutUnsavedTuningOnLeavingAndLeavesTheProfilesTableInTheDisplay)
{
    struct Case {
        const char* name;
        std::function<void(CAL_BeforeAfter&)> act;
        const char* answer;  // none: no question
        bool saved;
        // With the default of 0 writes succeed.
        int64_t failWrites = 0;  // the save's write fails with this status (its error box answered)
    };
    const Case cases[] = {
        {"moved, Yes", [](CAL_BeforeAfter& p) { p.m_Slider(0)->setValue(70); }, "Yes", true},
        {"moved, No", [](CAL_BeforeAfter& p) { p.m_Slider(0)->setValue(70); }, "No", false},
        {"moved, Yes, the save fails", [](CAL_BeforeAfter& p) { p.m_Slider(0)->setValue(70); }, "Yes", false, 7},
        {"moved and back",
         [](CAL_BeforeAfter& p) {
             // Going back to 100 leaves nothing to save: the page compares positions with the
             // baseline and does not remember that a slider was touched.
             p.m_Slider(0)->setValue(70);
             p.m_Slider(0)->setValue(100);
         },
         nullptr, false},
        {"untouched", [](CAL_BeforeAfter&) {}, nullptr, false},
        {"moved, left from the uncalibrated view",
         [](CAL_BeforeAfter& p) {
             // Here the sliders on show are neutral, so the question can only come from the tuning
             // kept aside, and leaving has to switch back to see it.
             p.m_Slider(0)->setValue(70);
             p.OnSwitchButton();
         },
         "No", false},
        {"gamma and white moved, No",
         [](CAL_BeforeAfter& p) {
             p.m_Slider(1)->setValue(80);
             p.m_Slider(2)->setValue(30);
         },
         "No", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)ZentyrTune::Remove(rig.colorDevice(), *gammas[0]);
        auto page = setUpPage();
        EXPECT_EQ(page->mSliderValue, kNeutralSliderPositions) << "no QV01: neutral";
        EXPECT_EQ(page->mAdjustment, kNeutralAdjustments);
        c.act(*page);
        // The tuning the sliders hold (kept aside while the uncalibrated view shows).
        const Adjustments tuning = page->mAfterCalibration ? page->mAdjustment : page->mAdjustmentSave;
        const display::TransferTables tuned = held();
        const size_t before = dialogs.records().size();
        // The answers are taken in the order of the boxes: first the question, then either the OK
        // of the saved message or the button of the error box.
        if (c.answer)
            dialogs.enqueue(ui::ScriptedAnswer::press(c.answer));
        if (c.saved)
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        if (c.failWrites)
            dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
        // The failure covers the leaving alone. Even then OnKillActive() returns true, so a failed
        // save does not hold the user on the page.
        world.failWrites = c.failWrites;
        EXPECT_TRUE(page->OnKillActive());
        world.failWrites = 0;
        EXPECT_TRUE(page->mAfterCalibration);
        if (c.answer) {
            ASSERT_GT(dialogs.records().size(), before);
            const auto& question = dialogs.records()[before].request;
            EXPECT_EQ(question.message,
                      "You have adjusted the ZentyrTune controls but not saved those adjustments. "
                      "Do you want to save these adjustments to the monitor profile before continuing?");
            EXPECT_EQ(question.buttons, QStringList({"No", "Yes"}));
            // Makes sure that the display did not already hold the neutral table, which would let
            // the next check pass without the page putting anything back.
            EXPECT_NE(tuned, expectedLut(kNeutralAdjustments)) << "the display showed the tuning or no correction";
            EXPECT_EQ(held() == expectedLut(tuning), c.saved) << "only a saved tuning stays in the display";
        } else {
            EXPECT_EQ(dialogs.records().size(), before);
        }
        EXPECT_EQ(zentyr::test::lcmsHasTag(profile(), "QV01"), c.saved);
        EXPECT_LE(stepsOffVcgt(held(), profile()), 0.5) << "the display shows the profile's vcgt";
    }
}

// The walk covers pictures 21 to 24. Each Next moves on by one and cancels the wizard's own step;
// the Next on 24 ends the track and turns the page into the normal before/after view.
TEST_F(BeforeAfterOnRig, WalksTheMatchingPicturesAndEndsTheTrack)
{
    app::WizardState& state = app::WizardState::shared();
    state.setTrack(app::kTrackMatching);
    state.proofImage = 21;
    state.beforeAfterInitialTab = 1;
    world.objects = {gammas[0].get(), gammas[1].get()};
    // Four pictures are entered, 21 by OnSetActive() and 22 to 24 by Next, and page and pane each
    // show the note, so 4 x 2 = 8 answers are needed.
    for (int i = 0; i < 8; ++i)
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    auto page = makePage();
    page->OnSetActive();
    EXPECT_EQ(page->fImageIndex, 21);
    for (QWidget* hidden :
         {static_cast<QWidget*>(page->ProofModePopup()), static_cast<QWidget*>(page->OpenCustomButton()),
          static_cast<QWidget*>(page->ZentyrProofButton()), static_cast<QWidget*>(page->ZentyrTuneButton()),
          static_cast<QWidget*>(page->m_ZentyrTuneSwitch())})
        EXPECT_TRUE(hidden->isHidden());
    for (int expected : {22, 23, 24}) {
        bool cancel = false;
        page->OnButtonClick(cancel, app::kButtonNext);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(page->fImageIndex, expected);
        EXPECT_EQ(state.track(), app::kTrackMatching);
    }
    bool cancel = false;
    page->OnButtonClick(cancel, app::kButtonNext);
    EXPECT_TRUE(cancel) << "the page stays";
    // The page itself is not left when the track ends, so it must reset the picture to 0, return
    // to the first tab and show the hidden controls again.
    EXPECT_EQ(state.track(), app::kTrackNormal);
    EXPECT_EQ(page->fImageIndex, 0);
    EXPECT_EQ(page->m_TabPanel()->currentIndex(), 0);
    EXPECT_FALSE(page->ZentyrTuneButton()->isHidden());
    // The note: once per instance at each entry and step, page and pane, as long as it is shown.
    const auto notes = [this] {
        // The event loop runs for a while before the count, so notes shown with a delay are
        // included. The count covers all records since the start of the test.
        QTest::qWait(400);
        int count = 0;
        for (const auto& record : dialogs.records())
            if (record.request.message.startsWith("Adjust all other monitors to match the main monitor.")) {
                ++count;
                EXPECT_EQ(record.request.suppressionKey, "dontShowAgain_UnisyncZentyrTune");
                EXPECT_EQ(record.request.buttons, QStringList{"OK"});
            }
        return count;
    };
    EXPECT_EQ(notes(), 8) << "four entries, page and one pane each";
    EXPECT_TRUE(page->OnKillActive());

    state.setTrack(app::kTrackMatching);
    state.proofImage = 21;
    auto again = makePage();
    // Ticking the box suppresses the note under the key that page and pane share, so only one of
    // the two is shown and the total goes from 8 to 9.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().ticking());
    again->OnSetActive();
    EXPECT_EQ(notes(), 9) << "ticked: the pane's note is not shown";
    cancel = false;
    // On the first picture of the walk there is nothing to step back to, so the page lets the
    // wizard go on, sets the picture number to 20 and closes its windows.
    again->OnButtonClick(cancel, app::kButtonBack);
    EXPECT_FALSE(cancel) << "Back on 21 leaves the page";
    EXPECT_EQ(state.proofImage, 20);
    EXPECT_TRUE(again->ZentyrTuneWindow.empty());
}

}  // namespace
}  // namespace zentyr::pages::test
