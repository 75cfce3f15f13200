/*
 * Builds two instruction pages that differ only in their KelvinPageKind and one label width, and
 * fills in the colour temperature the user should set. One constexpr function produces both
 * control tables, and the shared base class picks between them by page number. On each activation
 * the base class reads the current display's target code, fetches the white point only if the code
 * does not settle the temperature, and passes both through kelvinToShow and kelvinInstruction into
 * the label.
 */
#include "zentyrcal/pages/CLR_KelvinPages.h"

#include "zentyrcal/pages/CurrentDisplay.h"

#include "common/colour/Daylight.h"
#include "common/plugins/GammaObject.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <array>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kInstructionLook{"KelvinInstruction", {"System", 14}, rgb(kDescriptionColor), {}};
constexpr Look kSubtitleLook{"KelvinSubtitle", {"System", 16}, rgb(0xFFFFFF), {}};

// The page keeps a reference to its kind, not a copy, so both kinds have to outlive the pages; at
// namespace scope they do.
constexpr KelvinPageKind kPreset{CLR_KelvinPreset::kNumber,
                                 "CLR_KelvinPreset",
                                 "Vosk3_10_WizardStrings.IDS_CLR_KelvinPreset",
                                 "Vosk3_10_WizardStrings.IDS_CLR_KelvinPreset1",
                                 "Canvas2",
                                 "Canvas3"};
constexpr KelvinPageKind kSlider{CLR_KelvinSlider::kNumber,
                                 "CLR_KelvinSlider",
                                 "Vosk3_10_WizardStrings.IDS_CLR_KelvinSlider",
                                 "Vosk3_10_WizardStrings.IDS_CLR_KelvinSlider1",
                                 "Rectangle1",
                                 "Canvas1"};

// The square panel 450 x 450 at 171, 169 with the instructions and the line inside it, the
// picture to its right; the slider's instruction a little wider.
constexpr std::array<ControlSpec, 6> controlsOf(const KelvinPageKind& page, int instructionWidth,
                                                const char* pictureResource)
{
    // Places are page coordinates, also for the rows inside the panel. The panel's right edge is
    // 171 + 450 = 621; instructions 390 wide end at 201 + 390 = 591, which leaves 30, and those
    // 400 wide leave 20. The picture starts at 655, clear of the panel.
    return {
        screenTitle(key(page.titleKey)),
        control(page.panel, "HelpRectangle", {171, 169, 450, 450}).filled(kUnselectedFill).edged(1, kBorder, kBorder),
        control("m_Instructions", kind::Label, {201, 199, instructionWidth, 390})
            .in(page.panel)
            .withLook(kInstructionLook)
            .withText(key(page.instructionKey))
            .wrapped()
            .seeThrough(),
        control("Line1", kind::Rectangle, {186, 199, 2, 390}).in(page.panel).filled(0x000000).noFocus(),
        control("StaticText2", kind::Label, {182, 135, 790, 24})
            .withLook(kSubtitleLook)
            .withText(key("Vosk3_10_Strings.IDS_CLR_AdjustWhitepoint"))
            .seeThrough(),
        control(page.pictureCanvas, kind::Canvas, {655, 170, 288, 288}).showing(pictureResource).seeThrough().noFocus(),
    };
}

constexpr auto kPresetControls = controlsOf(kPreset, 390, "KelvinPresets");
constexpr auto kSliderControls = controlsOf(kSlider, 400, "KelvinSliders");

constexpr Binding<CLR_KelvinPage> kBindings[] = {
    on(kWindow, Event::Open, &CLR_KelvinPage::Event_Open),
};

// The declarations use the same tables and bindings as the constructor, so a change to a table
// reaches both.
const DeclareWindow kDeclaredPreset{declare("CLR_KelvinPreset", nullptr, {kPresetControls}, kBindings)};
const DeclareWindow kDeclaredSlider{declare("CLR_KelvinSlider", nullptr, {kSliderControls}, kBindings)};

constexpr int kNotAdjusted = -1;
constexpr int64_t kNotAdjustedKelvin = 6500;

}  // namespace

int64_t kelvinToShow(int32_t code, const colour::XYZColor& targetWhite)
{
    // This test has to come before the fall-through: -1 is not positive and would otherwise be
    // converted from a white point that OnSetActive leaves at its default for this code. A code of
    // 5000 gives 5000, while 0 goes on to the conversion.
    if (code == kNotAdjusted)
        return kNotAdjustedKelvin;
    if (code > 0)
        return code;
    return colour::XYZ2Kelvin(targetWhite);
}

QString kelvinInstruction(QString text, int64_t kelvin)
{
    const qsizetype at = text.indexOf(QStringLiteral("#1"), 0, Qt::CaseInsensitive);
    // Without a marker the text comes back unchanged. With 6500, "Set #1 K" has its marker at 4
    // and becomes "Set 6500 K".
    if (at >= 0)
        text.replace(at, 2, QString::number(kelvin));
    return text;
}

CLR_KelvinPage::CLR_KelvinPage(const KelvinPageKind& kind, const BuildContext& context, QWidget* parent)
    : WizardPage(parent), m_kind(kind), m_context(context)
{
    applyPageFrame(*this);
    // Any number other than the preset's gets the slider table, so a third kind would need a
    // branch of its own here.
    if (kind.number == CLR_KelvinPreset::kNumber)
        buildPage(*this, m_controls, context, {kPresetControls}, kBindings);
    else
        buildPage(*this, m_controls, context, {kSliderControls}, kBindings);
}

bool CLR_KelvinPage::IsEventImplemented(QStringView event)
{
    // Both names are reported although the base class's handlers for them are empty.
    return eventImplemented({"Open", "OnButtonClick"}, event);
}

void CLR_KelvinPage::OnSetActive()
{
    if (!sheet())
        return;
    const std::optional<plugins::GammaObject> display = currentDisplay(sheet());
    // With no display the label keeps the text it already has.
    if (!display)
        return;
    const int32_t code = display->GetTargetKelvin();
    // The white point is asked for only when kelvinToShow will use it, so this condition must stay
    // in step with the tests there.
    const colour::XYZColor white =
        code == kNotAdjusted || code > 0 ? colour::XYZColor{} : display->GetTargetWhitePoint();
    // The text is resolved from its key each time because the label's own text has lost the marker
    // after the first fill, and a later target could not be put in.
    m_Instructions()->setText(
        kelvinInstruction(m_context.resolve(key(m_kind.instructionKey)), kelvinToShow(code, white)));
}

CLR_KelvinPreset::CLR_KelvinPreset(const BuildContext& context, QWidget* parent)
    : CLR_KelvinPage(kPreset, context, parent)
{
}

CLR_KelvinSlider::CLR_KelvinSlider(const BuildContext& context, QWidget* parent)
    : CLR_KelvinPage(kSlider, context, parent)
{
}

}  // namespace zentyr::pages
