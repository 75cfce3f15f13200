/*
 * Builds the before/after page and keeps its texts in step with the view and tab being shown.
 * Construction creates the controls first and then wires the proof canvas to the world and the
 * wizard's state through callbacks, so the canvas needs no knowledge of either. The display, its
 * tuner and the stored tuning are not set here but by Init, which has to run before the page can
 * show a display's correction. Titles depend on two values, the current tab and mAfterCalibration.
 */
#include "zentyrcal/pages/CAL_BeforeAfter.h"

#include "common/texts/DallowStrings2.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/wizard/BeforeAfterWorld.h"
#include "zentyrcal/pages/WizardPageKit.h"
#include "zentyrcal/proof/import/ImportFrame.h"

namespace zentyr::pages {
namespace {

namespace S = texts::Vosk3_10_Strings;

constexpr uint32_t kFrameGrey = 0x7F7F7F;
constexpr int kFrameWidth = 4;

}  // namespace

const std::array<const char*, 10> CAL_BeforeAfter::kMenuItems{
    "MenuItemEditDisplayInformation", "MenuItemGoBeforeAfter",     "MenuItemGoBeforeYouBegin",
    "MenuItemGoCheckCalibration",     "MenuItemGoCurrentSettings", "MenuItemGoFullCalibration",
    "MenuItemGoSelectDisplay",        "MenuItemGoSelectTarget",    "MenuItemGoWelcome",
    "MenuItemMatchDisplays",
};

// Read from the wizard's state at each call, so a track change during the page's life takes effect
// at once.
bool CAL_BeforeAfter::onMatchingTrack() const { return state().track() == app::kTrackMatching; }

int64_t CAL_BeforeAfter::mInitialTab() const { return state().beforeAfterInitialTab; }
void CAL_BeforeAfter::setInitialTab(int64_t tab) { state().beforeAfterInitialTab = static_cast<int>(tab); }

// The base class is built before m_world is set, which is why it takes its services from the
// parameter. CreateControls must precede Constructor, which looks up the canvas, the timer and the
// frame lines.
CAL_BeforeAfter::CAL_BeforeAfter(const ui::builder::BuildContext& context, ui::DialogService& dialogs,
                                 BeforeAfterWorld& world, QWidget* parent)
    : WizardProofer(world.viewerServices(), parent), m_context(context), m_dialogs(dialogs), m_world(world)
{
    applyPageFrame(*this);
    CreateControls();
    Constructor();
}

// Brings the picture and transform state to empty, then connects the canvas. A missing canvas or
// shift timer is tolerated; failed working spaces or matrix images are reported, and the page is
// still built.
void CAL_BeforeAfter::Constructor()
{
    proof::import::freePicture(fPrintPreviewPictureMBS);
    proof::import::freePicture(fMatchedPictureMBS);
    fTransformNormalDirty = true;
    fEmbeddedProfile.clear();
    fTransformNormal.reset();
    fTransformConversion.reset();
    proof::import::freePicture(fUserPictureMBS);
    proof::import::freePicture(fUserMatchedPictureMBS);
    fWhichImage = 0;

    fCanvas = BeforeAfterCanvas();
    mIgnoreSliderChange = false;
    if (fCanvas) {
        proof::ProofCanvasServices canvas;
        // m_world is a reference, so the captured pointer is to the world itself and not to a
        // member of this page. The isUnisync callback below captures the page instead, because it
        // needs state().
        canvas.programMode = [world = &m_world] { return world->AppFlavor(); };
        canvas.isUnisync = [this] { return state().isUnisync(); };
        canvas.beep = [world = &m_world] { world->DoBeep(); };
        canvas.alert = services().alert;
        canvas.displays = [world = &m_world] {
            // A vector of plain pointers does not convert to one of const pointers, so the list is
            // copied element by element.
            const std::vector<store::RecordGamma*> objects = world->displayObjects();
            return std::vector<const store::RecordGamma*>(objects.begin(), objects.end());
        };
        canvas.currentGamma = [world = &m_world] { return world->currentGamma(); };
        canvas.windowIsOnThisDevice = [world = &m_world](const QWidget* window, uint32_t display) {
            return world->WindowIsOnThisDevice(window, display);
        };
        canvas.skippedFiles = [world = &m_world] { world->WarnAllSkippedFiles(); };
        // The services and the key source are in place before Event_Open and HookInto run, so both
        // can already use them.
        fCanvas->setServices(std::move(canvas));
        if (services().keys)
            fCanvas->setKeySource(services().keys);
        fCanvas->Event_Open();
        fCanvas->HookInto(this);
    }
    if (ShiftTimer() && services().keys)
        ShiftTimer()->setKeySource(services().keys);

    if (!DoInitWorkingSpaces())
        message(QStringLiteral("Couldn't init working spaces!"));
    if (!DoBuildMatrixArray())
        message(QStringLiteral("Couldn't load a matrix image!"));

    // Neutral values stand until Init loads the display's stored tuning.
    mSliderValue = kNeutralSliderPositions;
    mAdjustment = kNeutralAdjustments;
    mAdjustmentSave = mAdjustment;

    for (ui::builder::LineShape* frame : viewerFrameLines()) {
        if (!frame)
            continue;
        // Passing the line its own ends changes just the width. The grey has no alpha bits, but
        // QColor::fromRgb ignores alpha, so the line is opaque with 127 in each channel.
        frame->setEnds(frame->ends(), kFrameWidth);
        frame->setColour(QColor::fromRgb(QRgb(kFrameGrey)));
    }
    // The tabs are 0 and 1, so -1 matches neither button.
    fLastProofTuneButton = -1;
}

CAL_BeforeAfter::~CAL_BeforeAfter()
{
    // The tuning windows are closed when the page is left, not here.
    DoUnloadPreviews();
    DoUnloadUserPreviews();
    fTransformNormalDirty = true;
    fTransformNormal.reset();
    fTransformConversion.reset();
    proof::import::freePicture(fPrintPreviewPictureMBS, fPrintPreviewPictureVMFile);
}

void CAL_BeforeAfter::message(const QString& text)
{
    ui::MessageRequest request;
    request.message = text;
    m_dialogs.message(request);
}

// The tuning tab returns early and leaves Message1 and Message11 with their last texts; the viewer
// tab sets them too, with the hint naming the opposite view. For example, with mAfterCalibration
// true the hint offers the uncalibrated view. A missing tab panel counts as the viewer tab.
void CAL_BeforeAfter::SetTitles()
{
    const bool tuningTab = m_TabPanel() && m_TabPanel()->currentIndex() == 1;
    if (tuningTab) {
        BeforeYouBegin()->setText(onMatchingTrack() ? texts::DallowStrings2::IDS_CAL_BeforeAfter3()
                                                    : texts::Vosk3_10_WizardStrings::IDS_CAL_BeforeAfter2());
        ZentyrProofTitle()->setText(mAfterCalibration ? S::IDS_ZentyrTune_Calibrated_View()
                                                      : S::IDS_ZentyrTune_UnCalibrated_View());
        return;
    }
    if (mAfterCalibration) {
        BeforeYouBegin()->setText(S::IDS_Preview_Display());
        ZentyrProofTitle()->setText(S::IDS_ZentyrProof_Calibrated_View());
        SetMessageText(S::IDS_Looking_At_Calibrated_View(), S::IDS_Switch_UnCalibrated());
    } else {
        BeforeYouBegin()->setText(S::IDS_PreviewDisplayUncalibrated());
        ZentyrProofTitle()->setText(S::IDS_ZentyrProof_UnCalibrated_View());
        SetMessageText(S::IDS_Looking_At_UnCalibrated_View(), S::IDS_Switch_Calibrated());
    }
}

void CAL_BeforeAfter::SetMessageText(const QString& message, const QString& hint)
{
    Message1()->setText(message);
    Message11()->setText(hint);
    fUpdateMsgText = true;
}

// The button that switches views is left out on purpose of this set: its enabled state does not
// change here.
void CAL_BeforeAfter::EnableDisableControls(bool enable)
{
    for (int i = 0; i < kSliders; ++i)
        m_Slider(i)->setEnabled(enable);
    m_ZentyrTuneReset()->setEnabled(enable);
    m_ZentyrTuneSave()->setEnabled(enable);
}

// Moving the popup from entry 0 to 1 makes Qt signal an index change. On another entry the index
// stays and no signal comes, so the canvas is repainted directly.
void CAL_BeforeAfter::userImageDropped()
{
    if (ProofModePopup()->currentIndex() == 0)
        ProofModePopup()->setCurrentIndex(1);
    else if (fCanvas)
        fCanvas->update();
}

void CAL_BeforeAfter::MagnifierButton_Action() { UpdateToolCluster(MagnifierButton()); }
void CAL_BeforeAfter::HandButton_Action() { UpdateToolCluster(HandButton()); }

}  // namespace zentyr::pages
