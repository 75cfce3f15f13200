#pragma once
// The display tuning of the program: ZentyrTune over the colour-device service,
// the LUT reload through the calibration library's global operation.
#include "zentyrcal/wizard/DisplayTuning.h"

#include "platform/colordevice/ColorDevice.h"
#include "platform/plugin/PluginHost.h"

namespace zentyr::pages {

class HostDisplayTuning : public DisplayTuning {
public:
    // device: the displays' profiles (none: no display is tuned); host: the calibration library.
    HostDisplayTuning(colordevice::ColorDevice* device, plugin::PluginHost& host) : m_device(device), m_host(host) {}
    bool Active(const plugins::GammaObject& gamma) override;
    int64_t Remove(const plugins::GammaObject& gamma) override;
    void LoadLUTFromProfile(const plugins::GammaObject& gamma) override;

private:
    colordevice::ColorDevice* m_device;
    plugin::PluginHost& m_host;
};

}  // namespace zentyr::pages
