/*
 * Passes tuning requests to ZentyrTune when there is a colour-device service, and reloads the
 * table through a library function that is looked up at each call and skipped if not found.
 */
#include "zentyrcal/app/HostDisplayTuning.h"

#include "zentyrcal/pagekit/ZentyrTune.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/store/device/ICCSupport.h"

namespace zentyr::pages {

bool HostDisplayTuning::Active(const plugins::GammaObject& gamma)
{
    return m_device && ZentyrTune::Active(*m_device, gamma);
}

int64_t HostDisplayTuning::Remove(const plugins::GammaObject& gamma)
{
    // Without a service nothing is removed and the caller gets kStatusProfileNotFound.
    return m_device ? ZentyrTune::Remove(*m_device, gamma) : store::ICCSupport::kStatusProfileNotFound;
}

void HostDisplayTuning::LoadLUTFromProfile(const plugins::GammaObject& gamma)
{
    using Load = int32_t (*)(ZPObject*);
    if (auto load = reinterpret_cast<Load>(m_host.findGlobalMethod(plugins::declarations::kLoadLUTFromProfile)))
        load(gamma.object());
}

}  // namespace zentyr::pages
