#include "zentyrcal/proof/SoftProofDialog.h"

#include "common/ui/WindowMovedTimer.h"
#include "zentyrcal/proof/AdvancedSoftProofSettings.h"

#include <QDir>

// The window's events, methods and handlers that its behaviour has not filled yet. Each is
// bound and does nothing, or the least that keeps the window usable (Close hides it, which
// ends its modal showing). The behaviour's own files take their bodies from here as they
// arrive.
namespace zentyr::proof {

void SoftProofDialog::Event_Activate() {}
void SoftProofDialog::Event_Close() {}
bool SoftProofDialog::Event_KeyDown(const QString&) { return false; }
void SoftProofDialog::Event_MouseMove(int64_t, int64_t) {}
bool SoftProofDialog::Event_MouseWheel(int64_t, int64_t, int64_t, int64_t) { return false; }
void SoftProofDialog::Event_Moved() {}
void SoftProofDialog::Event_Open() {}
void SoftProofDialog::Event_Paint(QPainter&, const QList<QRect>&) {}
void SoftProofDialog::Event_ScaleFactorChanged() {}
void SoftProofDialog::AddFileToRecordArray(const QString&) {}
void SoftProofDialog::AddFolderItem(const QString&) {}
void SoftProofDialog::AddFolderToRecordArray(const QString&) {}
void SoftProofDialog::DeSelect() {}
void SoftProofDialog::DoCenterOnScreen(int64_t) {}
void SoftProofDialog::DoClear() {}
void SoftProofDialog::DoClearFileListDisplay() {}
void SoftProofDialog::DoClearMouseListTracking() {}
void SoftProofDialog::DoDragAndDrop(const QMimeData&) {}
void SoftProofDialog::DoExtraTestFixForMenuBar(int64_t) {}
void SoftProofDialog::DoFilterFileList(const QString&) {}
bool SoftProofDialog::DoFindMyScreen(bool) { return false; }
void SoftProofDialog::DoFinished() { hide(); }
void SoftProofDialog::DoFreeImageCrop() {}
void SoftProofDialog::DoFullScreen() {}
bool SoftProofDialog::DoLoadFromDefaultPath() { return false; }
void SoftProofDialog::DoLoadImageCrop() {}
void SoftProofDialog::DoMovedEvent() {}
void SoftProofDialog::DoPromptAddListContent() {}
void SoftProofDialog::DoPromptAddListFiles() {}
void SoftProofDialog::DoPromptAddListFolder() {}
void SoftProofDialog::DoResizeForLargerHeight() {}
void SoftProofDialog::DoResizeForSmallerHeight() {}
void SoftProofDialog::DoSaveImageCrop() {}
void SoftProofDialog::DoSelectLastImage() {}
void SoftProofDialog::DoSetFileListDisplay(int64_t) {}
void SoftProofDialog::DoSetupInitialScaling(int64_t, int64_t, bool) {}
bool SoftProofDialog::DoTestScreenSizes(int64_t&, int64_t&) { return false; }
void SoftProofDialog::DoUpdateTitle() {}
QString SoftProofDialog::GetNumImagesText() { return {}; }
bool SoftProofDialog::HasImageFolderItems() { return false; }
bool SoftProofDialog::HasSelection() { return false; }
bool SoftProofDialog::InScreenCompletely(int64_t) { return false; }
bool SoftProofDialog::InScreenToLeftPartial(int64_t&) { return false; }
bool SoftProofDialog::InScreenToRightPartial(int64_t&) { return false; }
bool SoftProofDialog::IsCropped() { return false; }
bool SoftProofDialog::isHandTool() { return false; }
bool SoftProofDialog::IsMagnifierTool() { return false; }
bool SoftProofDialog::IsMagnifyLarge() { return false; }
bool SoftProofDialog::IsMagnifySmall() { return false; }
QImage SoftProofDialog::PictureToDraw() { return {}; }
void SoftProofDialog::ProgressHide() {}
bool SoftProofDialog::ProgressIncrementBy(int64_t) { return false; }
void SoftProofDialog::ProgressSetMax(int64_t, int64_t, int64_t) {}
void SoftProofDialog::ProgressShow() {}
void SoftProofDialog::RefreshUIFromSelection(bool) {}
void SoftProofDialog::ResetSkippedFiles() {}
void SoftProofDialog::SelectNextItem() {}
void SoftProofDialog::SelectPreviousItem() {}
void SoftProofDialog::SetMagnifyCursor(bool) {}
void SoftProofDialog::SetPreviewVisibility(bool, bool) {}
void SoftProofDialog::ShowFullscreenButton(bool) {}
void SoftProofDialog::ShowImageControls(bool) {}
void SoftProofDialog::ShowNumImages() {}
void SoftProofDialog::UpdateImageName() {}
void SoftProofDialog::UpdateScaleFactor(double, double) {}
void SoftProofDialog::UpdateToolCluster(QAbstractButton&) {}
void SoftProofDialog::WarnAllSkippedFiles() {}
void SoftProofDialog::WarnUnsupportedImages(int64_t, const QString&) {}
void SoftProofDialog::SourceButton_Action() {}
bool SoftProofDialog::FileListBox_CellBackgroundPaint(QPainter&, int64_t, int64_t) { return false; }
void SoftProofDialog::FileListBox_Open() {}
void SoftProofDialog::FileListBox_Change() {}
void SoftProofDialog::FileListBox_MouseMove(int, int, int) {}
void SoftProofDialog::FileListBox_MouseExit() {}
void SoftProofDialog::FileListBox_MouseEnter() {}
void SoftProofDialog::MagnifierButton_Action() {}
void SoftProofDialog::HandButton_Action() {}
void SoftProofDialog::ShiftTimer_KeyDown() {}
void SoftProofDialog::ShiftTimer_KeyUp() {}
void SoftProofDialog::ShiftTimer_KeyTempHandToolUp() {}
void SoftProofDialog::ShiftTimer_KeyTempHandToolDown() {}
void SoftProofDialog::EmptyRect_DropObject(const QMimeData&, int64_t) {}
void SoftProofDialog::EmptyRect_Open() {}
void SoftProofDialog::ResetCropButton_Action() {}
void SoftProofDialog::ClearButton_Action() {}
void SoftProofDialog::SampleSizePopup_Change() {}
void SoftProofDialog::TypeFilterPopup_Change() {}
void SoftProofDialog::NameFilterField_TextChange() {}
void SoftProofDialog::DomainFilterPopup_Change() {}
void SoftProofDialog::CreatorFilterPopup_Change() {}
void SoftProofDialog::AdvancedSettingsButton_Action() { openAdvancedSettings(*this); }
void SoftProofDialog::SourceButtonFolder_Action() {}
void SoftProofDialog::SourceButtonFiles_Action() {}
void SoftProofDialog::PresetPopup_Change() {}
void SoftProofDialog::CloseButton_Action() { DoFinished(); }
void SoftProofDialog::FullScreenB_Action() {}
void SoftProofDialog::HelpButton_Action() {}

void SoftProofDialog::DoWindowsWindowMovedMouseUp()
{
    DoMovedEvent();
    if (fWindowMovedTimer)
        fWindowMovedTimer->Stop();
}

// What the program already calls: the image folder listed before the window is shown.
void SoftProofDialog::DoInitialLoad()
{
    static const QStringList kImages = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                                        QStringLiteral("*.tif"), QStringLiteral("*.tiff")};
    m_images = m_imageFolder.isEmpty()
        ? QStringList{}
        : QDir(m_imageFolder).entryList(kImages, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace zentyr::proof
