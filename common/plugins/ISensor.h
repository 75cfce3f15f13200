#pragma once
// What the programs call on the sensor object of the colorimeter library (plug-in class
// Photrix or one of its model classes). SensorObject is the library's proxy; tests use doubles.
#include "common/colour/Types.h"
#include "common/plugins/ProxyCodes.h"

#include <QString>

#include <cstdint>

namespace zentyr::plugins {

class ISensor {
public:
    using XYZ = colour::XYZColor;

    // The stored calibrations ResetCalibration selects besides the display type codes.
    static constexpr int32_t kZB_STANDARD = 2, kZB_NG_CCFL = 3, kZB_WG_CCFL = 4, kZB_NG_WLED = 5, kZB_WG_RGBLED = 6;
    static constexpr int32_t kLedOff = 0, kLedBreathe = 1, kLedOn = 2;  // QV_LED_OFF, _BREATHE, _ON

    virtual ~ISensor() = default;
    virtual bool DeviceIsPresent() = 0;
    virtual int32_t GetDeviceInformation(QString& version, QString& serial) = 0;
    // 1 for a ZentyrC object, 0 for the base object.
    virtual int32_t GetSensorType() = 0;
    virtual int32_t ReadAmbientLight(XYZ& color) = 0;
    virtual int32_t ReadLuminance(double& luminance) = 0;
    virtual int32_t ReadXYZ(int32_t duration, XYZ& color, int32_t display, int32_t darkCounts) = 0;
    virtual int32_t ReadXYZ(XYZ& color, int32_t display, int32_t darkCounts) = 0;
    virtual void ResetCalibration(int32_t calType) = 0;
    // Opens and probes the device: the model class's own opening when it declares one.
    virtual int32_t Initialize(int32_t model, int32_t reportErrors) = 0;
    virtual bool NeedsBlackCalibration() = 0;
    virtual int32_t DoBlackCalibration() = 0;
    // The indicator light: mode kLedOff, kLedBreathe or kLedOn.
    virtual int32_t SetLED(int32_t mode, int32_t rate) = 0;
    // The library's parameter order; callers pass red, green, blue.
    virtual void SetColor(int32_t red, int32_t blu, int32_t grn) = 0;
};

}  // namespace zentyr::plugins
