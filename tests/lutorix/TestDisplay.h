#pragma once
// One simulated display over the reference panel, in its own state file, handed to the
// library for the length of a test.
#include "lutorix/Displays.h"
#include "lutorix/Gamma.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>

namespace zentyr::lutorix::testing {

class TestDisplay {
public:
    TestDisplay()
        : m_services({{test::testDataPath(QStringLiteral("panel-reference.icc")), 256}},
                     m_folder.filePath(QStringLiteral("world.json")))
    {
        setDisplays(&m_services);
        const auto displays = m_services.activeDisplays();
        if (!displays.isEmpty()) {
            m_id = displays.first().id;
            m_uuid = displays.first().uuid;
        }
    }
    ~TestDisplay() { setDisplays(nullptr); }

    const QString& uuid() const { return m_uuid; }
    display::TransferTables lut() { return m_services.transferTables(m_id).value(); }
    // Gives the object this display and switches its correction on.
    void attach(Gamma& gamma)
    {
        gamma.mDisplayDescriptor.SetDisplayInformation(m_uuid, 0);
        gamma.GammaOn();
    }

private:
    QTemporaryDir m_folder;
    display::SimulatedDisplayServices m_services;
    display::DisplayId m_id = 0;
    QString m_uuid;
};

}  // namespace zentyr::lutorix::testing
