/*
 * Forwards reads and writes of a display's calibration target to a plug-in object, through
 * function pointers looked up once, at construction, from the declaration texts in
 * PluginDeclarations.h. Members that GammaObject already covers go through an embedded GammaObject
 * on the same object; the rest are called directly with the object as first argument. A lookup
 * that finds nothing leaves a null pointer, and each direct call tests for it, so a missing member
 * gives an empty, false or kMemberMissing answer, or no action. Text crosses as UTF-8 in both
 * directions.
 */
#include "common/plugins/GammaTarget.h"

#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/plugins/ProxyCodes.h"
#include "platform/plugin/AbiStructures.h"

namespace zentyr::plugins {
namespace {

namespace d = declarations;
using O = ZPObject*;

// The cast is unchecked: Fn must agree with the declaration text in argument order, widths and
// return type, since the compiler cannot compare the two. A null object gives a null entry, so a
// non-null entry from here also proves the object is there.
template <typename Fn>
Fn resolve(const plugin::PluginHost& host, const ZPObject* object, const char* declaration)
{
    return object ? reinterpret_cast<Fn>(host.findMethod(object, declaration)) : nullptr;
}

// Shared by the getters that answer through a ByRef String. With a null entry the holder keeps its
// empty text and the caller gets an empty QString.
QString textFrom(void (*get)(O, ZPString**), ZPObject* object)
{
    plugin::StringRef value(std::string_view{});
    if (get)
        get(object, value.out());
    return QString::fromStdString(value.text());
}

plugin::StringRef hostText(const QString& text)
{
    // The byte array is named so that the view into it stays valid while the StringRef is built.
    // The length counts UTF-8 bytes, not characters: "é" passes as 2.
    const QByteArray bytes = text.toUtf8();
    return plugin::StringRef(std::string_view(bytes.constData(), size_t(bytes.size())));
}

}  // namespace

// Members are initialised in declaration order, and the initialiser list below follows it. A new
// entry needs a pointer here, a matching resolve line there and a null test where it is called.
struct GammaTargetObject::Entries {
    // Mutable because the owner holds Entries as const, yet the setters of GammaObject are called
    // through it.
    mutable GammaObject gamma;
    void (*setTargetGammaExt)(O, double);
    void (*setWhite)(O, plugin::XYZColor);
    void (*getCurveName)(O, ZPString**);
    void (*getCurvePath)(O, ZPString**);
    void (*getTargetPath)(O, ZPString**);
    bool (*getTargetCurve)(O, int32_t, int32_t, void*);
    void (*setTargetCurve)(O, int32_t, int32_t, const void*);
    int32_t (*getTargetSpline)(O, int32_t, int32_t, void*);
    bool (*setTargetSpline)(O, int32_t, int32_t, const void*);
    void (*setCurveName)(O, ZPString*);
    int32_t (*openCurveFile)(O, O);
    void (*setFSSpec)(O, ZPString*, int32_t);
    const ZPPropertyDefinition* luminanceMode;

    // Two lookups name a class instead of the object: setFSSpec belongs to CTintaraTarget, of
    // which no instance exists yet, and luminanceMode is a property of Lutorix. Neither being
    // found says anything about whether the object is null.
    Entries(const plugin::PluginHost& host, const plugin::ObjectRef& object)
        : gamma(host, object),
          setTargetGammaExt(resolve<decltype(setTargetGammaExt)>(host, object.get(), d::kSetTargetGammaExt)),
          setWhite(resolve<decltype(setWhite)>(host, object.get(), d::kSetTargetWhitePointXYZ)),
          getCurveName(resolve<decltype(getCurveName)>(host, object.get(), d::kGetCurveName)),
          getCurvePath(resolve<decltype(getCurvePath)>(host, object.get(), d::kGetCurvePath)),
          getTargetPath(resolve<decltype(getTargetPath)>(host, object.get(), d::kGetTargetPath)),
          getTargetCurve(resolve<decltype(getTargetCurve)>(host, object.get(), d::kGetTargetCurve)),
          setTargetCurve(resolve<decltype(setTargetCurve)>(host, object.get(), d::kSetTargetCurve)),
          getTargetSpline(resolve<decltype(getTargetSpline)>(host, object.get(), d::kGetTargetSpline)),
          setTargetSpline(resolve<decltype(setTargetSpline)>(host, object.get(), d::kSetTargetSpline)),
          setCurveName(resolve<decltype(setCurveName)>(host, object.get(), d::kSetCurveName)),
          openCurveFile(resolve<decltype(openCurveFile)>(host, object.get(), d::kOpenCurveFile)),
          setFSSpec(reinterpret_cast<decltype(setFSSpec)>(host.findMethod(d::kTintaraTargetClass, d::kSetFSSpec))),
          luminanceMode(host.findProperty(d::kLutorixClass, d::kLuminanceModeProperty))
    {
    }
};

// Entries reads m_object, not the moved-from parameter, so m_object must stay declared before
// m_entries in the class.
GammaTargetObject::GammaTargetObject(plugin::PluginHost& host, plugin::ObjectRef object)
    : m_host(&host), m_object(std::move(object)), m_entries(std::make_unique<const Entries>(host, m_object))
{
}

// Defined here because the unique_ptr needs the complete Entries to delete it, and the header only
// declares that type.
GammaTargetObject::~GammaTargetObject() = default;

int64_t GammaTargetObject::GetMonitorType() const { return m_entries->gamma.GetMonitorType(); }
uint32_t GammaTargetObject::GetMonitorHandle() const { return m_entries->gamma.GetMonitorHandle(); }
double GammaTargetObject::GetTargetGamma() const { return m_entries->gamma.GetTargetGamma(); }

void GammaTargetObject::SetTargetGammaExt(double gamma)
{
    // There is no fallback to SetTargetGamma, which sets the gamma without rebuilding the target
    // curve.
    if (m_entries->setTargetGammaExt)
        m_entries->setTargetGammaExt(m_object.get(), gamma);
}

QString GammaTargetObject::GetCurveName() const { return textFrom(m_entries->getCurveName, m_object.get()); }
QString GammaTargetObject::GetCurvePath() const { return textFrom(m_entries->getCurvePath, m_object.get()); }

int32_t GammaTargetObject::OpenCurveFile(const QString& path, int32_t pathStyle)
{
    // Both entries are tested before an instance is created, so a library lacking either one is
    // not touched.
    if (!m_entries->openCurveFile || !m_entries->setFSSpec)
        return kMemberMissing;
    const plugin::ObjectRef target(m_host->newInstance(d::kTintaraTargetClass));
    if (!target)
        return kMemberMissing;
    // Kept in a named variable so the host string outlives the call that receives its raw pointer.
    const plugin::StringRef spec = hostText(path);
    m_entries->setFSSpec(target.get(), spec.get(), pathStyle);
    return m_entries->openCurveFile(m_object.get(), target.get());
}

void GammaTargetObject::SetTargetGamma(double gamma) { m_entries->gamma.SetTargetGamma(gamma); }

void GammaTargetObject::SetCurveName(const QString& name)
{
    if (!m_entries->setCurveName)
        return;
    const plugin::StringRef text = hostText(name);
    m_entries->setCurveName(m_object.get(), text.get());
}

QString GammaTargetObject::GetTargetName() const { return m_entries->gamma.GetTargetName(); }
QString GammaTargetObject::GetTargetPath() const { return textFrom(m_entries->getTargetPath, m_object.get()); }

bool GammaTargetObject::GetTargetCurve(int32_t channel, std::vector<double>& points) const
{
    // The vector's size is the request: 33 elements ask for 33 values, written in place. An empty
    // vector returns false without a call.
    return m_entries->getTargetCurve && !points.empty() &&
        m_entries->getTargetCurve(m_object.get(), channel, int32_t(points.size()), points.data());
}

std::vector<double> GammaTargetObject::GetTargetSpline(int32_t channel) const
{
    if (!m_entries->getTargetSpline)
        return {};
    // Size 0 with a null buffer asks how many doubles the curve takes; zero or a negative answer
    // means there is nothing to copy.
    const int32_t size = m_entries->getTargetSpline(m_object.get(), channel, 0, nullptr);
    if (size <= 0)
        return {};
    std::vector<double> data(size_t(size), 0.0);
    // The second call must report the same size. If the first said 40 and this one says 38, the
    // result is empty, not a partly filled curve.
    if (m_entries->getTargetSpline(m_object.get(), channel, size, data.data()) != size)
        return {};
    return data;
}

bool GammaTargetObject::SetTargetSpline(int32_t channel, const std::vector<double>& data)
{
    // Empty data is refused, so the empty result of GetTargetSpline cannot be put back through
    // here; a caller restoring a target has to handle that case itself.
    return m_entries->setTargetSpline && !data.empty() &&
        m_entries->setTargetSpline(m_object.get(), channel, int32_t(data.size()), data.data());
}

void GammaTargetObject::SetTargetCurve(int32_t channel, const std::vector<double>& points)
{
    if (m_entries->setTargetCurve && !points.empty())
        m_entries->setTargetCurve(m_object.get(), channel, int32_t(points.size()), points.data());
}

void GammaTargetObject::SetTargetName(const QString& name) { m_entries->gamma.SetTargetName(name); }

int32_t GammaTargetObject::GetTargetKelvin() const { return m_entries->gamma.GetTargetKelvin(); }
colour::XYZColor GammaTargetObject::GetTargetWhitePoint() const { return m_entries->gamma.GetTargetWhitePoint(); }

void GammaTargetObject::SetTargetWhitePoint(int32_t code) { m_entries->gamma.SetTargetWhitePoint(code); }

void GammaTargetObject::SetTargetWhitePoint(const XYZ& white)
{
    // The braces convert the program's colour type to the plug-in's, which is passed by value.
    if (m_entries->setWhite)
        m_entries->setWhite(m_object.get(), {white.X, white.Y, white.Z});
}

double GammaTargetObject::GetTargetWhiteLuminance() const { return m_entries->gamma.GetTargetWhiteLuminance(); }
int64_t GammaTargetObject::mLuminanceMode() const { return m_entries->gamma.mLuminanceMode(); }

void GammaTargetObject::setLuminanceMode(int64_t mode)
{
    const ZPPropertyDefinition* p = m_entries->luminanceMode;
    // The definition comes from the class, so the object needs its own test here. The setter is
    // called with a 32-bit integer; modes 0 and 1 pass through the narrowing unchanged.
    if (p && p->setter && m_object)
        reinterpret_cast<void (*)(O, int32_t)>(p->setter)(m_object.get(), static_cast<int32_t>(mode));
}

void GammaTargetObject::SetUserWhiteLuminance(double value) { m_entries->gamma.SetUserWhiteLuminance(value); }
void GammaTargetObject::SetUserBlackLuminance(double value) { m_entries->gamma.SetUserBlackLuminance(value); }

void GammaTargetObject::SetTargetFileWhiteLuminance(double value)
{
    m_entries->gamma.SetTargetFileWhiteLuminance(value);
}

void GammaTargetObject::SetTargetFileBlackLuminance(double value)
{
    m_entries->gamma.SetTargetFileBlackLuminance(value);
}

}  // namespace zentyr::plugins
