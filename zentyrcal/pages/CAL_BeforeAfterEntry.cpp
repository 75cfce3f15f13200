// The before/after page set up for one display, entered, left, and driven by the wizard's
// buttons; the tuning windows it opens on the other displays.
#include "zentyrcal/pages/CAL_BeforeAfter.h"

#include "common/texts/DallowStrings2.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/HelpOnHover.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/OKCancelDialog.h"
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/wizard/BeforeAfterWorld.h"
#include "zentyrcal/pages/ProofDialog.h"

#include <stdexcept>

namespace zentyr::pages {
namespace {

// Null when the page has no main window or that window has no action button; callers must check.
QAbstractButton* mainActionButton(const app::WizardPage& page)
{
    app::MainWindowAccess* main = page.mainWindow();
    return main ? main->actionButton() : nullptr;
}

// Puts the main window's buttons back to their plain state for the next page: action button
// hidden, Next with its usual caption. Each piece may be absent.
void plainMainButtons(const app::WizardPage& page)
{
    app::MainWindowAccess* main = page.mainWindow();
    if (!main)
        return;
    if (QAbstractButton* action = main->actionButton())
        action->hide();
    if (QAbstractButton* next = main->wizardButtons().NextButton())
        next->setText(texts::DialogStrings::IDS_Next());
}

}  // namespace

// An empty rectangle until Init has set the display.
QRect CAL_BeforeAfter::viewerDisplayBounds() const
{
    return mGamma ? m_world.displayBounds(mGamma->GetMonitorHandle()) : QRect();
}

// Sets the page up for one display and starts it in the calibrated view. The wizard page and each
// tuning window come through here, and so does every further image of the matching track, each
// time with a new tuner. A null display throws before anything is changed.
void CAL_BeforeAfter::Init(store::RecordGamma* gamma)
{
    if (!gamma)
        throw std::runtime_error("CAL_BeforeAfter: there is no display object to set the page up for");
    store::RecordGamma* current = m_world.currentGamma();
    // The matching note below goes to the current display, even when this instance is set up for
    // another one; 0 is used when there is none.
    const display::DisplayId noteDisplay = current ? current->GetMonitorHandle() : 0;
    mGamma = gamma;
    mAfterCalibration = true;
    SlidersReset(false);
    SlidersSave();
    SlidersSaveOriginal();
    mTuner = m_world.newTuner();
    // The order matters: AdjustLUT needs the curves from InitFromProfile and the values from
    // TuneValuesLoad. An unreadable tag leaves both arrays as they are, so the reset values
    // prepared above are then applied.
    mTuner->InitFromProfile(*mGamma);
    mTuner->TuneValuesLoad(*mGamma, mSliderValue, mAdjustmentSave);
    mTuner->AdjustLUT(*mGamma, mAdjustmentSave);
    SlidersRestore();
    // Taken again after the load because CheckForUnsavedChanges compares the sliders with these
    // positions; otherwise a stored tuning would count as an unsaved change.
    SlidersSaveOriginal();

    const bool imageChoice = m_world.AppFlavor() != 0 && !onMatchingTrack();
    for (QWidget* control : {static_cast<QWidget*>(OpenCustomButton()), static_cast<QWidget*>(ProofModePopup()),
                             static_cast<QWidget*>(ProofModeLabel()), static_cast<QWidget*>(FullScreenButton())})
        control->setVisible(imageChoice);

    if (onMatchingTrack()) {
        // On the matching track the picture number comes from the wizard's state, so all displays
        // show the same picture.
        SetImageIndex(state().proofImage);
        DoSetProofImage(mGamma);
    } else if (IsStandardImage()) {
        DoSetProofImage(mGamma);
    } else {
        DoSetUserProofImage(mGamma, fUserImageFile);
    }

    for (QWidget* control : {static_cast<QWidget*>(m_ZentyrTuneSwitch()), static_cast<QWidget*>(ZentyrProofButton()),
                             static_cast<QWidget*>(ZentyrTuneButton())})
        control->setVisible(!onMatchingTrack());
    if (onMatchingTrack()) {
        ui::ConfirmRequest note;
        note.message = texts::DallowStrings2::IDS_CAL_BeforeAfter4();
        note.showCancel = false;
        note.cancelCaption = texts::DialogStrings::IDS_Cancel();
        note.okCaption = texts::DialogStrings::IDS_OK();
        note.useDontShowAgain = true;
        note.suppressionKey = QStringLiteral("dontShowAgain_UnisyncZentyrTune");
        note.defaultButton = 1;
        note.display = noteDisplay;
        note.placement = 1;
        // Not tied to this instance: a pane's window may close before the note is due.
        if (store::Preferences* prefs = m_world.preferences())
            ui::OKCancelDialog::DoTimer(m_dialogs, *prefs, note);
    }
    DoUpdateProofTuneButtons(mInitialTab(), true);
    BeforeAfterCanvas()->update();
}

void CAL_BeforeAfter::OnSetActive()
{
    const std::vector<store::RecordGamma*> displays = m_world.displayObjects();
    store::RecordGamma* current = m_world.currentGamma();
    Init(current);
    if (QAbstractButton* action = mainActionButton(*this))
        action->hide();
    // The page itself serves the current display; each other one gets a window of its own, set up
    // before it is shown.
    if (displays.size() > 1 && m_world.AppFlavor() != 0) {
        for (store::RecordGamma* other : displays) {
            if (other == current)
                continue;
            auto* window = new ProofDialog(m_context, m_dialogs, m_world);
            ZentyrTuneWindow.push_back(window);
            const QRect bounds = m_world.displayBounds(other->GetMonitorHandle());
            // Centres the window on its display: for bounds of 1920 by 1080 starting at (1920, 0)
            // the centre is (2879, 539), so a window of 800 by 600 goes to (2479, 239).
            window->move(bounds.center() - QPoint(window->width() / 2, window->height() / 2));
            window->Init(other);
            window->Show();
            if (QMenuBar* bar = m_world.menuBar())
                window->MenuBar(bar);
        }
    }
    fProofTuneButton = 0;
    fLastProofTuneButton = -1;
    ZentyrProofButton()->setChecked(true);
    if (QWidget* main = window()) {
        main->raise();
        main->update();
    }
}

// Always agrees to leave; declining to save drops the changes but does not keep the user on the
// page.
bool CAL_BeforeAfter::OnKillActive()
{
    LeaveView();
    EndViewing();
    return true;
}

// Does nothing before Init, when there is neither display nor tuner.
void CAL_BeforeAfter::EndViewing()
{
    if (mGamma && mTuner)
        mTuner->LoadProfileLUT(*mGamma);
}

// Settles unsaved changes, resets the main window's buttons and closes the tuning windows, without
// EndViewing. That lets the matching track leave and re-enter for its next picture, where Init
// loads the display's table anyway.
void CAL_BeforeAfter::LeaveView()
{
    if (!mAfterCalibration)
        OnSwitchButton();
    CheckForUnsavedChanges();
    if (QAbstractButton* action = mainActionButton(*this))
        action->move(1000, action->y());
    plainMainButtons(*this);
    // Each window is taken off the list before it is closed, so the list never holds a deleted
    // one. Its answer to OnKillActive is ignored: a pane cannot stop the page from leaving.
    while (!ZentyrTuneWindow.empty()) {
        ProofDialog* window = ZentyrTuneWindow.back();
        ZentyrTuneWindow.pop_back();
        (void)window->OnKillActive();
        window->Close();
        delete window;
    }
}

// Compares the sliders with the positions noted by Init and asks on the tuned display whether to
// save. Equal positions end it without a question.
void CAL_BeforeAfter::CheckForUnsavedChanges()
{
    if (!mGamma)
        return;
    const display::DisplayId display = mGamma->GetMonitorHandle();
    if (!mAfterCalibration)
        OnSwitchButton();
    if (sliderPositions() == mSliderValueOriginal)
        return;
    ui::ConfirmRequest question;
    question.message = texts::Vosk3_10_WizardStrings::IDS_TGT_RecalibrationSettings11();
    question.showCancel = true;
    question.cancelCaption = texts::DialogStrings::IDS_NO();
    question.okCaption = texts::DialogStrings::IDS_YES();
    question.defaultButton = 1;
    question.display = display;
    question.placement = 1;
    store::Preferences* prefs = m_world.preferences();
    // Without preferences no question can be asked, and that counts as a refusal: the changes are
    // dropped and the profile's table is loaded again.
    if (prefs && ui::OKCancelDialog::DoModal(m_dialogs, *prefs, question) == ui::ConfirmAnswer::kOk)
        OnSaveButton();
    // Declined, or its save failed: the profile keeps its table, so the display shows it again.
    if (sliderPositions() != mSliderValueOriginal)
        mTuner->LoadProfileLUT(*mGamma);
}

void CAL_BeforeAfter::OnButtonClick(bool& cancel, int type)
{
    app::WizardState& shared = state();
    switch (type) {
    case app::kButtonBack:
        if (onMatchingTrack()) {
            // Back steps through the pictures before it leaves the page. From 22 the number
            // becomes 21 and the page is re-entered with that picture, cancel keeping the wizard
            // here; from 21 it becomes 20 and the page is left.
            shared.proofImage -= 1;
            if (shared.proofImage >= 21) {
                cancel = true;
                LeaveView();
                OnSetActive();
                return;
            }
        }
        OnKillActive();
        plainMainButtons(*this);
        return;
    case app::kButtonNext:
        // Off the matching track cancel stays untouched, so the wizard carries on to its next
        // page.
        if (!onMatchingTrack()) {
            plainMainButtons(*this);
            return;
        }
        shared.proofImage += 1;
        // The last picture has index size - 1: with 25 files, Next on 24 gives 25 and ends the
        // matching track. The track is changed before OnSetActive so that Init already sees the
        // normal one and sets up the ordinary viewer. Either way the page is re-entered, not left.
        if (shared.proofImage > fMatrixFiles.size() - 1) {
            shared.setTrack(app::kTrackNormal);
            fWhichImage = 0;
            SetImageIndex(0);
            for (QWidget* control :
                 {static_cast<QWidget*>(m_ZentyrTuneSwitch()), static_cast<QWidget*>(ZentyrProofButton()),
                  static_cast<QWidget*>(ZentyrTuneButton())})
                control->show();
            DoUpdateProofTuneButtons(0, true);
            BeforeAfterCanvas()->Update();
        }
        cancel = true;
        LeaveView();
        OnSetActive();
        return;
    case app::kButtonHelp:
        // Help is handled here and must not move the wizard; the topic follows the tab in view.
        cancel = true;
        m_world.DisplayHelpFile(m_TabPanel()->currentIndex() == 0 ? QStringLiteral("INF_ZentyrProof.htm")
                                                                  : QStringLiteral("INF_ZentyrTune.htm"));
        return;
    default: return;
    }
}

}  // namespace zentyr::pages
