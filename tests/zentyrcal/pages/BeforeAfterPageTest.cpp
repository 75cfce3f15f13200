// The before/after page's class: its properties before and after construction, the messages
// of a construction without its files, the layout of both creation steps, hover help, the
// titles by view, tab and track, and the enabling of the tuning controls.
#include "tests/zentyrcal/pages/BeforeAfterFixture.h"

#include "common/ui/builder/TableCheck.h"

#include <QFile>
#include <QFontInfo>
#include <QMouseEvent>
#include <QTest>

namespace zentyr::pages::test {
namespace {

// Two objects are compared: a bare property struct, whose fields are all zero, empty, null or
// false, and a page from makePage. The page moves mSliderValue and both adjustments to the neutral
// constants and fLastProofTuneButton from 0 to -1.
TEST_F(BeforeAfter, HoldsTheClassDefaultsBeforeAndItsOwnValuesAfterConstruction)
{
    const BeforeAfterProperties fresh;
    EXPECT_EQ(fresh.mAdjustment, (Adjustments{0, 0, 0, 0, 0}));
    EXPECT_EQ(fresh.mAdjustmentSave, (Adjustments{0, 0, 0, 0, 0}));
    EXPECT_EQ(fresh.mSliderValue, (SliderPositions{0, 0, 0, 0}));
    EXPECT_EQ(fresh.mSliderValueOriginal, (SliderPositions{0, 0, 0, 0}));
    EXPECT_TRUE(fresh.ZentyrTuneWindow.empty());
    EXPECT_EQ(fresh.mGamma, nullptr);
    EXPECT_EQ(fresh.mTuner, nullptr);
    EXPECT_FALSE(fresh.mAfterCalibration || fresh.mIgnoreSliderChange || fresh.fUpdateMsgText);
    EXPECT_EQ(fresh.fLastProofTuneButton, 0);
    EXPECT_EQ(fresh.fProofTuneButton, 0);
    // The starting tab lives in the shared wizard state and not in the property struct, so this
    // line holds only while nothing has set a tab before the test runs.
    EXPECT_EQ(app::WizardState::shared().beforeAfterInitialTab, 0) << "at program start";

    auto page = makePage();
    EXPECT_EQ(page->mSliderValue, kNeutralSliderPositions);
    EXPECT_EQ(page->mAdjustment, kNeutralAdjustments);
    EXPECT_EQ(page->mAdjustmentSave, kNeutralAdjustments);
    // Construction fills mSliderValue but leaves the original positions at zero, so the two differ
    // on a page that has only been built.
    EXPECT_EQ(page->mSliderValueOriginal, (SliderPositions{0, 0, 0, 0}));
    EXPECT_EQ(page->fLastProofTuneButton, -1);
    EXPECT_FALSE(page->mIgnoreSliderChange);
    EXPECT_EQ(page->fCanvas, page->BeforeAfterCanvas());
    EXPECT_EQ(page->BeforeAfterCanvas()->fOwner.data(), page.get());
    EXPECT_TRUE(page->fTransformNormalDirty);
    // The four frame lines exist from construction on but stay hidden; thickness and colour are
    // read from the shape itself, as nothing is drawn yet.
    for (ui::builder::LineShape* frame : {page->LineT(), page->LineB(), page->LineL(), page->LineR()}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_EQ(frame->thickness(), 4);
        EXPECT_EQ(frame->colour(), QColor(0x7F, 0x7F, 0x7F));
        EXPECT_TRUE(frame->isHidden());
    }
    EXPECT_TRUE(dialogs.records().empty()) << "every file is there";
}

// Each case builds its own page with its own dialog service and world, so the recorded messages
// belong to that one construction. Their order counts as well: with both parts missing, the
// working space message comes before the image message.
TEST_F(BeforeAfter, ReportsMissingFilesAndCompletesTheConstruction)
{
    struct Case {
        const char* name;
        bool workingSpace;
        bool images;
        QStringList messages;
    };
    const Case cases[] = {
        {"no working space", false, true, {"Couldn't init working spaces!"}},
        {"an image missing", true, false, {"Couldn't load a matrix image!"}},
        {"neither", false, false, {"Couldn't init working spaces!", "Couldn't load a matrix image!"}},
    };
    // The scratch folder gets every matrix image except GrayRamp.jpg. One absent file is thus
    // enough to bring up the image message, and the message is expected once.
    const QString images = scratch.filePath("Proof");
    QDir().mkpath(images);
    for (const char* name : proof::WizardProofer::kMatrixFileNames)
        if (QString::fromLatin1(name) != "GrayRamp.jpg")
            QFile::copy(QDir(world.services.proofFolder).filePath(name), QDir(images).filePath(name));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedDialogService fresh{&beforeAfterText};
        BeforeAfterWorldDouble other;
        other.services = world.services;
        // Only the folder path changes here; the remaining services stay those of the fixture's
        // world, so a message can come from the altered path alone.
        if (!c.workingSpace)
            other.services.workingSpacesFolder = scratch.filePath("nowhere");
        if (!c.images)
            other.services.proofFolder = images;
        CAL_BeforeAfter page(context, fresh, other);
        QStringList shown;
        for (const auto& record : fresh.records())
            shown << record.request.message;
        EXPECT_EQ(shown, c.messages);
        // fMatrixFiles is static and outlives each page. Finding 25 entries in all three rounds
        // shows that a missing image does not shorten the list and that a later construction does
        // not append to an earlier one's entries.
        EXPECT_EQ(proof::WizardProofer::fMatrixFiles.size(), 25) << "the list is built all the same";
        EXPECT_EQ(page.mSliderValue, kNeutralSliderPositions) << "construction goes on";
        EXPECT_EQ(page.fLastProofTuneButton, -1);
    }
}

// Page coordinates of a control.
QRect placeOf(const QWidget* page, const QWidget* control)
{
    // A control's own position is relative to its parent, which for the tuning controls lies
    // inside the side panel. mapTo adds up the offsets to the page, and it needs the page to be an
    // ancestor of the control.
    return QRect(control->mapTo(page, QPoint(0, 0)), control->size());
}

// Finds which page of the side panel holds the control, at whatever depth. The result is -1 for a
// control outside the panel and also for the panel itself, since a widget is not its own ancestor.
int panelPageOf(const CAL_BeforeAfter& page, const QWidget* control)
{
    QStackedWidget* panel = page.m_TabPanel();
    for (int i = 0; i < panel->count(); ++i)
        if (panel->widget(i)->isAncestorOf(control))
            return i;
    return -1;
}

// Checks geometry, text, font and state of the controls in one table, then the slider ranges, the
// image popup, the hidden parts and the shift timer. The rectangles hold for a page of 999 by 677,
// which is why the size is set before the page is shown.
TEST_F(BeforeAfter, LaysOutBothStepsAsTheTablesSay)
{
    auto page = makePage();
    page->resize(999, 677);
    page->show();
    for (int i = 0; i < 2; ++i) {  // the panel lays its pages out once they are shown
        // Each panel page has to be current once, with its pending events processed, before its
        // controls have their final places; otherwise the rows for panel page 1 could be measured
        // too early.
        page->m_TabPanel()->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    page->m_TabPanel()->setCurrentIndex(0);
    // An empty text or a font size of 0 leaves that check out for the row. The text is compared
    // for labels and buttons only, so a text given for another kind of control would go unnoticed.
    struct Row {
        QWidget* control;
        QRect place;
        int panelPage;  // -1: on the page itself
        QString text;
        int fontSize;  // 0: not checked
    };
    // The rectangles show which slider belongs to which group. Slider 0 spans 437 to 453
    // vertically, inside the brightness group's 405 to 479; slider 1, at 358, lies in the gamma
    // group's 326 to 400; sliders 2 and 3, at 237 and 279, lie in the white point group's 203 to
    // 320.
    const Row rows[] = {
        {page->ZentyrProofTitle(), {174, 81, 800, 28}, -1, "ZentyrTune", 20},
        {page->BeforeYouBegin(), {182, 135, 792, 24}, -1, "Visual Adjustment For Side-by-Side Matching", 16},
        {page->BeforeAfterCanvas(), {174, 170, 574, 450}, -1, {}, 0},
        {page->m_TabPanel(), {756, 191, 216, 429}, -1, {}, 0},
        {page->Message1(), {767, 340, 195, 100}, 0, "You are looking at the Calibrated view", 14},
        {page->Message11(), {767, 452, 195, 100}, 0, "Click the Switch button for the Uncalibrated view", 14},
        {page->ActionButtonSwitch(), {788, 568, 150, 22}, 0, "Switch", 0},
        {page->WhitePointSliders(), {760, 203, 207, 117}, 1, {}, 0},
        {page->GammaSlider(), {760, 326, 207, 74}, 1, {}, 0},
        {page->BrightnessSlider(), {760, 405, 207, 74}, 1, {}, 0},
        {page->m_Slider(0), {788, 437, 150, 16}, 1, {}, 0},
        {page->m_Slider(1), {788, 358, 150, 16}, 1, {}, 0},
        {page->m_Slider(2), {788, 237, 150, 16}, 1, {}, 0},
        {page->m_Slider(3), {788, 279, 150, 16}, 1, {}, 0},
        {page->StaticText11(), {775, 449, 80, 24}, 1, "Lower", 14},
        {page->StaticText10(), {873, 449, 80, 24}, 1, "Maximum", 14},
        {page->StaticText8(), {775, 370, 80, 24}, 1, "Lower", 14},
        {page->StaticText9(), {873, 370, 80, 24}, 1, "Higher", 14},
        {page->StaticText4(), {775, 249, 80, 24}, 1, "Blue", 14},
        {page->StaticText5(), {873, 249, 80, 24}, 1, "Red", 14},
        {page->StaticText6(), {775, 291, 80, 24}, 1, "Purple", 14},
        {page->StaticText7(), {873, 291, 80, 24}, 1, "Green", 14},
        {page->StaticText12(), {775, 203, 178, 24}, 1, "White Point", 16},
        {page->StaticText2(), {775, 324, 178, 24}, 1, "Gamma", 16},
        {page->StaticText3(), {775, 403, 178, 24}, 1, "Brightness", 16},
        {page->m_ZentyrTuneSave(), {788, 497, 150, 22}, 1, "Save", 0},
        {page->m_ZentyrTuneReset(), {788, 533, 150, 22}, 1, "Reset", 0},
        {page->m_ZentyrTuneSwitch(), {788, 569, 150, 22}, 1, "Switch", 0},
        {page->FullScreenButton(), {174, 636, 130, 22}, -1, "Full Screen", 0},
        {page->ProofModeLabel(), {317, 637, 114, 20}, -1, "Image:", 13},
        {page->ProofModePopup(), {438, 640, 141, 20}, -1, {}, 13},
        {page->OpenCustomButton(), {590, 636, 156, 22}, -1, "Open Custom...", 0},
        {page->ZentyrProofButton(), {756, 170, 109, 22}, -1, "ZentyrProof", 0},
        {page->ZentyrTuneButton(), {864, 170, 109, 22}, -1, "ZentyrTune", 0},
    };
    for (const Row& row : rows) {
        // The index is part of the trace because the four sliders are all looked up as m_Slider,
        // and the name alone would not tell which row failed.
        SCOPED_TRACE(row.control->objectName().toStdString() + " " +
                     row.control->property("controlIndex").toString().toStdString());
        EXPECT_EQ(placeOf(page.get(), row.control), row.place);
        EXPECT_EQ(panelPageOf(*page, row.control), row.panelPage);
        if (auto* label = qobject_cast<QLabel*>(row.control); label && !row.text.isEmpty()) {
            EXPECT_EQ(label->text(), row.text);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(row.control); button && !row.text.isEmpty()) {
            EXPECT_EQ(button->text(), row.text);
        }
        // pixelSize gives -1 for a font set in points, so these rows also require that the font
        // was set in pixels.
        if (row.fontSize) {
            EXPECT_EQ(row.control->font().pixelSize(), row.fontSize);
        }
        // isHidden asks whether the control itself was hidden. Controls on the panel page that is
        // not current pass here, though they are not visible at that moment.
        EXPECT_FALSE(row.control->isHidden());
        EXPECT_TRUE(row.control->isEnabled());
    }
    EXPECT_EQ(page->m_TabPanel()->currentIndex(), 0) << "the proof page first";
    EXPECT_EQ(page->m_TabPanel()->count(), 2);
    // Each row is minimum, maximum and starting value. Slider 0 starts at the top of its range,
    // 100 in 50 to 100, so it can only be lowered, in line with its "Maximum" label; the other
    // three start in the middle, 50 in 0 to 100.
    const int ranges[4][3] = {{50, 100, 100}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ui::BSSliderControl* slider = page->m_Slider(i);
        EXPECT_EQ(slider->minimum(), ranges[i][0]);
        EXPECT_EQ(slider->maximum(), ranges[i][1]);
        EXPECT_EQ(slider->value(), ranges[i][2]);
        EXPECT_EQ(slider->singleStep(), 1);
        EXPECT_EQ(slider->pageStep(), 20);
        // With tracking on, a slider reports its value while it is being dragged and not just on
        // release.
        EXPECT_TRUE(slider->hasTracking());
        EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
    }
    // The sliders are one indexed member: asking for all of that name gives four, while asking for
    // a single control by the bare name gives null. Code that wants one slider has to go through
    // its index.
    EXPECT_EQ(page->controls().all(u"m_Slider").size(), 4);
    EXPECT_EQ(page->controls().get<QSlider>(u"m_Slider"), nullptr) << "the name alone names no member";
    EXPECT_EQ(page->ProofModePopup()->count(), 2);
    EXPECT_EQ(page->ProofModePopup()->itemText(0), "Standard Set");
    EXPECT_EQ(page->ProofModePopup()->itemText(1), "Custom");
    EXPECT_EQ(page->ProofModePopup()->currentIndex(), 0);
    for (QToolButton* view : {page->ZentyrProofButton(), page->ZentyrTuneButton()}) {
        EXPECT_TRUE(view->isCheckable());
        EXPECT_FALSE(view->isChecked()) << "both up";
    }
    EXPECT_TRUE(page->StaticText7()->alignment() & Qt::AlignRight);
    EXPECT_TRUE(page->Message1()->alignment() & Qt::AlignHCenter);
    // Given as x1, y1, x2, y2. The lines start at y 718, below the page's height of 677, so at
    // this size they lie outside the page as well as being hidden.
    const QLine belowThePage[] = {
        {648, 718, 748, 768}, {728, 718, 828, 768}, {573, 718, 673, 768}, {799, 718, 899, 768}};
    const ui::builder::LineShape* lines[] = {page->LineT(), page->LineB(), page->LineL(), page->LineR()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]->ends(), belowThePage[i]);
        EXPECT_TRUE(lines[i]->isHidden());
    }
    for (QWidget* hidden : {static_cast<QWidget*>(page->MagnifierButton()), static_cast<QWidget*>(page->HandButton()),
                            static_cast<QWidget*>(page->FullScreenB())})
        EXPECT_TRUE(hidden->isHidden());
    proof::ShiftKeyTimer* timer = page->ShiftTimer();
    // An assertion that ends the test, since the lines below dereference the timer.
    ASSERT_NE(timer, nullptr);
    // The timer repeats every 200 ms, five times a second, and already runs on a new page, with
    // neither of its key flags set.
    EXPECT_EQ(timer->interval(), 200);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_FALSE(timer->fPressed || timer->fTempHandToolPressed);
}

// Runs the declaration check over the window tables and keeps only the problems of the three
// windows named here, so a problem in another window's table does not fail this test.
TEST_F(BeforeAfter, PassesTheTablesCheck)
{
    // A copy, so that the kind added below does not stay in the fixture's own registry.
    ui::builder::KindRegistry checked = kinds;
    // The proof window's pane kind is the window's own.
    checked.add("BeforeAfterPane",
                [](QWidget*, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) -> QObject* {
                    return nullptr;
                });
    const QStringList problems = ui::builder::checkDeclaredWindows(checked, &beforeAfterText);
    QStringList ours;
    // The colon is part of the compared prefix. Without it, a window whose name merely begins with
    // one of these three would be counted too.
    for (const QString& problem : problems)
        for (const char* window : {"CAL_BeforeAfter", "ProofDialog", "ProofFullScreenWindow"})
            if (problem.startsWith(QString::fromLatin1(window) + ':'))
                ours << problem;
    EXPECT_TRUE(ours.isEmpty()) << ours.join("\n").toStdString();
}

// The shift timer runs only while the magnifier is the chosen tool in the steps below: choosing
// the hand stops it, and choosing the magnifier or resetting the page starts it again.
TEST_F(BeforeAfter, ToolButtonsSelectTheirToolAndTheShiftPollFollowsTheMagnifier)
{
    auto page = makePage();
    page->HandButton()->click();
    EXPECT_TRUE(page->isHandTool());
    EXPECT_FALSE(page->IsMagnifierTool());
    EXPECT_FALSE(page->ShiftTimer()->isActive());
    page->MagnifierButton()->click();
    EXPECT_TRUE(page->IsMagnifierTool());
    EXPECT_FALSE(page->isHandTool());
    EXPECT_TRUE(page->ShiftTimer()->isActive());
    // The hand is chosen first so that the reset has something to undo; it must bring back the
    // magnifier, its large size and the running timer.
    page->HandButton()->click();
    page->ResetInitialState();
    EXPECT_TRUE(page->IsMagnifierTool());
    EXPECT_TRUE(page->IsMagnifyLarge());
    EXPECT_TRUE(page->ShiftTimer()->isActive());
}

TEST_F(BeforeAfter, AsksHoverHelpOnlyForItsHelpControls)
{
    // The router is replaced before the page is made. Its last callback only records the requested
    // name, and the track is read through a callback, so a track set later still takes effect.
    router =
        ui::builder::HelpRouter({[] { return true; }, [] { return true; }, [this]() -> QObject* { return shownPage; },
                                 [this](QObject&, const QString& name) { helpAsked.append(name); }},
                                {[] { return app::WizardState::shared().track(); }, {}});
    auto page = makePage();
    page->show();
    // Sends the enter event directly to the control, so the result does not depend on where the
    // real pointer is. sendEvent delivers at once and does not take ownership, which allows an
    // event on the stack.
    auto enter = [](QWidget* control) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(control, &event);
    };
    const std::pair<QWidget*, const char*> helped[] = {
        {page->FullScreenButton(), "FullScreenButton"},
        {page->OpenCustomButton(), "OpenCustomButton"},
        {page->ProofModePopup(), "ProofModePopup"},
        {page->ActionButtonSwitch(), "ActionButtonSwitch"},
        {page->m_ZentyrTuneSave(), "m_ZentyrTuneSave"},
        {page->m_ZentyrTuneReset(), "m_ZentyrTuneReset"},
        {page->m_ZentyrTuneSwitch(), "m_ZentyrTuneSwitch"},
        {page->WhitePointSliders(), "WhitePointSliders"},
        {page->GammaSlider(), "GammaSlider"},
        {page->BrightnessSlider(), "BrightnessSlider"},
    };
    for (auto [control, name] : helped) {
        // Cleared before each control, so the comparison demands exactly one request and not just
        // the right name somewhere in the list.
        helpAsked.clear();
        enter(control);
        EXPECT_EQ(helpAsked, QStringList{name});
    }
    // The page already exists when the track changes, so the names must be chosen at hover time.
    // The three slider groups get the "_Orrin" names, while the save button keeps its own.
    app::WizardState::shared().setTrack(app::kTrackMatching);
    for (auto [control, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{page->WhitePointSliders(), "WhitePointSliders_Orrin"},
                                                                 {page->GammaSlider(), "GammaSlider_Orrin"},
                                                                 {page->BrightnessSlider(), "BrightnessSlider_Orrin"},
                                                                 {page->m_ZentyrTuneSave(), "m_ZentyrTuneSave"}}) {
        helpAsked.clear();
        enter(control);
        EXPECT_EQ(helpAsked, QStringList{name}) << "on the matching track";
    }
    // Cleared once for the whole group: a single request from any of these controls is left in the
    // list and shown by name in the failure text.
    helpAsked.clear();
    for (QWidget* quiet :
         {static_cast<QWidget*>(page->Message1()), static_cast<QWidget*>(page->Message11()),
          static_cast<QWidget*>(page->StaticText7()), static_cast<QWidget*>(page->LineT()),
          static_cast<QWidget*>(page->ZentyrProofButton()), static_cast<QWidget*>(page->ZentyrTuneButton()),
          static_cast<QWidget*>(page->ProofModeLabel())})
        enter(quiet);
    EXPECT_TRUE(helpAsked.isEmpty()) << helpAsked.join(", ").toStdString();
    // A press on a message label is not taken and changes nothing.
    const QString before = page->Message1()->text();
    QTest::mouseClick(page->Message1(), Qt::LeftButton);
    QTest::mouseClick(page->Message11(), Qt::LeftButton);
    EXPECT_EQ(page->Message1()->text(), before);
    EXPECT_TRUE(helpAsked.isEmpty());
}

// One page goes through all cases. The heading depends on tab and view, and on the tuning tab also
// on the track; the title depends on tab and view.
TEST_F(BeforeAfter, SetsTheTitlesByViewTabAndTrack)
{
    auto page = makePage();
    const QString calibratedMessages[2] = {"You are looking at the Calibrated view",
                                           "Click the Switch button for the Uncalibrated view"};
    const QString uncalibratedMessages[2] = {"You are looking at the Uncalibrated view",
                                             "Click the Switch button for the Calibrated view"};
    struct Case {
        const char* name;
        bool calibrated;
        int tab;
        int track;
        QString heading, title;
        const QString* messages;  // the messages after the call
    };
    // The order of the rows matters. Message texts are written on tab 0 only, so the tuning rows
    // expect what the proof row before them left: the uncalibrated pair in the last two rows comes
    // from the fourth.
    const Case cases[] = {
        {"calibrated proof tab", true, 0, 0, "Preview your new display profile", "ZentyrProof - Calibrated View",
         calibratedMessages},
        {"calibrated tuning tab", true, 1, 0, "Visual Adjustment For Side-by-Side Matching",
         "ZentyrTune - Calibrated View", calibratedMessages},
        {"calibrated tuning tab, matching", true, 1, 1, "Adjust all displays to match the main display",
         "ZentyrTune - Calibrated View", calibratedMessages},
        {"uncalibrated proof tab", false, 0, 0, "Preview your display’s uncalibrated state",
         "ZentyrProof - Uncalibrated View", uncalibratedMessages},
        {"uncalibrated tuning tab, matching: messages unchanged", false, 1, 1,
         "Adjust all displays to match the main display", "ZentyrTune - Uncalibrated View", uncalibratedMessages},
        {"uncalibrated tuning tab", false, 1, 0, "Visual Adjustment For Side-by-Side Matching",
         "ZentyrTune - Uncalibrated View", uncalibratedMessages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::WizardState::shared().setTrack(c.track);
        page->mAfterCalibration = c.calibrated;
        page->m_TabPanel()->setCurrentIndex(c.tab);
        // Cleared after the tab change and just before the call, so a flag found set afterwards
        // was raised by SetTitles.
        page->fUpdateMsgText = false;
        page->SetTitles();
        EXPECT_EQ(page->BeforeYouBegin()->text(), c.heading);
        EXPECT_EQ(page->ZentyrProofTitle()->text(), c.title);
        EXPECT_EQ(page->Message1()->text(), c.messages[0]);
        EXPECT_EQ(page->Message11()->text(), c.messages[1]);
        EXPECT_EQ(page->fUpdateMsgText, c.tab == 0) << "only new message texts mark the labels";
    }
    page->fUpdateMsgText = false;
    // Writing the messages directly raises the same flag, without going through SetTitles or
    // depending on the tab.
    page->SetMessageText("one", "two");
    EXPECT_TRUE(page->fUpdateMsgText);
    EXPECT_EQ(page->Message1()->text(), "one");
    EXPECT_EQ(page->Message11()->text(), "two");
}

// The switch button must stay usable while the sliders, Reset and Save are disabled, so it is
// checked between the disabling and the enabling call.
TEST_F(BeforeAfter, DisablesTheTuningControlsButNotTheSwitch)
{
    auto page = makePage();
    page->EnableDisableControls(false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(page->m_Slider(i)->isEnabled());
    EXPECT_FALSE(page->m_ZentyrTuneReset()->isEnabled());
    EXPECT_FALSE(page->m_ZentyrTuneSave()->isEnabled());
    EXPECT_TRUE(page->m_ZentyrTuneSwitch()->isEnabled());
    page->EnableDisableControls(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(page->m_Slider(i)->isEnabled());
    EXPECT_TRUE(page->m_ZentyrTuneSave()->isEnabled());
}

// The two view buttons above the side panel answer the mouse: each click shows its tab.
TEST_F(BeforeAfter, TheViewButtonsChangeTheTabAtAClick)
{
    auto page = makePage();
    page->show();
    QTest::mouseClick(page->ZentyrTuneButton(), Qt::LeftButton);
    EXPECT_EQ(page->m_TabPanel()->currentIndex(), 1);
    // Both buttons start up, so the first click only has to press one. The second click shows that
    // the button pressed before is released again and that the two are never down together.
    EXPECT_TRUE(page->ZentyrTuneButton()->isChecked());
    EXPECT_FALSE(page->ZentyrProofButton()->isChecked());
    QTest::mouseClick(page->ZentyrProofButton(), Qt::LeftButton);
    EXPECT_EQ(page->m_TabPanel()->currentIndex(), 0);
    EXPECT_TRUE(page->ZentyrProofButton()->isChecked());
    EXPECT_FALSE(page->ZentyrTuneButton()->isChecked());
}

// The tab is set through one instance and read through another, which works only because both go
// to the shared wizard state. Setting it on any page therefore changes it for every other.
TEST_F(BeforeAfter, SharesTheStartingTabAcrossInstances)
{
    auto page = makePage();
    CAL_BeforeAfter pane(context, dialogs, world);
    pane.setInitialTab(1);
    EXPECT_EQ(page->mInitialTab(), 1);
    EXPECT_EQ(app::WizardState::shared().beforeAfterInitialTab, 1) << "the one field the shortcuts and the route set";
    EXPECT_EQ(CAL_BeforeAfter::kMenuItems.size(), 10u);
}

}  // namespace
}  // namespace zentyr::pages::test
