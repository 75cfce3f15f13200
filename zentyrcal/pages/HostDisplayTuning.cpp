/*
 * Forwards tuning queries and removal to ZentyrTune with the application's colour device, and
 * reloads the LUT through a method looked up by name in the plugin host. The device and the host
 * are fetched again on each call, and each may be null.
 */
#include "zentyrcal/pages/HostDisplayTuning.h"

#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/pages/ZentyrTune.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/store/device/ICCSupport.h"

namespace zentyr::pages {

bool HostDisplayTuning::Active(const plugins::GammaObject& gamma)
{
    colordevice::ColorDevice* device = m_app.environment().colorDevice;
    return device && ZentyrTune::Active(*device, gamma);
}

int64_t HostDisplayTuning::Remove(const plugins::GammaObject& gamma)
{
    colordevice::ColorDevice* device = m_app.environment().colorDevice;
    // Without a device the caller gets a not-found status, not success.
    return device ? ZentyrTune::Remove(*device, gamma) : store::ICCSupport::kStatusProfileNotFound;
}

void HostDisplayTuning::LoadLUTFromProfile(const plugins::GammaObject& gamma)
{
    plugin::PluginHost* host = m_app.environment().globals.host();
    if (!host)
        return;
    using Load = int32_t (*)(ZPObject*);
    // The cast must match the plugin method's real signature, since the compiler cannot check it;
    // a method that isn't found makes the reload do nothing.
    if (auto load = reinterpret_cast<Load>(host->findGlobalMethod(plugins::declarations::kLoadLUTFromProfile)))
        load(gamma.object());
}

}  // namespace zentyr::pages
