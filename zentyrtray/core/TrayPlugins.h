#pragma once
// What the utility calls of the two plug-in libraries, behind one small interface so that the
// application object is tested with doubles; HostPlugins answers it over a PluginHost with
// both libraries loaded, through the typed proxies every program shares.
#include "common/plugins/IGamma.h"
#include "platform/plugin/PluginHost.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zentyr::tray {

// One CZentyrC sensor object of the colorimeter library, released when it goes.
class TraySensor {
public:
    virtual ~TraySensor() = default;
    virtual bool DeviceIsPresent() = 0;
    virtual int32_t Initialize(int32_t modelVersion, int32_t reportErrors) = 0;
    virtual int32_t Release() = 0;
    // One room-light reading: Y the lux as a whole number; all zero unless 0 is answered.
    virtual int32_t ReadAmbientLight(colour::XYZColor& reading) = 0;
};

// One CTintaraTarget target-file object: a profile's private data.
class TrayTarget {
public:
    virtual ~TrayTarget() = default;
    virtual void SetFSSpec(const QString& path, int32_t pathStyle) = 0;
    virtual int32_t OpenTarget() = 0;
    virtual int32_t ReadTarget() = 0;
    virtual int32_t PD_GetVersion() = 0;  ///< 0 when the profile has no private data
    virtual QString PD_GetTargetName() = 0;
    virtual int32_t CloseTarget() = 0;
};

class TrayPlugins {
public:
    virtual ~TrayPlugins() = default;
    // A new ZentyrC object (its device not opened); nullptr when the library made none.
    virtual std::unique_ptr<TraySensor> newZentyrC() = 0;
    // A new display tracker, initialised over the active displays; none when the library made none.
    virtual plugin::ObjectRef newTracker() { return {}; }
    // Hands the callback object to the calibration library, then to the colorimeter library.
    virtual void setCallbackObject(ZPObject* callback) = 0;
    // The display objects of a tracker in its order, from the first to the one after which none follows.
    virtual std::vector<std::unique_ptr<plugins::IGamma>> gammaObjects(ZPObject* tracker) = 0;
    // Makes the display's current profile its profile again, which loads the LUT; a failure
    // reaches the callback object's error entry. 0 in every case, as the library answers.
    virtual int32_t LoadLUTFromProfile(plugins::IGamma& gamma) = 0;
    // The display's name as the library gives it (Lutorix.GetMonitorName); empty for none.
    virtual QString GetMonitorName(plugins::IGamma& gamma) = 0;
    // A new target-file object; nullptr when the library made none.
    virtual std::unique_ptr<TrayTarget> newTintaraTarget() { return nullptr; }
};

class HostPlugins : public TrayPlugins {
public:
    explicit HostPlugins(plugin::PluginHost& host) : m_host(host) {}

    std::unique_ptr<TraySensor> newZentyrC() override;
    plugin::ObjectRef newTracker() override;
    void setCallbackObject(ZPObject* callback) override;
    std::vector<std::unique_ptr<plugins::IGamma>> gammaObjects(ZPObject* tracker) override;
    int32_t LoadLUTFromProfile(plugins::IGamma& gamma) override;
    QString GetMonitorName(plugins::IGamma& gamma) override;
    std::unique_ptr<TrayTarget> newTintaraTarget() override;

private:
    plugin::PluginHost& m_host;
};

}  // namespace zentyr::tray
