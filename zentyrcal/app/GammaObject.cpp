/*
 * Turns calls on a display proxy into calls on the library's own object. A property goes through
 * the getter or setter that the host finds by class and property name; a method goes through
 * member(), which finds an entry by its declaration and casts it to the C signature written at the
 * call. Where the object or the entry is absent, the accessors give a fallback value and the
 * setters do nothing, so no error reaches the caller. The host is asked again on each call and is
 * kept by pointer, so it must outlive the proxies.
 */
#include "zentyrcal/app/GammaObject.h"

#include "platform/plugin/AbiStructures.h"
#include "zentyrcal/app/PluginDeclarations.h"

namespace zentyr::app {
namespace {

using Field = store::RecordGamma::Field;
namespace d = declarations;

using XYZ = plugin::XYZColor;

// The registered property of each record field.
const char* propertyName(Field field)
{
    switch (field) {
    case Field::mDisplayType: return "mDisplayType";
    case Field::mDisplayTechnology: return "mDisplayTechnology";
    case Field::mBacklightTechnology: return "mBacklightTechnology";
    case Field::mCalibrateThisDisplay: return "mCalibrateThisDisplay";
    case Field::mCertifyThisDisplay: return "mCertifyThisDisplay";
    case Field::mHasBrightness: return "mHasBrightness";
    case Field::mHasContrast: return "mHasContrast";
    case Field::mHasBacklight: return "mHasBacklight";
    case Field::mHasKelvinPresets: return "mHasKelvinPresets";
    case Field::mHasKelvinSlider: return "mHasKelvinSlider";
    case Field::mHasRGBSliders: return "mHasRGBSliders";
    }
    // Reached just for a value outside the cases above; a new field needs its own case, or it ends
    // up here with an empty name.
    return "";
}

QString fromHost(const plugin::StringRef& string) { return QString::fromStdString(string.text()); }

}  // namespace

GammaObject::GammaObject(const plugin::PluginHost& host, plugin::ObjectRef object)
    : m_host(&host), m_object(std::move(object))
{
}

template <typename Fn>
static Fn member(const plugin::PluginHost& host, ZPObject* object, const char* declaration)
{
    // A null object gives a null entry, so callers test one pointer for both cases. The cast is
    // unchecked: Fn must match the declaration exactly, or the call has undefined behaviour.
    return object ? reinterpret_cast<Fn>(host.findMethod(object, declaration)) : nullptr;
}

int64_t GammaObject::property(const char* name) const
{
    // The definition is found by class, not by object, so the object needs its own null test
    // before the getter is called.
    const ZPPropertyDefinition* definition = m_host->findProperty(d::kLutorixClass, name);
    if (!definition || !definition->getter || !m_object)
        return 0;
    return reinterpret_cast<int32_t (*)(ZPObject*)>(definition->getter)(m_object.get());
}

void GammaObject::setProperty(const char* name, int64_t value)
{
    const ZPPropertyDefinition* definition = m_host->findProperty(d::kLutorixClass, name);
    // The library's setter takes 32 bits, so a value has to fit int32_t to arrive unchanged.
    if (definition && definition->setter && m_object)
        reinterpret_cast<void (*)(ZPObject*, int32_t)>(definition->setter)(m_object.get(), static_cast<int32_t>(value));
}

QString GammaObject::text(const char* declaration) const
{
    plugin::StringRef value(std::string_view{});
    if (auto get = member<void (*)(ZPObject*, ZPString**)>(*m_host, m_object.get(), declaration))
        get(m_object.get(), value.out());
    return fromHost(value);
}

int64_t GammaObject::mDI_Index() const { return property("mDI_Index"); }
void GammaObject::setDI_Index(int64_t index) { setProperty("mDI_Index", index); }
int64_t GammaObject::field(Field field) const { return property(propertyName(field)); }
void GammaObject::setField(Field field, int64_t value) { setProperty(propertyName(field), value); }

int64_t GammaObject::GetMonitorType() const
{
    auto get = member<int32_t (*)(ZPObject*)>(*m_host, m_object.get(), d::kGetMonitorType);
    return get ? get(m_object.get()) : store::gamma_codes::kGA_MonitorUNK;
}

void GammaObject::SetMonitorType(int64_t code)
{
    if (auto set = member<void (*)(ZPObject*, int32_t)>(*m_host, m_object.get(), d::kSetMonitorType))
        set(m_object.get(), static_cast<int32_t>(code));
}

display::DisplayId GammaObject::GetMonitorHandle() const
{
    auto get = member<uint32_t (*)(ZPObject*)>(*m_host, m_object.get(), d::kGetMonitorHandle);
    return get ? get(m_object.get()) : 0;
}

store::MonitorBounds GammaObject::GetMonitorBounds() const
{
    // The zeros are the answer when the entry is missing. All five are plain int32_t, so their
    // order must be kept the same in the Get signature, the call and the returned bounds: the
    // compiler would not notice a swap of top and left.
    int32_t top = 0, left = 0, width = 0, height = 0, depth = 0;
    using Get = void (*)(ZPObject*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*);
    if (auto get = member<Get>(*m_host, m_object.get(), d::kGetMonitorBounds))
        get(m_object.get(), &top, &left, &width, &height, &depth);
    return {top, left, width, height, depth};
}

QString GammaObject::GetDeviceUUIDString() const { return text(d::kGetDeviceUUIDString); }
QString GammaObject::GetTargetName() const { return text(d::kGetTargetName); }

double GammaObject::GetAmbientLightY() const
{
    // Starting from -1 keeps "no such entry" apart from a measured Y of 0 in a dark room.
    XYZ ambient{-1, -1, -1};
    if (auto get = member<void (*)(ZPObject*, XYZ*)>(*m_host, m_object.get(), d::kGetAmbientLight))
        get(m_object.get(), &ambient);
    return ambient.Y;
}

void GammaObject::GetProfileName(QString& name, QString& extension) const
{
    plugin::StringRef nameText(std::string_view{}), extensionText(std::string_view{});
    auto get = member<void (*)(ZPObject*, ZPString**, ZPString**)>(*m_host, m_object.get(), d::kGetProfileName);
    // Both outputs are written on this path too, so the caller's earlier texts do not survive a
    // missing entry.
    if (!get) {
        name = QStringLiteral("unknown");
        extension.clear();
        return;
    }
    get(m_object.get(), nameText.out(), extensionText.out());
    name = fromHost(nameText);
    extension = fromHost(extensionText);
}

QString GammaObject::GetProfilePath() const
{
    plugin::StringRef path(std::string_view{});
    auto get = member<int32_t (*)(ZPObject*, ZPString**)>(*m_host, m_object.get(), d::kGetProfilePath);
    // "unknown" stands for a missing entry; an empty path given by the library is passed on empty.
    if (!get)
        return QStringLiteral("unknown");
    get(m_object.get(), path.out());
    return fromHost(path);
}

std::vector<GammaObject> GammaObject::trackerObjects(const plugin::PluginHost& host, ZPObject* tracker)
{
    std::vector<GammaObject> objects;
    auto count = member<int32_t (*)(ZPObject*)>(host, tracker, d::kGetCount);
    auto at = member<ZPObject* (*)(ZPObject*, int32_t)>(host, tracker, d::kGetGammaObject);
    // Also the way out for a null tracker, since member() then finds neither entry.
    if (!count || !at)
        return objects;
    const int32_t n = count(tracker);
    // A null object is skipped, so a position in the result is not necessarily the tracker's
    // index: with nothing at index 1 of three, the second element is the tracker's object 2. A
    // count of zero or less gives an empty list.
    for (int32_t i = 0; i < n; ++i)
        if (ZPObject* object = at(tracker, i))  // the library added a reference for us
            objects.emplace_back(host, plugin::ObjectRef(object));
    return objects;
}

}  // namespace zentyr::app
