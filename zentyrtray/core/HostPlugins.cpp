#include "zentyrtray/core/TrayPlugins.h"

#include "zentyrtray/core/TrayDeclarations.h"

namespace zentyr::tray {
namespace {

class HostSensor : public TraySensor {
public:
    HostSensor(const plugin::PluginHost& host, plugin::ObjectRef object)
        : m_object(std::move(object)), m_present(host, declarations::kZentyrCClass, declarations::kDeviceIsPresent),
          m_initialize(host, declarations::kZentyrCClass, declarations::kZentyrCInitialize),
          m_release(host, declarations::kZentyrCClass, declarations::kRelease)
    {
    }
    // A member the library lacks answers as an absent device would.
    bool DeviceIsPresent() override { return m_present && m_present(m_object.get()); }
    int32_t Initialize(int32_t modelVersion, int32_t reportErrors) override
    {
        return m_initialize ? m_initialize(m_object.get(), modelVersion, reportErrors) : -1;
    }
    int32_t Release() override { return m_release ? m_release(m_object.get()) : -1; }

private:
    plugin::ObjectRef m_object;
    plugin::Member<bool()> m_present;
    plugin::Member<int32_t(int32_t, int32_t)> m_initialize;
    plugin::Member<int32_t()> m_release;
};

}  // namespace

std::unique_ptr<TraySensor> HostPlugins::newZentyrC()
{
    plugin::ObjectRef object(m_host.newInstance(declarations::kZentyrCClass));
    if (!object)
        return nullptr;
    return std::make_unique<HostSensor>(m_host, std::move(object));
}

void HostPlugins::setCallbackObject(ZPObject* callback)
{
    for (const char* declaration : {declarations::kRBA_SetObject, declarations::kRBA_SetObject_Photrix})
        if (auto set = reinterpret_cast<void (*)(ZPObject*)>(m_host.findGlobalMethod(declaration)))
            set(callback);
}

}  // namespace zentyr::tray
