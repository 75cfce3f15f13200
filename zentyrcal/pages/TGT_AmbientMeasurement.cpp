/*
 * Sorts a colorimeter reading of the room light into one of five levels when the user leaves the
 * page. The constructor copies the thresholds into the page and the recommendations into the
 * shared state, then registers the page there as gSelf. OnKillActive calls Perform, which asks
 * RoomLightWorld for the sensor and the reading, stores the reading in the current gamma object
 * and publishes the level's values. Perform relies on the tables the constructor filled, so it
 * works from the page's own thresholds and the state's recommendations.
 */
#include "zentyrcal/pages/TGT_AmbientMeasurement.h"

#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/RoomLightParts.h"

#include "common/store/records/RecordGamma.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace rl = roomlight;

constexpr auto kFrame = rl::frameControls({"ScreenTitle",
                                           {174, 81, 799, 28},
                                           "Vosk3_10_WizardStrings.IDS_TGT_AmbientMeasurement",
                                           "m_Instructions",
                                           {182, 135, 791, 22},
                                           "Vosk3_10_WizardStringsCHANGED.IDS_TGT_AmbientMeasurement1",
                                           rl::kDarkPanel,
                                           "Canvas3"});

constexpr ControlSpec kControls[] = {
    control("Canvas1", kind::Canvas, {670, 217, 81, 84}).in("Rectangle2").showing("Lighting").seeThrough().noFocus(),
    control("StaticText2", kind::Label, {762, 234, 195, 133})
        .in("Rectangle2")
        .withLook(rl::kPanelText)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_AmbientMeasurement2"))
        .wrapped()
        .seeThrough(),
    control("StaticText3", kind::Label, {670, 515, 287, 77})
        .in("Rectangle2")
        .withLook(rl::kPanelText)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_AmbientMeasurement3"))
        .wrapped()
        .seeThrough(),
};

constexpr Binding<TGT_AmbientMeasurement> kBindings[] = {
    on("ScreenTitle", Event::Open, &TGT_AmbientMeasurement::ScreenTitle_Open),
    on(kWindow, Event::Open, &TGT_AmbientMeasurement::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_AmbientMeasurement", nullptr, {kFrame, kControls}, kBindings)};

}  // namespace

TGT_AmbientMeasurement::TGT_AmbientMeasurement(const BuildContext& context, RoomLightWorld& world, QWidget* parent)
    : WizardPage(parent), m_context(context), m_world(world)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kFrame, kControls}, kBindings);
    app::WizardState& shared = state();
    // The destination arrays in this page hold five entries, so the level table may not grow
    // beyond that without them. Making another page writes the recommendations in the shared state
    // afresh.
    for (size_t i = 0; i < rl::kLevelTable.size(); ++i) {
        mLevelLCD[i] = mLevelCRT[i] = rl::kLevelTable[i].threshold;
        shared.gWpRecc[i] = rl::kLevelTable[i].kelvin;
        shared.gWlRecc[i] = rl::kLevelTable[i].luminance;
    }
    // Replaces the page registered before, so a caller going through the state reaches the one
    // built last.
    shared.gSelf = this;
}

TGT_AmbientMeasurement* TGT_AmbientMeasurement::gSelf() const
{
    // The cast gives nullptr both for an empty pointer and for an object of another class.
    return qobject_cast<TGT_AmbientMeasurement*>(state().gSelf.data());
}

QString TGT_AmbientMeasurement::GetStr5555(int64_t level) const
{
    return rl::levelText(m_context, level, &rl::Level::name, "Str5555");
}

int64_t TGT_AmbientMeasurement::Perform()
{
    // Both checks come before the first write, so a failed attempt leaves the previous level and
    // recommendations in force.
    if (!m_world.SensorIsSelected())
        return kNotMeasured;  // the gate has told the user why
    colour::XYZColor reading{};
    if (m_world.ReadAmbientLight(reading) != 0)
        return kNotMeasured;  // the driver has reported the device's fault
    plugins::GammaObject display = currentGamma(sheet(), "TGT_AmbientMeasurement");
    // Stores the full XYZ reading, although the sorting below looks at Y alone.
    display.SetAmbientLight(reading);
    const std::array<int64_t, 5>& levels =
        display.GetMonitorType() == store::gamma_codes::kGA_MonitorCRT ? mLevelCRT : mLevelLCD;

    // The shared index is the loop's counter, as other pages read it.
    app::WizardState& shared = state();
    shared.gAmbientIndex = 0;
    while (shared.gAmbientIndex <= 4) {
        // A threshold is the inclusive upper bound of its level, so the thresholds must ascend.
        // With 9999 as the last one, Y = 9999 stops at index 4, while Y = 12000 passes it and
        // leaves the loop at 5. Comparing as double keeps the fraction: 9999.5 also counts as
        // above.
        if (static_cast<double>(levels[static_cast<size_t>(shared.gAmbientIndex)]) >= reading.Y)
            break;
        ++shared.gAmbientIndex;
    }
    // Must precede the lookups below: index 5 would read past the recommendation arrays.
    if (shared.gAmbientIndex > 4)
        shared.gAmbientIndex = 4;  // above 9999 lux
    shared.gAmbientText = GetStr5555(shared.gAmbientIndex);
    // Taken from the shared arrays and not from the constant level table, so a changed entry there
    // takes effect at the next reading.
    shared.gWhiteLevelRecommendation = shared.gWlRecc[static_cast<size_t>(shared.gAmbientIndex)];
    shared.gWhitePointRecommendation = shared.gWpRecc[static_cast<size_t>(shared.gAmbientIndex)];
    return kMeasured;
}

bool TGT_AmbientMeasurement::OnKillActive()
{
    // Tested ahead of Perform, so leaving by a shortcut starts no measurement and needs no sensor.
    if (app::MainWindowAccess* main = mainWindow(); main && main->shortcutChanged())
        return true;
    if (Perform() == kMeasured)
        return true;
    // Perform's failure paths have left the shared values alone, so the user can press Next again
    // for a new attempt.
    if (sheet())
        sheet()->app().DoBeep();
    return false;
}

void TGT_AmbientMeasurement::ScreenTitle_Open()
{
    ScreenTitle()->setText(m_context.resolve(key("Vosk3_10_WizardStrings.IDS_TGT_AmbientMeasurement")));
    StaticText3()->setText(m_context.resolve(key("Vosk3_10_WizardStrings.IDS_TGT_AmbientMeasurement3")));
}

void TGT_AmbientMeasurement::Event_Open()
{
    // The backdrop is left out when the canvas is not found or the context has no pictures.
    if (auto* canvas = controlLookup(m_controls).get<Canvas>(u"Canvas3"); canvas && m_context.pictures)
        canvas->setBackdrop(m_context.pictures->picture(QString::fromLatin1(rl::kDevicePicture)));
}

}  // namespace zentyr::pages
