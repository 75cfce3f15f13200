#pragma once
// The simulated colorimeters on one simulated bus: a simulation gives a ZentyrC (sim/attach);
// tests ask for the ZentyrD and ZentyrF too. The bus goes to the USB factory, so drivers find
// the devices exactly as they would find real ones. The detectors' noise is seeded with seed,
// seed+1, seed+2; integration and waits run on the process clock unless told another.
#include "platform/system/Clock.h"
#include "sim/colorimeter/Faults.h"
#include "sim/colorimeter/LightSource.h"
#include "sim/colorimeter/SimTransport.h"

#include <memory>
#include <optional>

namespace zentyr::sim {
class PanelWorld;
}

namespace zentyr::sim::colorimeter {

struct SimulationOptions {
    bool zentyrC = true;
    int zentyrCVersion = 10;  ///< hardware version 10, or 5
    bool zentyrD = false;
    bool zentyrF = false;
    uint16_t zentyrFProduct = 0x0A0A;  ///< or 0x0A0B
    uint64_t seed = 1;
    std::vector<Fault> faults;
    bool noise = true;                     ///< the detectors' shot noise (SimulatedDevice::setNoise)
    std::shared_ptr<system::Clock> clock;  ///< none: the process clock
    std::shared_ptr<LightSource> light;    ///< none: what the virtual panels show under the sensor
};

std::shared_ptr<SimTransport> makeSimulatedTransport(const SimulationOptions& options);

/// The light the virtual panels emit under the sensor (darkness when it cannot be sampled).
class PanelLightSource : public LightSource {
public:
    /// Without a world: the process's one (panelWorld()).
    explicit PanelLightSource(PanelWorld* world = nullptr) : m_world(world) {}
    Spectrum spectrumUnderSensor() override;

private:
    PanelWorld* m_world;
};

}  // namespace zentyr::sim::colorimeter
