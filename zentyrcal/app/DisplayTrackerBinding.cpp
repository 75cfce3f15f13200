/*
 * Replaces the tracker's current display object through the library and brings the program's
 * references up to date. The order matters: the library replaces first, then gGamma is refreshed,
 * and the run's proxy is rebuilt last from the new object.
 */
#include "zentyrcal/app/DisplayTrackerBinding.h"

#include "common/plugins/PluginDeclarations.h"

namespace zentyr::app {

base::Status replaceCurrentKind(Globals& globals, const plugin::PluginHost& host, int64_t kind)
{
    if (!globals.gGammaTracker)
        return base::Status::failure(kNoTracker, "there is no display tracker");
    auto replaceCurrent = reinterpret_cast<void (*)(ZPObject*, int32_t)>(
        host.findMethod(globals.gGammaTracker.get(), plugins::declarations::kReplaceCurrent));
    if (!replaceCurrent)
        return base::Status::failure(kMissingMember, plugins::declarations::kReplaceCurrent);
    replaceCurrent(globals.gGammaTracker.get(), static_cast<int32_t>(kind));
    return globals.RefreshGammaObject();
}

// The new proxy is assigned into the existing one, so the pointers and references RunServices
// holds to it stay valid.
void HostGammaTracker::ReplaceCurrent(int64_t kind)
{
    if (!replaceCurrentKind(m_globals, m_host, kind).ok() || !m_globals.gGamma)
        throw engine::NilObjectError("there is no display tracker or current display object");
    // The members are resolved by the object's class: the proxy is made again for the new one.
    m_runGamma = m_globals.gammaObject();
}

}  // namespace zentyr::app
