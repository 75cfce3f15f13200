/*
 * Drives the colorimeter through a device layer held by reference, turning host requests into QV_
 * calls and raw integers into colour values. Initialize comes first: it starts the device, selects
 * a calibration and obtains the vendor data behind the version and serial texts. Readings that are
 * given no length of their own share one sample time, kept in hundredths of a second and turned
 * into display frames by framesFor. When a device call returns false, its code is fetched through
 * detailedError.
 */
#include "photrix/CZentyrC.h"

#include "photrix/HostCallbacks.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zentyr::photrix {
namespace {

constexpr const char* kSourceFile = "CZentyrC.cpp";
constexpr int32_t kStandardCalibration = 2;
constexpr uint8_t kAmbientPowerOn = 3;
constexpr uint8_t kAmbientPowerOff = 0;
constexpr unsigned kAmbientSettleMs = 1000;  // 60 ticks

// The line is passed in so that the message names the place of the failure and not this helper.
void report(int32_t id, int32_t code, int line) { DisplayStrError(id, code, kSourceFile, line, 0, 0); }

}  // namespace

CZentyrC::CZentyrC(ZentyrCDevice& device) : m_device(device) {}

CZentyrC::~CZentyrC()
{
    // Release clears mPresent, so a device already released is not shut down a second time.
    if (mPresent) {
        m_device.QV_Shutdown();
        mPresent = 0;
    }
}

int32_t CZentyrC::Initialize(int32_t, int32_t reportErrors)
{
    ReadTestData("CZentyrC");
    bool started = m_device.QV_Startup(&mVendorData, kZentyrCProductId);
    // A session left open makes the first start fail, so it is closed and the start is tried once
    // more. Any other error goes straight to the failure path.
    if (!started && detailedError() == kZcAlreadyStarted) {
        m_device.QV_Shutdown();
        started = m_device.QV_Startup(&mVendorData, kZentyrCProductId);
    }
    if (started) {
        // The qualified name calls this class's version even if a derived class overrides it. A
        // calibration that cannot be selected is reported there but does not make the start-up
        // fail.
        CZentyrC::ResetCalibration(kStandardCalibration);
        mPresent = 1;
        return 0;
    }
    const int32_t error = detailedError();
    mPresent = 0;  // a failed start-up leaves no device to measure with
    if (reportErrors != 0)
        report(kMsgSensorNotDetected, error, __LINE__);
    return error;
}

int32_t CZentyrC::Release()
{
    m_device.QV_Shutdown();
    mPresent = 0;
    return 0;
}

void CZentyrC::ResetCalibration(int32_t type)
{
    mNeedsBlackCalibration = 0;
    mNeedsDetectFrequency = 0;
    if (!m_device.QV_UseCalibration(type))
        report(kMsgGeneralError, detailedError(), __LINE__);
}

// Frames of the display's refresh in that many seconds, rounded; a time outside the 16-bit
// frame count gives 0, which the device layer refuses.
uint16_t CZentyrC::framesFor(double seconds) const
{
    // At 60 Hz, 5 seconds give 300 frames. The limits are tested before the cast because
    // converting an out-of-range value to 16 bits would be undefined; a NaN fails both comparisons
    // and gives 0 as well.
    const double frames = std::floor(mRefreshRate * seconds + 0.5);
    return frames >= 0.0 && frames <= 65535.0 ? uint16_t(frames) : 0;
}

// Converts hundredths of a second to the tenths the other overload takes: the default 500 becomes
// 50, which is 5 seconds. The integer division drops the last digit, so 505 also gives 50.
int32_t CZentyrC::ReadXYZ(xyzColor* colour, int32_t, int32_t) { return ReadXYZ(mSampleTime / 10, colour, 0, 0); }

int32_t CZentyrC::ReadXYZ(int32_t duration, xyzColor* colour, int32_t, int32_t)
{
    Photrix::ReadXYZ(duration, colour, 0, 0);  // test-data hook: never delivers a reading
    int64_t xyz[3];
    if (!m_device.QV_GetXYZ(framesFor(duration / 10.0), &xyz[0], &xyz[1], &xyz[2])) {
        // The code is stored once so that the message and the return value carry the same one.
        const int32_t error = detailedError();
        report(kMsgReadingFailed, error, __LINE__);
        return error;
    }
    // Raises zero and negative results to one thousandth, so a successful reading has no component
    // below 0.001.
    for (int64_t& v : xyz)
        v = v < 1 ? 1 : v;
    // The device delivers thousandths: 95047 becomes 95.047.
    colour->X = double(xyz[0]) / 1000.0;
    colour->Y = double(xyz[1]) / 1000.0;
    colour->Z = double(xyz[2]) / 1000.0;
    AddXYZ(*colour);
    return 0;
}

int32_t CZentyrC::ReadLuminance(double* out)
{
    // A 0 from the base class means it has already supplied the value, and the device is not
    // asked.
    if (Photrix::ReadLuminance(out) == 0)
        return 0;
    uint32_t counts[kChannels], times[kChannels];
    // The result is a rate taken from channel 2 alone: count minus one, divided by the time scaled
    // down by a million. A count of 5001 over 2500000 gives 5000 / 2.5 = 2000. A zero count or
    // time gives 0, which avoids a division by zero and a negative rate.
    if (!m_device.QV_GetReadings(framesFor(mSampleTime / 100.0), counts, times, false)) {
        const int32_t error = detailedError();
        report(kMsgReadingFailed, error, __LINE__);
        return error;
    }
    *out = counts[2] == 0 || times[2] == 0 ? 0.0 : (double(counts[2]) - 1.0) / (times[2] / 1000000.0);
    AddLuminance(*out);
    return 0;
}

int32_t CZentyrC::ReadUnfiltered(int32_t* out)
{
    uint32_t count = 0;
    if (!m_device.QV_GetRawUnfiltered(framesFor(mSampleTime / 100.0), &count)) {
        const int32_t error = detailedError();
        report(kMsgReadingFailed, error, __LINE__);
        return error;
    }
    *out = int32_t(count);
    return 0;
}

int32_t CZentyrC::GetReadings(CS_Param* param)
{
    // The request must point to a ZentyrCReadingsRequest, as the cast cannot check it. Results go
    // into that block, not into param->value.
    auto* block = param ? static_cast<ZentyrCReadingsRequest*>(param->request) : nullptr;
    if (!block || !m_device.QV_GetReadings(block->frames, block->counts, block->times, block->rawTime != 0)) {
        // Without a block the device was never called, so its detailed error would belong to some
        // earlier operation; a fixed code is used instead.
        const int32_t error = block ? detailedError() : kZcBadArgument;
        report(kMsgReadingFailed, error, __LINE__);
        return error;
    }
    return 0;
}

int32_t CZentyrC::GetXYZEx(CS_Param* param)
{
    auto* block = param ? static_cast<ZentyrCXYZRequest*>(param->request) : nullptr;
    int64_t xyz[3];
    if (!block || !m_device.QV_GetXYZEx(block->frames, &xyz[0], &xyz[1], &xyz[2], block->level2 != 0)) {
        const int32_t error = block ? detailedError() : kZcBadArgument;
        report(kMsgReadingFailed, error, __LINE__);
        return error;
    }
    // Unlike ReadXYZ, small or negative results are passed on as they are, and they are not handed
    // to AddXYZ.
    block->X = float(xyz[0] / 1000.0);
    block->Y = float(xyz[1] / 1000.0);
    block->Z = float(xyz[2] / 1000.0);
    return 0;
}

// Selectors 0 and 1 both name the sample time. Selectors 3 and 4 trigger a measurement, so they
// can take time and fail with a device code.
int32_t CZentyrC::GetParam(CS_Param* param)
{
    switch (param->selector) {
    case 0:
    case 1: param->value = mSampleTime; return 0;
    case 2: param->setReal(mRefreshRate); return 0;
    case 3: return ReadUnfiltered(&param->value);
    case 4: return GetReadings(param);
    default: return kParamNotSupported;
    }
}

int32_t CZentyrC::SetParam(CS_Param* param)
{
    if (param->selector != 0 && param->selector != 1)
        return kParamNotSupported;
    // Takes effect from the next reading. The value is in hundredths of a second and is stored
    // unchecked; one that framesFor cannot represent becomes 0 frames at that point.
    mSampleTime = param->value;
    return 0;
}

int32_t CZentyrC::GetFlags(int32_t selector, uint8_t* out)
{
    // An unknown selector is answered with -1 and no message, since the device was not involved.
    if (selector != 1 && selector != 2)
        return -1;
    if (!m_device.QV_ReadEEPROM(selector == 1 ? 17 : 16, out)) {
        const int32_t error = detailedError();
        report(kMsgGeneralError, error, __LINE__);
        return error;
    }
    return 0;
}

int32_t CZentyrC::GetDeviceFlags(uint64_t* out)
{
    *out = 0;
    return 0;
}

int32_t CZentyrC::GetDeviceInformation(char* version, char* serial)
{
    // Each version word holds two bytes: firmware 0x0105 prints as "sw 1.5", and hardware 0x0203
    // as "hw 0203".
    std::snprintf(version, kSensorTextSize, "sw %d.%d/hw %02X%02X", mVendorData.firmwareVersion >> 8,
                  mVendorData.firmwareVersion & 0xFF, mVendorData.hardware >> 8, mVendorData.hardware & 0xFF);
    std::memcpy(serial, mVendorData.serial, sizeof mVendorData.serial);
    // The stored serial is copied without relying on a terminator, so the caller's buffer needs
    // one byte more than the field.
    serial[sizeof mVendorData.serial] = '\0';
    return 0;
}

int32_t CZentyrC::GetVersion_() { return mVendorData.hardware >> 8; }
int32_t CZentyrC::GetSensorType() { return kZentyrCUSB; }
uint64_t CZentyrC::GetPortType() { return packPortType("USB "); }

void CZentyrC::GetPortName(char* text) { std::snprintf(text, kSensorTextSize, "USB"); }

// Builds the step's failure text with the detailed error and shows it when there is an error.
int32_t CZentyrC::reportStep(const char* format, int line)
{
    // The error is read before anything else can disturb it. The format must take an unsigned
    // value and then an int, in that order, and text beyond 159 characters is cut.
    int32_t system = 0;
    const int32_t error = detailedError(&system);
    char text[160];
    std::snprintf(text, sizeof text, format, unsigned(error), int(system));
    if (error != 0)
        DisplayError(text, error, kSourceFile, line, 0, 0);
    return error;
}

int32_t CZentyrC::SetLED(uint8_t mode, uint16_t rate)
{
    if (!m_device.QV_SetLED(mode, rate))
        return reportStep("QV_SetLED failed err 0x%08X, sysErr %d\n", __LINE__);
    return 0;
}

int32_t CZentyrC::ReadAmbientLight(xyzColor* colour)
{
    colour->X = colour->Y = colour->Z = 0.0;
    if (!m_device.QV_WriteAmbientLightControlRegVal(kAmbientPowerOn))
        return reportStep("QV_WriteAmbientLightControlRegVal1 failed err 0x%08X, sysErr %d\n", __LINE__);
    // The sensor has just been switched on and needs this pause before its level is read.
    m_device.transport().sleep(kAmbientSettleMs);
    uint16_t lux = 0;
    if (!m_device.QV_ReadAmbientLightLevel(&lux))
        return reportStep("QV_ReadAmbientLightLevel failed err 0x%08X, sysErr %d\n", __LINE__);
    if (!m_device.QV_WriteAmbientLightControlRegVal(kAmbientPowerOff))
        return reportStep("QV_WriteAmbientLightControlRegVal2 failed err 0x%08X, sysErr %d\n", __LINE__);
    // Stored only after the sensor has been switched off again, so a failure in any step leaves
    // the colour at zero. X and Z stay 0 because a single level is measured.
    colour->Y = lux;
    return 0;
}

}  // namespace zentyr::photrix
