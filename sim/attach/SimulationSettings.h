#pragma once
// The simulation's settings, read from the environment in one place:
//   ZENTYR_SIMULATE=1      simulate (anything else: the real hardware, nothing else is read)
//   ZENTYR_SIM_PANEL       ICC profile paths separated by ':', one virtual panel each
//   ZENTYR_SIM_SEED        seed of the measurement noise and the panels' drift (default 1)
//   ZENTYR_SIM_SENSOR      where the sensor sits ("off", "N" or "N,X,Y", ScreenSampler.h)
//   ZENTYR_SIM_FAULTS      faults the simulated colorimeters show (Faults.h)
//   ZENTYR_SIM_TIMESCALE   how much faster the process clock runs (0.001 to 10000)
//   ZENTYR_SIM_UNIFORMITY  the panels' light lost at the corners, in percent (0 to 100, default 0)
//   ZENTYR_SIM_INTERACTION the light each channel loses with the other two at full, in percent:
//                          "K" for all three or "R,G,B" (each 0 to 100, default 0; VirtualPanel.h)
//   ZENTYR_SIM_NOISE       "off": the colorimeters read without shot noise (default "on")
#include "common/base/Result.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "sim/colorimeter/Faults.h"
#include "sim/panel/ScreenSampler.h"

#include <QProcessEnvironment>
#include <QVector>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zentyr::sim {

struct SimulationSettings {
    bool simulate = false;
    QVector<display::SimulatedPanelSpec> panels = display::SimulatedDisplayServices::defaultPanels();
    uint64_t seed = 1;
    SensorPlacement sensor;
    std::vector<colorimeter::Fault> faults;
    double timescale = 1;
    double uniformity = 0;                       ///< percent lost at the corners
    std::array<double, 3> interaction{0, 0, 0};  ///< percent each channel loses with the others on
    bool noise = true;                           ///< the colorimeters' shot noise
};

struct SettingsReading {
    SimulationSettings settings;         ///< a setting that does not parse keeps its default
    std::optional<base::Error> problem;  ///< one message naming each setting that does not parse
};

SettingsReading readSimulationSettings(const QProcessEnvironment& environment);

/// Beyond these every timer of a second fires at once, over and over (a start that never ends),
/// or the clock's microseconds overflow; the tests run at 1000 at the most.
inline constexpr double kLeastTimescale = 0.001;
inline constexpr double kGreatestTimescale = 10000;
/// The text of ZENTYR_SIM_TIMESCALE: a number from kLeastTimescale to kGreatestTimescale.
base::Result<double> parseTimescale(const QString& text);
/// The text of ZENTYR_SIM_UNIFORMITY: a number from 0 to 100.
base::Result<double> parseUniformity(const QString& text);
/// The text of ZENTYR_SIM_INTERACTION: one number from 0 to 100 for all channels, or three.
base::Result<std::array<double, 3>> parseInteraction(const QString& text);

}  // namespace zentyr::sim
