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
void SoftProofDialog::DoExtraTestFixForMenuBar(int64_t) {}
void SoftProofDialog::DoFullScreen() {}
void SoftProofDialog::DoLoadImageCrop() {}
void SoftProofDialog::DoMovedEvent() {}
void SoftProofDialog::DoSaveImageCrop() {}
void SoftProofDialog::DoSetupInitialScaling(int64_t, int64_t, bool) {}
bool SoftProofDialog::InScreenCompletely(int64_t) { return false; }
bool SoftProofDialog::InScreenToLeftPartial(int64_t&) { return false; }
bool SoftProofDialog::InScreenToRightPartial(int64_t&) { return false; }
bool SoftProofDialog::IsCropped() { return false; }
bool SoftProofDialog::isHandTool() { return false; }
bool SoftProofDialog::IsMagnifierTool() { return false; }
bool SoftProofDialog::IsMagnifyLarge() { return false; }
bool SoftProofDialog::IsMagnifySmall() { return false; }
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
void SoftProofDialog::AdvancedSettingsButton_Action() { openAdvancedSettings(*this); }
void SoftProofDialog::FullScreenB_Action() {}

void SoftProofDialog::DoWindowsWindowMovedMouseUp()
{
    DoMovedEvent();
    if (fWindowMovedTimer)
        fWindowMovedTimer->Stop();
}

}  // namespace zentyr::proof
