#include "zentyrcal/proof/SoftProofDialog.h"

#include "common/ui/WindowMovedTimer.h"
#include "zentyrcal/proof/AdvancedSoftProofSettings.h"

// The window's events, methods and handlers that its behaviour has not filled yet. Each is
// bound and does nothing, or the least that keeps the window usable (Close hides it, which
// ends its modal showing). The behaviour's own files take their bodies from here as they
// arrive.
namespace zentyr::proof {

bool SoftProofDialog::Event_KeyDown(const QString&) { return false; }
void SoftProofDialog::Event_MouseMove(int64_t, int64_t) {}
bool SoftProofDialog::Event_MouseWheel(int64_t, int64_t, int64_t, int64_t) { return false; }
void SoftProofDialog::Event_Moved() {}
void SoftProofDialog::DoCenterOnScreen(int64_t) {}
void SoftProofDialog::DoColorSettings() {}
void SoftProofDialog::DoExtraTestFixForMenuBar(int64_t) {}
void SoftProofDialog::DoFullScreen() {}
base::Folder SoftProofDialog::DoGetDisplayProfileFolderItem(const QString&, int64_t, int64_t) { return {}; }
void SoftProofDialog::DoLoadImageCrop() {}
void SoftProofDialog::DoMakePictureUsingDisplayProfile(QImage&, const QByteArray&, QImage&, int64_t&, bool, bool,
                                                       ProfileRef, ProfileRef)
{
}
void SoftProofDialog::DoMakePictureUsingProofingTransform(QImage&, const QByteArray&, QImage&, int64_t&, bool, bool,
                                                          ProfileRef, ProfileRef)
{
}
TransformRef SoftProofDialog::DoMakeTransform(ProfileRef, ProfileRef) { return {}; }
void SoftProofDialog::DoMovedEvent() {}
void SoftProofDialog::DoRefreshPreview() {}
void SoftProofDialog::DoSaveImageCrop() {}
void SoftProofDialog::DoSetupInitialScaling(int64_t, int64_t, bool) {}
void SoftProofDialog::DoTestProfile(ProfileRef, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&,
                                    bool&)
{
}
void SoftProofDialog::DoUpdatePreview() {}
void SoftProofDialog::DoUpdateSoftProofAndPreview() {}
bool SoftProofDialog::InScreenCompletely(int64_t) { return false; }
bool SoftProofDialog::InScreenToLeftPartial(int64_t&) { return false; }
bool SoftProofDialog::InScreenToRightPartial(int64_t&) { return false; }
bool SoftProofDialog::IsCropped() { return false; }
bool SoftProofDialog::IsDisplayProfile() { return false; }
bool SoftProofDialog::isHandTool() { return false; }
bool SoftProofDialog::IsMagnifierTool() { return false; }
bool SoftProofDialog::IsMagnifyLarge() { return false; }
bool SoftProofDialog::IsMagnifySmall() { return false; }
bool SoftProofDialog::IsPrinterProfile() { return false; }
QImage SoftProofDialog::PictureToDraw() { return {}; }
import::LargeImage* SoftProofDialog::PictureToDrawMBS(){return nullptr;
}  // namespace zentyr::proof
void SoftProofDialog::ProgressHide() {}
bool SoftProofDialog::ProgressIncrementBy(int64_t) { return false; }
void SoftProofDialog::ProgressSetMax(int64_t, int64_t, int64_t) {}
void SoftProofDialog::ProgressShow() {}
void SoftProofDialog::SetMagnifyCursor(bool) {}
void SoftProofDialog::SetPreviewVisibility(bool, bool) {}
void SoftProofDialog::UpdateImageName() {}
void SoftProofDialog::UpdateScaleFactor(double, double) {}
void SoftProofDialog::UpdateToolCluster(QAbstractButton&) {}
void SoftProofDialog::MagnifierButton_Action() {}
void SoftProofDialog::HandButton_Action() {}
void SoftProofDialog::ShiftTimer_KeyDown() {}
void SoftProofDialog::ShiftTimer_KeyUp() {}
void SoftProofDialog::ShiftTimer_KeyTempHandToolUp() {}
void SoftProofDialog::ShiftTimer_KeyTempHandToolDown() {}
void SoftProofDialog::ResetCropButton_Action() {}
void SoftProofDialog::SampleSizePopup_Change() {}
void SoftProofDialog::ProfilesPopup_Change() {}
void SoftProofDialog::IntentPopup_Change() {}
void SoftProofDialog::BlackPointBox_Action() {}
bool SoftProofDialog::BlackPointLabel_MouseDown(int, int, int) { return false; }
void SoftProofDialog::SimulatePaperColorBox_Action() {}
bool SoftProofDialog::SimulatePaperColorLabel_MouseDown(int, int, int) { return false; }
void SoftProofDialog::SimulateBlackInkBox_Action() {}
bool SoftProofDialog::SimulateBlackInkLabel_MouseDown(int, int, int) { return false; }
void SoftProofDialog::PreviewBox_Action() {}
bool SoftProofDialog::PreviewLabel_MouseDown(int, int, int) { return false; }
bool SoftProofDialog::GamutWarningLabel_MouseDown(int, int, int) { return false; }
void SoftProofDialog::GamutWarningBox_Action() {}
void SoftProofDialog::WorkingSpacePopup_Change() {}
void SoftProofDialog::ProofingIntentPopup_Change() {}
bool SoftProofDialog::WorkingSpaceConversionLabel_MouseDown(int, int, int) { return false; }
bool SoftProofDialog::WarnConversionLabel_MouseDown(int, int, int) { return false; }
bool SoftProofDialog::WarnAssignLabel_MouseDown(int, int, int) { return false; }
void SoftProofDialog::AdvancedSettingsButton_Action() { openAdvancedSettings(*this); }
void SoftProofDialog::FullScreenB_Action() {}

void SoftProofDialog::DoWindowsWindowMovedMouseUp()
{
    DoMovedEvent();
    if (fWindowMovedTimer)
        fWindowMovedTimer->Stop();
}

}  // namespace zentyr::proof
