/*
 * Builds the simulated bus from the options: it fills in a default clock and light source, creates
 * the requested devices, arms their faults and attaches them to one transport. All devices share
 * the same clock and light.
 */
#include "sim/colorimeter/SimulatedColorimeters.h"

#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/colorimeter/ZentyrDDevice.h"
#include "sim/colorimeter/ZentyrFDevice.h"
#include "sim/panel/PanelWorld.h"

namespace zentyr::sim::colorimeter {

Spectrum PanelLightSource::spectrumUnderSensor()
{
    // Sampled anew on each call, so a reading follows what the panels show at that moment.
    auto light = (m_world ? *m_world : panelWorld()).lightAtSensor();
    return light ? light.value().spectrum : Spectrum{};
}

std::shared_ptr<SimTransport> makeSimulatedTransport(const SimulationOptions& options)
{
    std::shared_ptr<system::Clock> clock = options.clock;
    if (!clock)
        clock = system::processClock();
    std::shared_ptr<LightSource> light = options.light;
    if (!light)
        light = std::make_shared<PanelLightSource>();
    auto transport = std::make_shared<SimTransport>();
    std::vector<std::shared_ptr<SimulatedDevice>> devices;
    if (options.zentyrC)
        devices.push_back(std::make_shared<ZentyrCDevice>(clock, light, options.seed,
                                                          defaultZentyrCCalibration(options.zentyrCVersion)));
    // Seed offsets are fixed per model: with seed 1 the ZentyrD gets 2 even when no ZentyrC is
    // created.
    if (options.zentyrD)
        devices.push_back(std::make_shared<ZentyrDDevice>(clock, light, options.seed + 1));
    if (options.zentyrF)
        devices.push_back(std::make_shared<ZentyrFDevice>(clock, light, options.seed + 2, options.zentyrFProduct));
    for (const auto& device : devices) {
        device->setNoise(options.noise);
        // Each device receives its own copy, so a fault without a model is counted separately on
        // each one.
        for (const auto& fault : options.faults)
            if (fault.model.empty() || fault.model == device->model())
                device->injectFault(fault);
        transport->attach(device);
    }
    return transport;
}

}  // namespace zentyr::sim::colorimeter
