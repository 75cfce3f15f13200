/*
 * Passes questions and commands on to the display object held in the globals, and finds library
 * methods that have no wrapper by their declaration text. Nothing is cached between calls, so a
 * replaced display object is used from the next call on.
 */
#include "zentyrcal/app/AppGamma.h"

#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "platform/plugin/AbiStructures.h"
#include "zentyrcal/app/Globals.h"

namespace zentyr::app {
namespace {

namespace d = plugins::declarations;

// The cast checks nothing: Fn must agree with the declaration text in parameters and result. Null
// comes back for a null object.
template <typename Fn>
Fn member(const plugin::PluginHost& host, ZPObject* object, const char* declaration)
{
    return object ? reinterpret_cast<Fn>(host.findMethod(object, declaration)) : nullptr;
}

}  // namespace

bool HostAppGamma::exists() const { return static_cast<bool>(m_globals.gGamma); }

void HostAppGamma::GammaOn()
{
    if (m_globals.gGamma)
        m_globals.gammaObject().GammaOn();
}

void HostAppGamma::GammaOff()
{
    if (m_globals.gGamma)
        m_globals.gammaObject().GammaOff();
}

int64_t HostAppGamma::ApplyCorrection(int32_t reportErrors, int32_t includeLuminance)
{
    // Unlike the switches above, this and SetLinear do not test gGamma. ToolsCorrectionEnable asks
    // exists() before it calls them.
    return m_globals.gammaObject().ApplyCorrection(reportErrors, includeLuminance);
}

int64_t HostAppGamma::SetLinear() { return m_globals.gammaObject().SetLinear(); }

display::DisplayId HostAppGamma::GetMonitorHandle() const { return m_globals.currentDisplayId(); }

int64_t HostAppGamma::mAmbientLight() const { return m_globals.gGamma ? m_globals.gammaObject().mAmbientLight() : 0; }

double HostAppGamma::ambientLightY() const
{
    return m_globals.gGamma ? m_globals.gammaObject().GetAmbientLightY() : 0.0;
}

bool HostAppGamma::isFirstGammaObject() const
{
    auto first = member<ZPObject* (*)(ZPObject*)>(m_host, m_globals.gGammaTracker.get(), d::kGetFirstGammaObject);
    if (!first)
        return false;
    // The ObjectRef takes over that reference and gives it back at the end of the scope; the
    // comparison is by object identity.
    const plugin::ObjectRef firstObject(first(m_globals.gGammaTracker.get()));  // the library added a reference
    return firstObject && firstObject.get() == m_globals.gGamma.get();
}

}  // namespace zentyr::app
