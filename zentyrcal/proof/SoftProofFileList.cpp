#include "common/texts/DallowStrings.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofHost.h"
#include "zentyrcal/proof/SoftProofListTexts.h"
#include "zentyrcal/proof/SoftProofListbox.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

// The device preview's list: its rows from the entries, the striped background, the row
// shown, the details of the row under the pointer, the count label, dropping the shown image,
// the selection steps and the four output-profile filters.
namespace zentyr::proof {
namespace {

namespace texts = zentyr::texts;

}  // namespace

void SoftProofDialog::FileListBox_Open()
{
    SoftProofListbox* list = FileListBox();
    list->setHeaderLabels({texts::DallowStrings::kName()});
    list->AcceptFileDrop(previewDropKinds());  // folders and the five image types, taken by DoDragAndDrop
}

bool SoftProofDialog::FileListBox_CellBackgroundPaint(QPainter& g, int64_t row, int64_t)
{
    const QRect cell = g.clipBoundingRect().toAlignedRect();
    g.fillRect(QRect(QPoint(0, 0), cell.size()), row % 2 == 0 ? QColor(255, 255, 255) : QColor(243, 246, 250));
    return false;
}

void SoftProofDialog::FileListBox_Change()
{
    SoftProofListbox* list = FileListBox();
    const int row = list->ListIndex();
    if (list->ListCount() == 0 || row < 0 || row == fLastIndex)
        return;
    RefreshUIFromSelection(false);
}

void SoftProofDialog::FileListBox_MouseMove(int, int x, int y)
{
    SoftProofListbox* list = FileListBox();
    const int row = list->RowFromPoint(x, y);
    if (row < 0 || !HasImageFolderItems()) {
        fLastMouseListIndex = -1;
        ShowNumImages();
        return;
    }
    // The details are read once per row the pointer comes onto.
    if (row == fLastMouseListIndex)
        return;
    if (row >= fListRecordArray.size())
        return;
    const base::Folder& file = fListRecordArray.at(row).imageFileFolderItem;
    const QFileInfo entry(file.value_or(QString()));
    if (!file || !entry.exists())
        return;
    fLastMouseListIndex = row;
    fLastMouseListX = x;
    fLastMouseListY = y;

    std::optional<PixelSize> pixels;
    int64_t width = 0, height = 0;
    if (SoftProofHost* host = services().host; host && host->GetImagePixelSize(*file, width, height))
        pixels = PixelSize{width, height};
    showInFullName(*FullName(), FullNamePresentation::Detail,
                   imageDetailText(entry.absoluteFilePath(), pixels, entry.size()));
}

void SoftProofDialog::FileListBox_MouseEnter() { fMouseTrackingList = true; }

void SoftProofDialog::FileListBox_MouseExit() { DoClearMouseListTracking(); }

void SoftProofDialog::DoFilterFileList(const QString& text)
{
    if (fAllRecordArray.isEmpty())
        return;
    DeSelect();
    OurSoftProofCanvas()->update();
    SoftProofListbox* list = FileListBox();
    list->DeleteAllRows();
    list->repaint();
    fListRecordArray.clear();
    fLastMouseListIndex = -1;  // the rows are new: the next hover reads its row afresh
    int remembered = -1;
    for (const SoftProofItemRecord& entry : fAllRecordArray) {
        SoftProofItemRecord row;
        row.imageFileFolderItem = entry.imageFileFolderItem;
        row.isCalibrated = entry.isCalibrated;
        row.isDODadedAror = entry.isDODadedAror;
        fListRecordArray.append(row);
        const QString name = QFileInfo(entry.imageFileFolderItem.value_or(QString())).fileName();
        list->AddRow(QStringLiteral("  ") + name);
        if (!text.isEmpty() && name.compare(text, Qt::CaseInsensitive) == 0)
            remembered = list->ListCount() - 1;
    }
    if (remembered >= 0)
        list->SetListIndex(remembered);
    DoSetFileListDisplay(list->ListCount());
}

void SoftProofDialog::DoSetFileListDisplay(int64_t count)
{
    EmptyRect()->hide();
    ListLabel()->setText(listLabelText(count));
}

void SoftProofDialog::DoClearFileListDisplay()
{
    ListLabel()->setText(QString());
    fAllRecordArray.clear();
    SoftProofListbox* list = FileListBox();
    list->DeleteAllRows();
    list->repaint();
    fListRecordArray.clear();
    fLastIndex = -1;
    DoClearMouseListTracking();
    ShowFullscreenButton(false);
}

void SoftProofDialog::DoClearMouseListTracking()
{
    fMouseTrackingList = false;
    fLastMouseListX = -1;
    fLastMouseListY = -1;
    fLastMouseListIndex = -1;
    ShowNumImages();
}

void SoftProofDialog::DeSelect()
{
    dropDecoding();
    import::freePicture(fOriginalImageMBS, fOriginalImageVMFile);
    ShowImageControls(false);
    SoftProofListbox* list = FileListBox();
    if (list->ListIndex() >= 0)
        list->SetListIndex(-1);
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    canvas->hide();
    fIsBlackingOutPreviews = true;
    canvas->show();
    canvas->update();
    if (SoftProofHost* host = services().host)
        host->AllowEventsFor(5);
    fLastIndex = -1;
    ShowFullscreenButton(false);
}

bool SoftProofDialog::HasSelection() { return FileListBox()->ListIndex() >= 0; }

void SoftProofDialog::DoSelectLastImage()
{
    SoftProofListbox* list = FileListBox();
    if (list->ListCount() > 0)
        list->SetListIndex(list->ListCount() - 1);
}

void SoftProofDialog::SelectNextItem()
{
    SoftProofListbox* list = FileListBox();
    const int row = list->ListIndex();
    if (row >= 0 && row < list->ListCount() - 1)
        list->SetListIndex(row + 1);
}

void SoftProofDialog::SelectPreviousItem()
{
    SoftProofListbox* list = FileListBox();
    const int row = list->ListIndex();
    if (row >= 0)
        list->SetListIndex(row - 1);
}

void SoftProofDialog::TypeFilterPopup_Change() { DoFillProfilesPopup(); }
void SoftProofDialog::NameFilterField_TextChange() { DoFillProfilesPopup(); }
void SoftProofDialog::DomainFilterPopup_Change() { DoFillProfilesPopup(); }
void SoftProofDialog::CreatorFilterPopup_Change() { DoFillProfilesPopup(); }

}  // namespace zentyr::proof
