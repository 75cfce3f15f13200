#pragma once
// The simulated hardware a test stands on, in the test's own home: virtual displays of the
// given panels, a colour device over them, the panels and the sensor (a PanelWorld), simulated
// colorimeters on the USB factory, one ManualClock for all of them, and a scripted dialog
// service. Each part is made when first asked for.
#include "common/ui/ScriptedDialogService.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "platform/system/ManualClock.h"
#include "platform/usb/TransportFactory.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/panel/PanelWorld.h"

#include <QVector>

#include <memory>

namespace zentyr::test {

class SimulatedRig {
public:
    /// Displays of the built-in panel with these LUT sizes (64, 256 or 1024), in list order.
    static QVector<display::SimulatedPanelSpec> builtInPanels(std::initializer_list<int> gammaCapacities);

    explicit SimulatedRig(QVector<display::SimulatedPanelSpec> panels = builtInPanels({256}),
                          const QString& stateFile = display::SimulatedDisplayServices::defaultStateFile());
    /// Over the process's own displays (display::displayServices()), for code that reaches them
    /// through the factory; isOverSimulatedDisplays() says whether the factory simulates.
    struct ProcessDisplays {};
    explicit SimulatedRig(ProcessDisplays);
    ~SimulatedRig();
    SimulatedRig(const SimulatedRig&) = delete;
    SimulatedRig& operator=(const SimulatedRig&) = delete;

    bool isOverSimulatedDisplays() const { return m_displays != nullptr; }
    display::SimulatedDisplayServices& displays() { return *m_displays; }
    /// Exactly `count` displays of the panel (256 entries; empty: the built-in panel), none with
    /// a profile yet.
    bool setDisplays(int count, const QString& panelProfile = {});
    /// The index-th active display (an empty one when there is none).
    display::DisplayInfo display(int index = 0);
    /// The first display whose video LUT has this many entries (0 when none has).
    display::DisplayId displayWithLut(int gammaCapacity);
    /// Its video LUT (empty tables when it cannot be read).
    display::TransferTables tables(int index = 0);

    /// Over the rig's displays, its store in the test's data folder.
    colordevice::ColorDevice& colorDevice();
    system::ManualClock& clock() { return *m_clock; }
    std::shared_ptr<system::ManualClock> sharedClock() { return m_clock; }
    /// The panels and the sensor over the rig's displays, drifting on the rig's clock; the
    /// placement and each channel's loss with the others on (PanelOptions) are the first call's.
    sim::PanelWorld& world(sim::SensorPlacement placement = {}, const sim::Rgb& channelInteraction = {0, 0, 0});
    /// Simulated colorimeters on the USB factory while the rig lives (or until attached again),
    /// on the rig's clock and measuring the rig's world unless the options say otherwise.
    std::shared_ptr<sim::colorimeter::SimTransport>
    attachColorimeters(sim::colorimeter::SimulationOptions options = {});
    ui::ScriptedDialogService& dialogs() { return m_dialogs; }

private:
    std::unique_ptr<display::SimulatedDisplayServices> m_ownDisplays;
    display::SimulatedDisplayServices* m_displays = nullptr;
    std::unique_ptr<colordevice::ColorDevice> m_colorDevice;
    std::shared_ptr<system::ManualClock> m_clock = std::make_shared<system::ManualClock>();
    std::unique_ptr<sim::PanelWorld> m_world;
    std::shared_ptr<sim::colorimeter::SimTransport> m_bus;
    std::unique_ptr<usb::ScopedTransport> m_installed;
    ui::ScriptedDialogService m_dialogs;
};

}  // namespace zentyr::test
