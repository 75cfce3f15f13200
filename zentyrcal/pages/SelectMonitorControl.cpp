/*
 * Fills a popup with the tracker's displays and carries a pick through in two stages.
 * m_Monitor_Change makes the picked display current at once; OnKillActive then either keeps it and
 * moves the main window there, or goes back to the row committed before. m_oldGammaIndex follows
 * the handled changes while mSelectedMonitor holds the committed row; OnSetActive makes the two
 * equal and has to run before the others rely on them. Popup row numbers double as tracker
 * indexes, so display rows must stay in tracker order with extra rows after them.
 */
#include "zentyrcal/pages/SelectMonitorControl.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayInfo.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/NameDialogs.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/tools/ToolWindow.h"
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardAppAnswers.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QSignalBlocker>

#include <optional>
#include <stdexcept>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
using plugins::GammaObject;

constexpr Look kBoxCaption{"CalibrateThisDisplayCaption", {"System", 14}, rgb(0x9A9A9A), {}};
constexpr Property kLinkedToBox[] = {{"LinkCtl", "m_CalibrateThisDisplay"}};

// All three controls start hidden; OnSetActive shows the popup.
constexpr ControlSpec kControls[] = {
    control("m_Monitor", kind::PopupMenu, {0, 0, SelectMonitorControl::kWidth, SelectMonitorControl::kHeight}).hidden(),
    control("m_CalibrateThisDisplay", kind::CheckBox, {12, 94, 20, 20}).hidden(),
    control("StaticTextEX1", "StaticTextEX", {38, 94, 262, 20})
        .withLook(kBoxCaption)
        .seeThrough()
        .with(kLinkedToBox)
        .hidden(),
};

constexpr Binding<SelectMonitorControl> kBindings[] = {
    on("m_Monitor", Event::Change, &SelectMonitorControl::m_Monitor_Change),
    on("m_CalibrateThisDisplay", Event::Action, &SelectMonitorControl::m_CalibrateThisDisplay_Action),
};

const DeclareWindow kDeclared{declare("SelectMonitorControl", nullptr, {kControls}, kBindings)};

const QString kNameKey = QStringLiteral("DisplayNameUser");

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// What the chooser reads and changes of the displays: the tracker's objects in order, the
// current one, and the records.
class Displays {
public:
    explicit Displays(app::WizardApp& wizard) : m_wizard(wizard) {}

    // The order matters: a display's position here is its popup row and the index given to
    // makeDisplayCurrent.
    std::vector<GammaObject> all() const { return trackerDisplays(m_wizard); }
    std::optional<GammaObject> current() const { return currentDisplay(m_wizard); }
    QString value(const GammaObject& display, const QString& key) const
    {
        const store::DisplayInfo* records = m_wizard.displayRecords();
        return records ? records->GetValue(display, key, QString()) : QString();
    }
    QString currentName() const
    {
        const auto display = current();
        return display ? value(*display, kNameKey) : QString();
    }

private:
    app::WizardApp& m_wizard;
};

// Val: the number a text starts with, 0 when it starts with none.
double leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() &&
           (trimmed[end].isDigit() || trimmed[end] == u'.' || (end == 0 && trimmed[end] == u'-')))
        ++end;
    bool ok = false;
    const double number = trimmed.left(end).toDouble(&ok);
    return ok ? number : 0;
}

}  // namespace

SelectMonitorControl::SelectMonitorControl(const BuildContext& context, QWidget* parent) : Pane(parent)
{
    resize(kWidth, kHeight);
    buildPane(*this, context, {kControls}, kBindings);
}

ZENTYR_CONTROL_OF(SelectMonitorControl, ui::StaticTextEX, StaticTextEX1)

app::WizardPage* SelectMonitorControl::hostPage() const
{
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* page = qobject_cast<app::WizardPage*>(up))
            return page;
    return nullptr;
}

app::WizardSheet* SelectMonitorControl::wizardSheet() const
{
    const app::WizardPage* page = hostPage();
    return page ? page->sheet() : nullptr;
}

QWidget* SelectMonitorControl::mainWindow() const
{
    const app::WizardPage* page = hostPage();
    app::MainWindowAccess* main = page ? page->mainWindow() : nullptr;
    return main ? &main->instance() : nullptr;
}

app::WizardApp* SelectMonitorControl::app() const
{
    // nullptr until the pane stands in a page with a sheet. OnSetActive and OnKillActive
    // dereference app(), so they need that first.
    app::WizardSheet* sheet = wizardSheet();
    return sheet ? &sheet->app() : nullptr;
}

int SelectMonitorControl::currentDisplayRow() const
{
    const Displays displays(*app());
    const QString current = displays.currentName();
    // For displays named A, B, B with B current the result is 2.
    int row = 0, count = 0;
    for (const GammaObject& display : displays.all()) {
        if (sameText(displays.value(display, kNameKey), current))
            row = count;  // among equal names the last wins
        ++count;
    }
    return row;
}

void SelectMonitorControl::selectQuietly(int row)
{
    // m_Monitor_Change returns early for a hidden popup, except in one-click calibration, so the
    // popup must be hidden before the row is set.
    m_Monitor()->hide();
    selectRow(row);
    m_Monitor()->show();
}

void SelectMonitorControl::reselectEarlierRow()
{
    // A return to the row chosen before, not a pick: handled as one it would tell the host a
    // second time and redo the display row's work for the display already current.
    const QSignalBlocker unhandled(m_Monitor());
    selectRow(m_oldGammaIndex);
}

void SelectMonitorControl::SetupSelectedDisplayPopup()
{
    PopupMenu* popup = m_Monitor();
    popup->DeleteAllRows();
    const Displays displays(*app());
    for (const GammaObject& display : displays.all()) {
        QString text = displays.value(display, kNameKey);
        // Only displays without a LastCalibrated value get the mark; needsIdentification later
        // looks for it in the row text.
        if (!m_additionalText.isEmpty() && displays.value(display, QStringLiteral("LastCalibrated")).isEmpty())
            text += QStringLiteral(" - ") + m_additionalText;
        popup->AddRow(text);
    }
    selectQuietly(currentDisplayRow());
}

void SelectMonitorControl::SetWidth(int width)
{
    resize(width, height());
    m_Monitor()->resize(width, m_Monitor()->height());
}

void SelectMonitorControl::tickFromCurrentDisplay()
{
    const auto display = Displays(*app()).current();
    m_CalibrateThisDisplay()->setChecked(display &&
                                         display->field(store::RecordGamma::Field::mCalibrateThisDisplay) == 1);
}

void SelectMonitorControl::OnSetActive()
{
    m_Monitor()->show();
    SetWidth(width());
    SetupSelectedDisplayPopup();
    // Both rows start equal, so IsMonitorChanged is false and OnKillActive has nothing to move
    // until a pick is made.
    m_oldGammaIndex = m_Monitor()->ListIndex();
    mSelectedMonitor = m_oldGammaIndex;
    tickFromCurrentDisplay();
    // The extra rows are added after the display rows are filled and selected, which keeps each
    // display's row equal to its tracker index.
    if (const app::WizardPage* page = hostPage(); page && page->state().track() == app::kTrackIdentification) {
        if (dynamic_cast<app::WizardPage*>(m_ownerPage)) {
            m_Monitor()->AddSeparator();
            m_Monitor()->AddRow(texts::Vosk3_10_Strings::IDS_Rename());
        }
    } else {
        m_CalibrateThisDisplay()->hide();
        StaticTextEX1()->hide();
    }
    if (QWidget* main = m_switchImmidiately ? mainWindow() : nullptr)
        app()->placement().PositionWindowOnThisDevice(main, app()->currentDisplayId(), 1);
}

void SelectMonitorControl::SetToCurrentDisplay() { selectRow(currentDisplayRow()); }

void SelectMonitorControl::refreshToolWindows()
{
    // Each open window is asked with no display object: it shows the current display.
    app()->toolWindows().refreshTargetWindows();
}

// The row supplies only the mark; the other tests read the current display, so m_Monitor_Change
// calls this after making the row's display current. One hit is enough. A missing SensorMode reads
// as 0 and counts as a hit.
bool SelectMonitorControl::needsIdentification(int row) const
{
    const Displays displays(*app());
    const auto display = displays.current();
    if (!display)
        return false;
    const QString name = displays.value(*display, kNameKey).trimmed();
    // m_additionalText must not be empty here, since every row contains the empty text; the caller
    // checks that first.
    return m_Monitor()->List(row).contains(m_additionalText, Qt::CaseInsensitive) ||
        display->GetMonitorType() == store::gamma_codes::kGA_MonitorUNK ||
        displays.value(*display, QStringLiteral("NewMonitorList")) == QLatin1String("1") ||
        name == QLatin1String("-1") || name == QLatin1String("-2") ||
        leadingNumber(displays.value(*display, QStringLiteral("SensorMode"))) < 2;
}

// Runs while the rename row is selected, so the display's row comes from m_oldGammaIndex, not from
// the popup. A confirmed name goes to the records and then into the rebuilt popup. A cancelled
// dialog also ends on the earlier row.
void SelectMonitorControl::rename()
{
    app::WizardApp& wizard = *app();
    Displays displays(wizard);
    const auto display = displays.current();
    QString name = displays.currentName();
    if (m_dialogs && display && ui::RenameDisplay::DoModal(*m_dialogs, name) == ui::NameDialog::kOK) {
        // An empty name is stored too; a display without a record gets the records' message.
        if (store::DisplayInfo* records = wizard.displayRecords()) {
            records->SetValue(*display, kNameKey, name);
            records->WriteRecord(*display);
        }
        PopupMenu* popup = m_Monitor();
        // The texts are copied before DeleteAllRows discards them. The loop runs to ListCount, so
        // the extra rows come along too.
        QStringList rows;
        for (int i = 0; i < popup->ListCount(); ++i)
            rows << (i == m_oldGammaIndex ? name : popup->List(i));
        popup->DeleteAllRows();
        for (const QString& text : rows)
            popup->AddRow(text);
    }
    reselectEarlierRow();
}

void SelectMonitorControl::m_Monitor_Change()
{
    app::WizardApp* wizard = app();
    if (!wizard)
        return;
    // One-click calibration handles the change even with the popup hidden; otherwise a hidden
    // popup means that the chooser itself moved the selection.
    const bool oneClick = wizard->IsOneClickCalibration();
    if (!oneClick && !visibleFlag(m_Monitor()))
        return;
    const int row = m_Monitor()->ListIndex();
    if (row < 0)
        return;
    const QString text = m_Monitor()->List(row);
    // The rename and separator rows are recognised by their text and must not reach
    // makeDisplayCurrent, whose index counts displays only.
    if (sameText(text, texts::Vosk3_10_Strings::IDS_Rename())) {
        rename();
    } else if (text == QLatin1String(PopupMenu::kSeparator)) {
        reselectEarlierRow();
    } else {
        // The tracker refuses an index outside its list and keeps the current display; the
        // chooser handles no errors: its caller sees them.
        (void)app::displayMadeCurrent(wizard->makeDisplayCurrent(row));
        // The edit opens only for a pick away from the committed row, with the mark in use and
        // outside one-click and immediate mode. The picked display has been made current above, as
        // needsIdentification expects.
        if (!oneClick && !m_additionalText.isEmpty() && row != mSelectedMonitor && !m_switchImmidiately &&
            needsIdentification(row))
            if (app::WizardSheet* sheet = wizardSheet(); sheet && sheet->CurrentPage())
                sheet->CurrentPage()->EditDisplayInformation();
        refreshToolWindows();
        tickFromCurrentDisplay();
        // The result is not needed: a refused move has already put the committed row and its
        // display back.
        if (m_switchImmidiately)
            OnKillActive();
    }
    // Reached for the rename and separator rows as well. OnKillActive may have hidden the popup,
    // so it is shown again.
    if (m_ownerPage) {
        m_ownerPage->OnMonitorSelectPopupChange();
        m_Monitor()->show();
    }
    // Read anew instead of taken from row, because a rename, the separator or a refused move has
    // changed the selection meanwhile.
    m_oldGammaIndex = m_Monitor()->ListIndex();
}

// Commits or undoes the pick, and returns false only when the move is refused. With row 0
// committed and row 2 picked, the question normally comes up: OK moves the window and makes row 2
// the committed one, while any other answer restores row 0 and its display.
bool SelectMonitorControl::OnKillActive()
{
    bool result = true;
    m_Monitor()->hide();
    app::WizardApp& wizard = *app();
    Displays displays(wizard);
    const std::vector<GammaObject> all = displays.all();
    const auto current = displays.current();
    QWidget* main = mainWindow();
    // Reads the current display's id when called; m_Monitor_Change has by then switched to the
    // picked display.
    auto place = [&] {
        if (main)
            app()->placement().PositionWindowOnThisDevice(main, wizard.currentDisplayId(), 1);
    };
    if (m_Monitor()->ListIndex() == mSelectedMonitor) {
        // nothing moves
    } else if (!all.empty() && current && current->GetMonitorHandle() == all.front().GetMonitorHandle()) {
        place();
    } else {
        ui::ConfirmRequest question;
        question.message =
            texts::Vosk3_10_Strings::IDS_MovingToAnotherDisplay().replace(QStringLiteral("%1"), displays.currentName());
        question.showCancel = true;
        question.cancelCaption = texts::DialogStrings::IDS_Cancel();
        question.okCaption = texts::DialogStrings::IDS_OK();
        question.defaultButton = 1;
        question.display = 0;
        question.placement = 1;
        // Without a dialog service the question counts as cancelled, so the pick is undone;
        // without preferences the service is asked directly.
        const int64_t answer = !m_dialogs ? ui::ConfirmAnswer::kCancel
            : wizard.preferences()        ? ui::OKCancelDialog::DoModal(*m_dialogs, *wizard.preferences(), question)
                                          : m_dialogs->confirm(question).code;
        if (answer == ui::ConfirmAnswer::kOk) {
            if (main)
                main->hide();
            place();
            if (main)
                main->show();
        } else {
            selectRow(mSelectedMonitor);  // hidden: not handled
            (void)app::displayMadeCurrent(wizard.makeDisplayCurrent(mSelectedMonitor));
            refreshToolWindows();
            tickFromCurrentDisplay();
            // The page may still show the picked display, so it is activated again for the
            // restored one.
            if (app::WizardSheet* sheet = wizardSheet(); sheet && sheet->CurrentPage())
                sheet->CurrentPage()->OnSetActive();
            result = false;
        }
    }
    // Right for each outcome: the picked row after a move, the old row after a refusal.
    mSelectedMonitor = m_Monitor()->ListIndex();
    return result;
}

void SelectMonitorControl::m_CalibrateThisDisplay_Action()
{
    if (!app())
        return;
    // Written straight to the current display, as 1 or 0; with no current display the click
    // changes nothing there.
    if (auto display = Displays(*app()).current())
        display->setField(store::RecordGamma::Field::mCalibrateThisDisplay,
                          m_CalibrateThisDisplay()->isChecked() ? 1 : 0);
}

}  // namespace zentyr::pages
