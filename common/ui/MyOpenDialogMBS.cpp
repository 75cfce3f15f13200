#include "common/ui/MyOpenDialogMBS.h"

#include "common/ui/FileType.h"

#include <QAbstractItemView>
#include <QDir>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>

#include <algorithm>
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
    : QFileDialog(parent), m_kind(request.kind), m_allowFolders(request.allowFolderSelection),
      m_several(request.multipleSelection)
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
    if (m_allowFolders)
        takeFilesAndFolders(request.multipleSelection);
    followAcceptButton();
}

// Qt's folder mode takes one item and enables its button for a folder only: the views take
// several items where several are asked for, and Continue follows what is chosen, files too.
void MyOpenDialogMBS::takeFilesAndFolders(bool several)
{
    if (several)
        for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
            if (view->objectName() == QLatin1String("listView") || view->objectName() == QLatin1String("treeView"))
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// The panel sets its button at each change of the name, the selection and the folder shown;
// this dialog's rule is applied after it, on the same changes and whenever the panel sets it.
void MyOpenDialogMBS::followAcceptButton()
{
    if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        m_acceptButton = buttons->button(QDialogButtonBox::Open);
    if (!m_acceptButton)
        return;
    m_acceptButton->installEventFilter(this);
    if (auto* name = nameField())
        connect(name, &QLineEdit::textChanged, this, &MyOpenDialogMBS::updateAcceptButton);
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
        if (view->objectName() == QLatin1String("listView") && view->selectionModel())
            connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    &MyOpenDialogMBS::updateAcceptButton);
    connect(this, &QFileDialog::directoryEntered, this, &MyOpenDialogMBS::updateAcceptButton);
    updateAcceptButton();
}

QLineEdit* MyOpenDialogMBS::nameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// The names in the name field as the panel reads them: several each in double quotes, else the
// whole text; each in the folder shown unless it gives its own.
QStringList MyOpenDialogMBS::typedPaths() const
{
    const QLineEdit* name = nameField();
    const QString text = name ? name->text() : QString();
    if (text.isEmpty())
        return {};
    QStringList names;
    if (text.contains(QLatin1Char('"'))) {
        const QStringList tokens = text.split(QLatin1Char('"'));
        for (qsizetype i = 1; i < tokens.size(); i += 2)
            names << tokens[i];
    } else {
        names << text;
    }
    QStringList paths;
    for (QString typed : std::as_const(names)) {
        if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
            typed.replace(0, 1, QDir::homePath());
        paths << directory().absoluteFilePath(typed);
    }
    return paths;
}

// What Continue takes: every name typed where the field holds several a chooser of several
// takes, or one; else what is selected. The panel answers with the rows its completion left
// selected, and typed by hand that is at times one of the names, the others dropped unsaid.
QStringList MyOpenDialogMBS::chosenItems() const
{
    const QStringList typed = typedPaths();
    const auto folder = [](const QString& path) { return QFileInfo(path).isDir(); };
    // A chooser of files steps into a folder typed, as the panel does.
    if (typed.isEmpty() || (typed.size() > 1 && !m_several) ||
        (!m_allowFolders && std::any_of(typed.cbegin(), typed.cend(), folder)))
        return selectedFiles();
    return typed;
}

// Continue takes only what is there: what is selected, and every name typed, as the panel
// selects only the typed names it finds and would drop the others unsaid.
bool MyOpenDialogMBS::everyItemThere() const
{
    const auto there = [](const QString& path) { return QFileInfo::exists(path); };
    const QStringList files = selectedFiles();
    const QStringList typed = typedPaths();
    return !files.isEmpty() && std::all_of(files.cbegin(), files.cend(), there) &&
        std::all_of(typed.cbegin(), typed.cend(), there);
}

void MyOpenDialogMBS::updateAcceptButton()
{
    if (!m_acceptButton)
        return;
    const bool there = everyItemThere();
    if (m_acceptButton->isEnabled() != there)
        m_acceptButton->setEnabled(there);
}

bool MyOpenDialogMBS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_acceptButton && event->type() == QEvent::EnabledChange)
        updateAcceptButton();
    return QFileDialog::eventFilter(watched, event);
}

void MyOpenDialogMBS::accept()
{
    const QStringList files = chosenItems();
    for (const QString& path : files)
        if (!offerItem(QFileInfo(path), m_kind))
            return;  // a typed path the filter would not offer: the dialog stays open
    if (!everyItemThere())
        return;
    if (m_allowFolders) {
        // Files and folders alike: the panel's folder mode would take folders only.
        m_chosen = files;
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
    if (result() == QDialog::Accepted)
        m_chosen = files;
}

}  // namespace zentyr::ui
