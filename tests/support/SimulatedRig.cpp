/*
 * Builds the colour device and the panel world on first request and keeps them, so later calls
 * return the same objects. Both work on the displays behind m_displays, which the rig either owns
 * or borrows from the process. attachColorimeters() joins the bus to that world and to m_clock.
 */
#include "tests/support/SimulatedRig.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>

namespace zentyr::test {

QVector<display::SimulatedPanelSpec> SimulatedRig::builtInPanels(std::initializer_list<int> gammaCapacities)
{
    QVector<display::SimulatedPanelSpec> panels;
    for (int capacity : gammaCapacities)
        panels.append({display::SimulatedDisplayServices::builtInPanelPath(), capacity});
    return panels;
}

SimulatedRig::SimulatedRig(QVector<display::SimulatedPanelSpec> panels, const QString& stateFile)
{
    QDir().mkpath(QFileInfo(stateFile).absolutePath());
    m_ownDisplays = std::make_unique<display::SimulatedDisplayServices>(panels, stateFile);
    m_displays = m_ownDisplays.get();
}

// The cast gives null when the process's displays are not simulated ones. Other methods
// dereference m_displays, so isOverSimulatedDisplays() has to be asked first. m_ownDisplays stays
// empty here.
SimulatedRig::SimulatedRig(ProcessDisplays)
    : m_displays(qobject_cast<display::SimulatedDisplayServices*>(&display::displayServices()))
{
}

// The first display that cannot be removed or added ends the work with false, and the changes made
// until then stay.
bool SimulatedRig::setDisplays(int count, const QString& panelProfile)
{
    const QString panel = panelProfile.isEmpty() ? display::SimulatedDisplayServices::builtInPanelPath() : panelProfile;
    m_displays->refresh();
    for (const display::DisplayInfo& info : m_displays->activeDisplays())
        if (!m_displays->removeDisplay(info.id))
            return false;
    for (int i = 0; i < count; ++i)
        if (!m_displays->addDisplay({panel, 256}))
            return false;
    return m_displays->activeDisplays().size() == count;
}

SimulatedRig::~SimulatedRig()
{
    // the bus goes back first: its devices measure the world below
    m_installed.reset();
}

display::DisplayInfo SimulatedRig::display(int index) { return m_displays->activeDisplays().value(index); }

display::DisplayId SimulatedRig::displayWithLut(int gammaCapacity)
{
    for (const display::DisplayInfo& info : m_displays->activeDisplays())
        if (info.gammaCapacity == gammaCapacity)
            return info.id;
    return 0;
}

display::TransferTables SimulatedRig::tables(int index)
{
    return m_displays->transferTables(display(index).id).valueOr({});
}

colordevice::ColorDevice& SimulatedRig::colorDevice()
{
    if (!m_colorDevice)
        m_colorDevice = std::make_unique<colordevice::ColorDevice>(*m_displays);
    return *m_colorDevice;
}

sim::PanelWorld& SimulatedRig::world(sim::SensorPlacement placement, const sim::Rgb& channelInteraction)
{
    if (!m_world) {
        sim::PanelOptions options;
        options.channelInteraction = channelInteraction;
        // The lambda holds its own shared_ptr to the clock and gives seconds as a double: 1500 ms
        // on the clock reads as 1.5.
        options.clock = [clock = m_clock] { return std::chrono::duration<double>(clock->now()).count(); };
        m_world = std::make_unique<sim::PanelWorld>(*m_displays, options, std::move(placement));
    }
    return *m_world;
}

std::shared_ptr<sim::colorimeter::SimTransport>
SimulatedRig::attachColorimeters(sim::colorimeter::SimulationOptions options)
{
    if (!options.clock)
        options.clock = m_clock;
    // world() without arguments builds the default world if there is none yet, so a test that
    // wants its own sensor placement must call world() with it before this.
    if (!options.light)
        options.light = std::make_shared<sim::colorimeter::PanelLightSource>(&world());
    m_installed.reset();  // gives the bus before back, so it must go first
    m_bus = sim::colorimeter::makeSimulatedTransport(options);
    m_installed = std::make_unique<usb::ScopedTransport>(m_bus);
    return m_bus;
}

}  // namespace zentyr::test
