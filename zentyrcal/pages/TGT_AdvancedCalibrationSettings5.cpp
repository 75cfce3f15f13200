/*
 * Builds the page from one constant table of controls and keeps its popups in step with the
 * current target and display, both of which are looked up again at each use. Entry refills the
 * popups and clears the basic flag; after that the change handlers pass each choice on at once.
 * Next runs through Event_OnButtonClick, which can cancel the move, while the basic button sets
 * its flag and then presses Back. The callout is prepared on entry, drawn by a layer above the
 * controls and dropped on leaving.
 */
#include "zentyrcal/pages/TGT_AdvancedCalibrationSettings5.h"

#include "common/ui/NetbookControls.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pages/AdvancedDetour.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/SettingsPageRules.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/plugins/GammaObject.h"
#include "common/plugins/GammaTarget.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayInfo.h"
#include "common/ui/LabelExpansion.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/system/Clock.h"

#include <QAbstractButton>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace codes = store::gamma_codes;
using Page = TGT_AdvancedCalibrationSettings5;

constexpr uint32_t kCalloutGreen = 0x00FF00;
constexpr Look kCaption{"AdvancedCaption", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kValues{"AdvancedValues", {"System", 16, true}, rgb(kCustomTextColor), {}};
constexpr Look kExplanation{"AdvancedExplanation", {"System", 14}, rgb(kDescriptionColor), {}};
constexpr Look kCallout{"AdvancedCallout", {"System", 14, true}, rgb(kCalloutGreen), {}};

// Three panels stacked in Canvas3, 800 x 150 each from (172, 170); in each the caption over
// its popup on the left, the explanations on the right.
constexpr int kPanelLeft = 172, kPanelTop = 170, kPanelWidth = 800, kPanelHeight = 150;
// The left column runs from 202 to 532 and the right one from 562 to 942, inside a panel that ends
// at 972. That leaves 30 between the columns and 30 at the right edge.
constexpr int kLeftColumn = kPanelLeft + 30, kRightColumn = kPanelLeft + 390;
constexpr int kColumnWidth = 330, kRightWidth = 380;
// The wider size is for the languages listed in OnSetActive; the table starts with the narrow one.
constexpr int kActionWidth = 175, kActionWideWidth = 260, kActionLeft = 170;
// Panels count from 0, so their tops are 170, 320 and 470.
constexpr int panelTop(int panel) { return kPanelTop + panel * kPanelHeight; }

constexpr ControlSpec panel(const char* name, int index)
{
    return control(name, "HelpRectangle", {kPanelLeft, panelTop(index), kPanelWidth, kPanelHeight})
        .in("Canvas3")
        .filled(kPanelFill)
        .edged(1, 0x000000, 0x000000);
}
constexpr ControlSpec caption(const char* name, const char* in, int panelIndex, TextRef words)
{
    // Positions are in page coordinates although the label names a panel as its parent; the same
    // holds for the other controls built here.
    return control(name, kind::Label, {kLeftColumn, panelTop(panelIndex) + 30, kColumnWidth, 24})
        .in(in)
        .withLook(kCaption)
        .withText(words)
        .seeThrough();
}
constexpr ControlSpec popup(const char* name, const char* in, int panelIndex)
{
    return control(name, kind::PopupMenu, {kLeftColumn, panelTop(panelIndex) + 60, kColumnWidth, 20}).in(in);
}
constexpr ControlSpec explanation(const char* name, const char* in, int top, int height, TextRef words)
{
    return control(name, kind::Label, {kRightColumn, top, kRightWidth, height})
        .in(in)
        .withLook(kExplanation)
        .withText(words)
        .wrapped()
        .seeThrough();
}

// Each panel stands before the controls that name it as their parent. The text of m_Str1 is a
// sample that DisplayValues replaces once there is a target, and StaticText2 gets its words in
// Event_Open.
constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_WizardStrings.IDS_TGT_AdvancedCalibrationSettings")),
    control("Canvas3", kind::Canvas, {kPanelLeft, kPanelTop, kPanelWidth, 3 * kPanelHeight}).seeThrough().noFocus(),
    panel("Rectangle5", 0),
    control("m_Label2", kind::Label, {kRightColumn, panelTop(0) + 60, 150, 72})
        .in("Rectangle5")
        .withLook(kCaption)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_AdvancedCalibrationSettings_Target"))
        .wrapped()
        .seeThrough(),
    caption("StaticText9", "Rectangle5", 0, key("Vosk3_10_Strings.IDS_TEXT_ChooseCustomTarget")),
    popup("m_List", "Rectangle5", 0),
    control("StaticText10", kind::Label, {kRightColumn, panelTop(0) + 30, kRightWidth, 24})
        .in("Rectangle5")
        .withLook(kCaption)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_CurrentTargetSettings"))
        .seeThrough(),
    control("m_Str1", kind::Label, {kRightColumn + 160, panelTop(0) + 60, 220, 72})
        .in("Rectangle5")
        .withLook(kValues)
        .withText(literal("2.2\n6500 K\n120"))
        .wrapped()
        .seeThrough(),
    panel("Rectangle1", 1),
    caption("StaticText2", "Rectangle1", 1, {}),
    popup("m_List1", "Rectangle1", 1).rows(key("Vosk3_10_Strings.IDS_On_Recommended"), 0),
    explanation("StaticText13", "Rectangle1", panelTop(1) + 30, 60, key("Vosk3_10_Strings.IDS_TEXT_AssistsInChoosing")),
    control("RLSCalloutText", kind::Label, {kLeftColumn, panelTop(1) + 94, kColumnWidth, 40})
        .in("Rectangle1")
        .withLook(kCallout)
        .withText(key("DallowStrings.kClickForRoomLightSwitching"))
        .aligned(Align::Centre)
        .wrapped()
        .seeThrough()
        .hidden(),
    panel("Rectangle2", 2),
    popup("m_List2", "Rectangle2", 2).rows(key("Vosk3_10_Strings.IDS_On_Recommended"), 0),
    explanation("StaticText3", "Rectangle2", panelTop(2) + 30, 40, key("Vosk3_10_Strings.IDS_TEXT_NeutralizesScreens")),
    caption("StaticText14", "Rectangle2", 2, key("Vosk3_10_WizardStrings.IDS_TGT_GrayBalance")),
    explanation("StaticText16", "Rectangle2", panelTop(2) + 80, 40,
                key("Vosk3_10_Strings.IDS_TEXT_ThisSettingIsNotRecommended")),
    control("ActionButton", "HelpPushButton", {kActionLeft, 630, kActionWidth, 22})
        .withText(key("Vosk3_10_Strings.IDS_BasicSettings"))
        .hidden(),
    control("StaticText8", kind::Label, {182, 135, 790, 24})
        .withLook(kCaption)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_CHOOSE_AdvancedCalibrationSettings"))
        .seeThrough(),
};

// Controls are bound by name, so a control renamed in the table above has to be renamed here and
// in its accessor as well. Change events can also come from code that selects a row, which is why
// the handlers check the popup before they store anything.
constexpr Binding<Page> kBindings[] = {
    on("m_List", Event::Change, &Page::m_List_Change),   on("m_List1", Event::Change, &Page::m_List1_Change),
    on("m_List2", Event::Change, &Page::m_List2_Change), on("ActionButton", Event::Action, &Page::ActionButton_Action),
    on(kWindow, Event::Open, &Page::Event_Open),
};

// Uses the same two tables as the constructor, so the declared window and the built one cannot
// drift apart.
const DeclareWindow kDeclared{declare("TGT_AdvancedCalibrationSettings5", nullptr, {kControls}, kBindings)};

const QString kCalloutSeenKey = QStringLiteral("dontShowAgain_Silent_RLS_CalloutSeen");
constexpr int kCalloutMargin = 20;

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString format(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

// The page's own drawing goes over its controls (the panels are filled), so it paints on a
// layer above them that lets the pointer through.
class PaintLayer : public QWidget {
public:
    // Takes the page's size and the top place among its siblings at this moment, so it has to be
    // created after the page has its frame and controls. The page is also the Qt parent and
    // deletes the layer.
    explicit PaintLayer(Page& page) : QWidget(&page), m_page(page)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(page.rect());
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_page.Event_Paint(painter);
    }

private:
    Page& m_page;
};

}  // namespace

TGT_AdvancedCalibrationSettings5::TGT_AdvancedCalibrationSettings5(const BuildContext& context,
                                                                   AdvancedSettingsParts parts, QWidget* parent)
    : WizardPage(parent), m_context(context), m_parts(std::move(parts))
{
    // The order matters: the frame comes first, then the controls, and only then the code that
    // reads a label or lays the paint layer over them.
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    // Carriage returns become line feeds, the same separator DisplayValues puts between its
    // values, so the captions here stand line by line beside them.
    m_Label2()->setText(m_Label2()->text().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_paintLayer = new PaintLayer(*this);
    new WindowActivation(*this, [this] { Event_Activate(); });
}

TGT_AdvancedCalibrationSettings5::~TGT_AdvancedCalibrationSettings5() = default;

bool TGT_AdvancedCalibrationSettings5::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Open", "Activate", "Paint", "OnButtonClick"}, event);
}

bool TGT_AdvancedCalibrationSettings5::mBasic() const { return state().advancedBasic; }

void TGT_AdvancedCalibrationSettings5::setBasic(bool on) { state().advancedBasic = on; }

std::optional<std::chrono::microseconds>& TGT_AdvancedCalibrationSettings5::tThen()
{
    // Empty until a first activation has been let through. It is handed out by reference so that
    // the time can be updated in place, and being static it outlives any single page object.
    static std::optional<std::chrono::microseconds> then;
    return then;
}

QString TGT_AdvancedCalibrationSettings5::text(const char* textKey) const { return m_context.resolve(key(textKey)); }

// Upper case lets OnSetActive compare against fixed codes whatever the case of the resource text.
QString TGT_AdvancedCalibrationSettings5::languageCode() const { return text("Kzm_21_Strings.kLanguage").toUpper(); }

// Without a sheet the level is 0, which switches off both the callout and the "Automatic"
// room-light row.
int TGT_AdvancedCalibrationSettings5::level() const { return sheet() ? sheet()->app().AppFlavor() : 0; }

std::optional<plugins::GammaTargetObject> TGT_AdvancedCalibrationSettings5::currentTarget() const
{
    return pages::currentTarget(sheet());
}

std::optional<plugins::GammaObject> TGT_AdvancedCalibrationSettings5::currentDisplay() const
{
    return pages::currentDisplay(sheet());
}

// Being visible is not enough: the sheet must have this very page as its current one. The target
// panel asks this through the callback given to it in the header.
bool TGT_AdvancedCalibrationSettings5::shownInPanel() const { return sheet() && sheet()->CurrentPage() == this; }

int64_t TGT_AdvancedCalibrationSettings5::monitorType() const
{
    const std::optional<plugins::GammaObject> display = currentDisplay();
    // With no display the type is unknown. The row rules then recommend nothing, and the
    // room-light popup stays enabled because only a projector disables it.
    return display ? display->GetMonitorType() : codes::kGA_MonitorUNK;
}

std::chrono::microseconds TGT_AdvancedCalibrationSettings5::now() const
{
    return m_parts.clock ? m_parts.clock->now() : system::processClock()->now();
}

void TGT_AdvancedCalibrationSettings5::Event_Open()
{
    StaticText2()->setText(text("Vosk3_10_WizardStrings.IDS_TGT_AmbientLight"));
}

// Entry.

void TGT_AdvancedCalibrationSettings5::OnSetActive()
{
    const QString language = languageCode();
    if (language == u"RUS" || language == u"FRA" || language == u"DEU" || language == u"ITA" || language == u"ESP")
        ActionButton()->resize(kActionWideWidth, ActionButton()->height());
    ui::WizardButtons* buttons = mainButtons();
    // Lines the button up with Next; when the page has no main buttons, it keeps its own height on
    // the page.
    const int nextTop = buttons ? buttons->NextButton()->y() : ActionButton()->y();
    ActionButton()->move(kActionLeft, nextTop);
    ActionButton()->show();

    refreshTarget();
    // ActionButton_Action leaves the flag set when it goes back. If it survived into this entry,
    // Event_OnButtonClick would skip both the question and the commit of the display.
    setBasic(false);

    fillRoomLightPopup();
    // Must come before showCallout, which takes a disabled popup as a reason to show no callout.
    m_List1()->setEnabled(monitorType() != codes::kGA_MonitorProjector);
    fillGrayBalancePopup();
    showCallout();
}

// The page is hidden while the target popup refills, so its rows are not drawn one by one.
void TGT_AdvancedCalibrationSettings5::refreshTarget()
{
    hide();
    m_targets.setUp(TargetPopupsPanel::kTarget);
    show();
    // Reads the current target again, so the values on the right match it even if it changed while
    // the page was away.
    DisplayValues();
    m_targets.select(TargetPopupsPanel::kTarget);
}

// The refill and its selection run with the popup's change events blocked: entering the page
// never changes the stored room-light mode.
void TGT_AdvancedCalibrationSettings5::fillRoomLightPopup()
{
    QComboBox& rows = *m_List1();
    const QSignalBlocker quiet(rows);
    const std::optional<plugins::GammaObject> display = currentDisplay();
    // The level test here has to stay the same as the one in m_List1_Change, since it decides
    // which mode each row number means.
    fillRoomLightRows(
        rows, level() >= 1,  // App.IsRoomLightSwitchingAllowed
        display ? display->mAmbientLight() : 0, [this](const QString& plain) { return IsAmbientLightRecommended(plain); },
        [this](const char* textKey) { return text(textKey); });
}

void TGT_AdvancedCalibrationSettings5::fillGrayBalancePopup()
{
    const std::optional<plugins::GammaObject> display = currentDisplay();
    // Without a display the balance passed is -1, which matches no row, so nothing is selected; a
    // 0 would wrongly show "Off".
    fillGrayBalanceRows(
        *m_List2(), display ? display->mGrayBalanced() : -1,
        [this](const QString& plain) { return IsGrayBalanceRecommended(plain); },
        [this](const char* textKey) { return text(textKey); });
}

void TGT_AdvancedCalibrationSettings5::showCallout()
{
    store::XmlPreferences* prefs = sheet() ? sheet()->app().preferences() : nullptr;
    // Without preferences the callout is not shown at all, because there would be no way to
    // remember that it had been seen.
    if (level() < 1 || !m_List1()->isEnabled() || !prefs || prefs->GetValueBoolean(kCalloutSeenKey))
        return;
    RoundRectShape shape;
    // With the table's sizes the frame is 330 + 40 = 370 wide and 24 + 20 + 40 = 84 high. The gap
    // of 6 between caption and popup is not added, so the space below the popup is 14 rather than
    // 20, and the frame ends just where the callout text begins.
    shape.width = m_List1()->width() + 2 * kCalloutMargin;
    shape.height = StaticText2()->height() + m_List1()->height() + 2 * kCalloutMargin;
    shape.borderColour = QColor(0, 255, 0);
    shape.borderOpacity = 100;
    shape.borderWidth = 8;
    shape.fillOpacity = 0;
    shape.cornerWidth = shape.cornerHeight = 15;
    fRLSCalloutRect = shape;
    RLSCalloutText()->show();
    // Stored as soon as the callout appears, not when the page is left, so a later entry finds the
    // key set and returns early.
    prefs->SetValue(kCalloutSeenKey, QStringLiteral("True"), true);
    m_paintLayer->update();
}

void TGT_AdvancedCalibrationSettings5::DisplayValues()
{
    const std::optional<plugins::GammaTargetObject> target = currentTarget();
    // Without a target the lines shown before stay as they are.
    if (!target)
        return;
    QString gammaLine;
    const double gamma = target->GetTargetGamma();
    // Two values are codes rather than gammas: 0 means native and -1 means a named curve. They
    // have to be caught before the number is formatted.
    if (gamma == 0) {
        gammaLine = text("Vosk3_10_Strings.IDS_Native");
    } else if (gamma == -1) {
        gammaLine = target->GetCurveName();
        Popups::RemoveSuffix(gammaLine);
    } else {
        gammaLine = format(gamma, "#0.00");
        // Drops one trailing zero at most: 2.2 is formatted as "2.20" and shown as "2.2", 1.85
        // stays "1.85", and 2 becomes "2.0".
        if (gammaLine.endsWith(QLatin1Char('0')))
            gammaLine.chop(1);
    }

    QString whiteLine;
    const int32_t white = target->GetTargetKelvin();
    // One number carries four cases, and -1 must be tested before the other negatives or it would
    // print as "D1". For example, -65 gives "D65", 6500 gives "6500K", and 0 means the white point
    // is held as a colour instead.
    if (white == -1) {
        whiteLine = text("Vosk3_10_Strings.IDS_UncorrectedColor");
    } else if (white < 0) {
        whiteLine = format(-white, "\\D#");
    } else if (white > 0) {
        whiteLine = format(white, "#\\K");
    } else {
        colour::XYZColor xyz = target->GetTargetWhitePoint();
        // Works on a local copy, scaled so that X and Y can be shown as x and y: a normalised
        // 0.3127 and 0.3290 print as "x 0.313 y 0.329".
        colour::XYZNormalize(xyz);
        whiteLine = format(xyz.X, "\\x\\ #0.000") + QLatin1Char(' ') + format(xyz.Y, "\\y\\ #0.000");
    }

    QString brightnessLine;
    // A luminance counts only in mode 1; any other mode reads as native. In mode 1 the number
    // appears at level 2 alone, with -1 standing for a value still to be determined, and at other
    // levels the line stays empty.
    if (target->mLuminanceMode() != 1) {
        brightnessLine = text("Vosk3_10_Strings.IDS_Native");
    } else if (level() == 2) {
        const double luminance = target->GetTargetWhiteLuminance();
        brightnessLine = luminance == -1 ? text("Vosk3_10_Strings.IDS_ToBeDetermined") : format(luminance, "#0");
    }
    m_Str1()->setText(gammaLine + QLatin1Char('\n') + whiteLine + QLatin1Char('\n') + brightnessLine);
}

bool TGT_AdvancedCalibrationSettings5::IsAmbientLightRecommended(const QString& rowText) const
{
    return isRoomLightRecommended(rowText, monitorType(), [this](const char* textKey) { return text(textKey); });
}

bool TGT_AdvancedCalibrationSettings5::IsGrayBalanceRecommended(const QString& rowText) const
{
    return isGrayBalanceRecommended(rowText, monitorType(), [this](const char* textKey) { return text(textKey); });
}

// The popups.

void TGT_AdvancedCalibrationSettings5::m_List_Change()
{
    QComboBox& list = *m_List();
    // A hidden popup or an empty selection is not a choice by the user, so it must not change the
    // target.
    if (!visibleFlag(&list) || list.currentIndex() < 0)
        return;
    const QString chosen = list.currentText();
    // Returns before the hit below, so landing on an untitled row changes neither the target nor
    // the values shown.
    if (sameText(chosen, text("Vosk3_10_Strings.IDS_UntitledTarget")) || Popups::IsUntitledTargetName(chosen))
        return;
    // A separator cannot be a target, so the selection moves up one row. With a separator at row
    // 3, the nested call handles row 2 and this one returns without applying anything; a separator
    // at row 0 simply stays selected.
    if (chosen == u"-") {
        if (list.currentIndex() > 0)
            list.setCurrentIndex(list.currentIndex() - 1);  // runs this handler for the row above
        return;
    }
    // The values are read from the current target, so the choice has to be applied first.
    m_targets.hit(TargetPopupsPanel::kTarget, list);
    DisplayValues();
}

void TGT_AdvancedCalibrationSettings5::m_List1_Change()
{
    QComboBox& list = *m_List1();
    std::optional<plugins::GammaObject> display = currentDisplay();
    if (!visibleFlag(&list) || list.currentIndex() < 0 || !display)
        return;
    const int row = list.currentIndex();
    // The same row means different modes: row 0 is "Automatic" (2) with switching and "On" (1)
    // without it. Passing another condition than fillRoomLightPopup did would store the wrong
    // mode.
    display->setAmbientLight(roomLightModeOfRow(row, level() >= 1));
}

void TGT_AdvancedCalibrationSettings5::m_List2_Change()
{
    QComboBox& list = *m_List2();
    const int row = list.currentIndex();
    std::optional<plugins::GammaObject> display = currentDisplay();
    // The upper bound matters because the mapping below turns any row other than 0 and 1 into
    // "Off"; an unexpected row is dropped instead.
    if (!visibleFlag(&list) || row < 0 || row > 2 || !display)
        return;
    display->setGrayBalanced(row == 0 ? 2 : row == 1 ? 1 : 0);
}

// Buttons.

AdvancedDetour* TGT_AdvancedCalibrationSettings5::origin() const
{
    // Needs a sheet, which it does not check itself; Event_OnButtonClick returns early when there
    // is none.
    app::WizardApp& wizard = sheet()->app();
    const store::DisplayInfo* records = wizard.displayRecords();
    const std::optional<plugins::GammaObject> display = currentDisplay();
    // A missing record or display counts as not being a first calibration, so the recalibration
    // side is then the one considered.
    const bool firstCal = records && display && records->GetValue(*display, QStringLiteral("FirstCal"), {}) == u"1";
    const app::WizardState& shared = state();
    // The record and the flag must agree, so a flag set for the other route does not pick its
    // page. The cast gives null when that page cannot take part in the detour, and the caller then
    // commits nothing.
    if (firstCal && shared.calibrationAdvanced)
        return dynamic_cast<AdvancedDetour*>(sheet()->page(21));
    if (!firstCal && shared.recalibrationAdvanced)
        return dynamic_cast<AdvancedDetour*>(sheet()->page(47));
    return nullptr;
}

void TGT_AdvancedCalibrationSettings5::Event_OnButtonClick(bool& cancel, int type)
{
    if (type != app::kButtonNext || !sheet())
        return;
    const std::optional<plugins::GammaObject> display = currentDisplay();
    const int64_t grayBalance = display ? display->mGrayBalanced() : 0;
    // The order of the tests keeps the dialog last: it opens only for the better gray balance and
    // only when the user is not on the way back to the basic settings.
    if (grayBalance == kBetterGrayBalance && !mBasic() &&
        !confirmBetterGrayBalance(
            m_parts.dialogs, sheet()->app().preferences(), [this](const char* textKey) { return text(textKey); },
            display ? display->GetMonitorHandle() : 0))
        cancel = true;
    if (mBasic())
        return;
    // The page that led here commits the display chosen on it. When the user declines to move
    // the main window there, the display chosen before is current again: stay, rather than go
    // on to measure a display the user turned away from.
    if (AdvancedDetour* detour = origin())
        if (!detour->OnMonitorSelectKillActive())
            cancel = true;
}

void TGT_AdvancedCalibrationSettings5::ActionButton_Action()
{
    // The flag has to be set before the click, because click runs the Back handling straight away
    // and the page order reads the flag during it.
    setBasic(true);
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->BackButton()->click();
}

// Leaving.

bool TGT_AdvancedCalibrationSettings5::OnKillActive()
{
    // Uses the same level test as showCallout, so below level 1 there is nothing to undo. The
    // frame and its text go together; clearing the shape alone would leave the words on the page.
    if (level() >= 1) {
        fRLSCalloutRect.reset();
        RLSCalloutText()->hide();
        m_paintLayer->update();
    }
    // This step never refuses; a move is held back earlier, through the cancel argument of
    // Event_OnButtonClick.
    return true;
}

// Activation and painting.

void TGT_AdvancedCalibrationSettings5::Event_Activate()
{
    // The time of the last refresh is shared by the class, so a new page object does not start the
    // rule afresh.
    if (!activationDue(tThen(), now()))
        return;
    if (!m_targets.shown())
        return;
    refreshTarget();  // the room-light and gray-balance popups stay as they are
}

void TGT_AdvancedCalibrationSettings5::Event_Paint(QPainter& painter)
{
    // Done at the first paint and ahead of the early return below, so the caption is fitted even
    // when there is no callout. The flag keeps later repaints from fitting it again.
    if (!fExpansionDone) {
        ui::ExpandStaticText(StaticText9(), false);
        fExpansionDone = true;
    }
    // The shape is dereferenced just below, so its test must stay; it is empty before the callout
    // is prepared and again after the page is left.
    if (level() < 1 || !m_List1()->isEnabled() || !fRLSCalloutRect)
        return;
    const RoundRectShape& shape = *fRLSCalloutRect;
    const QRect popup = pagePlace(this, m_List1());
    const QRect caption = pagePlace(this, StaticText2());
    // The place is worked out at each paint from where the controls are now, while the size was
    // fixed on entry. With the table's positions the centre is 202 - 20 + 185 = 367 across and 350
    // - 20 + 42 = 372 down, so the frame spans 182 to 552 and 330 to 414.
    const int centreX = popup.left() - kCalloutMargin + shape.width / 2;
    const int centreY = caption.top() - kCalloutMargin + shape.height / 2;
    QColor border = shape.borderColour;
    border.setAlphaF(shape.borderOpacity / 100.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, shape.borderWidth));
    // The layer lies above the controls, so a filled shape would cover the popup it is meant to
    // point out.
    painter.setBrush(Qt::NoBrush);
    // The shape holds full corner sizes while Qt takes radii, so 15 becomes 7.5. The pen is
    // centred on the edge, so half of its 8 pixels fall outside the rectangle.
    painter.drawRoundedRect(
        QRectF(centreX - shape.width / 2.0, centreY - shape.height / 2.0, shape.width, shape.height),
        shape.cornerWidth / 2.0, shape.cornerHeight / 2.0);
}

}  // namespace zentyr::pages
