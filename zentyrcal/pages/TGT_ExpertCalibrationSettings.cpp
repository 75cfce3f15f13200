/*
 * Shows the current display's target, luminance and options on one page and writes the changes
 * back. Entry and a change of display both run DoInitUI, which rebuilds the popups, applies the
 * target and then sets the boxes; only entry also wakes the display chooser and resets the radio
 * buttons and the ambient level. Pressing Next saves the luminance values and may ask about the
 * gray balance, while leaving may ask about an active tuning, and either can keep the user here.
 * The next action is kept in the wizard state, and labels are fitted to their text when the page
 * paints.
 */
#include "zentyrcal/pages/TGT_ExpertCalibrationSettings.h"

#include "zentyrcal/tools/ToolWindow.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/SettingsPageRules.h"
#include "zentyrcal/pages/SettingsPageSteps.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/DialogService.h"
#include "common/ui/LabelExpansion.h"
#include "common/ui/MultiPopupMenu.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kHeader{"ExpertHeader", {"System", 16}, rgb(0xFFFEFE), {}};
constexpr Look kCaption{"ExpertCaption", {"System", 14}, rgb(0xBCBCBC), {}};
constexpr Look kChooserHeader{"ExpertChooserHeader", {"System", 14}, rgb(0xCBCBCB), {}};
constexpr Look kTuningNote{"ExpertTuningNote", {"System", 14}, rgb(0xC00000), {}};
constexpr Look kValueField{"ExpertValueField", {"System", 14}, rgb(0xDCDCDC), rgb(0x2F2F2F)};

// Panels and help areas share this fill, so a help area blends into the panel beneath it. Changing
// the fill of one kind alone would make the areas visible.
constexpr uint32_t kPanelColour = 0x3B3B3B, kHelpEdge = 0x4D4D4D;

constexpr ControlSpec panel(const char* name, Place place, const char* parent)
{
    return control(name, kind::Rectangle, place).in(parent).filled(kPanelColour).edged(1, 0x000000, 0x000000);
}
// Seen by no one: the area shows the help entry of its name and nothing else.
constexpr ControlSpec helpArea(const char* name, Place place, const char* parent)
{
    return control(name, "HelpRectangle", place).in(parent).filled(kPanelColour).edged(0, kHelpEdge, kHelpEdge);
}
constexpr ControlSpec caption(const char* name, Place place, const char* parent, TextRef words)
{
    return control(name, kind::Label, place).in(parent).withLook(kCaption).withText(words).seeThrough();
}
constexpr ControlSpec header(const char* name, Place place, TextRef words)
{
    // The parent is fixed, so this serves headings inside Rectangle5 only. StaticText8 has the
    // same look but stands on the page itself and is written out in full.
    return control(name, kind::Label, place).in("Rectangle5").withLook(kHeader).withText(words).seeThrough();
}
constexpr ControlSpec valueField(const char* name, Place place)
{
    // Both luminance fields come from here and so share one mask and one alignment. The parent is
    // fixed to RoundRectangle2.
    return control(name, "CopyPasteTextField", place)
        .in("RoundRectangle2")
        .withLook(kValueField)
        .aligned(Align::Right)
        .masked("9999.99");
}
// A label whose words select or toggle the control named beside it.
template <size_t N>
constexpr ControlSpec linkedCaption(const char* name, Place place, const char* parent, TextRef words,
                                    const Property (&link)[N])
{
    // Taking the array by reference lets the compiler deduce its length, so an entry cannot state
    // a wrong one.
    return control(name, "StaticTextEX", place).in(parent).withLook(kCaption).withText(words).seeThrough().with(link);
}

// The LinkCtl value is the name of a control in the table below, held as plain text. When a
// control such as VisualButton is renamed, its link must be changed with it, as the compiler does
// not connect the two.
constexpr Property kVisualLink[] = {{"LinkCtl", "VisualButton"}, {"MouseDownOnTextOnly", true}};
constexpr Property kMeasuredLink[] = {{"LinkCtl", "MeasuredButton"}, {"MouseDownOnTextOnly", true}};
constexpr Property kVideoLutsLink[] = {{"LinkCtl", "VideoLutsBox"}, {"MouseDownOnTextOnly", true}};
constexpr Property kAmbientLink[] = {{"LinkCtl", "AmbientLightBox"}, {"MouseDownOnTextOnly", true}};
constexpr Property kNonGammaLink[] = {{"LinkCtl", "NonGammaButton"}, {"MouseDownOnTextOnly", true}};
constexpr Property kGammaLink[] = {{"LinkCtl", "GammaButton"}, {"MouseDownOnTextOnly", true}};
constexpr Property kCertifiedLink[] = {{"LinkCtl", "CertifiedBox"}, {"MouseDownOnTextOnly", true}};

QString nextActionRows(const QString& language)
{
    // The order of the rows carries meaning, because ActionPopup_Change stores the row index as
    // the next action: choosing the last row, IDS_ProfileOnly, stores 3. Inserting or moving a row
    // changes what an already stored number selects. The rows travel as one string, parted by
    // carriage returns.
    return QStringList{texts::Vosk3_10_WizardStrings::IDS_TGT_RecalibrationSettings1(language),
                       texts::Vosk3_10_WizardStrings::IDS_TGT_RecalibrationSettings5(language),
                       texts::Vosk3_10_WizardStrings::IDS_TGT_RecalibrationSettings3(language),
                       texts::Vosk3_10_Strings::IDS_ProfileOnly(language)}
        .join(QLatin1Char('\r'));
}

// The creation order is the drawing order; the last ten stand below the page's 677 points,
// where the page clips them, and take no focus, so neither the pointer nor Tab reaches them.
// Tab indexes count within each parent; the three panels, numbered by no table, come between
// the display chooser and the bottom row, as they stand.
constexpr ControlSpec kControls[] = {
    control("Rectangle5", kind::Rectangle, {171, 170, 802, 450}).filled(kPanelColour).edged(1, 0x000000, 0x000000),
    helpArea("m_monitor", {283, 176, 612, 36}, "Rectangle5"),
    control("m_selectMonitorControl", SelectMonitorControl::kKind, {407, 181, 430, 19})
        .in("Rectangle5")
        .seeThrough()
        .tab(0),
    panel("RoundRectangle1", {207, 226, 733, 112}, "Rectangle5").tab(1),
    control("TargetPopup", "HelpPopupMenu", {228, 236, 216, 20}).in("RoundRectangle1").tab(0),
    control("SaveTargetButton", "HelpPushButton", {228, 268, 216, 22})
        .in("RoundRectangle1")
        .withText(key("Vosk3_10_Strings.MenuItem_SaveTargetAs"))
        .tab(1),
    caption("GammaHeader", {535, 271, 104, 20}, "RoundRectangle1", key("Vosk3_10_Strings.IDS_GammaTitle"))
        .aligned(Align::Right),
    control("WhitepointPopup", "HelpPopupMenu", {648, 236, 216, 20}).in("RoundRectangle1").tab(2),
    caption("WhitepointHeader", {502, 236, 137, 20}, "RoundRectangle1", key("Vosk3_10_Strings.IDS_WhitePoint"))
        .aligned(Align::Right),
    control("ZentyrTuneText", kind::Label, {228, 300, 708, 34})
        .in("RoundRectangle1")
        .withLook(kTuningNote)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings9"))
        .wrapped()
        .seeThrough()
        .hidden(),
    control("CombinedCurveMenu", "HelpMultiPopupMenu", {649, 272, 216, 20}).in("RoundRectangle1").tab(9),
    panel("RoundRectangle2", {207, 360, 733, 80}, "Rectangle5").tab(2),
    helpArea("expert_white_luminance", {673, 362, 265, 76}, "RoundRectangle2"),
    valueField("WhiteLumVal", {686, 388, 80, 22}).tab(4),
    caption("BlackLuminanceText", {547, 390, 124, 20}, "RoundRectangle2", key("Vosk3_10_Strings.IDS_BlackLumHistory"))
        .hidden(),
    valueField("BlackLumVal", {463, 388, 80, 22}).tab(2).hidden(),
    helpArea("expert_visual_mode", {208, 362, 215, 36}, "RoundRectangle2"),
    helpArea("expert_measured_mode", {208, 402, 215, 36}, "RoundRectangle2"),
    caption("WhiteLuminanceText", {778, 390, 156, 20}, "RoundRectangle2", key("Vosk3_10_Strings.IDS_WhiteLumHistory")),
    control("Rectangle1", kind::Rectangle, {220, 367, 34, 68})
        .in("RoundRectangle2")
        .filled(kPanelColour)
        .edged(0, kHelpEdge, kHelpEdge),
    control("VisualButton", kind::RadioButton, {228, 375, 18, 20}).in("RoundRectangle2").tab(0),
    control("MeasuredButton", kind::RadioButton, {228, 407, 18, 20}).in("RoundRectangle2").tab(1),
    linkedCaption("StaticTextEX3", {253, 375, 200, 20}, "RoundRectangle2", key("ConsoleStrings.kVisualMode"),
                  kVisualLink),
    linkedCaption("StaticTextEX4", {253, 407, 200, 20}, "RoundRectangle2", key("ConsoleStrings.kMeasuredMode"),
                  kMeasuredLink),
    panel("RoundRectangle3", {207, 463, 733, 80}, "Rectangle5").tab(3),
    helpArea("expert_ambient_light", {208, 505, 320, 36}, "RoundRectangle3"),
    control("AmbientLightBox", kind::CheckBox, {228, 510, 18, 20}).in("RoundRectangle3").tab(2),
    helpArea("expert_calibration_on", {208, 465, 320, 36}, "RoundRectangle3"),
    control("VideoLutsBox", kind::CheckBox, {228, 478, 18, 20}).in("RoundRectangle3").tab(0),
    linkedCaption("StaticTextEX5", {253, 478, 242, 20}, "RoundRectangle3",
                  key("Vosk3_10_Strings.MenuItem_CalibrationOn"), kVideoLutsLink),
    // _CreateControls1 from here.
    linkedCaption("StaticTextEX7", {253, 510, 310, 20}, "RoundRectangle3",
                  key("Vosk3_10_Strings.IDS_TEXT_AmbientLightCompensation"), kAmbientLink),
    control("GrayBalancePopup", "HelpPopupMenu", {760, 479, 173, 20}).in("RoundRectangle3").tab(6),
    caption("StaticText12", {505, 478, 242, 20}, "RoundRectangle3", key("Vosk3_10_WizardStrings.IDS_TGT_GrayBalance"))
        .aligned(Align::Right),
    control("BacklightPopup", kind::PopupMenu, {760, 509, 173, 20})
        .in("RoundRectangle3")
        .rows(key("Vosk3_10_Strings.IDS_BacklightListX"), 0)
        .anchoredTo(kRight | kTop)
        .tab(10)
        .hidden(),
    caption("BacklightText", {557, 508, 191, 20}, "RoundRectangle3", key("Vosk3_10_Strings.IDS_Backlight"))
        .aligned(Align::Right)
        .anchoredTo(kRight | kTop)
        .hidden(),
    header("StaticText9", {228, 204, 375, 22}, key("Vosk3_10_Strings.IDS_Target")),
    header("StaticText10", {228, 339, 375, 20}, key("HistoryStrings.IDS_Luminance")),
    header("StaticText11", {228, 442, 226, 20}, key("Vosk3_10_Strings.kOptions")),
    control("SelectDisplayHeader", kind::Label, {207, 179, 190, 22})
        .in("Rectangle5")
        .withLook(kChooserHeader)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_SelectDisplay"))
        .aligned(Align::Right)
        .seeThrough(),
    caption("AmbientLightLevel", {414, 574, 313, 20}, "Rectangle5", key("Vosk3_10_Strings.IDS_Expert_AmbientLevel"))
        .wrapped(),
    control("MeasureAmbientButton", "HelpPushButton", {216, 570, 180, 22})
        .in("Rectangle5")
        .withText(key("Vosk3_10_Strings.IDS_Measure_Ambient"))
        .tab(8),
    control("ActionPopup", "HelpPopupMenu", {760, 577, 173, 20}).in("Rectangle5").rows(text(&nextActionRows), 2).tab(9),
    header("StaticText13", {760, 549, 155, 24}, key("Vosk3_10_Strings.IDS_NextAction")),
    control("ScreenTitle", kind::Label, {174, 81, 799, 28})
        .withLook(kScreenTitleLook)
        .withText(key("Vosk3_10_Strings.IDS_Shortcut_ExpertConsole"))
        .seeThrough(),
    control("StaticText8", kind::Label, {182, 135, 791, 24})
        .withLook(kHeader)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_EXPERT_CONSOLE_SUBHEADING"))
        .seeThrough(),
    control("StaticText14", kind::Label, {433, 715, 310, 20})
        .withLook(kCaption)
        .withText(key("Vosk3_10_Strings.IDS_ZentyrTuneAdjustments"))
        .wrapped()
        .seeThrough(),
    control("ZentyrTuneBox", kind::CheckBox, {407, 715, 18, 20}).noFocus(),
    control("StaticTextEX2", "StaticTextEX", {827, 743, 100, 40})
        .withLook(kCaption)
        .withText(key("ConsoleStrings.kNonGammaCurve"))
        .wrapped()
        .seeThrough()
        .with(kNonGammaLink),
    control("GammaPopup", "HelpPopupMenu", {570, 742, 216, 20}).noFocus(),
    control("CurvePopup", kind::PopupMenu, {570, 742, 216, 20}).in("GammaPopup").noFocus(),
    control("NonGammaButton", kind::RadioButton, {806, 738, 18, 20}).noFocus(),
    control("GammaButton", kind::RadioButton, {806, 706, 18, 20}).noFocus(),
    control("StaticTextEX1", "StaticTextEX", {827, 706, 100, 40})
        .withLook(kCaption)
        .withText(key("ConsoleStrings.kGammaCurve"))
        .wrapped()
        .seeThrough()
        .with(kGammaLink),
    control("StaticTextEX6", "StaticTextEX", {187, 715, 319, 20})
        .withLook(kCaption)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_Certification"))
        .seeThrough()
        .with(kCertifiedLink)
        .hidden(),
    control("CertifiedBox", kind::CheckBox, {162, 715, 18, 20}).noFocus().hidden(),
};

using Page = TGT_ExpertCalibrationSettings;
// The combined menu's Change brings the sub-popup and its row: the page connects it itself.
constexpr Binding<Page> kBindings[] = {
    on("m_selectMonitorControl", Event::Open, &Page::m_selectMonitorControl_Open),
    on("TargetPopup", Event::Change, &Page::TargetPopup_Change),
    on("SaveTargetButton", Event::Action, &Page::SaveTargetButton_Action),
    on("WhitepointPopup", Event::Change, &Page::WhitepointPopup_Change),
    on("CombinedCurveMenu", Event::Open, &Page::CombinedCurveMenu_Open),
    on("WhiteLumVal", Event::TextChange, &Page::WhiteLumVal_TextChange),
    on("BlackLumVal", Event::TextChange, &Page::BlackLumVal_TextChange),
    on("VisualButton", Event::Action, &Page::VisualButton_Action),
    on("MeasuredButton", Event::Action, &Page::MeasuredButton_Action),
    on("AmbientLightBox", Event::Action, &Page::AmbientLightBox_Action),
    on("VideoLutsBox", Event::Action, &Page::VideoLutsBox_Action),
    on("GrayBalancePopup", Event::Change, &Page::GrayBalancePopup_Change),
    on("BacklightPopup", Event::Open, &Page::BacklightPopup_Open),
    on("MeasureAmbientButton", Event::Action, &Page::MeasureAmbientButton_Action),
    on("ActionPopup", Event::Change, &Page::ActionPopup_Change),
    on("ZentyrTuneBox", Event::Action, &Page::ZentyrTuneBox_Action),
    on("GammaPopup", Event::Change, &Page::GammaPopup_Change),
    on("CurvePopup", Event::Change, &Page::CurvePopup_Change),
    on("NonGammaButton", Event::Action, &Page::NonGammaButton_Action),
    on("GammaButton", Event::Action, &Page::GammaButton_Action),
    on("CertifiedBox", Event::Action, &Page::CertifiedBox_Action),
    on(kWindow, Event::Open, &Page::Event_Open),
    on(kWindow, Event::Paint, &Page::Event_Paint),
};

// Initialised with the file's other static data, so the tables are declared without a page having
// been made.
const DeclareWindow kDeclared{declare("TGT_ExpertCalibrationSettings", nullptr, {kControls}, kBindings)};

constexpr int kRussianWidening = 30;

}  // namespace

TGT_ExpertCalibrationSettings::TGT_ExpertCalibrationSettings(const BuildContext& context, ExpertConsoleParts parts,
                                                             QWidget* parent)
    : WizardPage(parent), m_context(context), m_parts(parts)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    // Has to follow buildPage, which creates the menu. With the page as receiver, Qt drops the
    // connection when either object is destroyed.
    if (ui::MultiPopupMenu* combined = CombinedCurveMenu())
        connect(combined, &ui::MultiPopupMenu::Change, this, &Page::CombinedCurveMenu_Change);
}

TGT_ExpertCalibrationSettings::~TGT_ExpertCalibrationSettings() = default;

bool TGT_ExpertCalibrationSettings::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Open", "Activate", "Paint", "OnButtonClick"}, event);
}

// Read from the wizard state at each call, so the page holds no copy that could fall out of step.
int TGT_ExpertCalibrationSettings::mNextAction() const { return state().expertNextAction; }

void TGT_ExpertCalibrationSettings::setNextAction(int action) { state().expertNextAction = action; }

ZENTYR_CONTROL_OF(TGT_ExpertCalibrationSettings, ui::MultiPopupMenu, CombinedCurveMenu)

QString TGT_ExpertCalibrationSettings::text(const char* textKey) const { return m_context.resolve(key(textKey)); }

std::optional<plugins::GammaObject> TGT_ExpertCalibrationSettings::currentDisplay() const
{
    // Can be empty, so callers have to test the result, as yesNo does.
    return pages::currentDisplay(sheet());
}

plugins::GammaObject TGT_ExpertCalibrationSettings::display() const
{
    // Gives an object rather than an optional, and its callers here use it without a test. It
    // belongs where a current display is a precondition; use currentDisplay where there may be
    // none.
    return currentGamma(sheet(), "TGT_ExpertCalibrationSettings");
}

ui::ConfirmRequest TGT_ExpertCalibrationSettings::yesNo(const QString& message) const
{
    const std::optional<plugins::GammaObject> shown = currentDisplay();
    // Without a current display the monitor handle passed on is 0.
    return centredQuestion(message, true, text("DialogStrings.IDS_NO"), text("DialogStrings.IDS_YES"), QString(),
                           shown ? shown->GetMonitorHandle() : 0);
}

// Opening.

void TGT_ExpertCalibrationSettings::Event_Open()
{
    // The steps in this handler add up when repeated: a second run would widen the button again
    // and connect each luminance field twice. They belong to Open and not to OnSetActive, which
    // runs on each entry. The comparison ignores case, so "rus" matches as well.
    if (text("Kzm_21_Strings.kLanguage").toUpper() == u"RUS") {
        QPushButton* measure = MeasureAmbientButton();
        // The button grows to the left only. In page coordinates x goes from 216 to 186 and the
        // width from 180 to 210, so the right edge stays at 396, clear of the AmbientLightLevel
        // label at 414, and the left edge stays inside Rectangle5, which begins at 171.
        measure->setGeometry(measure->x() - kRussianWidening, measure->y(), measure->width() + kRussianWidening,
                             measure->height());
    }
    label(u"StaticTextEX7")->setText(text("Vosk3_10_Strings.IDS_TEXT_AmbientLightCompensation"));
    MeasureAmbientButton()->setText(text("Vosk3_10_Strings.IDS_Measure_Ambient"));
    // The box and its caption are separate controls, so both have to be hidden.
    CertifiedBox()->hide();
    widget(u"StaticTextEX6")->hide();
    for (QLineEdit* field : {BlackLumVal(), WhiteLumVal()}) {
        // The cast gives null for a field of another class; that field then goes without the
        // highlight but is still connected below.
        if (auto* special = qobject_cast<ui::CopyPasteTextField*>(field))
            special->EnableSpecialHighlightColor(true);
        // The pointer is captured by value, so each connection keeps its own field after the loop
        // has moved on.
        connect(field, &QLineEdit::editingFinished, this, [this, field] { showTypedLuminance(*field); });
    }
}

void TGT_ExpertCalibrationSettings::m_selectMonitorControl_Open()
{
    m_selectMonitorControl()->hostedBy(this, text("Vosk3_10_Strings.IDS_Uncalibrated"), m_parts.dialogs);
}

// Entry.

void TGT_ExpertCalibrationSettings::OnSetActive()
{
    state().setTrack(app::kTrackNormal);
    // Stays up for the whole set-up, so that code reading it can tell these changes from the
    // user's. A return added before the last line would leave it up.
    fOpening = true;
    // Set before DoInitUI, which activates the chooser.
    m_selectMonitorControl()->m_switchImmidiately = false;
    // A level shown on an earlier visit does not carry over; each entry starts from the unknown
    // text.
    setAmbientLevel(text("Vosk3_10_Strings.IDS_Unknown"));
    // All four start off, so no choice from an earlier visit remains. Qt ignores setChecked(false)
    // on the checked button of an exclusive group, so a plain call would not be enough here.
    for (QRadioButton* radio : {GammaButton(), NonGammaButton(), VisualButton(), MeasuredButton()})
        switchOff(*radio);
    DoInitUI(true);
    fOpening = false;
}

void TGT_ExpertCalibrationSettings::DoInitUI(bool entering)
{
    // The four popups are filled before TargetPopupChange runs, so applying the target finds its
    // rows already there. The flag tells each builder whether the page is being entered or only
    // the display has changed.
    CurvePopupBuild(entering);
    TargetPopupBuild(entering);
    GammaPopupBuild(entering);
    WhitePointPopupBuild(entering);
    TargetPopupChange(*TargetPopup(), true);
    DoEnableCalButton();
    // Without a world object the box is shown unchecked.
    VideoLutsBox()->setChecked(m_parts.world && m_parts.world->isCalibrationOn());

    // Needs a current display, since display() is used without a test. The two callbacks lend the
    // shared filler this page's recommendation rule and its texts.
    fillGrayBalanceRows(
        *GrayBalancePopup(), display().mGrayBalanced(),
        [this](const QString& plain) { return IsGrayBalanceRecommended(plain); },
        [this](const char* textKey) { return text(textKey); });

    // On a change of display the chooser is already active and shown, so it is left alone.
    if (entering) {
        m_selectMonitorControl()->OnSetActive();
        m_selectMonitorControl()->show();
    }
    refreshToolWindows();
    SetCertifiedBox();
    SetAmbientLightBox();
    SetZentyrTuneBox();
    // The table creates the note hidden, and this is where it appears. It is worked out again at
    // each run because tuning belongs to the current display and may differ after a switch.
    ZentyrTuneText()->setVisible(tuningActive());
    SetBacklightTech();
}

// Passing false rebuilds everything for the new display without activating the chooser again. The
// radio buttons and the ambient level, which OnSetActive resets, are not reset on this path.
void TGT_ExpertCalibrationSettings::OnMonitorSelectPopupChange() { DoInitUI(false); }

// Leaving.

bool TGT_ExpertCalibrationSettings::OnKillActive()
{
    // Built before the chooser's own leaving step, so the question is centred by the display that
    // was current until then, even if that step changes it.
    const ui::ConfirmRequest question = yesNo(text("Vosk3_10_Strings.IDS_ZentyrTuneReset"));
    // The chooser can refuse to leave, and then no question is asked.
    if (!m_selectMonitorControl()->OnKillActive())
        return false;
    // The question arises only when tuning is active and its box is unchecked. With no tuning, or
    // with the box still checked, the page is left at once.
    if (!tuningActive() || ZentyrTuneBox()->isChecked())
        return true;
    store::XmlPreferences* prefs = sheet()->app().preferences();
    // With no way to ask, the page is left and the tuning stays as it is.
    if (!m_parts.dialogs || !prefs)
        return true;
    // Any answer other than kOk keeps the user on the page with the tuning untouched.
    if (ui::OKCancelDialog::DoModal(*m_parts.dialogs, *prefs, question) != ui::ConfirmAnswer::kOk)
        return false;
    // The outcome of the removal decides whether the page is left: false keeps the user here.
    return removeTuning();
}

// Buttons.

void TGT_ExpertCalibrationSettings::Event_OnButtonClick(bool& cancel, int type)
{
    if (type != app::kButtonNext)
        return;
    // Saved before the question below, so the typed luminance values are kept even if the user
    // then declines and stays.
    SaveLuminanceTargetValues();
    // Only the better gray balance needs confirming, and the right-hand side of the test runs only
    // for it. A refusal sets cancel; otherwise cancel is left as it came, so a cancellation
    // already made by the caller stands.
    if (display().mGrayBalanced() == kBetterGrayBalance &&
        !confirmBetterGrayBalance(
            m_parts.dialogs, sheet()->app().preferences(), [this](const char* textKey) { return text(textKey); }, 0))
        cancel = true;
}

void TGT_ExpertCalibrationSettings::ActionPopup_Change() { setNextAction(ActionPopup()->currentIndex()); }

// Painting: each label grown once for its text.

void TGT_ExpertCalibrationSettings::Event_Paint(int, QPainter&)
{
    // Paint arrives again and again, and the flag keeps the labels from being expanded each time.
    if (!fExpandedBasics) {
        for (const char16_t* name :
             {u"StaticTextEX1", u"StaticTextEX2", u"StaticTextEX3", u"StaticTextEX4", u"StaticText12"})
            ui::ExpandStaticText(label(name), false);
        fExpandedBasics = true;
    }
    // Has a flag of its own because this label's text changes while the page is in use, whereas
    // the labels above are expanded once and for all.
    if (!fExpandedAmbientLight) {
        ui::ExpandStaticText(AmbientLightLevel(), false);
        fExpandedAmbientLight = true;
    }
}

void TGT_ExpertCalibrationSettings::setAmbientLevel(const QString& level)
{
    // The level takes the place of the mark "#1": a text such as "Level: #1" with "Unknown" would
    // read "Level: Unknown". The text is fetched anew each time, so the mark is there to be
    // replaced again.
    AmbientLightLevel()->setText(text("Vosk3_10_Strings.IDS_Expert_AmbientLevel").replace(QStringLiteral("#1"), level));
    // Lets the next paint fit the label to its new text.
    fExpandedAmbientLight = false;
}

// The open tool windows follow the current display.

void TGT_ExpertCalibrationSettings::refreshToolWindows()
{
    // A page without a sheet has no application to reach, so nothing is refreshed.
    if (sheet())
        sheet()->app().toolWindows().refreshTargetWindows();
}

void TGT_ExpertCalibrationSettings::refreshInformation()
{
    // Narrower than refreshToolWindows: it names the Information window alone, for changes that do
    // not concern the others.
    if (sheet())
        sheet()->app().toolWindows().refreshOpen({tools::ToolWindow::Information});
}

}  // namespace zentyr::pages
