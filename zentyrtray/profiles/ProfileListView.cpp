// The list's drawing, hover line, selection and keys, and the action buttons' rules.
#include "zentyrtray/profiles/ProfileManagement.h"

#include "common/texts/DallowStrings.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace zentyr::tray {
namespace {

namespace strings = texts::DallowStrings;

const QColor kHighlightedSet(255, 255, 176);
const QColor kProtectedColour(255, 198, 138);
const QColor kCrossPlatformColour(255, 96, 96);
const QColor k3DLutColour(0, 192, 255);
const QColor kNoLUTColour(198, 138, 255);
const QColor kEvenRow(255, 255, 255);
const QColor kOddRow(243, 246, 250);

// The hover line's modes, told apart by its alignment.
constexpr Qt::Alignment kCountAlignment = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kHoverAlignment = Qt::AlignLeading | Qt::AlignTop;

// Sizes as the builder sets them: pixels of the 72-per-inch layout; 0 the application's size.
void setFontSize(QLabel& label, int size)
{
    QFont font = label.font();
    if (size == 0)
        font.setPointSizeF(QApplication::font().pointSizeF());
    else
        font.setPixelSize(size);
    label.setFont(font);
}

}  // namespace

// Each cell's background from its flag word, then the list's own drawing (selection and text).
class ProfileRowDelegate : public QStyledItemDelegate {
public:
    ProfileRowDelegate(ProfileManagement& window) : QStyledItemDelegate(&window), m_window(window) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        (void)m_window.ProfilesListBox_CellBackgroundPaint(*painter, index.row(), 0, option.rect.size());
        painter->restore();
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    ProfileManagement& m_window;
};

// The viewport's pointer moves (the list box's own events go to its viewport) and the stripes
// of the area below the last row, painted before the rows.
class ProfileListWatcher : public QObject {
public:
    ProfileListWatcher(ProfileManagement& window, QListWidget& list) : QObject(&list), m_window(window), m_list(&list)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::Paint)
            return false;
        QListWidget* list = m_list;
        if (!list || watched != list->viewport())
            return false;
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            m_window.ProfilesListBox_MouseMove(at.x(), at.y());
        } else if (event->type() == QEvent::Paint) {
            QPainter painter(list->viewport());
            const int rows = list->count();
            const int last = rows > 0 ? list->visualItemRect(list->item(rows - 1)).bottom() + 1 : 0;
            const int height = list->viewport()->height();
            for (int row = rows, top = last; top < height; ++row, top += ProfileManagement::kRowHeight) {
                painter.save();
                painter.translate(0, top);
                const QSize cell(list->viewport()->width(), ProfileManagement::kRowHeight);
                painter.setClipRect(QRect(QPoint(0, 0), cell));
                (void)m_window.ProfilesListBox_CellBackgroundPaint(painter, row, 0, cell);
                painter.restore();
            }
        }
        return false;
    }

private:
    ProfileManagement& m_window;
    QPointer<QListWidget> m_list;
};

void ProfileManagement::installListView()
{
    ProfilesListBox()->setItemDelegate(new ProfileRowDelegate(*this));
    ProfilesListBox()->viewport()->setMouseTracking(true);
    ProfilesListBox()->viewport()->installEventFilter(new ProfileListWatcher(*this, *ProfilesListBox()));
}

QColor ProfileManagement::rowColour(int64_t row) const
{
    const bool stripe = row < 0 || row >= ProfilesListBox()->count();
    const uint32_t flags = stripe ? 0 : rowFlags(int(row));
    if (!stripe) {
        if (flags & row_flags::kHighlightedSet)
            return kHighlightedSet;
        if ((flags & row_flags::kProtected) && fShowProtectedProfiles)
            return kProtectedColour;
        if ((flags & row_flags::kCrossPlatform) && fShowCrossPlatformProfiles)
            return kCrossPlatformColour;
        if ((flags & row_flags::k3DLut) && fShow3DLutProfiles)
            return k3DLutColour;
        if (!(flags & row_flags::kHasLUT) && fShowNoCalibrationLUTProfiles)
            return kNoLUTColour;
    }
    return row % 2 == 0 ? kEvenRow : kOddRow;
}

bool ProfileManagement::ProfilesListBox_CellBackgroundPaint(QPainter& g, int64_t row, int64_t, QSize cell)
{
    g.fillRect(QRect(QPoint(0, 0), cell), rowColour(row));
    return false;
}

void ProfileManagement::ProfilesListBox_Change()
{
    QListWidget* list = ProfilesListBox();
    const int selected = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    if (list->count() == 0 || selected < 0)
        return;
    if (!HasProfileFolderItems()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return;
    }
    if (selected != fLastIndex)
        RefreshUIFromSelection();
}

void ProfileManagement::DeSelect()
{
    QListWidget* list = ProfilesListBox();
    if (!list->selectedItems().isEmpty() || list->currentRow() >= 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
    if (m_services.allowEventsFor)
        m_services.allowEventsFor(5);
    fLastIndex = -1;
}

void ProfileManagement::ProfilesListBox_MouseEnter() { fMouseTrackingList = true; }

void ProfileManagement::ProfilesListBox_MouseExit() { DoClearMouseListTracking(); }

void ProfileManagement::DoClearMouseListTracking()
{
    fMouseTrackingList = false;
    fLastMouseListX = -1;
    fLastMouseListY = -1;
    fLastMouseListIndex = -1;
    FullPathName()->setText(QString());
    ShowNumProfiles();
}

void ProfileManagement::ProfilesListBox_MouseMove(int x, int y)
{
    QListWidget* list = ProfilesListBox();
    const QListWidgetItem* item = list->itemAt(x, y);
    const int row = item ? list->row(item) : -1;
    if (row < 0 || !HasProfileFolderItems()) {
        ShowNumProfiles();
        return;
    }
    if (row >= fProfileFolderItems.size())
        return;
    const QString file = DoGetProfileFolderItemFromList(row);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    QLabel& line = *FullPathName();
    if (line.alignment() != kHoverAlignment) {
        line.setAlignment(kHoverAlignment);
        line.setWordWrap(true);
        setFontSize(line, 12);
        line.resize(line.width(), 38);
    }
    const int wanted = fShowFullPathNames ? 11 : 12;
    if (line.font().pixelSize() != wanted)
        setFontSize(line, wanted);
    line.setText(fShowFullPathNames ? QFileInfo(file).absoluteFilePath()
                                    : strings::kFileName() + QLatin1Char(' ') + QFileInfo(file).fileName());
}

QString ProfileManagement::GetNumProfilesText() const
{
    const qsizetype n = fProfileFolderItems.size();
    if (n == 0)
        return {};
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? strings::kProfile() : strings::kProfiles());
}

void ProfileManagement::ShowNumProfiles()
{
    QLabel& line = *FullPathName();
    if (line.alignment() != kCountAlignment) {
        line.setAlignment(kCountAlignment);
        line.setWordWrap(false);
        setFontSize(line, 0);
        line.resize(line.width(), 20);
    }
    line.setText(GetNumProfilesText());
}

bool ProfileManagement::Event_KeyDown(const QString& key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("d")) {
        fShowDisplayProfileName = !fShowDisplayProfileName;
        DoUpdateTitle();
    } else if (k == QLatin1String("s")) {
        fShowScreenNumber = !fShowScreenNumber;
        DoUpdateTitle();
    } else if (k == QLatin1String("p")) {
        fShowProtectedProfiles = !fShowProtectedProfiles;
        InvalidateCurrentProfileList();
    } else if (k == QLatin1String("x")) {
        fShowCrossPlatformProfiles = !fShowCrossPlatformProfiles;
        InvalidateCurrentProfileList();
    } else if (k == QLatin1String("3")) {
        fShow3DLutProfiles = !fShow3DLutProfiles;
        InvalidateCurrentProfileList();
    } else if (k == QLatin1String("l")) {
        fShowNoCalibrationLUTProfiles = !fShowNoCalibrationLUTProfiles;
        InvalidateCurrentProfileList();
    } else if (k == QLatin1String("f")) {
        fShowFullPathNames = !fShowFullPathNames;
    } else {
        return false;
    }
    return true;
}

bool ProfileManagement::ProfilesListBox_CompareRows(int64_t, int64_t, int64_t, int64_t&) { return false; }
bool ProfileManagement::ProfilesListBox_SortColumn(int64_t) { return false; }
bool ProfileManagement::ProfilesListBox_HeaderPressed(int64_t) { return false; }

void ProfileManagement::SetButtonsVisible(bool visible)
{
    for (QPushButton* button : {SetButton(), RenameButton(), DeleteButton(), ShowOnDiskButton(), DuplicateButton()})
        if (button->isVisibleTo(this) != visible)
            button->setVisible(visible);
    ExportButton()->setVisible(false);
}

void ProfileManagement::SetButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {SetButton(), RenameButton(), DeleteButton(), ShowOnDiskButton(), DuplicateButton()})
        if (button->isEnabled() != enabled)
            button->setEnabled(enabled);
    ExportButton()->setEnabled(false);
}

void ProfileManagement::UpdateButtons()
{
    SetButton()->setEnabled(!fIsCurrentDisplayProfile && !app().VoskIsRunning() && !app().QorvelIsRunning());
    RenameButton()->setEnabled(!fIsCurrentDisplayProfile && !fIsRLSProfile && !fIsProtectedProfile);
    DeleteButton()->setEnabled(!fIsCurrentDisplayProfile && !fRLSSelectedContainsDisplayProfile &&
                               !fIsProtectedProfile);
    DuplicateButton()->setEnabled(!fIsRLSProfile && !fIsProtectedProfile);
    ShowOnDiskButton()->setEnabled(true);
    ExportButton()->setEnabled(false);
}

void ProfileManagement::SelectNextItem()
{
    QListWidget* list = ProfilesListBox();
    const int row = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    if (row >= 0 && row < fLastIndex)
        list->setCurrentRow(row + 1);
}

void ProfileManagement::SelectPreviousItem()
{
    QListWidget* list = ProfilesListBox();
    const int row = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    if (row < 0)
        return;
    if (row == 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(row - 1);
    }
}

void ProfileManagement::DoToggleSpecialKeysLegend() {}

}  // namespace zentyr::tray
