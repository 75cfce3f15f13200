#pragma once
// The one call a program makes at start to run on simulated hardware: with ZENTYR_SIMULATE=1
// it attaches the simulated displays (or virtual panels over a real X server's ramps), the
// panels and the sensor's sampler, the simulated ZentyrC on the USB factory, and the process
// clock at ZENTYR_SIM_TIMESCALE that every wait runs on. Without it, nothing changes.
#include "common/base/Result.h"
#include "platform/system/Clock.h"

#include <memory>

namespace zentyr::sim {

struct SimulationSettings;

/// Reads the settings once per process and attaches from them before the displays and the
/// USB bus are first used; later calls give the first call's answer. A setting that does not
/// parse is named in the one failure, and the world is attached with its default instead.
base::Status attachSimulation();

/// Attaches from given settings (tests): `wallClock` is what the process clock runs at the
/// timescale over (the system clock when none). The panel world takes its options only if it
/// was not used yet. A panel profile that makes no panel is named once on the output, with why.
void attachSimulation(const SimulationSettings& settings, std::unique_ptr<system::Clock> wallClock = nullptr);

/// Gives the factories and the process clock back their real backends (tests).
void detachSimulation();

}  // namespace zentyr::sim
