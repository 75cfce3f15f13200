#pragma once
// What the application object asks of the current display object (Globals.gGamma) and the
// display list: switching its correction, its display and its room-light mode. HostAppGamma
// calls the calibration library; tests put a double in its place.
#include "platform/display/DisplayServices.h"

#include <cstdint>

namespace zentyr::plugin {
class PluginHost;
}

namespace zentyr::app {

class Globals;

class AppGamma {
public:
    virtual ~AppGamma() = default;
    /// Whether there is a current display object at all.
    virtual bool exists() const = 0;
    virtual void GammaOn() = 0;
    virtual void GammaOff() = 0;
    /// Computes the correction and loads it into the video card; 0 or the library's code.
    virtual int64_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance) = 0;
    /// Loads an identity LUT; 0 or the library's code.
    virtual int64_t SetLinear() = 0;
    virtual display::DisplayId GetMonitorHandle() const = 0;
    /// The room-light mode of the run (Lutorix.mAmbientLight).
    virtual int64_t mAmbientLight() const = 0;
    /// The Y of the display object's ambient reading.
    virtual double ambientLightY() const = 0;
    /// The display list's first display object is the current one.
    virtual bool isFirstGammaObject() const = 0;
};

// Over the globals' current display object, looked up at every call (start-up and the display
// choosers replace it).
class HostAppGamma : public AppGamma {
public:
    HostAppGamma(Globals& globals, const plugin::PluginHost& host) : m_globals(globals), m_host(host) {}

    bool exists() const override;
    void GammaOn() override;
    void GammaOff() override;
    int64_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance) override;
    int64_t SetLinear() override;
    display::DisplayId GetMonitorHandle() const override;
    int64_t mAmbientLight() const override;
    double ambientLightY() const override;
    bool isFirstGammaObject() const override;

private:
    Globals& m_globals;
    const plugin::PluginHost& m_host;
};

}  // namespace zentyr::app
