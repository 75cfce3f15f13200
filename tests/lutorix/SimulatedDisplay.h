#pragma once
// One virtual display of the built-in panel for the library's display calls, in this test's
// own runtime folder.
#include "lutorix/Displays.h"
#include "platform/display/SimulatedDisplayServices.h"

namespace zentyr::lutorix::test {

class SimulatedDisplay {
public:
    SimulatedDisplay()
        : m_services({{display::SimulatedDisplayServices::builtInPanelPath(), 256}},
                     display::SimulatedDisplayServices::defaultStateFile())
    {
        setDisplays(&m_services);
    }
    ~SimulatedDisplay() { setDisplays(nullptr); }
    display::SimulatedDisplayServices& services() { return m_services; }
    display::DisplayInfo info() { return m_services.activeDisplays().value(0); }
    QString uuid() { return info().uuid; }
    display::TransferTables tables() { return m_services.transferTables(info().id).valueOr({}); }

private:
    display::SimulatedDisplayServices m_services;
};

}  // namespace zentyr::lutorix::test
