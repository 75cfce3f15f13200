#include "zentyrcal/app/DisplayTrackerBinding.h"

#include "common/plugins/PluginDeclarations.h"

namespace zentyr::app {

base::Status HostDisplayTracker::replace(int kind)
{
    if (!m_globals.gGammaTracker)
        return base::Status::failure(kNoTracker, "there is no display tracker");
    auto replaceCurrent = reinterpret_cast<void (*)(ZPObject*, int32_t)>(
        m_host.findMethod(m_globals.gGammaTracker.get(), plugins::declarations::kReplaceCurrent));
    if (!replaceCurrent)
        return base::Status::failure(kMissingMember, plugins::declarations::kReplaceCurrent);
    replaceCurrent(m_globals.gGammaTracker.get(), kind);
    return m_globals.RefreshGammaObject();
}

std::unique_ptr<plugins::IGamma> HostDisplayTracker::ReplaceCurrent(int kind)
{
    if (!replace(kind).ok() || !m_globals.gGamma)
        return nullptr;
    return std::make_unique<plugins::GammaObject>(m_globals.gammaObject());
}

}  // namespace zentyr::app
