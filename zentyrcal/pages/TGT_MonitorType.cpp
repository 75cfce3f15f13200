/*
 * Asks what type of display is being calibrated and turns the answer into settings on its gamma
 * object. Opening rearranges the table's four rows into three visible ones, and entering checks
 * the row of the display's present type. Leaving reads the radio buttons back, sets the type, lets
 * SetDefaults fill in capabilities and calibration target from two tables, and writes the record
 * last so that it holds all of this. Row numbers and type codes are different things; typeOfRow
 * and rowOfType translate between them.
 */
#include "zentyrcal/pages/TGT_MonitorType.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayInfo.h"
#include "common/ui/NetbookControls.h"
#include "zentyrcal/pages/CurrentDisplay.h"

#include "common/plugins/GammaObject.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/STRs.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "common/texts/Vosk3_10_WizardStringsCHANGED.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QAbstractButton>

#include <optional>
#include <stdexcept>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace codes = store::gamma_codes;
using Field = store::RecordGamma::Field;

constexpr Look kRowText{"MonitorTypeText", {"System", 16}, rgb(0xFFFFFF), {}};
constexpr Look kChooserCaption{"SelectDisplayCaption", {"System", 16}, rgb(0x9A9A9A), {}};

// The radio buttons lie in different rectangles; the page keeps them exclusive itself.
constexpr Property kOwnExclusivity[] = {{"autoExclusive", false}};

// The rows are 113 high but start only 111 or 112 apart (169, 281, 392, 504), so neighbouring
// borders overlap instead of doubling.
constexpr ControlSpec row(int index, int top)
{
    return control("m_monitorTypeRect", "HelpRectangle", {171, top, 450, 113})
        .member(index)
        .filled(kPanelFill)
        .edged(1, 0x000000, 0x000000);
}
constexpr ControlSpec radio(int index, int top)
{
    return control("m_MonitorType", kind::RadioButton, {211, top, 16, 16})
        .member(index)
        .in("m_monitorTypeRect", index)
        .with(kOwnExclusivity);
}
constexpr ControlSpec icon(const char* name, int index, int left, int top, const char* picture)
{
    return control(name, kind::Canvas, {left, top, 100, 83})
        .in("m_monitorTypeRect", index)
        .showing(picture)
        .seeThrough();
}
// The labels reach to 629 (416 + 213), past the right edge of the table's rectangles at 621 (171 +
// 450). OnSetActive widens the rectangles to 800, which takes the labels in whole.
constexpr ControlSpec text(const char* name, int index, int top, int height, const char* textKey)
{
    return control(name, kind::Label, {416, top, 213, height})
        .in("m_monitorTypeRect", index)
        .withLook(kRowText)
        .withText(key(textKey))
        .wrapped()
        .seeThrough();
}

constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_WizardStrings.IDS_TGT_DisplaySelection")),
    row(0, 169),
    radio(0, 213),
    icon("LCDIcon", 0, 281, 183, "LCD_Small"),
    text("LCDMonitorTypeText", 0, 208, 23, "Vosk3_10_Strings.IDS_TEXT_LCD"),
    row(1, 281),
    radio(1, 325),
    icon("CRTIcon", 1, 281, 294, "CRT_Small"),
    text("CRTMonitorTypeText", 1, 325, 25, "Vosk3_10_Strings.IDS_TEXT_CRT"),
    row(2, 392),
    radio(2, 436),
    icon("LaptopIcon", 2, 281, 404, "Laptop_Small"),
    text("LapTopText", 2, 432, 22, "Vosk3_10_Strings.IDS_TEXT_LAPTOP"),
    row(3, 504),
    radio(3, 548),
    icon("ProjectorIcon", 3, 275, 516, "Projector_Small"),
    text("ProjectorText", 3, 548, 25, "Vosk3_10_Strings.IDS_TEXT_Projector"),
    control("BeforeYouBegin", kind::Label, {182, 135, 790, 24})
        .withLook(kRowText)
        .withText(key("Vosk3_10_Strings.IDS_Choose_Display_Type"))
        .wrapped()
        .seeThrough(),
    line("Line1", {621, 169, 621, 619}, 2, 0x000000),
    control("m_SelectDisplayRect", "HelpRectangle", {655, 189, 300, 75}).filled(0x202020).edged(0, 0x202020, 0x202020),
    control("m_selectMonitorControl", SelectMonitorControl::kKind, {671, 239, 267, 20})
        .in("m_SelectDisplayRect")
        .seeThrough(),
    control("StaticText1", kind::Label, {671, 194, 267, 40})
        .in("m_SelectDisplayRect")
        .withLook(kChooserCaption)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_SELECT_MONITOR"))
        .wrapped()
        .seeThrough(),
};

constexpr Binding<TGT_MonitorType> kBindings[] = {
    on("m_monitorTypeRect", Event::MouseDown, &TGT_MonitorType::m_monitorTypeRect_MouseDown),
    on("m_MonitorType", Event::Action, &TGT_MonitorType::m_MonitorType_Action),
    on("m_selectMonitorControl", Event::Open, &TGT_MonitorType::m_selectMonitorControl_Open),
    on(kWindow, Event::Open, &TGT_MonitorType::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_MonitorType", nullptr, {kControls}, kBindings)};

// What a type says about the display.
struct Description {
    int64_t type;
    int64_t contrast, brightness, backlight;
    int64_t displayType, technology, backlightTechnology;
};
// Each type has one row here. A type added to the page needs one too, or SetDefaults leaves its
// capabilities at zero.
constexpr Description kDescriptions[] = {
    {codes::kGA_MonitorCRT, 1, 1, 0, codes::kTypeDesktop, codes::kTechnologyCRT, 0},
    {codes::kGA_MonitorLCD, 0, 0, 1, codes::kTypeDesktop, codes::kTechnologyLCD, 1},
    {codes::kGA_MonitorLaptop, 0, 0, 1, codes::kTypeLaptop, codes::kTechnologyLCD, 1},
    {codes::kGA_MonitorProjector, 0, 0, 0, codes::kTypeFrontProjector, codes::kTechnologyUnspecified, 0},
};

// The calibration target a type brings, by user-interface level (-1: every level). A CRT
// gets 5800 K at every level, although the names of levels 0 and 1 read 6500.
struct Target {
    int64_t type;
    int level;
    int64_t grayBalanced;
    int32_t whitePoint;
    int64_t ambientLight;
    double black, white;
    int64_t luminanceMode;
    // A function, not a string, so the name is fetched when SetDefaults applies the target and not
    // while this static table is being set up.
    QString (*name)();
};
// SetDefaults takes the first row whose type matches and whose level is equal or -1. An LCD at
// level 1 gets gray balance 1, white point 6500, ambient light 1, black -1, white 120 and
// luminance mode 1. CRT and LCD list levels 0 to 2 one by one; for any other level no row matches,
// and the target keeps its values apart from the gamma.
const Target kTargets[] = {
    {codes::kGA_MonitorCRT, 0, 0, 5800, 0, -1, -1, 0,
     [] { return texts::Vosk3_10_Strings::IDS_DefaultTargetCRT_Small(); }},
    {codes::kGA_MonitorCRT, 1, 0, 5800, 1, 0.3, 90, 1,
     [] { return texts::Vosk3_10_Strings::IDS_DefaultTargetCRT_Medium(); }},
    {codes::kGA_MonitorCRT, 2, 0, 5800, 1, 0.3, 90, 1, [] { return texts::Vosk3_10_Strings::IDS_DefaultTargetCRT(); }},
    {codes::kGA_MonitorLCD, 0, 1, 6500, 0, -1, -1, 0,
     [] { return texts::Vosk3_10_Strings::IDS_DefaultTargetLCD_Small(); }},
    {codes::kGA_MonitorLCD, 1, 1, 6500, 1, -1, 120, 1, [] { return texts::Vosk3_10_Strings::IDS_DefaultTargetLCD(); }},
    {codes::kGA_MonitorLCD, 2, 1, 6500, 1, -1, 120, 1, [] { return texts::Vosk3_10_Strings::IDS_DefaultTargetLCD(); }},
    {codes::kGA_MonitorLaptop, -1, 1, 6500, 0, -1, -1, 0, [] { return texts::STRs::IDS_DefaultTargetLaptop(); }},
    {codes::kGA_MonitorProjector, -1, 0, -1, 0, -1, -1, 0,
     [] { return texts::Vosk3_10_Strings::IDS_DefaultTargetPROJECTOR(); }},
};

// The page coordinates of a control's top, and setting it there, whatever its parent.
int pageTop(const QWidget* page, const QWidget* control) { return control->mapTo(page, QPoint(0, 0)).y(); }
// Shifts the control by the difference between wanted and present page position, which is the same
// distance in its parent's coordinates. A control at y 44 in its parent and 213 on the page,
// wanted at 230, moves to 44 + 230 - 213 = 61.
void setPageTop(const QWidget* page, QWidget* control, int top)
{
    control->move(control->x(), control->y() + top - pageTop(page, control));
}

}  // namespace

TGT_MonitorType::TGT_MonitorType(const BuildContext& context, ui::DialogService* dialogs, QWidget* parent)
    : WizardPage(parent), m_context(context), m_dialogs(dialogs)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

int TGT_MonitorType::typeOfRow(int row)
{
    // The order must match the row indexes in kControls, because a checked button is known only by
    // its index.
    constexpr int kTypes[kRows] = {int(codes::kGA_MonitorLCD), int(codes::kGA_MonitorCRT),
                                   int(codes::kGA_MonitorLaptop), int(codes::kGA_MonitorProjector)};
    return row >= 0 && row < kRows ? kTypes[row] : int(codes::kGA_MonitorUNK);
}

// Searches through typeOfRow, so both directions share one table. An unknown type gives -1, which
// callers must test before using it as an index.
int TGT_MonitorType::rowOfType(int64_t type)
{
    for (int row = 0; row < kRows; ++row)
        if (typeOfRow(row) == type)
            return row;
    return -1;
}

ZENTYR_CONTROL_ARRAY_OF(TGT_MonitorType, RectangleShape, m_monitorTypeRect)

ZENTYR_CONTROL_ARRAY_OF(TGT_MonitorType, QRadioButton, m_MonitorType)

ZENTYR_CONTROL_OF(TGT_MonitorType, RectangleShape, m_SelectDisplayRect)

ZENTYR_CONTROL_OF(TGT_MonitorType, SelectMonitorControl, m_selectMonitorControl)

OptionRows TGT_MonitorType::options() const
{
    return OptionRows(
        kRows, [this](int i) { return m_monitorTypeRect(i); }, [this](int i) { return m_MonitorType(i); });
}

bool TGT_MonitorType::m_monitorTypeRect_MouseDown(int index, int, int)
{
    options().select(index);
    return false;
}

// Goes through the same selection as a click on the rectangle, because Qt does not clear the other
// buttons once autoExclusive is off.
void TGT_MonitorType::m_MonitorType_Action(int index) { options().select(index); }

void TGT_MonitorType::m_selectMonitorControl_Open()
{
    m_selectMonitorControl()->hostedBy(this, texts::Vosk3_10_Strings::IDS_Uncalibrated(), m_dialogs);
}

void TGT_MonitorType::Event_Open()
{
    ZentyrCLayout();
    // The shift takes the labels from x 416 to 391. It is relative to the present position, so
    // each further Open would move them another 25 to the left.
    if (m_context.resolve(key("Kzm_21_Strings.kLanguage")).toUpper() == QLatin1String("RUS"))
        for (QLabel* label : {LCDMonitorTypeText(), CRTMonitorTypeText(), LapTopText(), ProjectorText()})
            label->move(label->x() - 25, label->y());
}

// Takes the CRT row out and shares its space among the other three. From the table's height of
// 113, extra is 37 and each row becomes 150 high, with tops at 169, 319 and 469; the last ends at
// 619, where Line1 ends. The height is derived from the present one, so a second run would enlarge
// the rows again, to 200.
void TGT_MonitorType::ZentyrCLayout()
{
    const int extra = static_cast<int>(m_monitorTypeRect(0)->height() / 3.0);
    LCDMonitorTypeText()->setText(texts::Vosk3_10_StringsCHANGED::IDS_TEXT_Desktop());
    // The row is hidden but keeps its index. A display already typed as CRT still gets this button
    // checked, and keeps its type on leaving unless another row is picked.
    m_MonitorType(1)->hide();
    m_monitorTypeRect(1)->hide();
    const int rowH = m_monitorTypeRect(0)->height() + extra;
    for (int row : {0, 2, 3})
        m_monitorTypeRect(row)->resize(m_monitorTypeRect(row)->width(), rowH);
    // Reads the row's top at the time of the call, so a row must be moved before its contents are
    // centred. In row 0 the radio button, 16 high, lands at (150 - 16) / 2 + 169 = 236, and the
    // icon, 83 high, at 33 + 169 = 202 after rounding down.
    auto centre = [this, rowH](int rowIndex, std::initializer_list<QWidget*> inside) {
        const int top = pageTop(this, m_monitorTypeRect(rowIndex));
        for (QWidget* control : inside)
            setPageTop(this, control, static_cast<int>((rowH - control->height()) / 2.0) + top);
    };
    centre(0, {m_MonitorType(0), LCDMonitorTypeText(), LCDIcon()});
    setPageTop(this, m_monitorTypeRect(2), rowH + pageTop(this, m_monitorTypeRect(0)));
    centre(2, {m_MonitorType(2), LapTopText(), LaptopIcon()});
    // Measured from row 2, which therefore has to be in its new place already.
    setPageTop(this, m_monitorTypeRect(3), rowH + pageTop(this, m_monitorTypeRect(2)));
    centre(3, {m_MonitorType(3), ProjectorText(), ProjectorIcon()});
}

namespace {

// A display without an object shows as one without a type.
int64_t currentType(app::WizardSheet* sheet)
{
    const std::optional<plugins::GammaObject> display = currentDisplay(sheet);
    return display ? display->GetMonitorType() : codes::kGA_MonitorUNK;
}

}  // namespace

// Used on entry and when the chooser changes the display. All buttons are cleared first, since
// checking one does not uncheck the others. A display without a known type leaves none checked,
// which OnKillActive refuses.
void TGT_MonitorType::selectCurrentRect()
{
    for (int i = 0; i < kRows; ++i)
        m_MonitorType(i)->setChecked(false);
    UnselectRects(-1);
    const int row = rowOfType(currentType(sheet()));
    if (row < 0)
        return;
    m_MonitorType(row)->setChecked(true);
    SelectRect(row);
}

void TGT_MonitorType::OnSetActive()
{
    UnselectRects(-1);
    // These controls start at x 621 or further right, where they would lie across the rows, which
    // are widened below to reach 971 (171 + 800).
    for (QWidget* chooserArea : {static_cast<QWidget*>(m_SelectDisplayRect()),
                                 static_cast<QWidget*>(m_selectMonitorControl()), static_cast<QWidget*>(Line1())})
        chooserArea->hide();
    for (int i = 0; i < kRows; ++i)
        m_monitorTypeRect(i)->resize(800, m_monitorTypeRect(i)->height());
    m_selectMonitorControl()->m_switchImmidiately = true;
    const bool noType = currentType(sheet()) == codes::kGA_MonitorUNK;
    selectCurrentRect();
    ui::WizardButtons* buttons = mainButtons();
    if (noType) {
        if (buttons)
            QWidget::setTabOrder(sheet(), buttons->NextButton());
        // This gives the first button the focus but does not check it, so the user still has to
        // make a choice.
        m_MonitorType(0)->setFocus();
    }
    if (buttons)
        buttons->BackButton()->show();
}

bool TGT_MonitorType::OnKillActive()
{
    plugins::GammaObject gamma = currentGamma(sheet(), "TGT_MonitorType");
    app::WizardApp& wizard = sheet()->app();
    const display::DisplayId displayId = gamma.GetMonitorHandle();
    // Read before SetMonitorType overwrites it; the comparison below decides whether defaults are
    // applied.
    const int64_t before = gamma.GetMonitorType();
    int chosen = -1;
    for (int i = 0; i < kRows && chosen < 0; ++i)
        if (m_MonitorType(i)->isChecked())
            chosen = i;
    // Nothing is changed on the gamma object on this path. The beep and the false come even when
    // the message cannot be shown for lack of dialogs or preferences.
    if (chosen < 0) {
        wizard.DoBeep();
        ui::ConfirmRequest warning;
        warning.message = texts::Vosk3_10_WizardStringsCHANGED::IDS_TGT_MakeModel4();
        warning.showCancel = false;
        warning.cancelCaption = texts::DialogStrings::IDS_Cancel();
        warning.okCaption = texts::DialogStrings::IDS_OK();
        warning.defaultButton = 1;
        warning.display = displayId;
        warning.placement = 3;
        if (m_dialogs && wizard.preferences())
            ui::OKCancelDialog::DoTimer(*m_dialogs, *wizard.preferences(), warning);
        return false;
    }
    const int64_t type = typeOfRow(chosen);
    gamma.SetMonitorType(type);
    // SetDefaults overwrites the calibration target, so passing through the page again with the
    // same type leaves the present target alone. At level 0 the defaults are applied each time: an
    // LCD confirmed again at level 2 keeps its target, at level 0 it gets the table's.
    if (type != before || wizard.AppFlavor() == 0)
        SetDefaults(gamma, type);
    if (type != codes::kGA_MonitorCRT && wizard.preferences())
        wizard.preferences()->SetValue(QStringLiteral("suctionCup"), false);
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->BackButton()->show();
    // Comes after all changes to the gamma object, since WriteRecord is handed that object.
    // Without records the changes stay on the object and the page is still left.
    if (store::DisplayInfo* records = wizard.displayRecords()) {
        records->SetValue(gamma, QStringLiteral("CalibrationMode"), QStringLiteral("FullCAL"));
        records->WriteRecord(gamma);
    }
    return true;
}

void TGT_MonitorType::SetDefaults(plugins::GammaObject& gamma, int64_t type)
{
    // Clears what the previous type had set. The RGB slider and both Kelvin fields have no column
    // in kDescriptions, so they stay at zero for every type.
    for (Field field :
         {Field::mHasContrast, Field::mHasBacklight, Field::mHasBrightness, Field::mHasRGBSliders,
          Field::mHasKelvinSlider, Field::mHasKelvinPresets, Field::mBacklightTechnology, Field::mDisplayTechnology})
        gamma.setField(field, 0);
    for (const Description& d : kDescriptions) {
        if (d.type != type)
            continue;
        gamma.setField(Field::mHasContrast, d.contrast);
        gamma.setField(Field::mHasBrightness, d.brightness);
        gamma.setField(Field::mHasBacklight, d.backlight);
        gamma.setField(Field::mDisplayType, d.displayType);
        gamma.setField(Field::mDisplayTechnology, d.technology);
        gamma.setField(Field::mBacklightTechnology, d.backlightTechnology);
    }
    // Applies to every type and level, which is why the target table has no column for it.
    gamma.SetTargetGamma(2.2);
    const int level = sheet()->app().AppFlavor();
    for (const Target& t : kTargets) {
        if (t.type != type || (t.level >= 0 && t.level != level))
            continue;
        gamma.setGrayBalanced(t.grayBalanced);
        gamma.SetTargetWhitePoint(t.whitePoint);
        gamma.setAmbientLight(t.ambientLight);
        gamma.SetTargetFileBlackLuminance(t.black);
        gamma.SetTargetFileWhiteLuminance(t.white);
        gamma.setLuminanceMode(t.luminanceMode);
        gamma.SetTargetName(t.name());
        break;
    }
}

bool TGT_MonitorType::IsMonitorChanged() { return m_selectMonitorControl()->IsMonitorChanged(); }

// The newly picked display may have another type, so the checked row is worked out again from it.
void TGT_MonitorType::OnMonitorSelectPopupChange() { selectCurrentRect(); }

}  // namespace zentyr::pages
