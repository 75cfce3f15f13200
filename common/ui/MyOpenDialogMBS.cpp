#include "common/ui/MyOpenDialogMBS.h"

#include "common/ui/FileType.h"

#include <QFileSystemModel>
#include <QSortFilterProxyModel>

#include <array>
#include <span>

namespace zentyr::ui {
namespace {

bool endsWithAny(const QString& name, std::span<const char* const> extensions)
{
    for (const char* extension : extensions)
        if (name.endsWith(QLatin1StringView(extension), Qt::CaseInsensitive))
            return true;
    return false;
}

constexpr std::array kProfileExtensions{".icc", ".icm"};
constexpr std::array kImageExtensions{".jpg", ".jpeg", ".tif", ".tiff", ".png", ".heic",
                                      ".cr2", ".cr3",  ".dng", ".nef",  ".arw"};

bool isProfileType(const QFileInfo& file)
{
    const QString type = FileTypeRegistry::instance().typeOf(file.filePath());
    return type == QLatin1String(kIccProfileTypeName) || type == QLatin1String(kIcmProfileTypeName);
}

// Hands the panel only the rows offerItem offers.
class KindFilter : public QSortFilterProxyModel {
public:
    KindFilter(const MyOpenDialogMBS& dialog, QObject* parent) : QSortFilterProxyModel(parent), m_dialog(dialog) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        return offerItem(files->fileInfo(files->index(row, 0, parent)), m_dialog.kind());
    }

private:
    const MyOpenDialogMBS& m_dialog;
};

}  // namespace

bool offerItem(const QFileInfo& file, int64_t kind)
{
    if (file.isDir())
        return true;
    const QString name = file.fileName();
    switch (kind) {
    case kOpenProfiles: return endsWithAny(name, kProfileExtensions) || isProfileType(file);
    case kOpenImages: return endsWithAny(name, kImageExtensions);
    default: return true;
    }
}

MyOpenDialogMBS::MyOpenDialogMBS(const OpenFileRequest& request, const QString& actionCaption,
                                 const QString& cancelCaption, QWidget* parent)
    : QFileDialog(parent), m_kind(request.kind), m_allowFolders(request.allowFolderSelection)
{
    // The proxy model works only on the framework's own panel.
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new KindFilter(*this, this));
    setWindowTitle(request.title);
    setLabelText(QFileDialog::Accept, actionCaption);
    setLabelText(QFileDialog::Reject, cancelCaption);
    setAcceptMode(QFileDialog::AcceptOpen);
    if (request.allowFolderSelection)
        setFileMode(QFileDialog::Directory);  // files stay listed alongside the folders
    else
        setFileMode(request.multipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    setOption(QFileDialog::ShowDirsOnly, false);
    if (request.showHiddenFiles)
        setFilter(filter() | QDir::Hidden);
    if (!request.directory.isEmpty())
        setDirectory(request.directory);
    if (!request.fileTypes.isEmpty())
        setNameFilters(request.fileTypes);
}

void MyOpenDialogMBS::accept()
{
    const QStringList files = selectedFiles();
    for (const QString& path : files)
        if (!offerItem(QFileInfo(path), m_kind))
            return;  // a typed path the filter would not offer: the dialog stays open
    if (m_allowFolders) {
        // Files and folders alike: the panel's folder mode would take folders only.
        for (const QString& path : files)
            if (!QFileInfo::exists(path))
                return;
        m_chosen = files;
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
    if (result() == QDialog::Accepted)
        m_chosen = selectedFiles();
}

}  // namespace zentyr::ui
