/*
 * Reaches the simulated devices through the process's current transport and display services, and
 * looks them up afresh on each call instead of keeping them. The panel and LUT functions start
 * from primaryDisplay and pass its error on, so a caller sees the first step that failed.
 */
#include "tests/e2e/harness/SimulatedRig.h"

#include "platform/usb/TransportFactory.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/panel/PanelControlsFile.h"
#include "sim/panel/PanelWorld.h"

#include <QElapsedTimer>
#include <QTest>

namespace zentyr::e2e {

std::shared_ptr<sim::colorimeter::ZentyrCDevice> simulatedZentyrC()
{
    // The cast gives null when the current transport is not the simulated one.
    auto transport = std::dynamic_pointer_cast<sim::colorimeter::SimTransport>(usb::currentTransport());
    if (!transport)
        return nullptr;
    return std::dynamic_pointer_cast<sim::colorimeter::ZentyrCDevice>(
        transport->find(sim::colorimeter::kVendorId, sim::colorimeter::ZentyrCDevice::kProductId));
}

int readingsSoFar()
{
    const auto device = simulatedZentyrC();
    // The count is a running total, so a stage's readings are the difference of two calls.
    return device ? device->countsRequests() : -1;
}

base::Result<display::DisplayId> primaryDisplay()
{
    for (const auto& d : display::displayServices().activeDisplays())
        if (d.main)
            return d.id;
    return base::Error{1, "no main display"};
}

base::Result<sim::VirtualPanel*> primaryPanel()
{
    auto id = primaryDisplay();
    if (!id)
        return id.error();
    return sim::panelWorld().panel(id.value());
}

base::Status turnPrimaryPanelByItsWindow(const sim::PanelSettings& settings)
{
    auto id = primaryDisplay();
    if (!id)
        return id.error();
    auto info = display::displayServices().display(id.value());
    if (!info)
        return info.error();
    if (base::Status stored = sim::writePanelControls(sim::defaultPanelControlsFile(), info.value().uuid, settings);
        !stored.ok())
        return stored;
    // The world takes the file's settings as it next looks at the panel.
    auto panel = primaryPanel();
    if (!panel)
        return panel.error();
    // Storing the file proves nothing yet: the settings are compared to confirm that the panel
    // took them over.
    if (panel.value()->controls().settings() != settings)
        return base::Error{1, "the panel did not follow the controls file"};
    return {};
}

base::Result<display::TransferTables> primaryLut()
{
    auto id = primaryDisplay();
    if (!id)
        return id.error();
    return display::displayServices().transferTables(id.value());
}

void waitForSteadyLight(const sim::PanelControls& controls, double relative, int limitMs)
{
    constexpr int kPollMs = 10;
    QElapsedTimer waited;
    waited.start();
    while (controls.settling(relative) && waited.elapsed() < limitMs)
        QTest::qWait(kPollMs);
    // One more poll interval passes in every case, even when the light was steady from the start
    // or the limit ran out.
    QTest::qWait(kPollMs);
}

}  // namespace zentyr::e2e
