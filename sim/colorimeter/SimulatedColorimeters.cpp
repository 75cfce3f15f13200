#include "sim/colorimeter/SimulatedColorimeters.h"

#include "platform/usb/TransportFactory.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/colorimeter/ZentyrDDevice.h"
#include "sim/colorimeter/ZentyrFDevice.h"
#include "sim/panel/PanelWorld.h"

#include <QtGlobal>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace zentyr::sim::colorimeter {

Spectrum PanelLightSource::spectrumUnderSensor()
{
    auto light = (m_world ? *m_world : panelWorld()).lightAtSensor();
    return light ? light.value().spectrum : Spectrum{};
}

base::Result<SimulationOptions> optionsFromEnvironment(SimulationOptions options)
{
    if (const char* seed = std::getenv("ZENTYR_SIM_SEED"); seed && *seed) {
        const std::string_view text(seed);
        uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            return base::Result<SimulationOptions>::failure(1, "ZENTYR_SIM_SEED: \"" + std::string(text) + "\" is not a number");
        options.seed = value;
    }
    if (const char* faults = std::getenv("ZENTYR_SIM_FAULTS"); faults && *faults) {
        auto parsed = parseFaults(faults);
        if (!parsed)
            return parsed.error();
        options.faults.insert(options.faults.end(), parsed.value().begin(), parsed.value().end());
    }
    return options;
}

std::shared_ptr<SimTransport> makeSimulatedTransport(const SimulationOptions& options)
{
    std::shared_ptr<system::Clock> clock = options.clock;
    if (!clock)
        clock = system::makeClockFromEnvironment();
    std::shared_ptr<LightSource> light = options.light;
    if (!light)
        light = std::make_shared<PanelLightSource>();
    auto transport = std::make_shared<SimTransport>();
    std::vector<std::shared_ptr<SimulatedDevice>> devices;
    if (options.zentyrC)
        devices.push_back(std::make_shared<ZentyrCDevice>(clock, light, options.seed,
                                                          defaultZentyrCCalibration(options.zentyrCVersion)));
    if (options.zentyrD)
        devices.push_back(std::make_shared<ZentyrDDevice>(clock, light, options.seed + 1));
    if (options.zentyrF)
        devices.push_back(std::make_shared<ZentyrFDevice>(clock, light, options.seed + 2, options.zentyrFProduct));
    for (const auto& device : devices) {
        for (const auto& fault : options.faults)
            if (fault.model.empty() || fault.model == device->model())
                device->injectFault(fault);
        transport->attach(device);
    }
    return transport;
}

namespace {

std::shared_ptr<usb::Transport> provideFromEnvironment()
{
    auto options = optionsFromEnvironment();
    if (!options) {
        qWarning("%s; the simulated colorimeters start without it", options.error().message.c_str());
        return makeSimulatedTransport({});
    }
    return makeSimulatedTransport(options.value());
}

}  // namespace

void registerSimulatedTransport()
{
    usb::setSimulatedTransportProvider(&provideFromEnvironment);
}

}  // namespace zentyr::sim::colorimeter
