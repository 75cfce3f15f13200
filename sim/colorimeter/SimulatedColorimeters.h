#pragma once
// The simulated colorimeters a process attaches: ZENTYR_SIMULATE=1 gives a ZentyrC; tests ask
// for the ZentyrD and ZentyrF too. The transport goes to the USB factory, so drivers find the
// devices exactly as they would find real ones.
//   ZENTYR_SIM_SEED     seed of the detectors' noise (default 1); devices use seed, seed+1, seed+2
//   ZENTYR_SIM_FAULTS   faults armed at start (Faults.h)
//   ZENTYR_SIM_TIMESCALE  compresses integration and waits (the platform clock)
#include "common/base/Result.h"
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
    std::shared_ptr<system::Clock> clock;  ///< none: the platform clock from the environment
    std::shared_ptr<LightSource> light;    ///< none: what the virtual panels show under the sensor
};

/// Seed and faults from the environment over the defaults; a malformed value is an error.
base::Result<SimulationOptions> optionsFromEnvironment(SimulationOptions defaults = {});

std::shared_ptr<SimTransport> makeSimulatedTransport(const SimulationOptions& options);

/// Registers the provider that the USB factory uses when ZENTYR_SIMULATE=1; it builds the
/// transport from the environment (a malformed value is reported and the default used).
void registerSimulatedTransport();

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
