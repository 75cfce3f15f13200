/*
 * Lays out the room-light result page from constexpr tables and writes the accepted recommendation
 * into the current gamma object. The level index and both recommendations come from the wizard's
 * shared state, so a reading must have been published there before OnSetActive fills the value
 * labels. Opening sets the backdrop and the fixed texts, and the first paint after it fits the
 * caption and moves the level label up against it. Next reaches Event_OnButtonClick, which keeps
 * the target, calls acceptRecommendation, or cancels the step when neither radio button is ticked.
 */
#include "zentyrcal/pages/TGT_AmbientAnalysis.h"

#include "zentyrcal/tools/ToolWindow.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/RoomLightParts.h"

#include "common/base/NumberFormat.h"
#include "common/store/records/RecordGamma.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QFontMetricsF>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace rl = roomlight;

// Shared by the control table, StaticText2_Open and the width measurement in Event_Paint: the
// string measured has to be the string shown, or the level label lands in the wrong place.
constexpr const char* kCaptionKey = "Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis7";

constexpr Look kRowText{"RoomLightRowText", {"System", 14}, rgb(0x9A9A9A), {}};

// LinkCtlIndex repeats the values of kKeep (0) and kAccept (1) as plain numbers, so these two
// arrays must change together with those constants.
constexpr Property kKeepLink[] = {{"LinkCtl", "m_ChangeSettings"}, {"LinkCtlIndex", 0}, {"MouseDownOnTextOnly", true}};
constexpr Property kAcceptLink[] = {
    {"LinkCtl", "m_ChangeSettings"}, {"LinkCtlIndex", 1}, {"MouseDownOnTextOnly", true}};

constexpr ControlSpec panelLabel(const char* name, Place place, const Look& look, const char* textKey)
{
    return control(name, kind::Label, place).in("Rectangle2").withLook(look).withText(key(textKey)).seeThrough();
}
// Both radio buttons carry one control name and differ by member index, which is how
// m_ChangeSettings(index) tells them apart later.
constexpr ControlSpec choice(int index, int top)
{
    return control("m_ChangeSettings", ChangeSettingsRadio::kKind, {664, top, 18, 20}).member(index).in("Rectangle2");
}
// The link parameter is a reference to an array of exactly three properties, so a link table of
// another length does not compile.
constexpr ControlSpec choiceLabel(const char* name, int top, const char* textKey, const Property (&link)[3])
{
    return control(name, "StaticTextEX", {688, top, 273, 20})
        .in("Rectangle2")
        .withLook(kRowText)
        .withText(key(textKey))
        .with(link)
        .seeThrough();
}

constexpr auto kFrame = rl::frameControls({"StaticText2",
                                           {171, 81, 799, 28},
                                           "Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis",
                                           "m_Instructions1",
                                           {188, 135, 791, 22},
                                           "Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis4",
                                           kPanelFill,
                                           "Canvas2"});

// The texts holding a value are templates here and get their numbers in OnSetActive. Accept is the
// choice ticked from the start, so pressing Next without touching the radio buttons applies the
// recommendation.
constexpr ControlSpec kControls[] = {
    panelLabel("StaticText1", {651, 188, 122, 20}, rl::kPanelCaption, kCaptionKey),
    panelLabel("StaticTextAmbientLevel", {774, 188, 169, 39}, rl::kPanelLevel, "STRs.IDS_TGT_AmbientAnalysis1")
        .wrapped(),
    panelLabel("StaticTextComment", {651, 224, 315, 122}, rl::kPanelText,
               "Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis8")
        .wrapped(),
    panelLabel("StaticText5", {648, 358, 317, 20}, rl::kPanelCaption,
               "Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis9"),
    panelLabel("StaticText6", {648, 393, 172, 21}, kRowText, "Vosk3_10_Strings.IDS_Brightness"),
    panelLabel("StaticTextBrightness", {849, 393, 116, 21}, kRowText,
               "Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis5"),
    panelLabel("StaticText7", {648, 414, 172, 21}, kRowText, "Vosk3_10_Strings.IDS_WhitePoint"),
    panelLabel("StaticTextWhitePoint", {849, 414, 116, 21}, kRowText, "STRs.IDS_TGT_AmbientAnalysis6"),
    choice(TGT_AmbientAnalysis::kKeep, 508),
    choiceLabel("StaticTextEX1", 508, "Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis2", kKeepLink),
    choice(TGT_AmbientAnalysis::kAccept, 540).ticked(),
    choiceLabel("StaticTextEX2", 540, "Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis3", kAcceptLink),
};

constexpr Binding<TGT_AmbientAnalysis> kBindings[] = {
    on("StaticText2", Event::Open, &TGT_AmbientAnalysis::StaticText2_Open),
    on("m_ChangeSettings", Event::GotFocus, &TGT_AmbientAnalysis::m_ChangeSettings_GotFocus),
    on(kWindow, Event::Open, &TGT_AmbientAnalysis::Event_Open),
    on(kWindow, Event::Paint, &TGT_AmbientAnalysis::Event_Paint),
};

// Takes the same frame, control and binding tables as the constructor, so the declared window and
// the built page cannot drift apart.
const DeclareWindow kDeclared{declare("TGT_AmbientAnalysis", nullptr, {kFrame, kControls}, kBindings)};

// The first "#1" of a template replaced.
QString filled(QString text, const QString& value)
{
    // Without a "#1" the text comes back unchanged. "Level #1" with "3" gives "Level 3"; a "#1"
    // inside the value itself is not replaced again, as there is one search and one replacement.
    const qsizetype at = text.indexOf(QStringLiteral("#1"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

QString number(int64_t value, const char* mask)
{
    // The formatter takes a double, which holds whole numbers exactly up to 2^53, far above the
    // luminances and colour temperatures passed here.
    return QString::fromStdString(base::formatNumber(static_cast<double>(value), mask));
}

}  // namespace

TGT_AmbientAnalysis::TGT_AmbientAnalysis(const BuildContext& context, RoomLightWorld& world, QWidget* parent)
    : WizardPage(parent), m_context(context), m_world(world)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kFrame, kControls}, kBindings);
}

QString TGT_AmbientAnalysis::text(const char* moduleDotKey) const { return m_context.resolve(key(moduleDotKey)); }

QString TGT_AmbientAnalysis::GetStr5555(int64_t index) const
{
    // The member pointer picks the column of the level table. The three getters differ in that
    // column and in the fallback text, and the two comment getters share "Str5566".
    return rl::levelText(m_context, index, &rl::Level::name, "Str5555");
}

QString TGT_AmbientAnalysis::GetStr5566(int64_t index) const
{
    return rl::levelText(m_context, index, &rl::Level::comment, "Str5566");
}

QString TGT_AmbientAnalysis::GetStr5566_Medium(int64_t index) const
{
    return rl::levelText(m_context, index, &rl::Level::mediumComment, "Str5566");
}

void TGT_AmbientAnalysis::OnSetActive()
{
    // Each template is resolved again on entry instead of being taken from its label, because
    // filled() uses up the "#1": a label already filled would have no place left for a new value.
    const app::WizardState& shared = state();
    StaticTextAmbientLevel()->setText(filled(text("STRs.IDS_TGT_AmbientAnalysis1"), GetStr5555(shared.gAmbientIndex)));
    StaticTextComment()->setText(
        filled(text("Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis8"), GetStr5566(shared.gAmbientIndex)));
    StaticTextBrightness()->setText(filled(text("Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis5"),
                                           number(shared.gWhiteLevelRecommendation, "##0")));
    StaticTextWhitePoint()->setText(
        filled(text("STRs.IDS_TGT_AmbientAnalysis6"), number(shared.gWhitePointRecommendation, "###0")));
}

void TGT_AmbientAnalysis::Event_OnButtonClick(bool& cancel, int type)
{
    if (type != app::kButtonNext)
        return;
    // Tests that the radio button exists before asking for its state, so a missing member counts
    // as not chosen and leads to the beep branch.
    auto selected = [this](int index) { return m_ChangeSettings(index) && m_ChangeSettings(index)->isChecked(); };
    if (selected(kKeep)) {
        // the target chosen earlier stays
    } else if (selected(kAccept)) {
        acceptRecommendation();
    } else {
        if (sheet())
            sheet()->app().DoBeep();
        // Holds the wizard on this page. There is no return here, so the utility update below
        // still runs for a cancelled step.
        cancel = true;
    }
    // The reading reaches the utility whichever the choice; a projector keeps no room light.
    if (currentGamma(sheet(), "TGT_AmbientAnalysis").GetMonitorType() != store::gamma_codes::kGA_MonitorProjector)
        m_world.DoUpdateUtilityInfoFile();
}

// Reached from Next with Accept ticked, while the page sits in a sheet: both the gamma object and
// the tool windows are found through sheet().
void TGT_AmbientAnalysis::acceptRecommendation()
{
    constexpr int64_t kLumMeasured = 1;
    const app::WizardState& shared = state();
    plugins::GammaObject display = currentGamma(sheet(), "TGT_AmbientAnalysis");
    display.SetTargetWhitePoint(static_cast<int32_t>(shared.gWhitePointRecommendation));
    display.setLuminanceMode(kLumMeasured);
    // The recommendation covers white alone, so black gets the same -1.0 marker that the
    // target-file fields receive below.
    display.SetUserBlackLuminance(-1.0);
    display.SetUserWhiteLuminance(static_cast<double>(shared.gWhiteLevelRecommendation));
    // No target-file luminances: the user values above are the effective target.
    display.SetTargetFileBlackLuminance(-1.0);
    display.SetTargetFileWhiteLuminance(-1.0);
    // The values no longer belong to the target chosen before, so its name is replaced along with
    // them.
    display.SetTargetName(text("Vosk3_10_Strings.IDS_UntitledTarget"));
    // Comes after the last setter, so that this notice and the window refresh after it work on the
    // complete new target and not on a half-changed one.
    display.TargetHasChanged();
    sheet()->app().toolWindows().refreshTargetWindows();
}

void TGT_AmbientAnalysis::Event_Open()
{
    if (auto* canvas = controlLookup(m_controls).get<Canvas>(u"Canvas2"); canvas && m_context.pictures)
        canvas->setBackdrop(m_context.pictures->picture(QString::fromLatin1(rl::kDevicePicture)));
    // Lets the next paint fit the caption again, since opening may have given it another text.
    fUpdatedLabel = false;
}

void TGT_AmbientAnalysis::Event_Paint(int, QPainter&)
{
    // Keeps the fitting to one pass per opening. Moving widgets can itself cause a repaint, so the
    // flag also stops later paints from measuring and moving again.
    if (fUpdatedLabel)
        return;
    // Measured in the caption's own 15-point font, with the blank before the level.
    QLabel* caption = StaticText1();
    // The width includes one blank, which becomes the gap between caption and level.
    const double w = QFontMetricsF(caption->font()).horizontalAdvance(text(kCaptionKey) + QLatin1Char(' '));
    // Compares a fractional advance with a whole width, so 122.4 against 122 counts as different
    // and leads to a fit. With the caption at left 651 and an advance of 130.6, the caption
    // becomes 130 wide and the level moves to 781, both cut down to whole numbers.
    if (w != static_cast<double>(caption->width())) {
        QRect place = pagePlace(this, caption);
        place.setWidth(static_cast<int>(w));
        setPagePlace(this, caption, place);
        QLabel* level = StaticTextAmbientLevel();
        // Read and written in page coordinates like the caption's place, so that the two left
        // edges can be added up directly.
        QRect levelPlace = pagePlace(this, level);
        levelPlace.moveLeft(static_cast<int>(place.left() + w));
        setPagePlace(this, level, levelPlace);
    }
    fUpdatedLabel = true;
}

void TGT_AmbientAnalysis::StaticText2_Open()
{
    // One handler on the title's Open event sets three labels, the caption among them, so
    // Event_Paint later measures the same text that is put here.
    StaticText1()->setText(text(kCaptionKey));
    StaticText2()->setText(text("Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis"));
    m_Instructions1()->setText(text("Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis4"));
}

}  // namespace zentyr::pages
