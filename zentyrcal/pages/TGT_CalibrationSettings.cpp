/*
 * Lets the user pick the calibration targets and the room-light mode, and, with several displays,
 * the display to calibrate. Event_Open fires while the page is being built, so the layout for the
 * app flavor and language waits in openWhenPlaced until a sheet holds the page. OnSetActive then
 * fills the popups, labels and icon from the current display, with m_supressHit raised so that its
 * own selections are not taken for the user's. A later change goes through applyChoice or
 * m_ListGamma_Change to m_targets, while Next stores the room-light mode and OnKillActive lets
 * m_chooser decide whether the page may be left. The advanced flag lives in the wizard's shared
 * state and steers both of these last steps.
 */
#include "zentyrcal/pages/TGT_CalibrationSettings.h"

#include "common/ui/NetbookControls.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/CalibrationStatusText.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/DisplayTechnologyLine.h"
#include "zentyrcal/pages/SettingsPageRules.h"
#include "zentyrcal/pages/SettingsPageSteps.h"

#include "common/store/device/SensorMode.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractButton>
#include <QEvent>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace codes = store::gamma_codes;

constexpr Look kRowLabel{"SettingsRowLabel", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kSubtitle{"SettingsSubtitle", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kNote{"SettingsNote", {"System", 14}, rgb(kDescriptionColor), {}};
constexpr Look kGreyNote{"SettingsGreyNote", {"System", 14}, rgb(0x9A9A9A), {}};
constexpr Look kCaption{"ChooserCaption", {"System", 16}, rgb(kDescriptionColor), {}};
// Also passed as the edge colour, with edge width 0, so the chooser box shows no border against
// its own fill.
constexpr uint32_t kChooserFill = 0x202020;

// The setting rows: 450 x 66 at left 171, label at 201 (128 wide), popup at 334 (248 x 20),
// both centred in the row.
constexpr int kRowLeft = 171, kRowWidth = 450, kRowHeight = 66;
constexpr int kLabelLeft = 201, kLabelWidth = 128, kLabelHeight = 24;
constexpr int kPopupLeft = 334, kPopupWidth = 248, kPopupHeight = 20;
// The tops are a little less than a row height apart: gamma ends at 360 + 66 = 426 while white
// point starts at 423. Neighbouring rows overlap by 1 to 3 points, so no gap opens between their
// borders.
constexpr int kGammaTop = 360, kWhitePointTop = 423, kLuminanceTop = 488, kAmbientTop = 552;
constexpr int kLinkSize = 24;
// Longer translations: popups shifted right and narrowed, labels 14 pt, room-light label wider.
constexpr int kLanguageShift = 25;
constexpr int kActionWidth = 175, kActionWideWidth = 260, kActionLeft = 170;

// Gives the top that centres a control in a row. For the gamma row a label gets 360 + (66 - 24) /
// 2 = 381 and a popup 360 + (66 - 20) / 2 = 383.
constexpr int centred(int top, int height, int controlHeight) { return top + (height - controlHeight) / 2; }

constexpr ControlSpec row(const char* name, int top)
{
    return control(name, "HelpRectangle", {kRowLeft, top, kRowWidth, kRowHeight})
        .filled(kPanelFill)
        .edged(1, kBorder, kBorder);
}
// The top is the row's top on the page, not an offset inside the row. An empty caption is allowed:
// the room-light label starts that way and gets its text in openWhenPlaced.
constexpr ControlSpec rowLabel(const char* name, const char* row, int top, TextRef caption)
{
    return control(name, kind::Label, {kLabelLeft, centred(top, kRowHeight, kLabelHeight), kLabelWidth, kLabelHeight})
        .in(row)
        .withLook(kRowLabel)
        .withText(caption)
        .seeThrough();
}
// Leaves the popup without rows. The table adds a first one for the room light; the three target
// popups are filled through m_targets.
constexpr ControlSpec rowPopup(const char* name, const char* row, int top)
{
    return control(name, kind::PopupMenu,
                   {kPopupLeft, centred(top, kRowHeight, kPopupHeight), kPopupWidth, kPopupHeight})
        .in(row);
}

// Places are page coordinates, even for controls that sit in a rectangle. Controls marked hidden
// wait for code to show them, such as ActionButton and the display chooser in OnSetActive, and
// "Gamut/Backlight" is replaced by SetDisplayTech.
constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_WizardStrings.IDS_TGT_CalibrationSettings")),
    control("ActionButton", "HelpPushButton", {228, 630, kActionWidth, 22})
        .withText(key("Vosk3_10_Strings.IDS_AdvancedSettings"))
        .hidden(),
    control("StaticText8", kind::Label, {182, 135, 790, 24})
        .withLook(kSubtitle)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_CHOOSE_TARGET_VALUE"))
        .seeThrough(),
    // The vertical divider from (621, 169) to (621, 619), 2 points thick.
    control("Line1", kind::Rectangle, {620, 169, 2, 450}).filled(0x000000).noFocus(),
    row("RectangleAmbientLight", kAmbientTop),
    rowLabel("StaticTexAmbientlight", "RectangleAmbientLight", kAmbientTop, {}),
    rowPopup("m_ListAmbientLight", "RectangleAmbientLight", kAmbientTop)
        .rows(key("Vosk3_10_Strings.IDS_On_Recommended"), 0),
    control("QuestionHelpLink", kind::Canvas,
            {kRowLeft + kRowWidth - kLinkSize - 8, centred(kAmbientTop, kRowHeight, kLinkSize), kLinkSize, kLinkSize})
        .in("RectangleAmbientLight")
        .showing("QuestionButton24")
        .seeThrough()
        .noFocus(),
    row("RectangleLuminance", kLuminanceTop),
    rowPopup("m_ListLuminance", "RectangleLuminance", kLuminanceTop),
    rowLabel("StaticTextLuminance", "RectangleLuminance", kLuminanceTop, key("Vosk3_10_Strings.IDS_Brightness")),
    row("RectangleWhitePoint", kWhitePointTop),
    rowLabel("StaticTextWhitePoint", "RectangleWhitePoint", kWhitePointTop, key("Vosk3_10_Strings.IDS_WhitePoint")),
    rowPopup("m_ListWhitePoint", "RectangleWhitePoint", kWhitePointTop),
    row("RectangleGamma", kGammaTop),
    rowLabel("StaticTextGamma", "RectangleGamma", kGammaTop, key("Vosk3_10_Strings.IDS_Gamma")),
    rowPopup("m_ListGamma", "RectangleGamma", kGammaTop),
    control("RectangleText", "HelpRectangle", {171, 169, 450, 192}).filled(kPanelFill).edged(1, kBorder, kBorder),
    control("StaticText7", kind::Label, {201, 223, 390, 110})
        .in("RectangleText")
        .withLook(kNote)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_RECOMMENDED_TARGET_SETTINGS"))
        .wrapped()
        .seeThrough(),
    control("StaticText2", kind::Label, {201, 189, 390, 24})
        .in("RectangleText")
        .withLook(kSubtitle)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_FULL_CALIBRATION"))
        .seeThrough(),
    control("LastCalibrationDateLabel", kind::Label, {660, 417, 300, 20})
        .withLook(kNote)
        .aligned(Align::Centre)
        .seeThrough(),
    control("MonitorIcon", kind::Canvas, {710, 268, 174, 144}).seeThrough().noFocus(),
    control("ProfileNameLabel", kind::Label, {660, 446, 300, 40})
        .withLook(kNote)
        .aligned(Align::Centre)
        .wrapped()
        .seeThrough(),
    control("m_selectMonitorRect", "HelpRectangle", {645, 189, 300, 75})
        .filled(kChooserFill)
        .edged(0, kChooserFill, kChooserFill),
    control("m_selectMonitorControl", SelectMonitorControl::kKind, {655, 229, 280, SelectMonitorControl::kHeight})
        .in("m_selectMonitorRect")
        .hidden(),
    control("StaticText11", kind::Label, {655, 197, 280, 24})
        .in("m_selectMonitorRect")
        .withLook(kCaption)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_SELECT_MONITOR"))
        .seeThrough(),
    control("m_DisplayTech", kind::Label, {625, 495, 352, 20})
        .withLook(kGreyNote)
        .withText(literal("Gamut/Backlight"))
        .aligned(Align::Centre)
        .seeThrough(),
    control("AmbientLightHelpLabel", kind::Label, {647, 565, 316, 42})
        .withLook(kNote)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_AssistsInChoosing"))
        .wrapped()
        .seeThrough()
        .hidden(),
};

constexpr Binding<TGT_CalibrationSettings> kBindings[] = {
    on("ActionButton", Event::Action, &TGT_CalibrationSettings::ActionButton_Action),
    on("m_ListAmbientLight", Event::Change, &TGT_CalibrationSettings::m_ListAmbientLight_Change),
    on("QuestionHelpLink", Event::MouseUp, &TGT_CalibrationSettings::QuestionHelpLink_MouseUp),
    on("QuestionHelpLink", Event::MouseExit, &TGT_CalibrationSettings::QuestionHelpLink_MouseExit),
    on("QuestionHelpLink", Event::MouseEnter, &TGT_CalibrationSettings::QuestionHelpLink_MouseEnter),
    on("QuestionHelpLink", Event::MouseDown, &TGT_CalibrationSettings::QuestionHelpLink_MouseDown),
    on("m_ListLuminance", Event::Change, &TGT_CalibrationSettings::m_ListLuminance_Change),
    on("m_ListWhitePoint", Event::Change, &TGT_CalibrationSettings::m_ListWhitePoint_Change),
    on("m_ListGamma", Event::Change, &TGT_CalibrationSettings::m_ListGamma_Change),
    on("m_selectMonitorControl", Event::Open, &TGT_CalibrationSettings::m_selectMonitorControl_Open),
    on(kWindow, Event::Open, &TGT_CalibrationSettings::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_CalibrationSettings", nullptr, {kControls}, kBindings)};

// Handed to the room-light prompt as its preference key. Another string here would no longer match
// an answer stored under this one.
const QString kRoomLightPromptKey = QStringLiteral("dontShowAgain_RLS_CalibrationSettings");

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void moveTo(QWidget* control, int left, int top)
{
    if (control)
        control->move(left, top);
}

// The number goes to setPixelSize, so it is a size in pixels. A missing control is skipped, as in
// moveTo.
void setFontSize(QWidget* control, int points)
{
    if (!control)
        return;
    QFont font = control->font();
    font.setPixelSize(points);
    control->setFont(font);
}

}  // namespace

TGT_CalibrationSettings::TGT_CalibrationSettings(const BuildContext& context, CalibrationSettingsParts parts,
                                                 QWidget* parent)
    : WizardPage(parent), m_context(context), m_parts(std::move(parts))
{
    applyPageFrame(*this);
    // Set before buildPage, because the build can already fire bound events whose handlers read
    // the page's members.
    m_supressHit = false;
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    // Has to follow buildPage, which creates the control that is attached here.
    m_chooser.attach(m_selectMonitorControl(), m_parts.chooser);
}

TGT_CalibrationSettings::~TGT_CalibrationSettings() = default;

bool TGT_CalibrationSettings::IsEventImplemented(QStringView event)
{
    // Names the events this page reports as handled. Activate is listed although the binding table
    // has no entry for it, so the two lists have to be kept up separately.
    return eventImplemented({"Open", "Activate", "OnButtonClick"}, event);
}

QString TGT_CalibrationSettings::text(const char* textKey) const { return m_context.resolve(key(textKey)); }

// Upper case, so the comparisons with codes such as "DEU" hold however the string resource is
// written.
QString TGT_CalibrationSettings::languageCode() const { return text("Kzm_21_Strings.kLanguage").toUpper(); }

std::optional<plugins::GammaObject> TGT_CalibrationSettings::currentDisplay() const
{
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no argument and hides the free function.
    return pages::currentDisplay(sheet());
}

bool TGT_CalibrationSettings::shownInPanel() const { return sheet() && sheet()->CurrentPage() == this; }

bool TGT_CalibrationSettings::advanced() const { return state().calibrationAdvanced; }

// Kept in the shared state and not in the page, so the choice is still readable after the page has
// been left.
void TGT_CalibrationSettings::setAdvanced(bool on) { state().calibrationAdvanced = on; }

// Opening.

// The page is built before the sheet takes it: its opening waits until it has its place there.
void TGT_CalibrationSettings::Event_Open()
{
    // If there is no sheet yet, the flag stays up, and the next change of parent or OnSetActive
    // tries again.
    m_openingDue = true;
    openWhenPlaced();
}

// Has three callers but does its work once per Open. That matters because the steps below move and
// resize relative to the present geometry, so a second pass would shift the popups and stretch the
// rows again.
void TGT_CalibrationSettings::openWhenPlaced()
{
    if (!m_openingDue || !sheet())
        return;
    m_openingDue = false;
    m_targets.setUp(TargetPopupsPanel::kGamma);

    // Flavors other than 1 have no room-light row, and its height goes to the other three.
    if (sheet()->app().AppFlavor() != 1) {
        QWidget* ambient = widget(u"RectangleAmbientLight");
        QWidget* gamma = widget(u"RectangleGamma");
        QWidget* whitePoint = widget(u"RectangleWhitePoint");
        QWidget* luminance = widget(u"RectangleLuminance");
        ambient->hide();
        // With the table's sizes b is 22 and g is 66, so gamma runs from 360 to 448, white point
        // starts at 423 + 22 = 445 and luminance at 488 + 44 = 532. White point moves by one share
        // and luminance by two, which keeps the small overlap between the rows.
        const int b = ambient->height() / 3;
        const int g = gamma->height();
        gamma->resize(gamma->width(), g + b);
        whitePoint->setGeometry(whitePoint->x(), whitePoint->y() + b, whitePoint->width(), g + b);
        luminance->setGeometry(luminance->x(), luminance->y() + 2 * b, luminance->width(), g + b + 1);
        // Label and popup centred in a height of G + b from the row's new top (rows hold them
        // at row coordinates).
        for (const char16_t* name : {u"StaticTextGamma", u"m_ListGamma", u"StaticTextWhitePoint", u"m_ListWhitePoint",
                                     u"StaticTextLuminance", u"m_ListLuminance"}) {
            QWidget* inside = widget(name);
            // For a height of 88 a label goes to (88 - 24) / 2 = 32 and a popup to (88 - 20) / 2 =
            // 34. The luminance row is one point taller but uses the same height, so its contents
            // line up like the others.
            moveTo(inside, inside->x(), (g + b - inside->height()) / 2);
        }
    }

    const QString language = languageCode();
    // Comes after the row layout and changes left edges and widths alone, so the vertical centring
    // done above stays valid.
    if (language == u"DEU" || language == u"RUS") {
        // The right edge stays put: 334 + 248 and 359 + 223 both give 582.
        for (QComboBox* list : {m_ListGamma(), m_ListWhitePoint(), m_ListLuminance(), m_ListAmbientLight()})
            list->setGeometry(list->x() + kLanguageShift, list->y(), list->width() - kLanguageShift, list->height());
        for (const char16_t* name :
             {u"StaticTextGamma", u"StaticTextWhitePoint", u"StaticTextLuminance", u"StaticTexAmbientlight"})
            setFontSize(widget(name), 14);
        QWidget* ambientLabel = widget(u"StaticTexAmbientlight");
        // Uses the room the popup gave up: the label now ends at 201 + 153 = 354, still before the
        // popup at 359.
        ambientLabel->resize(ambientLabel->width() + kLanguageShift, ambientLabel->height());
    }
    label(u"StaticTexAmbientlight")->setText(text("Vosk3_10_WizardStrings.IDS_TGT_AmbientLight"));
}

void TGT_CalibrationSettings::m_selectMonitorControl_Open()
{
    // Reads m_parts, which the constructor's initialiser list has filled before the build can fire
    // this event.
    m_selectMonitorControl()->hostedBy(this, text("Vosk3_10_Strings.IDS_Uncalibrated"), m_parts.dialogs);
}

// Entry.

void TGT_CalibrationSettings::OnSetActive()
{
    m_activation.follow();
    // Catches an opening still waiting for a sheet, so that the layout is in place before the
    // popups are filled.
    openWhenPlaced();
    app::WizardApp* host = sheet() ? &sheet()->app() : nullptr;
    const QString language = languageCode();
    // A wider set than the two languages that shift the popups: French, Italian and Spanish need
    // the longer button but keep the normal rows.
    const bool wide =
        language == u"RUS" || language == u"FRA" || language == u"DEU" || language == u"ITA" || language == u"ESP";
    ActionButton()->resize(wide ? kActionWideWidth : kActionWidth, ActionButton()->height());

    // Without a sheet the mode is 0, which leaves the action button hidden below.
    const int mode = host ? host->AppFlavor() : 0;
    if (ui::WizardButtons* buttons = mainButtons()) {
        sheet()->setProperty("TabIndex", 1);
        buttons->NextButton()->setProperty("TabIndex", 0);
        QWidget::setTabOrder(buttons->NextButton(), sheet());
        // Takes its height on the page from the Next button, so the two stand level wherever Next
        // has been placed.
        if (mode == 2)
            ActionButton()->move(kActionLeft, buttons->NextButton()->y());
    }
    ActionButton()->setVisible(mode == 2);

    m_ListGamma()->show();
    m_ListLuminance()->show();
    // Filling and selecting change the popups' current rows, which can fire their Change events.
    // The flag makes those handlers return, so the program's own selection is not applied as a new
    // choice.
    m_supressHit = true;
    // Rows first, then the selection, since a row has to exist before it can be selected.
    fillTargetPopups();
    selectTargets();
    m_ListWhitePoint()->show();
    m_supressHit = false;

    // Remembered for the whole visit: OnKillActive and Event_Activate pass this value on to the
    // chooser instead of counting the displays again.
    m_multipleMonitors = host && host->displayCount() > 1;
    // Must run before setAdvanced(false) further down, because the chooser needs to know whether
    // the user went to the advanced settings on the previous visit.
    m_chooser.enter(m_multipleMonitors, advanced());
    // With one display there is nothing to choose, so the chooser and the two lines about the
    // picked display go away together. The chooser's caption sits inside m_selectMonitorRect and
    // vanishes with it.
    for (const char16_t* name :
         {u"m_selectMonitorRect", u"m_selectMonitorControl", u"LastCalibrationDateLabel", u"ProfileNameLabel"})
        if (QWidget* control = widget(name))
            control->setVisible(m_multipleMonitors);

    const std::optional<plugins::GammaObject> display = currentDisplay();
    if (display)
        fillLabels(*display);

    // Ends the advanced detour, so a following Next counts as a normal one unless
    // ActionButton_Action raises the flag again.
    setAdvanced(false);

    // Without a display, a picture source or a picture name for the monitor type, the icon keeps
    // the backdrop it had.
    if (display && m_context.pictures)
        if (const char* picture = monitorPictureName(display->GetMonitorType()))
            MonitorIcon()->setBackdrop(m_context.pictures->picture(QString::fromLatin1(picture)));

    fillRoomLightPopup(display);

    m_DisplayTech()->hide();
    SetDisplayTech();
}

void TGT_CalibrationSettings::fillTargetPopups() { m_targets.setUp(false); }

void TGT_CalibrationSettings::selectTargets() { m_targets.selectTargets(); }

void TGT_CalibrationSettings::fillLabels(const plugins::GammaObject& display)
{
    LastCalibrationDateLabel()->setText(lastCalibrationLine(m_context, sheet()->app().displayRecords(), display));
    ProfileNameLabel()->setText(profileNameLine(m_context, display));
}

void TGT_CalibrationSettings::fillRoomLightPopup(const std::optional<plugins::GammaObject>& display)
{
    QComboBox* rows = m_ListAmbientLight();
    app::WizardApp* host = sheet() ? &sheet()->app() : nullptr;
    // True from flavor 1 upwards, although the row itself is visible for flavor 1 alone. The popup
    // is filled in either case, because Event_OnButtonClick reads its current row.
    const bool switching = host && host->AppFlavor() >= 1;  // App.IsRoomLightSwitchingAllowed
    fillRoomLightRows(
        *rows, switching, display ? display->mAmbientLight() : 0,
        [this](const QString& plain) { return IsAmbientLightRecommended(plain); },
        [this](const char* textKey) { return text(textKey); });
    // A projector keeps no room light, so its popup is locked. With no display the popup stays
    // usable.
    rows->setEnabled(!display || display->GetMonitorType() != codes::kGA_MonitorProjector);
    // The prompt is shown after a delay, over the page as filled here.
    store::XmlPreferences* prefs = host ? host->preferences() : nullptr;
    // A true switching implies a host, so the calls on host after it are covered. Flavor 0 fails
    // the first test and flavor 1 the second, which leaves 2 and above, outside a one-click
    // calibration and with both dialogs and preferences at hand.
    if (switching && host->AppFlavor() != 1 && !host->IsOneClickCalibration() && m_parts.dialogs && prefs) {
        const ui::ConfirmRequest prompt = centredQuestion(
            text("DallowStrings.kDSARoomLightSwitching"), false, text("DialogStrings.IDS_Cancel"),
            text("DialogStrings.IDS_OK"), kRoomLightPromptKey, display ? display->GetMonitorHandle() : 0);
        ui::OKCancelDialog::DoTimer(*m_parts.dialogs, *prefs, prompt, this);
    }
}

bool TGT_CalibrationSettings::IsAmbientLightRecommended(const QString& rowText) const
{
    // Looks the display up afresh and falls back to the unknown monitor type, so the popup can
    // mark its rows even without a display.
    const std::optional<plugins::GammaObject> display = currentDisplay();
    return isRoomLightRecommended(rowText, display ? display->GetMonitorType() : codes::kGA_MonitorUNK,
                                  [this](const char* textKey) { return text(textKey); });
}

void TGT_CalibrationSettings::SetDisplayTech()
{
    // Without a display the line still shows, for an unknown technology.
    const std::optional<plugins::GammaObject> display = currentDisplay();
    const TextOf words = [this](const char* textKey) { return text(textKey); };
    // Both the gamut and the backlight are passed as unknown when there is no display to ask.
    m_DisplayTech()->setText(display ? displayTechnology(sheet()->app(), *display, words)
                                     : displayTechnologyLine(words("Vosk3_10_Strings.IDS_GamutList"),
                                                             words("Vosk3_10_Strings.IDS_BacklightList"),
                                                             store::kTechnologyUnknown, store::kTechnologyUnknown));
}

// Leaving.

bool TGT_CalibrationSettings::OnKillActive()
{
    // Runs before the chooser, which may put up a question and move the main window.
    BeforeEDI();
    // Declining to move the main window to the display picked here brings back the display
    // chosen before: stay, so the page is not left for a display the user turned away from.
    return m_chooser.leave(m_multipleMonitors, advanced());
}

void TGT_CalibrationSettings::BeforeEDI()
{
    // OnSetActive shows both popups again on the next entry.
    m_ListGamma()->hide();
    m_ListWhitePoint()->hide();
}

bool TGT_CalibrationSettings::OnMonitorSelectKillActive()
{
    // Cleared before the commit, so a change of display does not carry the advanced choice made
    // for the one before.
    setAdvanced(false);
    return m_chooser.commit();
}

bool TGT_CalibrationSettings::IsMonitorChanged() { return m_chooser.IsMonitorChanged(); }

void TGT_CalibrationSettings::OnMonitorSelectPopupChange()
{
    // Repeats the guarded fill and selection of OnSetActive, because the targets belong to the
    // display and another one has just been picked.
    m_supressHit = true;
    fillTargetPopups();
    setAdvanced(false);
    selectTargets();
    m_supressHit = false;
    // Left until after the selection and outside the guard: it sets a label and fires no popup
    // handler.
    SetDisplayTech();
}

// Buttons.

void TGT_CalibrationSettings::Event_OnButtonClick(bool& cancel, int type)
{
    if (type != app::kButtonNext)
        return;
    std::optional<plugins::GammaObject> display = currentDisplay();
    // With no display there is nothing to store, and cancel is left as it came, so this page does
    // not hold up Next.
    if (!display)
        return;
    // The second argument is the condition under which fillRoomLightPopup built the rows. The two
    // must agree, or the row index would be translated against a different set of rows.
    display->setAmbientLight(roomLightModeOfRow(m_ListAmbientLight()->currentIndex(), sheet()->app().AppFlavor() >= 1));

    // The tests run left to right, so the question appears just for the better gray balance on the
    // normal path, not on the way to the advanced settings. Declining cancels the step, but the
    // room-light mode stored above stays.
    if (display->mGrayBalanced() == kBetterGrayBalance && !advanced() &&
        !confirmBetterGrayBalance(
            m_parts.dialogs, sheet()->app().preferences(), [this](const char* textKey) { return text(textKey); },
            display->GetMonitorHandle()))
        cancel = true;
}

void TGT_CalibrationSettings::ActionButton_Action()
{
    // Must come first: the simulated Next runs Event_OnButtonClick and OnKillActive, and both read
    // the flag.
    setAdvanced(true);
    pressNext(*this);
}

// The target popups.

void TGT_CalibrationSettings::m_ListLuminance_Change() { applyChoice(TargetPopupsPanel::kLuminance); }

void TGT_CalibrationSettings::m_ListWhitePoint_Change() { applyChoice(TargetPopupsPanel::kWhitePoint); }

// Shared by luminance and white point. A change made under m_supressHit, or one that leaves no
// real choice in the popup, is dropped before it reaches m_targets.
void TGT_CalibrationSettings::applyChoice(TargetPopupsPanel::Popup which)
{
    QComboBox& list = *m_targets.popup(which);
    if (m_supressHit || !TargetPopupsPanel::chosen(list))
        return;
    m_targets.hit(which, list);
}

// Kept apart from applyChoice because the gamma popup has a custom-curve row that needs its own
// test. The row is recognised by its translated text, ignoring case.
void TGT_CalibrationSettings::m_ListGamma_Change()
{
    QComboBox& list = *m_ListGamma();
    const QString customCurve = text("Vosk3_10_Strings.IDS_CustomCurve");
    if (m_supressHit ||
        !TargetPopupsPanel::gammaChosen(list, [&](const QString& row) { return sameText(row, customCurve); }))
        return;
    m_targets.hit(TargetPopupsPanel::kGamma, list);
}

// Activation.

void TGT_CalibrationSettings::ActivateGamma() { m_targets.activate(TargetPopupsPanel::kGamma); }

void TGT_CalibrationSettings::ActivateWhitePoint() { m_targets.activate(TargetPopupsPanel::kWhitePoint); }

void TGT_CalibrationSettings::ActivateLuminance() { m_targets.activate(TargetPopupsPanel::kLuminance); }

void TGT_CalibrationSettings::Event_Activate()
{
    // Updates the target popups first, then lets the chooser follow the display, using the display
    // count noted on entry.
    m_targets.activate();
    m_chooser.follow(m_multipleMonitors);
}

bool TGT_CalibrationSettings::event(QEvent* event)
{
    // Qt sends ParentChange after the new parent is set, so sheet() can already find the sheet
    // here. This is where a page built without a parent normally completes its opening.
    if (event->type() == QEvent::ParentChange) {
        m_activation.follow();
        openWhenPlaced();
    }
    // Passed on in each case, so the base class still handles the parent change as well.
    return WizardPage::event(event);
}

}  // namespace zentyr::pages
