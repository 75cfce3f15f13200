#pragma once
// The colour device over a real X server's outputs and the real colord (ColordRun): the fixture
// of the colord tests that read the output's ramp back from Xorg.
#include "platform/colordevice/ColorDevice.h"
#include "platform/colordevice/Vcgt.h"
#include "platform/display/X11DisplayServices.h"
#include "tests/platform/colordevice/ColordTestKit.h"
#include "tests/support/NightLight.h"
#include "tests/support/XorgSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>
#include <memory>

namespace zentyr::colordtest {

// The program's system bus is at that address while the object lives (a SlowColord's, say).
class SystemBusAt {
public:
    explicit SystemBusAt(const QString& address) : m_before(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))
    {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
    }
    ~SystemBusAt() { qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_before); }
    SystemBusAt(const SystemBusAt&) = delete;
    SystemBusAt& operator=(const SystemBusAt&) = delete;

private:
    const QByteArray m_before;
};

// The colour device over a real X server's outputs: an assignment is the output's default in
// colord, the current profile is read from there, and without colord all stays as it was.
class ColordOutputs : public ColordRun {
protected:
    void SetUp() override
    {
        ColordRun::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_server = std::make_unique<zentyr::test::XorgSession>();
        if (!m_server->available())
            ZENTYR_MISSING_TOOL(m_server->missingTool(), "no Xorg for the test: " + m_server->problem().toStdString());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", daemon().busAddress().toUtf8());
        m_displays = std::make_unique<zentyr::display::X11DisplayServices>(m_server->display());
        ASSERT_FALSE(m_displays->activeDisplays().isEmpty());
        m_device = std::make_unique<ColorDevice>(*m_displays, storeFile(), ownRampsFile());
    }
    void TearDown() override { qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket"); }

    QString xDisplay() const { return m_server->display(); }
    zentyr::test::XorgSession& server() { return *m_server; }
    static QString storeFile() { return QDir::homePath() + "/store.json"; }
    static QString ownRampsFile() { return QDir::homePath() + "/OwnRamps.json"; }
    DisplayInfo first() { return m_displays->activeDisplays().first(); }
    ColorDevice& device() { return *m_device; }
    zentyr::display::X11DisplayServices& displays() { return *m_displays; }
    // The output's ramp as Xorg has it, once the event loop let what it brings in (colord's
    // signals among it) act for `settleMs`, or sooner when `until` holds.
    zentyr::display::TransferTables
    rampAfter(const DisplayInfo& display, int settleMs,
              const std::function<bool(const zentyr::display::TransferTables&)>& until = {})
    {
        QElapsedTimer waited;
        waited.start();
        while (true) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const auto ramp = m_displays->transferTables(display.id).valueOr({});
            if ((until && until(ramp)) || waited.elapsed() >= settleMs)
                return ramp;
        }
    }

private:
    std::unique_ptr<zentyr::test::XorgSession> m_server;
    std::unique_ptr<zentyr::display::X11DisplayServices> m_displays;
    std::unique_ptr<ColorDevice> m_device;
};

// The ramp a daemon like mutter builds from a profile at night (about 3400 K, or night light's
// colour given): the profile's vcgt, linear without one, times night light's factors.
inline zentyr::display::TransferTables nightLitRamp(const QString& profileFile, int size,
                                                    const zentyr::test::NightLight::Colour& colour = {1.0, 0.8, 0.5})
{
    const QByteArray bytes = zentyr::test::readFile(profileFile);
    cmsHPROFILE opened = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    QByteArray tag;
    if (opened && cmsIsTag(opened, cmsSigVcgtTag)) {
        tag.resize(int(cmsReadRawTag(opened, cmsSigVcgtTag, nullptr, 0)));
        cmsReadRawTag(opened, cmsSigVcgtTag, tag.data(), cmsUInt32Number(tag.size()));
    }
    if (opened)
        cmsCloseProfile(opened);
    zentyr::display::TransferTables ramp = zentyr::display::TransferTables::identity(size);
    if (!tag.isEmpty())
        ramp = zentyr::colordevice::vcgtVideoLut(tag, size).valueOr(ramp);
    for (int i = 0; i < ramp.size(); ++i) {
        ramp.red[i] *= float(colour.red);
        ramp.green[i] *= float(colour.green);
        ramp.blue[i] *= float(colour.blue);
    }
    return ramp;
}

}  // namespace zentyr::colordtest
