#pragma once
// What the display-name, profile and room-light questions ask of the current display object
// (Globals.gGamma) beyond AppGamma: its name, its record and its profile, the sensor's ambient
// reading and the colour manager. HostAppDisplayProfile
// answers from the globals, the libraries and platform/colordevice; tests put a double in its
// place.
#include "common/base/Result.h"
#include "common/colour/Types.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"

#include <QString>

#include <cstdint>

namespace zentyr::colordevice {
class ColorDevice;
}
namespace zentyr::plugin {
class PluginHost;
}

namespace zentyr::app {

class Globals;

class AppDisplayProfile {
public:
    virtual ~AppDisplayProfile() = default;
    /// Lutorix.GetMonitorName.
    virtual QString monitorName() const = 0;
    /// DisplayInfo.GetValue on the display's record: "DisplayInfo.GetValue" when it has none.
    virtual QString recordValue(const QString& key, const QString& defaultValue) const = 0;
    /// CMSSupport.GetProfileName: the name without ".icc"/".icm", the extension with its dot.
    virtual void profileName(QString& name, QString& extension) const = 0;
    /// CMSSupport.GetProfilePath: empty when there is none.
    virtual QString profilePath() const = 0;
    /// Photrix.ReadAmbientLight on Globals.gSensor: 0 or the sensor's code.
    virtual int32_t readAmbientLight(colour::XYZColor& color) = 0;
    /// Makes the file the display's profile and loads its vcgt.
    /// The whole answer: the assignment, and why the desktop's colour settings were not told.
    virtual colordevice::AssignmentOutcome setProfile(display::DisplayId id, const QString& path) = 0;
};

class HostAppDisplayProfile : public AppDisplayProfile {
public:
    HostAppDisplayProfile(Globals& globals, const plugin::PluginHost& host, colordevice::ColorDevice& colorDevice)
        : m_globals(globals), m_host(host), m_colorDevice(colorDevice)
    {
    }

    QString monitorName() const override;
    QString recordValue(const QString& key, const QString& defaultValue) const override;
    void profileName(QString& name, QString& extension) const override;
    QString profilePath() const override;
    int32_t readAmbientLight(colour::XYZColor& color) override;
    colordevice::AssignmentOutcome setProfile(display::DisplayId id, const QString& path) override;

private:
    Globals& m_globals;
    const plugin::PluginHost& m_host;
    colordevice::ColorDevice& m_colorDevice;
};

}  // namespace zentyr::app
