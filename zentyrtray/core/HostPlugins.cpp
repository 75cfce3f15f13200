/*
 * Connects the utility to the plugin libraries: it has the host make their objects, looks up their
 * members by declaration and hands them on behind C++ interfaces. The sensor and target wrappers
 * look up their members once, when they are made, and test them at each call. A member that a
 * library lacks therefore leads to a neutral value or kMemberMissing, not to a call through a null
 * pointer. The methods for displays look their members up anew at each call.
 */
#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/plugins/SensorObject.h"
#include "zentyrtray/core/TrayPlugins.h"

namespace zentyr::tray {
namespace {

namespace d = plugins::declarations;

// The shared sensor proxy, with the two members only the utility calls: opening and closing.
class HostSensor : public TraySensor {
public:
    HostSensor(const plugin::PluginHost& host, plugin::ObjectRef object)
        : m_sensor(host, object), m_initialize(host, d::kZentyrCClass, d::kZentyrCInitialize),
          m_release(host, d::kZentyrCClass, d::kRelease)
    {
    }
    bool DeviceIsPresent() override { return m_sensor.DeviceIsPresent(); }
    int32_t Initialize(int32_t modelVersion, int32_t reportErrors) override
    {
        // The call goes to the object that m_sensor holds, so this class needs no reference of its
        // own. kMemberMissing comes from here and not from the device.
        return m_initialize ? m_initialize(m_sensor.object(), modelVersion, reportErrors) : plugins::kMemberMissing;
    }
    int32_t Release() override { return m_release ? m_release(m_sensor.object()) : plugins::kMemberMissing; }
    int32_t ReadAmbientLight(colour::XYZColor& reading) override { return m_sensor.ReadAmbientLight(reading); }

private:
    plugins::SensorObject m_sensor;
    plugin::Member<int32_t(int32_t, int32_t)> m_initialize;
    plugin::Member<int32_t()> m_release;
};

// Wraps one target object and holds its reference in m_object for as long as the wrapper lives. A
// caller gives the path first, then opens, reads and asks for the data, as readPrivateData does.
// The wrapper makes no CloseTarget call when it is destroyed, so closing is left to the caller.
class HostTarget : public TrayTarget {
public:
    HostTarget(const plugin::PluginHost& host, plugin::ObjectRef object)
        : m_object(std::move(object)), m_setFSSpec(host, d::kTintaraTargetClass, d::kSetFSSpec),
          m_open(host, d::kTintaraTargetClass, d::kOpenTarget), m_read(host, d::kTintaraTargetClass, d::kReadTarget),
          m_version(host, d::kTintaraTargetClass, d::kPD_GetVersion),
          m_targetName(host, d::kTintaraTargetClass, d::kPD_GetTargetName),
          m_close(host, d::kTintaraTargetClass, d::kCloseTarget)
    {
    }
    void SetFSSpec(const QString& path, int32_t pathStyle) override
    {
        // With nothing to return, a missing member is passed over without a sign to the caller.
        if (!m_setFSSpec)
            return;
        // The bytes need a name of their own: the view points into them and must not outlast them
        // while spec is built.
        const QByteArray text = path.toUtf8();
        const plugin::StringRef spec(std::string_view(text.constData(), size_t(text.size())));
        m_setFSSpec(m_object.get(), spec.get(), pathStyle);
    }
    int32_t OpenTarget() override { return call(m_open); }
    int32_t ReadTarget() override { return call(m_read); }
    // A missing member reads as version 0, the value PrivateData has for a profile without private
    // data, so kMemberMissing never passes for a version number.
    int32_t PD_GetVersion() override { return m_version ? m_version(m_object.get()) : 0; }
    QString PD_GetTargetName() override
    {
        if (!m_targetName)
            return {};
        // The library hands the text back through a pointer argument, so name must exist before
        // the call and is read only after it.
        plugin::StringRef name(std::string_view{});
        m_targetName(m_object.get(), name.out());
        return QString::fromStdString(name.text());
    }
    int32_t CloseTarget() override { return call(m_close); }

private:
    int32_t call(const plugin::Member<int32_t()>& member)
    {
        return member ? member(m_object.get()) : plugins::kMemberMissing;
    }

    plugin::ObjectRef m_object;
    plugin::Member<void(ZPString*, int32_t)> m_setFSSpec;
    plugin::Member<int32_t()> m_open, m_read, m_version;
    plugin::Member<void(ZPString**)> m_targetName;
    plugin::Member<int32_t()> m_close;
};

}  // namespace

std::unique_ptr<TrayTarget> HostPlugins::newTintaraTarget()
{
    plugin::ObjectRef object(m_host.newInstance(d::kTintaraTargetClass));
    // No wrapper is made around a null object, which is why the methods of HostTarget use m_object
    // without a test.
    if (!object)
        return nullptr;
    return std::make_unique<HostTarget>(m_host, std::move(object));
}

std::unique_ptr<TraySensor> HostPlugins::newZentyrC()
{
    plugin::ObjectRef object(m_host.newInstance(d::kZentyrCClass));
    if (!object)
        return nullptr;
    return std::make_unique<HostSensor>(m_host, std::move(object));
}

plugin::ObjectRef HostPlugins::newTracker()
{
    plugin::ObjectRef tracker(m_host.newInstance(d::kTrackerClass));
    const plugin::Member<void(int32_t)> initialize(m_host, d::kTrackerClass, d::kTrackerInitialize);
    // Initialising happens before the tracker is handed out. If none could be made, the empty
    // reference is returned, and users of gGammaTracker have to test for it.
    if (tracker && initialize)
        initialize(tracker.get(), 0);
    return tracker;
}

void HostPlugins::setCallbackObject(ZPObject* callback)
{
    // Each declaration that is found gets the callback, and one that is not found is skipped. The
    // cast is unchecked, so the function type here must agree with both declarations.
    for (const char* declaration : {d::kRBA_SetObject, d::kRBA_SetObject_Photrix})
        if (auto set = reinterpret_cast<void (*)(ZPObject*)>(m_host.findGlobalMethod(declaration)))
            set(callback);
}

std::vector<std::unique_ptr<plugins::IGamma>> HostPlugins::gammaObjects(ZPObject* tracker)
{
    // Besides being the result, the list holds the reference to each object while the loop passes
    // that object to next to get the following one. Each call makes new wrappers, so their
    // addresses cannot be compared between two lists.
    std::vector<std::unique_ptr<plugins::IGamma>> objects;
    if (!tracker)
        return objects;
    const plugin::Member<ZPObject*()> first(m_host, d::kTrackerClass, d::kGetFirstGammaObject);
    const plugin::Member<ZPObject*(ZPObject*)> next(m_host, d::kTrackerClass, d::kGetNextGammaObject);
    // Both members are needed: with the first alone, a list of one display would look complete.
    if (!first || !next)
        return objects;
    // Each object the library hands out carries a reference for us.
    for (ZPObject* object = first(tracker); object; object = next(tracker, object))
        objects.push_back(std::make_unique<plugins::GammaObject>(m_host, plugin::ObjectRef(object)));
    return objects;
}

int32_t HostPlugins::LoadLUTFromProfile(plugins::IGamma& gamma)
{
    auto load = reinterpret_cast<int32_t (*)(ZPObject*)>(m_host.findGlobalMethod(d::kLoadLUTFromProfile));
    // Only a GammaObject carries a library object to pass on. Another kind of IGamma makes the
    // cast null and is answered like a missing method.
    auto* proxy = dynamic_cast<plugins::GammaObject*>(&gamma);
    return load && proxy ? load(proxy->object()) : plugins::kMemberMissing;
}

QString HostPlugins::GetMonitorName(plugins::IGamma& gamma)
{
    auto* proxy = dynamic_cast<plugins::GammaObject*>(&gamma);
    const plugin::Member<void(ZPString**)> name(m_host, d::kLutorixClass, d::kGetMonitorName);
    // An empty name stands for two cases, a display that is no GammaObject and a library without
    // the member.
    if (!proxy || !name)
        return {};
    plugin::StringRef text(std::string_view{});
    name(proxy->object(), text.out());
    return QString::fromStdString(text.text());
}

}  // namespace zentyr::tray
