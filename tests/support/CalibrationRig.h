#pragma once
// The simulated rig with the calibration program bound to it, for the engine's, the
// calibration's and the end-to-end tests: both plug-ins loaded by a PluginHost, the simulated
// ZentyrC on the rig's clock measuring the rig's panels, and the program's Globals started
// over them with the ZentyrC opened.
#include "common/store/records/DisplayFacts.h"
#include "common/ui/DialogService.h"
#include "platform/plugin/PluginHost.h"
#include "tests/support/SimulatedRig.h"
#include "zentyrcal/app/Globals.h"

#include <memory>

namespace zentyr::test {

class CalibrationRig {
public:
    struct Options {
        int displays = 1;
        sim::SensorPlacement placement{};      // as ZENTYR_SIM_SENSOR gives it
        QString panelProfile{};                // the displays' panel; empty: the built-in one
        sim::Rgb channelInteraction{0, 0, 0};  // as ZENTYR_SIM_INTERACTION gives it, as shares
        bool noise = true;                     // the colorimeter's shot noise (ZENTYR_SIM_NOISE)
        uint64_t seed = 1;                     // of that noise (ZENTYR_SIM_SEED)
    };
    CalibrationRig();
    ~CalibrationRig();

    // Loads the plug-ins, attaches the colorimeters, starts the globals and opens the sensor.
    base::Status start(Options options);
    // Makes the current display object of the library's kind (1 CCalG, 2 CCalGB, 3 CCalRGB).
    base::Status makeCurrentKind(int kind);
    // Injects the fault into every attached simulated colorimeter (sim/colorimeter/Faults.h).
    void injectFault(sim::colorimeter::Fault fault);
    // The simulated colorimeters attached by start() (none before).
    std::shared_ptr<sim::colorimeter::SimTransport> bus() const { return m_bus; }

    SimulatedRig rig{SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost host;
    std::unique_ptr<store::SystemDisplayFacts> facts;
    std::unique_ptr<app::Globals> globals;
    int quitRequests = 0;

private:
    std::shared_ptr<sim::colorimeter::SimTransport> m_bus;
};

// What is wrong with the one box of a profile save the library could not put in place (a folder
// stands under the file's name): it says the program's text, the library's step and the file as
// its path, then the system's cause, and names the caller ("source method"). Empty when all is so.
QString unplacedProfileBoxFault(const ui::DialogRequest& box, const QString& file, const QString& caller);

}  // namespace zentyr::test
