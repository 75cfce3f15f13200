#pragma once
// The plug-in members of the sensor classes: each host object holds, per class of its chain,
// one slot with a pointer to its native sensor object, and every member fetches the native
// object from its own class's slot and calls one virtual operation, converting arguments as
// the declaration asks. A model class's host object holds its native object in both slots.
#include "photrix/HostCallbacks.h"
#include "photrix/Photrix.h"

#include <cstring>

namespace zentyr::photrix {

enum class SensorClass { Photrix, ZentyrC, ZentyrD, ZentyrF };

struct SensorSlot {
    Photrix* native;
};
static_assert(sizeof(SensorSlot) == 8);

/// Records the registered class record of a sensor class and registers it with the host.
void registerSensorClass(SensorClass sensorClass, const ZPClassDefinition& definition);
/// The native object in the slot of that class of the host object.
SensorSlot* slotOf(ZPObject* self, SensorClass sensorClass);
inline Photrix* nativeOf(ZPObject* self, SensorClass sensorClass) { return slotOf(self, sensorClass)->native; }

/// Makes the native object of a sensor class (a test may install another maker).
Photrix* makeNative(SensorClass sensorClass);
using NativeMaker = Photrix* (*)();
/// For tests: makes the native objects of that class with maker; nullptr restores the default.
void setNativeMaker(SensorClass sensorClass, NativeMaker maker);

// Object model.
void constructPhotrix(ZPObject* self);
void destroyPhotrix(ZPObject* self);

template <SensorClass C>
void constructModel(ZPObject* self)
{
    SensorSlot* base = slotOf(self, SensorClass::Photrix);
    delete base->native;  // the plain object the Photrix constructor made
    Photrix* native = makeNative(C);
    base->native = native;
    slotOf(self, C)->native = native;
}

template <SensorClass C>
void destroyModel(ZPObject* self)
{
    SensorSlot* own = slotOf(self, C);
    delete own->native;
    own->native = nullptr;
    slotOf(self, SensorClass::Photrix)->native = nullptr;  // so the Photrix destructor finds nothing
}

// Members, by the declarations they are registered under.
namespace members {

template <SensorClass C>
Photrix* native(ZPObject* self)
{
    return nativeOf(self, C);
}

// Host strings handed back are the buffer's zero-terminated text, without an encoding.
inline void replaceText(ZPString** slot, const char* text)
{
    libraryHost().replaceString(slot, std::string_view(text, ::strnlen(text, kSensorTextSize)), ZP_ENCODING_NONE);
}

template <SensorClass C>
bool DeviceIsPresent(ZPObject* self)
{
    return native<C>(self)->DeviceIsPresent() != 0;
}
template <SensorClass C>
bool NeedsDetectFrequency(ZPObject* self)
{
    return native<C>(self)->NeedsDetectFrequency() != 0;
}
template <SensorClass C>
bool NeedsBlackCalibration(ZPObject* self)
{
    return native<C>(self)->NeedsBlackCalibration() != 0;
}
template <SensorClass C>
bool Attached(ZPObject* self)
{
    return native<C>(self)->Attached() != 0;
}
template <SensorClass C>
void SetAttached(ZPObject* self, int32_t a)
{
    native<C>(self)->SetAttached(a);
}
template <SensorClass C>
int32_t Release(ZPObject* self)
{
    return native<C>(self)->Release();
}
template <SensorClass C>
int32_t Initialize(ZPObject* self, int32_t a, int32_t b)
{
    return native<C>(self)->Initialize(a, b);
}
template <SensorClass C>
void ResetCalibration(ZPObject* self, int32_t a)
{
    native<C>(self)->ResetCalibration(a);
}
template <SensorClass C>
int32_t DoDetectFrequency(ZPObject* self)
{
    return native<C>(self)->DoDetectFrequency();
}
template <SensorClass C>
int32_t DoBlackCalibration(ZPObject* self)
{
    return native<C>(self)->DoBlackCalibration();
}
template <SensorClass C>
int32_t SetSampleTime(ZPObject* self, int32_t a)
{
    return native<C>(self)->SetSampleTime(static_cast<int16_t>(a));
}
template <SensorClass C>
int32_t SetLED(ZPObject* self, int32_t mode, int32_t rate)
{
    return native<C>(self)->SetLED(static_cast<uint8_t>(mode), static_cast<uint16_t>(rate));
}
template <SensorClass C>
int32_t ReadXYZ(ZPObject* self, xyzColor* color, int32_t display, int32_t darkCounts)
{
    return native<C>(self)->ReadXYZ(color, display, darkCounts);
}
// Only the ZentyrD and ZentyrF members pass display and darkCounts on.
template <SensorClass C>
int32_t ReadXYZForDuration(ZPObject* self, int32_t duration, xyzColor* color, int32_t display, int32_t darkCounts)
{
    constexpr bool passOn = C == SensorClass::ZentyrD || C == SensorClass::ZentyrF;
    return native<C>(self)->ReadXYZ(duration, color, passOn ? display : 0, passOn ? darkCounts : 0);
}
template <SensorClass C>
int32_t ReadLuminance(ZPObject* self, double* a)
{
    return native<C>(self)->ReadLuminance(a);
}
template <SensorClass C>
int32_t GetSensorType(ZPObject* self)
{
    return native<C>(self)->GetSensorType();
}
template <SensorClass C>
int32_t GetSensorPort(ZPObject* self)
{
    return native<C>(self)->GetSensorPort();
}
template <SensorClass C>
int32_t GetVersion(ZPObject* self)
{
    return native<C>(self)->GetVersion_();
}
template <SensorClass C>
int32_t GetFlags_UINT8(ZPObject* self, int32_t selector, uint8_t* val)
{
    return native<C>(self)->GetFlags(selector, val);
}
// The native output is 64 bits wide, the host's Integer 32: only the low half goes back.
template <SensorClass C>
int32_t GetDeviceFlags(ZPObject* self, int32_t* a)
{
    uint64_t flags = static_cast<uint32_t>(*a);
    const int32_t result = native<C>(self)->GetDeviceFlags(&flags);
    *a = static_cast<int32_t>(static_cast<uint32_t>(flags));
    return result;
}
// Both strings are replaced, also when the call fails (then with what the buffers hold, empty
// unless the native call wrote them).
template <SensorClass C>
int32_t GetDeviceInformation(ZPObject* self, ZPString** version, ZPString** serial)
{
    char versionText[kSensorTextSize] = {};
    char serialText[kSensorTextSize] = {};
    const int32_t result = native<C>(self)->GetDeviceInformation(versionText, serialText);
    replaceText(version, versionText);
    replaceText(serial, serialText);
    return result;
}
// All eight bytes of the packed characters: four characters and four zero bytes.
template <SensorClass C>
ZPString* GetPortType(ZPObject* self)
{
    const uint64_t packed = native<C>(self)->GetPortType();
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>(packed >> (8 * i));
    return libraryHost().buildString(std::string_view(bytes, sizeof bytes), ZP_ENCODING_NONE);
}
template <SensorClass C>
void GetPortName(ZPObject* self, ZPString** a)
{
    char text[kSensorTextSize] = {};
    native<C>(self)->GetPortName(text);
    replaceText(a, text);
}
template <SensorClass C>
void SetColor(ZPObject* self, int32_t red, int32_t blu, int32_t grn)
{
    native<C>(self)->SetColor({static_cast<uint16_t>(red), static_cast<uint16_t>(blu), static_cast<uint16_t>(grn)});
}
template <SensorClass C>
int32_t ReadAmbientLight(ZPObject* self, xyzColor* a)
{
    return native<C>(self)->ReadAmbientLight(a);
}
template <SensorClass C>
bool IsDisplayTypeSupported(ZPObject* self, int32_t display)
{
    return native<C>(self)->IsDisplayTypeSupported(display);
}
// No class answers selector 5; the record starts zeroed, so a refusal gives 0.
template <SensorClass C>
int32_t ReadAmbient(ZPObject* self)
{
    CS_Param param{};
    param.selector = 5;
    native<C>(self)->GetParam(&param);
    return param.value;
}

}  // namespace members
}  // namespace zentyr::photrix
