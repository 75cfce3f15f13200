/*
 * Forwards sensor calls to functions of the plug-in library through pointers looked up once, when
 * the proxy is constructed. Each call tests its own pointer first and, where that is null, answers
 * a fallback or does nothing, so a library without some members can still be used. Colour readings
 * pass through readInto, which translates between the program's colour type and the library's
 * structure. Text results arrive in StringRef holders and are converted to QString.
 */
#include "common/plugins/SensorObject.h"

#include "common/plugins/PluginDeclarations.h"
#include "platform/plugin/AbiStructures.h"

namespace zentyr::plugins {
namespace {

namespace d = declarations;
using Abi = plugin::XYZColor;
using O = ZPObject*;

// Looks up one member by its declaration and casts the address to Fn. The cast is unchecked, so Fn
// must match the declaration's arguments and result. A null object yields null without asking the
// host, so a proxy around it behaves as if all its members were missing.
template <typename Fn>
Fn resolve(const plugin::PluginHost& host, const ZPObject* object, const char* declaration)
{
    return object ? reinterpret_cast<Fn>(host.findMethod(object, declaration)) : nullptr;
}

// A reading that failed leaves the caller's colour as it was.
template <typename Read>
int32_t readInto(colour::XYZColor& color, Read read)
{
    // The structure starts from the caller's values, so a component the library does not write
    // survives the copy back: from {1, 2, 3}, a read that sets only Y to 5 gives {1, 5, 3}.
    Abi reading{color.X, color.Y, color.Z};
    const int32_t status = read(&reading);
    color = {reading.X, reading.Y, reading.Z};
    return status;
}

}  // namespace

// Each pointer takes the object first, then the member's own arguments. The constructor derives
// the cast types from these fields by decltype, so a field's signature and its declaration string
// have to change together.
struct SensorObject::Entries {
    bool (*deviceIsPresent)(O);
    int32_t (*getDeviceInformation)(O, ZPString**, ZPString**);
    int32_t (*getSensorType)(O);
    int32_t (*readAmbientLight)(O, Abi*);
    int32_t (*readLuminance)(O, double*);
    int32_t (*readXYZForDuration)(O, int32_t, Abi*, int32_t, int32_t);
    int32_t (*readXYZ)(O, Abi*, int32_t, int32_t);
    void (*resetCalibration)(O, int32_t);
    void (*setColor)(O, int32_t, int32_t, int32_t);
    int32_t (*initialize)(O, int32_t, int32_t);
    int32_t (*getSensorPort)(O);
    ZPString* (*getPortType)(O);
    void (*getPortName)(O, ZPString**);
    bool (*needsBlackCalibration)(O);
    int32_t (*doBlackCalibration)(O);
    int32_t (*setLED)(O, int32_t, int32_t);

    // A failed lookup is not reported here: it stays as a null pointer, which the forwarding
    // methods test before they call.
    Entries(const plugin::PluginHost& host, const ZPObject* object)
        : deviceIsPresent(resolve<decltype(deviceIsPresent)>(host, object, d::kDeviceIsPresent)),
          getDeviceInformation(resolve<decltype(getDeviceInformation)>(host, object, d::kGetDeviceInformation)),
          getSensorType(resolve<decltype(getSensorType)>(host, object, d::kGetSensorType)),
          readAmbientLight(resolve<decltype(readAmbientLight)>(host, object, d::kReadAmbientLight)),
          readLuminance(resolve<decltype(readLuminance)>(host, object, d::kReadLuminance)),
          readXYZForDuration(resolve<decltype(readXYZForDuration)>(host, object, d::kReadXYZForDuration)),
          readXYZ(resolve<decltype(readXYZ)>(host, object, d::kReadXYZ)),
          resetCalibration(resolve<decltype(resetCalibration)>(host, object, d::kResetCalibration)),
          setColor(resolve<decltype(setColor)>(host, object, d::kSetColor)),
          initialize(resolve<decltype(initialize)>(host, object, d::kZentyrCInitialize)),
          getSensorPort(resolve<decltype(getSensorPort)>(host, object, d::kGetSensorPort)),
          getPortType(resolve<decltype(getPortType)>(host, object, d::kGetPortType)),
          getPortName(resolve<decltype(getPortName)>(host, object, d::kGetPortName)),
          needsBlackCalibration(resolve<decltype(needsBlackCalibration)>(host, object, d::kNeedsBlackCalibration)),
          doBlackCalibration(resolve<decltype(doBlackCalibration)>(host, object, d::kDoBlackCalibration)),
          setLED(resolve<decltype(setLED)>(host, object, d::kSetLED))
    {
        // The model classes declare their own opening; the base class only its plain one.
        if (!initialize)
            initialize = resolve<decltype(initialize)>(host, object, d::kPhotrixInitialize);
    }
};

// m_object has to stay declared before m_entries in the class: members are initialised in that
// order, and the lookup reads m_object after the reference has been moved into it.
SensorObject::SensorObject(const plugin::PluginHost& host, plugin::ObjectRef object)
    : m_object(std::move(object)), m_entries(std::make_shared<const Entries>(host, m_object.get()))
{
}

bool SensorObject::DeviceIsPresent()
{
    return m_entries->deviceIsPresent && m_entries->deviceIsPresent(m_object.get());
}

int32_t SensorObject::GetDeviceInformation(QString& version, QString& serial)
{
    if (!m_entries->getDeviceInformation)
        return kMemberMissing;
    plugin::StringRef versionText(std::string_view{}), serialText(std::string_view{});
    const int32_t status = m_entries->getDeviceInformation(m_object.get(), versionText.out(), serialText.out());
    // Both texts are assigned whatever the status, so a failed call does not keep the caller's
    // earlier strings; only a missing member leaves them untouched.
    version = QString::fromStdString(versionText.text());
    serial = QString::fromStdString(serialText.text());
    return status;
}

int32_t SensorObject::GetSensorType()
{
    return m_entries->getSensorType ? m_entries->getSensorType(m_object.get()) : kMemberMissing;
}

int32_t SensorObject::ReadAmbientLight(XYZ& color)
{
    if (!m_entries->readAmbientLight)
        return kMemberMissing;
    return readInto(color, [&](Abi* reading) { return m_entries->readAmbientLight(m_object.get(), reading); });
}

int32_t SensorObject::ReadLuminance(double& luminance)
{
    return m_entries->readLuminance ? m_entries->readLuminance(m_object.get(), &luminance) : kMemberMissing;
}

int32_t SensorObject::ReadXYZ(int32_t duration, XYZ& color, int32_t display, int32_t darkCounts)
{
    if (!m_entries->readXYZForDuration)
        return kMemberMissing;
    return readInto(color, [&](Abi* reading) {
        return m_entries->readXYZForDuration(m_object.get(), duration, reading, display, darkCounts);
    });
}

int32_t SensorObject::ReadXYZ(XYZ& color, int32_t display, int32_t darkCounts)
{
    if (!m_entries->readXYZ)
        return kMemberMissing;
    return readInto(color,
                    [&](Abi* reading) { return m_entries->readXYZ(m_object.get(), reading, display, darkCounts); });
}

// There is no result, so a caller cannot tell a missing member from a reset that was carried out.
void SensorObject::ResetCalibration(int32_t calType)
{
    if (m_entries->resetCalibration)
        m_entries->resetCalibration(m_object.get(), calType);
}

// Blue comes before green, and the values go on in that order; a caller passing red, green, blue
// would swap the last two.
void SensorObject::SetColor(int32_t red, int32_t blu, int32_t grn)
{
    if (m_entries->setColor)
        m_entries->setColor(m_object.get(), red, blu, grn);
}

int32_t SensorObject::Initialize(int32_t model, int32_t reportErrors)
{
    return m_entries->initialize ? m_entries->initialize(m_object.get(), model, reportErrors) : kMemberMissing;
}

bool SensorObject::NeedsBlackCalibration()
{
    return m_entries->needsBlackCalibration && m_entries->needsBlackCalibration(m_object.get());
}

int32_t SensorObject::DoBlackCalibration()
{
    return m_entries->doBlackCalibration ? m_entries->doBlackCalibration(m_object.get()) : kMemberMissing;
}

int32_t SensorObject::SetLED(int32_t mode, int32_t rate)
{
    return m_entries->setLED ? m_entries->setLED(m_object.get(), mode, rate) : kMemberMissing;
}

int32_t SensorObject::GetSensorPort()
{
    return m_entries->getSensorPort ? m_entries->getSensorPort(m_object.get()) : kMemberMissing;
}

QString SensorObject::GetPortType()
{
    if (!m_entries->getPortType)
        return {};
    // The library hands eight bytes: the four characters, then zeros.
    const plugin::StringRef type(m_entries->getPortType(m_object.get()));
    // A QString would carry the zeros as characters and then differ from "USB "; cutting to four
    // drops them and keeps the trailing space.
    return QString::fromStdString(type.text()).left(4);
}

// A missing member leaves name as the caller had it.
void SensorObject::GetPortName(QString& name)
{
    if (!m_entries->getPortName)
        return;
    plugin::StringRef text;
    m_entries->getPortName(m_object.get(), text.out());
    name = QString::fromStdString(text.text());
}

}  // namespace zentyr::plugins
