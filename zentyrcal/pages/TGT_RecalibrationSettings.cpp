/*
 * Builds the recalibration page from one table of controls and one of event bindings, then runs it
 * inside the wizard sheet. OnSetActive fits the page to the program mode and fills it from the
 * current display, and a change in the display chooser refreshes most of that again. The
 * calibration choice lives in three radio buttons until OnKillActive copies it to the shared
 * wizard state and the display's record. A change in a target popup first passes the tuning check,
 * which may refuse it. Both detour buttons set a flag in the wizard state before they press Next,
 * because the leaving code and later pages read the state, not the button.
 */
#include "zentyrcal/pages/TGT_RecalibrationSettings.h"

#include "common/store/records/DisplayInfo.h"
#include "common/ui/NetbookControls.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/CalibrationStatusText.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/RecalibrationSummary.h"
#include "zentyrcal/pages/SettingsPageRules.h"
#include "zentyrcal/pages/SettingsPageSteps.h"

#include "common/plugins/GammaTarget.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QEvent>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr uint32_t kInformationColour = 0x9A9A9A;
constexpr uint32_t kSummaryColour = 0xFFFFFF;
constexpr uint32_t kTuneColour = 0xC00000;
constexpr uint32_t kChooserFill = 0x202020;

constexpr Look kSubtitle{"RecalSubtitle", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kChoiceTitle{"RecalChoiceTitle", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kChoiceDescription{"RecalChoiceDescription", {"System", 14}, rgb(kDescriptionColor), {}};
constexpr Look kRowCaption{"RecalRowCaption", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kSummary{"RecalSummary", {"System", 16}, rgb(kSummaryColour), {}};
constexpr Look kSummaryValues{"RecalSummaryValues", {"System", 16, true}, rgb(kSummaryColour), {}};
constexpr Look kChooserCaption{"RecalChooserCaption", {"System", 16}, rgb(kInformationColour), {}};
constexpr Look kInformation{"RecalInformation", {"System", 14}, rgb(kInformationColour), {}};
constexpr Look kTuneNotice{"RecalTuneNotice", {"System", 14}, rgb(kTuneColour), {}};

// The radio buttons lie in different rectangles; the page keeps them exclusive.
constexpr Property kOwnExclusivity[] = {{"autoExclusive", false}};

// One left edge serves both buttons, since mode 1 shows only ChangeSettingsButton and mode 2 only
// ActionButton.
constexpr int kActionLeft = 170, kWideActionWidth = 260, kRussianChangeWidth = 200;

constexpr ControlSpec choice(int index, int top, int height)
{
    return control("m_CalRect", "HelpRectangle", {171, top, 450, height})
        .member(index)
        .filled(kPanelFill)
        .edged(1, 0x000000, 0x000000);
}
// Child positions use the page's coordinates, not the rectangle's: radio(0, 201) sits 32 below the
// top of choice(0, 169, 85). Moving a rectangle therefore means moving the tops of its radio and
// texts as well.
constexpr ControlSpec radio(int index, int top)
{
    return control("m_CalButton", kind::RadioButton, {201, top, 17, 20})
        .member(index)
        .in("m_CalRect", index)
        .with(kOwnExclusivity);
}
constexpr ControlSpec choiceText(const char* name, int index, int top, int height, const Look& look, const char* text)
{
    return control(name, kind::Label, {235, top, 393, height})
        .in("m_CalRect", index)
        .withLook(look)
        .withText(key(text))
        .seeThrough();
}
// Rows are 66 high but placed 65 apart (423, 488, 553), so neighbours share one line of border.
constexpr ControlSpec settingRow(int index, int top)
{
    return control("settingsRect", "HelpRectangle", {171, top, 450, 66})
        .member(index)
        .filled(kPanelFill)
        .edged(1, 0x000000, 0x000000);
}
constexpr ControlSpec rowCaption(const char* name, int index, int top, const char* text)
{
    return control(name, kind::Label, {201, top, 126, 24})
        .in("settingsRect", index)
        .withLook(kRowCaption)
        .withText(key(text))
        .wrapped()
        .seeThrough();
}
// Starts hidden: OnSetActive shows the popups on entry and OnKillActive hides them again.
constexpr ControlSpec rowPopup(const char* name, int index, int top)
{
    return control(name, kind::PopupMenu, {339, top, 235, 20}).in("settingsRect", index).hidden();
}

// The accessors in the header and kBindings find controls by these names, so a rename must be made
// in all three places. A name used with an index, such as m_CalRect, forms an array whose handlers
// receive that index.
constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_WizardStrings.IDS_TGT_CalibrationSettings")),
    control("StaticText8", kind::Label, {182, 135, 790, 24})
        .withLook(kSubtitle)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_Recalibration_Settings"))
        .seeThrough(),
    choice(0, 169, 85),
    radio(0, 201).ticked(),
    choiceText("StaticText10", 0, 190, 20, kChoiceTitle, "Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings1"),
    choiceText("StaticText11", 0, 215, 24, kChoiceDescription, "Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings2"),
    choice(1, 252, 87),
    radio(1, 285),
    choiceText("StaticText13", 1, 273, 20, kChoiceTitle, "Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings3"),
    choiceText("StaticText12", 1, 298, 24, kChoiceDescription, "Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings4"),
    choice(2, 338, 86),
    radio(2, 371),
    choiceText("StaticText15", 2, 359, 20, kChoiceTitle, "Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings5"),
    choiceText("StaticText14", 2, 384, 24, kChoiceDescription, "Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings6"),
    settingRow(0, 423),
    rowCaption("StaticText6", 0, 447, "Vosk3_10_Strings.IDS_Gamma"),
    rowPopup("m_ListGamma", 0, 447),
    settingRow(1, 488),
    rowCaption("StaticText4", 1, 512, "Vosk3_10_Strings.IDS_WhitePoint"),
    rowPopup("m_ListWhitePoint", 1, 513),
    settingRow(2, 553),
    rowCaption("StaticText5", 2, 575, "Vosk3_10_Strings.IDS_Brightness"),
    rowPopup("m_ListLuminance", 2, 575),
    // Outside the page until program mode 1 places it over the three rows.
    control("SettingsSummaryRectangle", "HelpRectangle", {1025, 321, 450, 212})
        .filled(kPanelFill)
        .edged(1, 0x000000, 0x000000)
        .hidden(),
    control("StaticText17", kind::Label, {1055, 338, 411, 21})
        .in("SettingsSummaryRectangle")
        .withLook(kSummary)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_CurrentTargetSettings"))
        .seeThrough(),
    control("m_Label2", kind::Label, {1055, 366, 116, 64})
        .in("SettingsSummaryRectangle")
        .withLook(kSummary)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_AdvancedCalibrationSettings_Target"))
        .wrapped()
        .seeThrough(),
    control("m_Str1", kind::Label, {1192, 366, 136, 64})
        .in("SettingsSummaryRectangle")
        .withLook(kSummaryValues)
        .wrapped()
        .seeThrough(),
    line("Line1", {621, 169, 621, 619}, 2, 0x000000),
    control("m_selectMonitorRect", "HelpRectangle", {645, 189, 300, 75})
        .filled(kChooserFill)
        .edged(0, kChooserFill, kChooserFill),
    control("StaticText16", kind::Label, {665, 189, 267, 40})
        .in("m_selectMonitorRect")
        .withLook(kChooserCaption)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_SELECT_MONITOR"))
        .wrapped()
        .seeThrough(),
    control("m_selectMonitorControl", SelectMonitorControl::kKind, {661, 239, 267, 20})
        .in("m_selectMonitorRect")
        .hidden(),
    control("MonitorIcon", kind::Canvas, {710, 268, 174, 144}).seeThrough().noFocus(),
    control("LastCalibrationDateLabel", kind::Label, {660, 417, 300, 20})
        .withLook(kInformation)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings7"))
        .aligned(Align::Centre)
        .seeThrough(),
    control("ProfileNameLabel", kind::Label, {660, 449, 300, 40})
        .withLook(kInformation)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings8"))
        .aligned(Align::Centre)
        .wrapped()
        .seeThrough(),
    control("m_DisplayTech", kind::Label, {625, 495, 352, 20})
        .withLook(kInformation)
        .aligned(Align::Centre)
        .seeThrough(),
    control("ZentyrTuneText", kind::Label, {650, 527, 300, 84})
        .withLook(kTuneNotice)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings9"))
        .wrapped()
        .seeThrough()
        .hidden(),
    control("ActionButton", "HelpPushButton", {228, 630, 169, 22})
        .withText(key("Vosk3_10_Strings.IDS_AdvancedSettings")),
    control("ChangeSettingsButton", "HelpPushButton", {409, 630, 200, 22})
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_CalibrationSettings_Change")),
};

// Two events do not come through this table: m_activation calls Event_Activate, and the
// OnButtonClick override calls Event_OnButtonClick.
constexpr Binding<TGT_RecalibrationSettings> kBindings[] = {
    on("ActionButton", Event::Action, &TGT_RecalibrationSettings::ActionButton_Action),
    on("ChangeSettingsButton", Event::Action, &TGT_RecalibrationSettings::ChangeSettingsButton_Action),
    on("m_ListLuminance", Event::Change, &TGT_RecalibrationSettings::m_ListLuminance_Change),
    on("m_ListWhitePoint", Event::Change, &TGT_RecalibrationSettings::m_ListWhitePoint_Change),
    on("m_ListGamma", Event::Change, &TGT_RecalibrationSettings::m_ListGamma_Change),
    on("m_CalRect", Event::MouseDown, &TGT_RecalibrationSettings::m_CalRect_MouseDown),
    on("m_CalButton", Event::Action, &TGT_RecalibrationSettings::m_CalButton_Action),
    on("m_selectMonitorControl", Event::Open, &TGT_RecalibrationSettings::m_selectMonitorControl_Open),
    on(kWindow, Event::Open, &TGT_RecalibrationSettings::Event_Open),
};

// Uses the same two tables as the constructor, so an added control or binding reaches both.
const DeclareWindow kDeclared{declare("TGT_RecalibrationSettings", nullptr, {kControls}, kBindings)};

const QString kRoomLightNoteKey = QStringLiteral("dontShowAgain_RLS_CalibrationSettings");
constexpr int kChoices = 3;

// Indexed by the Action enum, so the order must stay kReCAL, kCheckCAL, kFullCAL. OnKillActive
// stores these words in the display's record.
const char* const kCalibrationModes[kChoices] = {"ReCAL", "CheckCAL", "FullCAL"};

}  // namespace

// The members are set up in the order the class declares them. m_targets is made from m_parts and
// m_controls, so both must stay declared ahead of it.
TGT_RecalibrationSettings::TGT_RecalibrationSettings(const BuildContext& context, RecalibrationParts parts,
                                                     QWidget* parent)
    : WizardPage(parent), m_context(context), m_parts(std::move(parts))
{
    applyPageFrame(*this);
    // Has to run before the chooser is attached, because m_selectMonitorControl() looks the
    // control up in the table filled here.
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    m_chooser.attach(m_selectMonitorControl(), m_parts.chooser);
}

TGT_RecalibrationSettings::~TGT_RecalibrationSettings() = default;

// This list is kept by hand apart from kBindings: Activate and OnButtonClick are named here
// although they have no binding.
bool TGT_RecalibrationSettings::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Open", "Activate", "OnButtonClick"}, event);
}

void TGT_RecalibrationSettings::SetRadio(app::WizardSheet& sheet, int index)
{
    // The cast also gives null when the sheet hands back no page, so that case does nothing
    // either.
    if (auto* page = dynamic_cast<TGT_RecalibrationSettings*>(sheet.page(kNumber))) {
        page->SelectRect(index);
        page->UnselectRects(index);
    }
}

QString TGT_RecalibrationSettings::text(const char* textKey) const { return m_context.resolve(key(textKey)); }

// Callers take a value from here as proof that the page has a sheet: showDisplayRecord,
// SetDisplayTech, ZentyrTuneCheck and OnKillActive then use sheet()->app() without testing it. The
// display is looked up anew on each call, so a result should not be kept across a change of
// display.
std::optional<plugins::GammaObject> TGT_RecalibrationSettings::currentDisplay() const
{
    return pages::currentDisplay(sheet());
}

// False without a sheet. m_targets receives the same test as a callback, so the page and its popup
// panel agree on when the page is showing.
bool TGT_RecalibrationSettings::shownInPanel() const { return sheet() && sheet()->CurrentPage() == this; }

bool TGT_RecalibrationSettings::advanced() const { return state().recalibrationAdvanced; }

void TGT_RecalibrationSettings::setAdvanced(bool on) { state().recalibrationAdvanced = on; }

// Made on demand from the row count and two lookups, which pair m_CalRect(i) with m_CalButton(i)
// for i from 0 to 2.
OptionRows TGT_RecalibrationSettings::options() const
{
    return OptionRows(
        kChoices, [this](int i) { return m_CalRect(i); }, [this](int i) { return m_CalButton(i); });
}

// Opening.

void TGT_RecalibrationSettings::Event_Open()
{
    // Only choice 0 is marked; the other two keep the layout's fill until a choice is made.
    SelectRect(0);
    for (int i = 0; i < kChoices; ++i)
        m_CalButton(i)->show();
}

void TGT_RecalibrationSettings::m_selectMonitorControl_Open()
{
    m_selectMonitorControl()->hostedBy(this, text("Vosk3_10_Strings.IDS_Uncalibrated"), m_parts.dialogs);
}

// The choice.

void TGT_RecalibrationSettings::SelectRect(int index)
{
    // Turning the radio on raises its Action, which must not unselect the other rows here.
    m_selecting = true;
    options().SelectRect(index);
    // The flag covers just the Actions raised while the call above runs. Left on, it would make
    // m_CalButton_Action ignore the user's own clicks.
    m_selecting = false;
}

void TGT_RecalibrationSettings::UnselectRects(int index) { options().UnselectRects(index); }

// A click anywhere in the rectangle counts as a click on its radio. The enabled test keeps a
// display that was never calibrated from getting ReCAL or CheckCAL this way.
bool TGT_RecalibrationSettings::m_CalRect_MouseDown(int index, int, int)
{
    if (m_CalButton(index)->isEnabled())
        options().select(index);
    return false;
}

void TGT_RecalibrationSettings::m_CalButton_Action(int index)
{
    // A radio turned off (by code or by the rows' own rule) chooses nothing.
    if (!m_selecting && m_CalButton(index)->isChecked())
        options().select(index);
}

void TGT_RecalibrationSettings::SetupCalTypeRadios(const QString& lastCalibrated)
{
    // Only a stored empty date means never calibrated: FullCAL is the one choice then.
    const bool calibrated = !lastCalibrated.isEmpty();
    // Chosen before the other two are disabled, so the choice does not rest on a disabled radio.
    // The reverse does not happen: after a display with an empty date, one with a date such as
    // "2020-01-01 10:00:00" enables choices 0 and 1 again but leaves FullCAL chosen until the user
    // picks another.
    if (!calibrated)
        options().select(kFullCAL);
    m_CalButton(kReCAL)->setEnabled(calibrated);
    m_CalButton(kCheckCAL)->setEnabled(calibrated);
}

// Entry.

void TGT_RecalibrationSettings::OnSetActive()
{
    m_activation.follow();
    // The page may be set up without a sheet; host is then null, the mode counts as 0 and there is
    // a single display.
    app::WizardApp* host = sheet() ? &sheet()->app() : nullptr;
    // Upper case makes the comparison independent of how the string table writes the code. For the
    // five languages named here ActionButton grows from the table's 169 to 260; the others keep
    // the table's width.
    const QString language = text("Kzm_21_Strings.kLanguage").toUpper();
    if (language == u"RUS") {
        ActionButton()->resize(kWideActionWidth, ActionButton()->height());
        ChangeSettingsButton()->resize(kRussianChangeWidth, ChangeSettingsButton()->height());
    } else if (language == u"FRA" || language == u"DEU" || language == u"ITA" || language == u"ESP") {
        ActionButton()->resize(kWideActionWidth, ActionButton()->height());
    }

    state().setTrack(app::kTrackNormal);
    const int mode = host ? host->AppFlavor() : 0;
    ui::WizardButtons* buttons = mainButtons();
    // Lines the visible button up with the wizard's Next button. Without wizard buttons
    // ActionButton's own height on the page is used, so it stays where it is.
    const int buttonTop = buttons ? buttons->NextButton()->y() : ActionButton()->y();

    if (mode == 1) {
        ChangeSettingsButton()->move(kActionLeft, buttonTop);
        ChangeSettingsButton()->show();
        int height = 0;
        for (int i = 0; i < kChoices; ++i) {
            settingsRect(i)->hide();
            // The heights are added up to size the summary that replaces the rows. With the
            // table's numbers this is 3 × 66 = 198, so the summary is placed at 171, 423 with size
            // 450 × 198.
            height += settingsRect(i)->height();
        }
        QWidget* summary = SettingsSummaryRectangle();
        summary->show();
        summary->setGeometry(settingsRect(0)->x(), settingsRect(0)->y(), settingsRect(0)->width(), height);
        DisplayValues();
    } else {
        // The control table does not start either button hidden, so each entry must hide the one
        // its mode does not use; mode 0 hides both.
        ChangeSettingsButton()->hide();
    }
    if (mode == 2) {
        ActionButton()->move(kActionLeft, buttonTop);
        ActionButton()->show();
    } else {
        ActionButton()->hide();
    }

    // Kept in a member because Event_Activate and OnKillActive need the answer later, when the
    // chooser is followed and left.
    m_multipleMonitors = host && host->displayCount() > 1;
    const std::optional<plugins::GammaObject> display = currentDisplay();
    if (display)
        showDisplayRecord(*display);

    fillTargetPopups();
    // Drops a "Change Settings" press left over from an earlier visit, which would otherwise still
    // count when the user now presses plain Next.
    state().recalibrationChangeSettings = false;
    selectTargets();

    m_chooser.enter(m_multipleMonitors, advanced());
    m_selectMonitorRect()->setVisible(m_multipleMonitors);
    m_selectMonitorControl()->setVisible(m_multipleMonitors);

    for (QComboBox* popup : {m_ListGamma(), m_ListWhitePoint(), m_ListLuminance()})
        popup->show();
    // Must come after m_chooser.enter, which is given the flag as the last visit left it. Clearing
    // it earlier would hide from the chooser that the page was left for the detour.
    setAdvanced(false);

    SetMonitorPicture();
    ZentyrTuneWarning();
    m_DisplayTech()->hide();
    SetDisplayTech();

    if (host && display && mode >= 1 && !host->IsOneClickCalibration())  // App.IsRoomLightSwitchingAllowed
        postRoomLightNote(mode, *display);
}

// Expects a display taken from currentDisplay(), and so a sheet. Without display records the
// radios keep their state, but the date and profile lines are still written; lastCalibrationLine
// is then given a null records pointer.
void TGT_RecalibrationSettings::showDisplayRecord(const plugins::GammaObject& display)
{
    app::WizardApp& wizard = sheet()->app();
    if (const store::DisplayInfo* records = wizard.displayRecords()) {
        // A missing date reads as now, so only a stored empty one forces a full calibration.
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        SetupCalTypeRadios(records->GetValue(display, QStringLiteral("LastCalibrated"), now));
    }
    LastCalibrationDateLabel()->setText(lastCalibrationLine(m_context, wizard.displayRecords(), display));
    ProfileNameLabel()->setText(profileNameLine(m_context, display));
}

void TGT_RecalibrationSettings::fillTargetPopups() { m_targets.setUp(true); }

void TGT_RecalibrationSettings::selectTargets() { m_targets.selectTargets(); }

// Needs both the dialog service and the preferences and is silently left out otherwise. No result
// of DoTimer is read, so the answer does not steer the page, unlike the question in
// ZentyrTuneCheck.
void TGT_RecalibrationSettings::postRoomLightNote(int mode, const plugins::GammaObject& display)
{
    store::XmlPreferences* prefs = sheet()->app().preferences();
    if (!m_parts.dialogs || !prefs)
        return;
    const ui::ConfirmRequest note = centredQuestion(
        text(mode == 1 ? "DallowStrings.kDSARoomLightSwitchingBrann" : "DallowStrings.kDSARoomLightSwitching"), false,
        text("DialogStrings.IDS_Cancel"), text("DialogStrings.IDS_OK"), kRoomLightNoteKey, display.GetMonitorHandle());
    ui::OKCancelDialog::DoTimer(*m_parts.dialogs, *prefs, note, this);
}

// The summary, the picture, the tuning notice and the technology line.

void TGT_RecalibrationSettings::DisplayValues()
{
    const std::optional<plugins::GammaTargetObject> target = currentTarget(sheet());
    // Without a target the summary keeps the text it had.
    if (!target)
        return;
    const SummaryTexts texts{text("Vosk3_10_Strings.IDS_Native"), text("Vosk3_10_Strings.IDS_UncorrectedColor"),
                             text("Vosk3_10_Strings.IDS_ToBeDetermined")};
    m_Str1()->setText(settingsSummary(*target, texts));
}

void TGT_RecalibrationSettings::SetMonitorPicture()
{
    if (const std::optional<plugins::GammaObject> display = currentDisplay())
        showMonitorPicture(*MonitorIcon(), m_context.pictures, display->GetMonitorType());
}

void TGT_RecalibrationSettings::ZentyrTuneWarning()
{
    const std::optional<plugins::GammaObject> display = currentDisplay();
    // A missing display or tuning service gives false, so a notice shown for the previous display
    // disappears. The tests run left to right, which keeps the display from being read when there
    // is none.
    ZentyrTuneText()->setVisible(display && m_parts.tuning && m_parts.tuning->Active(*display));
}

void TGT_RecalibrationSettings::SetDisplayTech()
{
    const std::optional<plugins::GammaObject> display = currentDisplay();
    m_DisplayTech()->setText(
        display ? displayTechnology(sheet()->app(), *display, [this](const char* textKey) { return text(textKey); })
                : QString());
}

// The return value decides and tuned only explains it. No tuning gives true with tuned false; a
// removed tuning gives true with tuned true; a refusal, a failed removal or no means of asking
// gives false with tuned true. Callers must therefore look at the return value before tuned.
bool TGT_RecalibrationSettings::ZentyrTuneCheck(bool& tuned)
{
    tuned = false;
    const std::optional<plugins::GammaObject> display = currentDisplay();
    if (!display || !m_parts.tuning || !m_parts.tuning->Active(*display))
        return true;
    tuned = true;
    // A tuning is not removed unasked, so without dialogs, and below without preferences, the
    // change is refused.
    if (!m_parts.dialogs)
        return false;
    const ui::ConfirmRequest question = centredQuestion(
        text("Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings10"), true, text("DialogStrings.IDS_NO"),
        text("DialogStrings.IDS_YES"), QString(), display->GetMonitorHandle());
    store::XmlPreferences* prefs = sheet()->app().preferences();
    if (!prefs || ui::OKCancelDialog::DoModal(*m_parts.dialogs, *prefs, question) != ui::ConfirmAnswer::kOk)
        return false;
    // A removal that failed leaves the profile tuned: say so and keep the target, rather than
    // load the tuned LUT again as if the reset had happened.
    if (const int64_t status = m_parts.tuning->Remove(*display); status != 0) {
        ui::DisplayError(*m_parts.dialogs, display->GetMonitorHandle(), text("Vosk3_10_Strings.IDS_ErrMisc"), status,
                         QStringLiteral("TGT_RecalibrationSettings"), QStringLiteral("ZentyrTuneCheck"), false,
                         sheet()->app().AppFlavor());
        return false;
    }
    ZentyrTuneText()->hide();
    return true;
}

// The target popups.

bool TGT_RecalibrationSettings::tuningAllowsChange()
{
    bool tuned = false;
    if (!ZentyrTuneCheck(tuned))
        return false;
    // tuned is set only after ZentyrTuneCheck has found m_parts.tuning, so the pointer needs no
    // second test here. A display that was not tuned skips the reload.
    if (tuned)
        if (const std::optional<plugins::GammaObject> display = currentDisplay())
            m_parts.tuning->LoadLUTFromProfile(*display);
    return true;
}

void TGT_RecalibrationSettings::m_ListLuminance_Change() { applyRow(TargetPopupsPanel::kLuminance); }

void TGT_RecalibrationSettings::m_ListWhitePoint_Change() { applyRow(TargetPopupsPanel::kWhitePoint); }

void TGT_RecalibrationSettings::applyRow(TargetPopupsPanel::Popup which)
{
    QComboBox& popup = *m_targets.popup(which);
    // Leaves before the tuning question, so a row that does not count as a choice cannot cost the
    // user the tuning.
    if (!TargetPopupsPanel::chosen(popup))
        return;
    // The check is handed over as a function, not called first, so apply decides when the user is
    // asked.
    m_targets.apply(which, popup, [this] { return tuningAllowsChange(); });
}

void TGT_RecalibrationSettings::m_ListGamma_Change()
{
    QComboBox& popup = *m_ListGamma();
    const QString customCurve = text("Vosk3_10_Strings.IDS_CustomCurve");
    // The custom curve row is recognised by its translated text, so the popup must be filled from
    // the same string key for the comparison to match.
    if (!TargetPopupsPanel::gammaChosen(popup, [&](const QString& row) { return row == customCurve; }))
        return;
    m_targets.apply(TargetPopupsPanel::kGamma, popup, [this] { return tuningAllowsChange(); });
}

// Buttons and leaving.

void TGT_RecalibrationSettings::Event_OnButtonClick(bool& cancel, int type)
{
    const std::optional<plugins::GammaObject> display = currentDisplay();
    if (type != app::kButtonNext || !display || !m_parts.dialogs)
        return;
    // CheckCAL is left out: only the two choices that calibrate lead to the gray balance question.
    const bool recalibrateOrFull = m_CalButton(kReCAL)->isChecked() || m_CalButton(kFullCAL)->isChecked();
    // The question stands last in the condition, so it appears only when everything before it
    // holds. With advanced() set the user is on the way to the detour and is not asked. cancel is
    // only ever set to true here, so a veto already in it survives.
    if (display->mGrayBalanced() == kBetterGrayBalance && !advanced() && recalibrateOrFull &&
        !confirmBetterGrayBalance(
            m_parts.dialogs, sheet()->app().preferences(), [this](const char* textKey) { return text(textKey); },
            display->GetMonitorHandle()))
        cancel = true;
}

bool TGT_RecalibrationSettings::OnKillActive()
{
    for (QComboBox* popup : {m_ListGamma(), m_ListWhitePoint(), m_ListLuminance()})
        popup->hide();
    app::WizardState& shared = state();
    bool chosen = false;
    // The radios have Qt's own exclusivity turned off, so the loop does not rely on exactly one
    // being on. If 0 and 2 were both on, the later one would win and action 2 be stored.
    for (int i = 0; i < kChoices; ++i)
        if (m_CalButton(i)->isChecked()) {
            shared.recalibrationAction = i;
            chosen = true;
        }
    // Returning false refuses to leave; the display's record and the chooser have not been touched
    // by then.
    if (!chosen) {
        if (sheet())
            sheet()->app().DoBeep();
        return false;
    }
    if (const std::optional<plugins::GammaObject> display = currentDisplay())
        if (store::DisplayInfo* records = sheet()->app().displayRecords()) {
            const int action = shared.recalibrationAction;
            // Any action other than 0 or 1 falls back to kFullCAL, which also keeps the index
            // inside the three-entry array: 1 stores "CheckCAL", 2 stores "FullCAL".
            records->SetValue(
                *display, QStringLiteral("CalibrationMode"),
                QString::fromLatin1(kCalibrationModes[action == kReCAL || action == kCheckCAL ? action : kFullCAL]));
            // The new mode has to be set before the record is written, and both happen before the
            // chooser is left, so they go to the display that was current while the user chose.
            records->WriteRecord(*display);
        }
    // The chooser is told whether this is the advanced detour, in which page 22 commits the
    // display later. Its answer is dropped on purpose, so it cannot keep the page open.
    if (m_multipleMonitors) {
        (void)m_chooser.leave(m_multipleMonitors, advanced());
        m_selectMonitorRect()->hide();
        m_selectMonitorControl()->hide();
    }
    return true;
}

void TGT_RecalibrationSettings::ActionButton_Action()
{
    // Set before Next is pressed, because Event_OnButtonClick and OnKillActive both read the flag
    // while the page is being left.
    setAdvanced(true);
    pressNext(*this);
}

void TGT_RecalibrationSettings::ChangeSettingsButton_Action()
{
    // Also set ahead of the press, so that it is in place once the wizard moves on; the next
    // OnSetActive clears it.
    state().recalibrationChangeSettings = true;
    pressNext(*this);
}

// The display chooser.

void TGT_RecalibrationSettings::OnMonitorSelectPopupChange()
{
    // The flags belong to the wizard state that other pages share, so they are reset only while
    // this page is the one showing. The popups are refilled before the target is selected, since
    // the rows must exist first. The labels and picture below belong to this page alone and follow
    // the display in either case.
    if (shownInPanel()) {
        fillTargetPopups();
        setAdvanced(false);
        state().recalibrationChangeSettings = false;
        selectTargets();
    }
    if (const std::optional<plugins::GammaObject> display = currentDisplay())
        showDisplayRecord(*display);
    SetMonitorPicture();
    ZentyrTuneWarning();
    SetDisplayTech();
}

bool TGT_RecalibrationSettings::OnMonitorSelectKillActive()
{
    // The detour ends here whatever commit answers: the flag is cleared first and the answer goes
    // to the caller.
    setAdvanced(false);
    return m_chooser.commit();
}

bool TGT_RecalibrationSettings::IsMonitorChanged() { return m_chooser.IsMonitorChanged(); }

// Activation.

void TGT_RecalibrationSettings::ActivateGamma() { m_targets.activate(TargetPopupsPanel::kGamma); }

void TGT_RecalibrationSettings::ActivateWhitePoint() { m_targets.activate(TargetPopupsPanel::kWhitePoint); }

void TGT_RecalibrationSettings::ActivateLuminance() { m_targets.activate(TargetPopupsPanel::kLuminance); }

// Called through m_activation, not by the sheet. Until the first OnSetActive m_multipleMonitors is
// still false, so the chooser is then followed as for a single display.
void TGT_RecalibrationSettings::Event_Activate()
{
    m_targets.activate();
    m_chooser.follow(m_multipleMonitors);
}

bool TGT_RecalibrationSettings::event(QEvent* event)
{
    // Qt sends ParentChange once the new parent is in place, so follow() here already meets the
    // window the page has moved to. The event still goes on to the base class.
    if (event->type() == QEvent::ParentChange)
        m_activation.follow();
    return WizardPage::event(event);
}

}  // namespace zentyr::pages
