/*
 * Builds the history window from a table of controls and brings the chosen file into it. A change
 * of the popup runs through HandleTargetsPopupHit to load, which reads the bytes, lets readRecords
 * append rows to the list box and then has showStatistics work out the labels from the list's
 * cells. The list is the only source of the statistics, so a file that fails half way still gets
 * figures for the rows it gave. The controls are reached through m_controls, so they can be used
 * only after the constructor has stored the result of build.
 */
#include "zentyrcal/tools/HistoryWindow.h"

#include "common/base/RegularFile.h"
#include "common/texts/HistoryStrings.h"
#include "common/texts/ZentyrStrings.h"
#include "common/ui/CustomColors.h"
#include "common/ui/DialogService.h"
#include "common/ui/MultiColumnListBox.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/tools/HistoryFile.h"
#include "zentyrcal/tools/HistoryReading.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>

namespace zentyr::tools {
namespace {

using namespace ui::builder;

constexpr uint32_t kGrey = 0x9A9A9A;
constexpr Look kCaptionLook{"HistoryCaption", {"System", 0, true}, rgb(kGrey), {}};
constexpr Look kTitleLook{"HistoryTitle", {"System", 0, false}, rgb(kGrey), {}};

// Both page captions as one text, split at the carriage return.
QString tabCaptions()
{
    return texts::HistoryStrings::IDS_LuminanceGraph() + QChar(13) + texts::HistoryStrings::IDS_DetailedData();
}

// Seven times 17% is 119%, so the columns together are wider than the list. The heading starts
// hidden and is turned on when readRecords adds a row.
constexpr Property kListSettings[] = {
    {"columnCount", 7},          {"columnWidths", "17%,17%,17%,17%,17%,17%,17%"},
    {"headingVisible", false},   {"gridLines", true},
    {"scrollBarsAlways", true},  {"multipleSelection", true},
    {"requiresSelection", true}, {"columnsResizable", true},
    {"rowsDraggable", true},
};

constexpr WindowSpec kWindowSpec = window(940, 638)
                                       .framed(Frame::FloatingPalette)
                                       .titled(key("HistoryStrings.IDS_HistoryTitle"))
                                       .boxes(true, true, false, false)
                                       .backIn(0x2D2D2D);

constexpr ControlSpec caption(const char* name, Place place, const char* textKey)
{
    return control(name, kind::Label, place).withText(key(textKey)).withLook(kCaptionLook).seeThrough();
}

// The canvas is on page 0 and the list on page 1, matching the order of the captions in
// tabCaptions. The accessors and kBindings use the same control names, so a renamed control has to
// be renamed in all three places.
constexpr ControlSpec kControls[] = {
    control("ComboBox1", kind::PopupMenu, {55, 85, 456, 20}).rows(key("Vosk3_10_Strings.IDS_None"), 0).tab(0),
    caption("StaticText5", {55, 128, 781, 20}, "HistoryStrings.IDS_DisplayName"),
    caption("WhiteDeltaYAverage", {71, 510, 238, 20}, "HistoryStrings.IDS_WhiteDeltaY"),
    caption("WhiteDeltaxyAverage", {71, 542, 238, 20}, "HistoryStrings.IDS_WhiteDeltaxy"),
    caption("BlueDeltaxyAverage", {581, 567, 238, 20}, "HistoryStrings.IDS_BlueDeltaxy"),
    caption("GreenDeltaxyAverage", {581, 542, 238, 20}, "HistoryStrings.IDS_GreenDeltaxy"),
    caption("RedDeltaxyAverage", {581, 516, 238, 20}, "HistoryStrings.IDS_RedDeltaxy"),
    control("TabPanel1", kind::TabPanel, {55, 156, 816, 345}).rows(text(&tabCaptions)).tab(1),
    control("ListBox1", "MultiColumnListBox", {57, 194, 814, 307})
        .in("TabPanel1")
        .onPanel(1)
        .withFont({"Courier"})
        .with(kListSettings)
        .tab(2),
    control("GraphCanvas1", kind::Canvas, {57, 192, 800, 300}).in("TabPanel1").onPanel(0).seeThrough().noFocus(),
    control("ScreenTitle", kind::Label, {55, 63, 781, 20})
        .withText(key("HistoryStrings.IDS_SelectDisplayFile"))
        .withLook(kTitleLook)
        .seeThrough(),
};

// The popup's Change binding is what loads a file: Event_Open only sets the index and relies on
// ComboBox1_Change being called.
constexpr Binding<HistoryWindow> kBindings[] = {
    on(kWindow, Event::Paint, &HistoryWindow::Event_Paint),
    on("ComboBox1", Event::Change, &HistoryWindow::ComboBox1_Change),
    on("GraphCanvas1", Event::Paint, &HistoryWindow::GraphCanvas1_Paint),
};
const DeclareWindow kDeclared{declare("HistoryWindow", &kWindowSpec, {kControls}, kBindings)};

// The file name is kept beside the text, since the text has lost its ending and cannot lead back
// to the file.
constexpr int kFileRole = Qt::UserRole;  // the file a popup row stands for

}  // namespace

HistoryWindow::HistoryWindow(const BuildContext& context, HistoryWindowServices services, QWidget* parent)
    : QWidget(parent), aNames(51, QString()), m_services(std::move(services))
{
    // Closing deletes the window, so a pointer to it must be dropped when m_services.closed is
    // called.
    setAttribute(Qt::WA_DeleteOnClose);
    m_controls = build(*this, context, kWindowSpec, {kControls}, kBindings);
    // The Open handler reaches the controls through the table, so it runs once build returns.
    Event_Open();
}

ZENTYR_CONTROL_OF(HistoryWindow, QComboBox, ComboBox1)
ZENTYR_CONTROL_OF(HistoryWindow, QLabel, StaticText5)
ZENTYR_CONTROL_OF(HistoryWindow, QLabel, WhiteDeltaYAverage)
ZENTYR_CONTROL_OF(HistoryWindow, QLabel, WhiteDeltaxyAverage)
ZENTYR_CONTROL_OF(HistoryWindow, QLabel, BlueDeltaxyAverage)
ZENTYR_CONTROL_OF(HistoryWindow, QLabel, GreenDeltaxyAverage)
ZENTYR_CONTROL_OF(HistoryWindow, QLabel, RedDeltaxyAverage)
ZENTYR_CONTROL_OF(HistoryWindow, QTabWidget, TabPanel1)
ZENTYR_CONTROL_OF(HistoryWindow, ui::MultiColumnListBox, ListBox1)
ZENTYR_CONTROL_OF(HistoryWindow, QWidget, GraphCanvas1)
ZENTYR_CONTROL_OF(HistoryWindow, QLabel, ScreenTitle)

QString HistoryWindow::historyFolder() const
{
    // An unset baseFolder counts as an empty folder name, for which historyFolderPath returns an
    // empty path.
    return historyFolderPath(m_services.baseFolder ? m_services.baseFolder() : QString(), m_services.cpuArchitecture);
}

void HistoryWindow::UpdateNow()
{
    const QString folder = historyFolder();
    // Without a folder the popup keeps the row it was built with.
    if (folder.isEmpty())
        return;
    // Refilling selects nothing: only the Open handler's choice loads a file.
    QComboBox& popup = *ComboBox1();
    // QComboBox makes the first item added to an empty popup current, so without the blocker
    // refilling would already load a file.
    const QSignalBlocker quiet(popup);
    popup.clear();
    for (const HistoryItem& item : listHistoryFiles(folder)) {
        popup.addItem(item.text);
        popup.setItemData(popup.count() - 1, item.fileName, kFileRole);
    }
    // Takes back the automatic choice of row 0, so that choosing any row afterwards counts as a
    // change.
    popup.setCurrentIndex(-1);
}

void HistoryWindow::HandleTargetsPopupHit(int index, const QString& text)
{
    aNames.clear();
    (void)text;  // the row's own file is loaded, not a name made from its text
    const QString folder = historyFolder();
    if (folder.isEmpty())
        return;
    const QString file = ComboBox1()->itemData(index, kFileRole).toString();
    if (file.isEmpty())
        return;  // "<None>" stands for no file
    filename = QDir(folder).filePath(file);
    // A name with a slash or a NUL is not a plain entry of the folder. The beep is the only
    // answer: Document and the table's rows stay those of the file loaded before.
    if (file.contains(QLatin1Char('/')) || file.contains(QChar(0))) {
        if (m_services.beep)
            m_services.beep();
        return;
    }
    Document = filename;
    // readRecords only appends, so the rows of the previous file have to go first.
    ListBox1()->removeAllRows();
    load(Document);
}

void HistoryWindow::load(const QString& path)
{
    bool failed = false;
    const base::Result<QByteArray> bytes = base::readRegularFile(path, kMaxHistoryBytes);
    if (bytes)
        readRecords(bytes.value(), failed);
    // A file that could not be read and one whose content was refused end in the same message.
    if (!bytes || failed)
        showUnreadable();
    // Runs after a failure too: if no row was made, the averages become 0 instead of keeping the
    // figures of the previous file.
    numRows = ListBox1()->rowCount();
    showStatistics();
}

// Appends one row per record. The first record that historyRow refuses sets failed and ends the
// loop; the rows made before it stay in the list.
void HistoryWindow::readRecords(const QByteArray& bytes, bool& failed)
{
    // Replaces the tree of the previous file, which is released unless someone else still holds a
    // reference.
    myRoot = std::make_shared<Zentyr>();
    myRoot->myReadings = std::make_shared<Readings>();
    const HistoryParse parsed = parseHistory(bytes);
    if (!parsed.wellFormed) {
        failed = true;
        return;
    }
    myRoot->SerialNumber = parsed.displayName;
    StaticText5()->setText(texts::HistoryStrings::IDS_DisplayName() + myRoot->SerialNumber);

    const QChar separator = decimalSeparator();
    ui::MultiColumnListBox& list = *ListBox1();
    for (const HistoryRecordTexts& record : parsed.records) {
        // Each record's entry lives only while its row is made.
        auto calibration = std::make_shared<Calibration>();
        calibration->myColorError = std::make_shared<ColorError>();
        calibration->myPhosphors = std::make_shared<Phosphors>();
        calibration->myWhitepoint = std::make_shared<WhitePoint>();
        calibration->TargetWhitepoint = std::make_shared<WhitePoint>();
        calibration->timeCalibration = record.dateTime;
        std::optional<QStringList> cells = historyRow(record, separator);
        if (!cells) {
            failed = true;
            return;
        }
        using namespace texts;
        // Set along with each row, so a file without records leaves the list's columns and
        // headings as they were.
        list.setColumns(7);
        list.setHeadingVisible(true);
        list.setColumnAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list.setHeadings({HistoryStrings::IDS_Date(), HistoryStrings::IDS_WhiteLumY(), HistoryStrings::IDS_Whitexy(),
                          HistoryStrings::IDS_WhiteKelvin(), HistoryStrings::IDS_Redxy(), HistoryStrings::IDS_Greenxy(),
                          HistoryStrings::IDS_Bluexy()});
        (*cells)[0] = calibration->timeCalibration;
        list.addRow(*cells);
        // Column 1 is the white luminance, so aNames collects one luminance text for each row, in
        // row order.
        aNames << list.cell(list.rowCount() - 1, 1);
    }
    // The rows before the bad record are already in the list, so the failure is only reported
    // here.
    failed = parsed.badRecord;
}

// Collects one "x, y" column from top to bottom, so that deltaxyText gets the first record as its
// reference.
void HistoryWindow::CalcDeltaxy(const ui::MultiColumnListBox& list, int column, QString& result) const
{
    QStringList cells;
    for (int row = 0; row < list.rowCount(); ++row)
        cells << ListBox1()->cell(row, column);
    result = deltaxyText(cells);
}

void HistoryWindow::showStatistics()
{
    using namespace texts;
    const ui::MultiColumnListBox& list = *ListBox1();
    QStringList luminances;
    // These cells are already cut to five characters: a luminance of 100.1234 enters the average
    // as 100.1.
    for (int row = 0; row < list.rowCount(); ++row)
        luminances << list.cell(row, 1);
    WhiteDeltaYAverage()->setText(HistoryStrings::IDS_WhiteDeltaY() + whiteDeltaYText(luminances));
    // The bare caption is kept beside its label, so that the text can be put together again for
    // the "N/A" case below.
    const std::pair<QLabel*, QString> labels[] = {
        {WhiteDeltaxyAverage(), HistoryStrings::IDS_WhiteDeltaxy()},
        {RedDeltaxyAverage(), HistoryStrings::IDS_RedDeltaxy()},
        {GreenDeltaxyAverage(), HistoryStrings::IDS_GreenDeltaxy()},
        {BlueDeltaxyAverage(), HistoryStrings::IDS_BlueDeltaxy()},
    };
    // Matched to the labels by index: white 2, red 4, green 5, blue 6. Column 3 holds the
    // temperature, which has no average.
    const int columns[] = {2, 4, 5, 6};
    for (size_t i = 0; i < std::size(labels); ++i) {
        QString value;
        CalcDeltaxy(list, columns[i], value);
        labels[i].first->setText(labels[i].second + value);
    }
    // With one record there is nothing to compare, so the zeros just written are replaced. An
    // empty table keeps them.
    if (list.rowCount() == 1) {
        const QString notAvailable = QStringLiteral("N/A");
        WhiteDeltaYAverage()->setText(HistoryStrings::IDS_WhiteDeltaY() + notAvailable);
        for (const auto& [label, text] : labels)
            label->setText(text + notAvailable);
    }
}

void HistoryWindow::showUnreadable()
{
    // Without a dialog service the failure passes silently. The message names only the file, not
    // its folder.
    if (m_services.dialogs)
        m_services.dialogs->message({.message = texts::ZentyrStrings::IDS_HistoryFileUnreadable().replace(
                                         QLatin1Char('#'), QFileInfo(filename).fileName())});
}

void HistoryWindow::Event_Open()
{
    setAutoFillBackground(false);
    // The popup has to be filled before its count is tested below.
    UpdateNow();
    // The second file; with fewer there is no second row and nothing is chosen.
    if (ComboBox1()->count() > 1)
        ComboBox1()->setCurrentIndex(1);
}

void HistoryWindow::Event_Close()
{
    if (m_services.closed)
        m_services.closed();
}

void HistoryWindow::closeEvent(QCloseEvent* event)
{
    // Called before the base handler, while the window still exists, so the callback may still
    // refer to it.
    Event_Close();
    QWidget::closeEvent(event);
}

void HistoryWindow::Event_Paint(int, QPainter& g)
{
    g.fillRect(0, 0, width() + 1, height() + 1, ui::CustomColors::GetCustomBackColor());
}

void HistoryWindow::ComboBox1_Change()
{
    QComboBox& popup = *ComboBox1();
    // isVisibleTo(this) holds while the window itself is not shown yet, as long as the popup is
    // not hidden within it. With isVisible() the choice made in the constructor would load
    // nothing.
    if (!popup.isVisibleTo(this))
        return;
    const int index = popup.currentIndex();
    // An index of -1 means that no row is chosen, so there is no file to look up.
    if (index < 0)
        return;
    HandleTargetsPopupHit(index, popup.itemText(index));
    // The canvas is repainted only after the load, when the new rows are in place.
    GraphCanvas1()->update();
}

void HistoryWindow::GraphCanvas1_Paint(int, QPainter& g) { DrawGrid(g); }

}  // namespace zentyr::tools
