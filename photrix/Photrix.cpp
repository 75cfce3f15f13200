/*
 * Supplies the fallback answers a driver inherits for operations it does not replace. Reading
 * forms fill the colour with the placeholder and return a code of their own, so callers must test
 * the result and not the values. Most answers are fixed, but ReadLuminance goes through the
 * virtual ReadXYZ and so follows a driver's override.
 */
#include "photrix/Photrix.h"

#include "platform/plugin/TextBuffer.h"

#include <cstdlib>
#include <cstring>

namespace zentyr::photrix {
namespace {

void copyText(char* buffer, const char* text) { plugin::copyTextCut(buffer, kSensorTextSize, text); }

void setPlaceholder(xyzColor* colour) { colour->X = colour->Y = colour->Z = Photrix::kPlaceholder; }

// Without HOME the result starts at the root, such as "/generic". The folder is neither created
// nor checked.
std::string homeFolder(const char* leaf)
{
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + leaf;
}

}  // namespace

// Copies the raw bytes, which avoids alignment and aliasing trouble. The bits stay in the
// machine's own float format, matching setReal.
float CS_Param::real() const
{
    float v;
    std::memcpy(&v, realValue, sizeof v);
    return v;
}

void CS_Param::setReal(float v) { std::memcpy(realValue, &v, sizeof v); }

Photrix::Photrix()
    : mColor(new RGBColour[kTableSize]()), mReading(new xyzColor[kTableSize]()), mReadingType(new int32_t[kTableSize]())
{
    // The class is named because virtual calls in a constructor do not reach a derived override; a
    // driver's own ResetCalibration does not run here.
    Photrix::ResetCalibration(0);
}

Photrix::~Photrix() { WriteTestData(); }

int16_t Photrix::DeviceIsPresent() { return mPresent; }

// A sensor without a device holds no calibration for any display type.
bool Photrix::IsDisplayTypeSupported(int32_t) { return false; }

// The base returns 1 here and in Initialize, and leaves the sensor marked absent.
int32_t Photrix::Release()
{
    mPresent = 0;
    return 1;
}

int32_t Photrix::Initialize(int32_t, int32_t)
{
    mPresent = 0;
    return 1;
}

// Clears the attached state together with both request flags, so a driver that overrides this must
// clear them itself if it wants the same effect.
void Photrix::ResetCalibration(int32_t)
{
    mAttached = 0;
    mNeedsBlackCalibration = 0;
    mNeedsDetectFrequency = 0;
}

int32_t Photrix::DoDetectFrequency() { return 0; }
int32_t Photrix::DoBlackCalibration() { return 0; }
int32_t Photrix::SetSampleTime(int16_t) { return 0; }

int32_t Photrix::ReadXYZ(xyzColor* colour, int32_t, int32_t)
{
    return Photrix::ReadXYZ(50, colour, 0, 0);  // the base form, never an override
}

int32_t Photrix::SetLED(uint8_t, uint16_t) { return 0; }

int32_t Photrix::ReadXYZ(int32_t, xyzColor* colour, int32_t, int32_t)
{
    setPlaceholder(colour);
    return kNoReadingXYZ;
}

int32_t Photrix::ReadLuminance(double* out)
{
    // Starts at zero because an override may fail without writing the colour. The output is set
    // even then: 0.0 in that case, 123.0 with the base reading.
    xyzColor colour{};
    const int32_t result = ReadXYZ(&colour, 0, 0);
    *out = colour.Y;
    return result;
}

int32_t Photrix::ReadXYZAdaptive(xyzColor* colour)
{
    setPlaceholder(colour);
    return kNoReadingAdaptive;
}

int32_t Photrix::GetSensorType() { return kNoSensor; }
int32_t Photrix::GetSensorPort() { return 0; }
int32_t Photrix::GetVersion_() { return 0; }
int32_t Photrix::GetParam(CS_Param*) { return kParamNotSupported; }
int32_t Photrix::SetParam(CS_Param*) { return kParamNotSupported; }
int32_t Photrix::GetFlags(int32_t, uint8_t*) { return 0; }

int32_t Photrix::GetDeviceFlags(uint64_t* out)
{
    *out = 0;
    return 0;
}

int32_t Photrix::GetDeviceInformation(char* version, char* serial)
{
    copyText(version, "???");
    copyText(serial, "???");
    return 0;
}

uint64_t Photrix::GetPortType() { return packPortType("XXXX"); }

// The buffer must have room for kSensorTextSize bytes, the limit copyText passes on.
void Photrix::GetPortName(char* text) { copyText(text, "???"); }

int32_t Photrix::ReadAmbientLight(xyzColor* colour)
{
    setPlaceholder(colour);
    return kNoReadingAmbient;
}

std::string Photrix::generic() { return homeFolder("/generic"); }
std::string Photrix::gb_led() { return homeFolder("/gb_led"); }
std::string Photrix::led_normal() { return homeFolder("/led_normal"); }
std::string Photrix::led_wide() { return homeFolder("/led_wide"); }

}  // namespace zentyr::photrix
