#pragma once
// A sensor object that is present and does nothing: it needs no dark calibration, and each
// reading of a patch gives a D65-like white of Y = 100 (the timed reading fails). Tests derive
// from it and override only the calls they watch.
#include "common/plugins/ISensor.h"

namespace zentyr::test {

class StillSensor : public plugins::ISensor {
public:
    bool DeviceIsPresent() override { return true; }
    int32_t GetDeviceInformation(QString&, QString&) override { return 0; }
    int32_t GetSensorType() override { return 1; }
    int32_t ReadAmbientLight(XYZ&) override { return 0; }
    int32_t ReadLuminance(double&) override { return 0; }
    int32_t ReadXYZ(int32_t, XYZ&, int32_t, int32_t) override { return 1; }
    int32_t ReadXYZ(XYZ& color, int32_t, int32_t) override
    {
        color = {95, 100, 108};
        return 0;
    }
    void ResetCalibration(int32_t) override {}
    void SetColor(int32_t, int32_t, int32_t) override {}
    int32_t Initialize(int32_t, int32_t) override { return 0; }
    bool NeedsBlackCalibration() override { return false; }
    int32_t DoBlackCalibration() override { return 0; }
    int32_t SetLED(int32_t, int32_t) override { return 0; }
};

}  // namespace zentyr::test
