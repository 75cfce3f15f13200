#include "zentyrcal/pages/TGT_IdentifyControls.h"
#include "zentyrcal/pages/CurrentDisplay.h"

#include "common/plugins/GammaObject.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayInfo.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStringsCHANGED.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace codes = store::gamma_codes;
using Field = store::RecordGamma::Field;

constexpr Look kTitle{"IdentifyControlsTitle", {"System", 20}, rgb(0xFFFFFF), {}};
constexpr Look kSubTitle{"IdentifyControlsSubTitle", {"System", 16}, rgb(0xFFFFFF), {}};
constexpr Look kRowText{"IdentifyControlsRowText", {"System", 14}, rgb(0xFFFFFF), {}};

// A press anywhere on a row's text flips the row's box.
template <int Index>
constexpr Property kLinkedToBox[] = {
    {"LinkCtl", "m_ControlType"}, {"LinkCtlIndex", Index}, {"MouseDownOnTextOnly", false}};

constexpr ControlSpec rect(int index, int left, int top)
{
    return control("m_controlTypeRect", "HelpRectangle", {left, top, 450, 90})
        .member(index)
        .filled(kUnselectedFill)
        .edged(1, kBorder, kBorder);
}
constexpr ControlSpec box(int index, int left, int top)
{
    return control("m_ControlType", kind::CheckBox, {left, top, 18, 18}).member(index).in("m_controlTypeRect", index);
}
constexpr ControlSpec icon(const char* name, int index, int left, int top, const char* picture)
{
    return control(name, kind::Canvas, {left, top, 140, 88})
        .in("m_controlTypeRect", index)
        .showing(picture)
        .seeThrough()
        .noFocus();
}
template <int Index>
constexpr ControlSpec text(const char* name, int left, int top, const char* textKey)
{
    return control(name, "StaticTextEX", {left, top, 259, 45})
        .in("m_controlTypeRect", Index)
        .withLook(kRowText)
        .withText(key(textKey))
        .wrapped()
        .aligned(Align::Left)
        .seeThrough()
        .with(kLinkedToBox<Index>);
}
// The colour-temperature slider row: made, but never shown or used.
constexpr ControlSpec unused(ControlSpec row) { return row.hidden().disabled(); }

constexpr ControlSpec kControls[] = {
    rect(0, 171, 169),
    icon("ContrastIcon", 0, 171, 174, "BarOption_Contrast"),
    box(0, 336, 205),
    text<0>("TextContrast", 366, 205, "Vosk3_10_WizardStrings.IDS_LCD_IdentifyControls4"),
    rect(1, 171, 258),
    box(1, 336, 293),
    icon("BrightnessIcon", 1, 171, 259, "BarOption_Brightness"),
    text<1>("TextBrightness", 366, 293, "Vosk3_10_WizardStrings.IDS_LCD_IdentifyControls3"),
    rect(2, 171, 347),
    box(2, 336, 383),
    icon("KelvinPresetsIcon", 2, 171, 348, "BarOption_KelvinPresets"),
    text<2>("TextPresets", 366, 383, "Vosk3_10_WizardStrings.IDS_CLR_IdentifyControls5"),
    unused(rect(3, 175, 705)),
    unused(box(3, 340, 741)).noFocus(),
    unused(icon("KelvinSliderIcon", 3, 175, 708, "BarOption_KelvinSlider")),
    unused(text<3>("TextSlider", 370, 741, "Vosk3_10_WizardStrings.IDS_CLR_IdentifyControls4")),
    rect(4, 171, 436),
    box(4, 336, 473),
    icon("RGBSlidersIcon", 4, 171, 437, "BarOption_RGBSliders"),
    text<4>("TextSliders", 366, 473, "Vosk3_10_WizardStrings.IDS_CLR_IdentifyControls3"),
    control("ScreenTitle", kind::Label, {174, 81, 799, 28})
        .withLook(kTitle)
        .withText(key("Vosk3_10_WizardStrings.IDS_LCD_IdentifyControls"))
        .seeThrough(),
    control("ScreenSubTitle", kind::Label, {182, 135, 791, 24})
        .withLook(kSubTitle)
        .withText(key("Vosk3_10_WizardStringsCHANGED.IDS_TGT_IdentifyControls_Desktop"))
        .seeThrough(),
    control("ControlsIcon", kind::Canvas, {655, 170, 288, 288}).seeThrough().noFocus(),
    line("Line1", {621, 169, 621, 619}, 2, 0x000000),
};

constexpr Binding<TGT_IdentifyControls> kBindings[] = {
    on("m_controlTypeRect", Event::MouseDown, &TGT_IdentifyControls::m_controlTypeRect_MouseDown),
    on("m_ControlType", Event::Action, &TGT_IdentifyControls::m_ControlType_Action),
    on(kWindow, Event::Open, &TGT_IdentifyControls::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_IdentifyControls", nullptr, {kControls}, kBindings)};

// The brightness row answers for the backlight where the display has one.
bool hasBacklight(int64_t type) { return type == codes::kGA_MonitorLCD || type == codes::kGA_MonitorLaptop; }
Field brightnessField(int64_t type) { return hasBacklight(type) ? Field::mHasBacklight : Field::mHasBrightness; }

// The subtitle and the display picture of each type; any other type keeps what is shown.
struct TypeLook {
    int64_t type;
    QString (*subtitle)();
    const char* picture;
};
namespace W = texts::Vosk3_10_WizardStringsCHANGED;
const TypeLook kTypeLooks[] = {
    {codes::kGA_MonitorLCD, [] { return W::IDS_TGT_IdentifyControls_Desktop(); }, "LCD_Controls"},
    {codes::kGA_MonitorCRT, [] { return W::IDS_TGT_IdentifyControls_Desktop(); }, "CRT_Controls"},
    {codes::kGA_MonitorProjector, [] { return W::IDS_TGT_IdentifyControls_Projector(); }, "Projector_Controls"},
    {codes::kGA_MonitorLaptop, [] { return W::IDS_TGT_IdentifyControls_Laptop(); }, "Laptop_Controls"},
};
const TypeLook* lookOfType(int64_t type)
{
    for (const TypeLook& look : kTypeLooks)
        if (look.type == type)
            return &look;
    return nullptr;
}

}  // namespace

TGT_IdentifyControls::TGT_IdentifyControls(const BuildContext& context, ui::DialogService* dialogs, QWidget* parent)
    : WizardPage(parent), m_context(context), m_dialogs(dialogs)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

ZENTYR_CONTROL_ARRAY_OF(TGT_IdentifyControls, RectangleShape, m_controlTypeRect)

ZENTYR_CONTROL_ARRAY_OF(TGT_IdentifyControls, QCheckBox, m_ControlType)

void TGT_IdentifyControls::Event_Open()
{
    m_ControlType(kContrast)->hide();
    m_controlTypeRect(kContrast)->hide();
    // Each row takes the place of the one above it, as that one stands at this moment.
    auto moveUp = [this](int row, int onto) {
        RectangleShape* moved = m_controlTypeRect(row);
        moved->move(moved->x(), m_controlTypeRect(onto)->y());
    };
    moveUp(kRGBSliders, kKelvinPresets);
    moveUp(kKelvinPresets, kBrightness);
    moveUp(kBrightness, kContrast);
}

void TGT_IdentifyControls::ToggleRect(int index)
{
    setFill(m_controlTypeRect(index), m_ControlType(index)->isChecked() ? kSelectedFill : kUnselectedFill);
}

void TGT_IdentifyControls::m_ControlType_Action(int index) { ToggleRect(index); }

bool TGT_IdentifyControls::m_controlTypeRect_MouseDown(int index, int, int)
{
    QCheckBox* box = m_ControlType(index);
    box->setChecked(!box->isChecked());
    ToggleRect(index);
    return false;
}

void TGT_IdentifyControls::OnSetActive()
{
    // The base's entry (Next focused first) does not run here.
    plugins::GammaObject gamma = currentGamma(sheet(), "TGT_IdentifyControls");
    auto tick = [this, &gamma](int row, Field flag) { m_ControlType(row)->setChecked(gamma.field(flag) == 1); };
    tick(kContrast, Field::mHasContrast);
    tick(kBrightness, brightnessField(gamma.GetMonitorType()));
    tick(kRGBSliders, Field::mHasRGBSliders);
    tick(kKelvinSlider, Field::mHasKelvinSlider);
    tick(kKelvinPresets, Field::mHasKelvinPresets);
    for (int row : {kBrightness, kContrast, kKelvinPresets, kKelvinSlider, kRGBSliders})
        ToggleRect(row);

    if (const TypeLook* look = lookOfType(gamma.GetMonitorType()); look && m_context.pictures)
        ControlsIcon()->setBackdrop(m_context.pictures->picture(QString::fromLatin1(look->picture)));

    gamma.setField(Field::mHasKelvinSlider, 0);
    m_ControlType(kKelvinSlider)->setChecked(false);

    store::XmlPreferences* prefs = sheet()->app().preferences();
    const bool rgbOffered = prefs && prefs->GetValueBoolean(QStringLiteral("showRGBSliders")) &&
        gamma.GetMonitorType() != codes::kGA_MonitorProjector;
    if (!rgbOffered) {
        gamma.setField(Field::mHasRGBSliders, 0);
        m_ControlType(kRGBSliders)->setChecked(false);
    }
    // Every time, so that a row hidden on one visit shows again on a later one.
    for (QWidget* part :
         {static_cast<QWidget*>(TextSliders()), static_cast<QWidget*>(RGBSlidersIcon()),
          static_cast<QWidget*>(m_ControlType(kRGBSliders)), static_cast<QWidget*>(m_controlTypeRect(kRGBSliders))})
        part->setVisible(rgbOffered);

    if (const TypeLook* look = lookOfType(gamma.GetMonitorType()))
        ScreenSubTitle()->setText(look->subtitle());
}

bool TGT_IdentifyControls::OnKillActive()
{
    plugins::GammaObject gamma = currentGamma(sheet(), "TGT_IdentifyControls");
    auto keep = [this, &gamma](Field flag, int row) { gamma.setField(flag, m_ControlType(row)->isChecked() ? 1 : 0); };
    keep(Field::mHasRGBSliders, kRGBSliders);
    keep(Field::mHasKelvinSlider, kKelvinSlider);
    keep(Field::mHasKelvinPresets, kKelvinPresets);
    keep(Field::mHasContrast, kContrast);
    keep(brightnessField(gamma.GetMonitorType()), kBrightness);

    app::WizardApp& wizard = sheet()->app();
    if (store::DisplayInfo* records = wizard.displayRecords()) {
        // The records report their own failures; the page is left all the same.
        (void)records->UpdateRecord(gamma);
        records->WriteRecord(gamma);
    }

    if (gamma.field(Field::mHasRGBSliders) != 1 || !hasBacklight(gamma.GetMonitorType()) || !m_dialogs ||
        !wizard.preferences())
        return true;
    ui::ConfirmRequest warning;
    warning.message = texts::Vosk3_10_Strings::IDS_LCDRGBWarning();
    warning.showCancel = true;
    warning.cancelCaption = texts::DialogStrings::IDS_Cancel();
    warning.okCaption = texts::DialogStrings::IDS_OK();
    warning.defaultButton = 1;
    warning.display = gamma.GetMonitorHandle();
    warning.placement = 1;
    // Cancel keeps the page; what was stored above stays stored.
    return ui::OKCancelDialog::DoModal(*m_dialogs, *wizard.preferences(), warning) == ui::ConfirmAnswer::kOk;
}

void TGT_IdentifyControls::OnButtonClick(bool&, int type)
{
    // Back does not leave through OnKillActive; the answers are kept here, whatever it says.
    if (type == app::kButtonBack)
        (void)OnKillActive();
}

}  // namespace zentyr::pages
