#include "common/texts/DallowStrings.h"
#include "common/ui/DialogService.h"
#include "common/ui/MyOpenDialogMBS.h"
#include "common/ui/builder/Canvas.h"
#include "platform/system/Clock.h"
#include "zentyrcal/proof/ImageFolderWalk.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofHost.h"
#include "zentyrcal/proof/SoftProofListTexts.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <optional>

// How images enter the device preview's list: the three choosers, drops, the walk through
// folders, the import check of each file, the refusal counts and their alert, the count text.
namespace zentyr::proof {
namespace {

namespace texts = zentyr::texts;

// The wait cursor while items are added and the list is rebuilt; the cursor before comes back.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A chooser's answer: the items that still exist, added in its order, the list rebuilt once.
void addChosenItems(SoftProofDialog& window, const QStringList& items)
{
    if (items.isEmpty())
        return;
    window.DeSelect();
    const WaitCursor wait;
    for (const QString& item : items)
        if (QFileInfo::exists(item))
            window.AddFolderItem(item);
    window.DoFilterFileList(QString());
    window.DoSelectLastImage();
}

// The open chooser of images (several, hidden files hidden), with folders or files only; then
// the refusals of what it added and the count.
void promptForImages(SoftProofDialog& window, bool withFolders, const QString& title)
{
    window.ResetSkippedFiles();
    if (ui::DialogService* dialogs = window.services().dialogs) {
        ui::OpenFileRequest request;
        request.kind = ui::kOpenImages;
        request.multipleSelection = true;
        request.allowFolderSelection = withFolders;
        request.title = title;
        addChosenItems(window, dialogs->openFile(request).files);
    }
    window.WarnAllSkippedFiles();
    window.ShowNumImages();
}

// 400 ms after a drop, on the program's clock: the open device preview reports what it had to
// skip, then the window repaints. A later drop starts the wait again.
void startDropRefresh(SoftProofDialog& window, SoftProofHost& host)
{
    static constexpr char kDropRefresh[] = "dropRefreshTimer";
    system::Clock& clock = host.clock();
    clock.cancel(window.property(kDropRefresh).toULongLong());
    QPointer<SoftProofDialog> target(&window);
    const system::Clock::TimerId id = clock.schedule(std::chrono::milliseconds(400), [target, &host] {
        if (!target)
            return;  // closed meanwhile
        target->setProperty(kDropRefresh, QVariant());
        if (auto* open = qobject_cast<SoftProofDialog*>(host.openSoftProofDialog()))
            open->WarnAllSkippedFiles();
        target->update();
    });
    window.setProperty(kDropRefresh, QVariant::fromValue<qulonglong>(id));
}

}  // namespace

void SoftProofDialog::AddFileToRecordArray(const QString& file)
{
    // Only a regular file reaches the check: its header read would block on a pipe or a device.
    SoftProofHost* host = services().host;
    if (host && isUnnamable(file)) {
        fUnnamableSkipped << QFileInfo(file).fileName();
        m_skippedFiles << file;
        return;
    }
    if (!host || !isRegularFile(file))
        return;
    ImageCheckFlags flags;
    if (host->UseThisFile(file, flags)) {
        SoftProofItemRecord entry;
        entry.imageFileFolderItem = file;
        entry.isCalibrated = false;
        entry.isDODadedAror = false;
        fAllRecordArray.append(entry);
        return;
    }
    if (flags.isCMYK)
        ++fNumCMYKSkipped;
    if (flags.isLab)
        ++fNumLabSkipped;
    if (flags.isCMYK || flags.isLab)
        m_skippedFiles << file;
}

void SoftProofDialog::AddFolderToRecordArray(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    walkImageItem(folder, false, [this](const QString& file) { AddFileToRecordArray(file); });
}

void SoftProofDialog::AddFolderItem(const QString& item)
{
    const QFileInfo entry(item);
    if (item.isEmpty() || !entry.exists())
        return;
    if (!entry.isDir())
        AddFileToRecordArray(item);
    else if (fIncludeSubfolders)
        walkImageItem(item, true, [this](const QString& file) { AddFileToRecordArray(file); });
    else
        AddFolderToRecordArray(item);
}

void SoftProofDialog::DoPromptAddListContent()
{
    promptForImages(*this, true, texts::DallowStrings::kSelectFoldersOrImageFiles());
}

void SoftProofDialog::DoPromptAddListFiles()
{
    promptForImages(*this, false, texts::DallowStrings::kSelectImageFiles());
}

void SoftProofDialog::DoPromptAddListFolder()
{
    ResetSkippedFiles();
    if (ui::DialogService* dialogs = services().dialogs) {
        ui::FolderRequest request;
        request.prompt = texts::DallowStrings::kSelectAFolderToAdd();
        const QString folder = dialogs->chooseFolder(request).folder;
        addChosenItems(*this, folder.isEmpty() ? QStringList() : QStringList{folder});
    }
    WarnAllSkippedFiles();
    ShowNumImages();
}

void SoftProofDialog::DoDragAndDrop(const QMimeData& item)
{
    ResetSkippedFiles();
    std::optional<WaitCursor> wait;
    for (const QUrl& url : item.urls()) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        if (path.isEmpty())
            continue;  // no file behind it
        if (!wait) {
            DeSelect();
            wait.emplace();
        }
        AddFolderItem(path);
    }
    if (!wait)
        return;
    DoFilterFileList(QString());
    DoSelectLastImage();
    wait.reset();
    if (SoftProofHost* host = services().host)
        startDropRefresh(*this, *host);
}

void SoftProofDialog::DoClear()
{
    DeSelect();
    DoClearFileListDisplay();
}

bool SoftProofDialog::HasImageFolderItems() { return !fAllRecordArray.isEmpty(); }

QString SoftProofDialog::GetNumImagesText() { return numImagesText(fAllRecordArray.size()); }

void SoftProofDialog::ShowNumImages() { showInFullName(*FullName(), FullNamePresentation::Count, GetNumImagesText()); }

void SoftProofDialog::ResetSkippedFiles()
{
    fNumCMYKSkipped = 0;
    fNumLabSkipped = 0;
    fUnnamableSkipped.clear();
    m_skippedFiles.clear();
}

void SoftProofDialog::WarnAllSkippedFiles()
{
    if (fNumCMYKSkipped > 0)
        WarnUnsupportedImages(fNumCMYKSkipped, QStringLiteral("CMYK"));
    if (fNumLabSkipped > 0)
        WarnUnsupportedImages(fNumLabSkipped, QStringLiteral("Lab"));
    if (SoftProofHost* host = services().host; host && !fUnnamableSkipped.isEmpty())
        host->DoAlert(unnamableImagesText(fUnnamableSkipped));
    ResetSkippedFiles();
}

void SoftProofDialog::WarnUnsupportedImages(int64_t count, const QString& formatName)
{
    SoftProofHost* host = services().host;
    if (count < 0 || !host)
        return;
    host->DoAlert(unsupportedImagesText(count, formatName));
}

void SoftProofDialog::SourceButton_Action() { DoPromptAddListContent(); }
void SoftProofDialog::SourceButtonFiles_Action() { DoPromptAddListFiles(); }
void SoftProofDialog::SourceButtonFolder_Action() { DoPromptAddListFolder(); }
void SoftProofDialog::ClearButton_Action() { DoClear(); }

void SoftProofDialog::EmptyRect_Open() { EmptyRect()->setAcceptDrops(true); }

void SoftProofDialog::EmptyRect_DropObject(const QMimeData& item, int64_t) { DoDragAndDrop(item); }

}  // namespace zentyr::proof
