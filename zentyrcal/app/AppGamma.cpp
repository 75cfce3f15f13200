#include "zentyrcal/app/AppGamma.h"

#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "platform/plugin/AbiStructures.h"
#include "zentyrcal/app/Globals.h"

namespace zentyr::app {
namespace {

namespace d = plugins::declarations;

// A member the library lacks answers this, as a call on no object would fail.
constexpr int64_t kMissingMemberCode = -1;

template <typename Fn>
Fn member(const plugin::PluginHost& host, ZPObject* object, const char* declaration)
{
    return object ? reinterpret_cast<Fn>(host.findMethod(object, declaration)) : nullptr;
}

}  // namespace

bool HostAppGamma::exists() const { return static_cast<bool>(m_globals.gGamma); }

void HostAppGamma::GammaOn()
{
    if (auto on = member<void (*)(ZPObject*)>(m_host, m_globals.gGamma.get(), d::kGammaOn))
        on(m_globals.gGamma.get());
}

void HostAppGamma::GammaOff()
{
    if (auto off = member<void (*)(ZPObject*)>(m_host, m_globals.gGamma.get(), d::kGammaOff))
        off(m_globals.gGamma.get());
}

int64_t HostAppGamma::ApplyCorrection(int32_t reportErrors, int32_t includeLuminance)
{
    auto apply = member<int32_t (*)(ZPObject*, int32_t, int32_t)>(m_host, m_globals.gGamma.get(), d::kApplyCorrection);
    return apply ? apply(m_globals.gGamma.get(), reportErrors, includeLuminance) : kMissingMemberCode;
}

int64_t HostAppGamma::SetLinear()
{
    auto linear = member<int32_t (*)(ZPObject*)>(m_host, m_globals.gGamma.get(), d::kSetLinear);
    return linear ? linear(m_globals.gGamma.get()) : kMissingMemberCode;
}

display::DisplayId HostAppGamma::GetMonitorHandle() const { return m_globals.currentDisplayId(); }

int64_t HostAppGamma::mAmbientLight() const
{
    const ZPPropertyDefinition* property = m_host.findProperty(d::kLutorixClass, d::kAmbientLightProperty);
    if (!property || !property->getter || !m_globals.gGamma)
        return 0;
    return reinterpret_cast<int32_t (*)(ZPObject*)>(property->getter)(m_globals.gGamma.get());
}

double HostAppGamma::ambientLightY() const
{
    return m_globals.gGamma ? plugins::GammaObject(m_host, m_globals.gGamma).GetAmbientLightY() : 0.0;
}

bool HostAppGamma::isFirstGammaObject() const
{
    auto first = member<ZPObject* (*)(ZPObject*)>(m_host, m_globals.gGammaTracker.get(), d::kGetFirstGammaObject);
    if (!first)
        return false;
    const plugin::ObjectRef firstObject(first(m_globals.gGammaTracker.get()));  // the library added a reference
    return firstObject && firstObject.get() == m_globals.gGamma.get();
}

}  // namespace zentyr::app
