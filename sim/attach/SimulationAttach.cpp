/*
 * Turns the simulation settings into a running simulated world: process clock, displays, panel
 * world and USB transport. The displays and the USB transport are registered as providers, so they
 * are made when first asked for, while the clock is installed at once. The same clock object goes
 * to the process and to the colorimeters, which keeps both on one timescale. detachSimulation()
 * takes back the two providers and the clock.
 */
#include "sim/attach/SimulationAttach.h"

#include "platform/display/SimulatedDisplayServices.h"
#include "platform/system/ScaledClock.h"
#include "platform/system/SystemClock.h"
#include "platform/usb/TransportFactory.h"
#include "sim/attach/SimulationSettings.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/panel/PanelWorld.h"
#include "sim/panel/VirtualPanel.h"

#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace zentyr::sim {

namespace {

// A panel that cannot be made shows no light to the sensor; say why at start, once per panel,
// rather than let the first reading find darkness and blame the lens cap.
void reportPanelsThatCannotBeMade(const QVector<display::SimulatedPanelSpec>& panels)
{
    QStringList reported;
    for (const display::SimulatedPanelSpec& spec : panels) {
        // Two displays with the same profile give one warning, and the profile is loaded once
        // here.
        if (reported.contains(spec.profilePath))
            continue;
        reported << spec.profilePath;
        // The panel is built only to learn whether it can be, then dropped. Either step may fail,
        // and the first failure is the one reported.
        auto profile = PanelProfile::load(spec.profilePath);
        std::optional<base::Error> problem;
        if (!profile)
            problem = profile.error();
        else if (auto panel = VirtualPanel::create(std::move(profile).value()); !panel)
            problem = panel.error();
        if (problem)
            qWarning("the simulated panel cannot be made: %s; the sensor sees no light on that display",
                     problem->message.c_str());
    }
}

}  // namespace

void attachSimulation(const SimulationSettings& settings, std::unique_ptr<system::Clock> wallClock)
{
    // Returning here changes nothing, so an earlier attachment stays in place.
    if (!settings.simulate)
        return;
    if (!wallClock)
        wallClock = std::make_unique<system::SystemClock>();
    // At a timescale of exactly 1 the wall clock is used directly, without a scaling layer.
    std::shared_ptr<system::Clock> clock = settings.timescale == 1.0
        ? std::shared_ptr<system::Clock>(std::move(wallClock))
        : std::make_shared<system::ScaledClock>(std::move(wallClock), settings.timescale);
    system::installProcessClock(clock);

    // The list is copied into the provider, which may be called after the settings are gone.
    display::setSimulatedPanelsProvider([panels = settings.panels] { return panels; });
    PanelOptions panelOptions;
    panelOptions.seed = settings.seed;
    // Settings are in percent, the panel options are fractions: 20 becomes 0.2.
    panelOptions.cornerLoss = settings.uniformity / 100;
    for (int channel = 0; channel < 3; ++channel)
        panelOptions.channelInteraction[channel] = settings.interaction[channel] / 100;
    // Without a display in ZENTYR_SIM_SENSOR the sensor goes where the program measures.
    configurePanelWorld(panelOptions, settings.sensor, true);

    reportPanelsThatCannotBeMade(settings.panels);

    colorimeter::SimulationOptions colorimeters;
    colorimeters.seed = settings.seed;
    colorimeters.faults = settings.faults;
    colorimeters.noise = settings.noise;
    colorimeters.clock = clock;
    usb::setSimulatedTransportProvider([colorimeters] { return colorimeter::makeSimulatedTransport(colorimeters); });
}

base::Status attachSimulation()
{
    // A static initialiser runs once even when threads race, and the others wait for it. After
    // detachSimulation() this overload therefore does not attach again; it only repeats its first
    // answer.
    static const base::Status attached = [] {
        const SettingsReading reading = readSimulationSettings(QProcessEnvironment::systemEnvironment());
        // Attach before looking at the problem, so that a bad setting still leaves a simulated
        // world built with its default.
        attachSimulation(reading.settings);
        if (reading.problem) {
            qWarning("%s", reading.problem->message.c_str());
            return base::Status(*reading.problem);
        }
        return base::Status{};
    }();
    return attached;
}

void detachSimulation()
{
    usb::setSimulatedTransportProvider({});
    display::setSimulatedPanelsProvider({});
    system::installProcessClock(nullptr);
}

}  // namespace zentyr::sim
