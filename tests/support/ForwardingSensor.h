/*
 * Implements ISensor by delegation: a caller gets the wrapped object's return values and output
 * arguments, and a subclass keeps that behaviour by calling the base version from its override.
 */
#pragma once
// A sensor object standing in front of another: every call goes on to it unchanged. Tests
// derive from it to watch the calls they care about.
#include "common/plugins/ISensor.h"

namespace zentyr::test {

class ForwardingSensor : public plugins::ISensor {
public:
    // The wrapper does not own the sensor, so the caller must keep it alive for as long as the
    // wrapper is used.
    explicit ForwardingSensor(plugins::ISensor& sensor) : m_sensor(sensor) {}
    bool DeviceIsPresent() override { return m_sensor.DeviceIsPresent(); }
    int32_t GetDeviceInformation(QString& v, QString& s) override { return m_sensor.GetDeviceInformation(v, s); }
    int32_t GetSensorType() override { return m_sensor.GetSensorType(); }
    int32_t ReadAmbientLight(XYZ& c) override { return m_sensor.ReadAmbientLight(c); }
    int32_t ReadLuminance(double& l) override { return m_sensor.ReadLuminance(l); }
    // Each ReadXYZ overload goes to its own counterpart. A subclass that overrides one of them
    // hides the other for calls made through the subclass type, though not for calls through
    // ISensor.
    int32_t ReadXYZ(int32_t t, XYZ& c, int32_t d, int32_t k) override { return m_sensor.ReadXYZ(t, c, d, k); }
    int32_t ReadXYZ(XYZ& c, int32_t d, int32_t k) override { return m_sensor.ReadXYZ(c, d, k); }
    void ResetCalibration(int32_t type) override { m_sensor.ResetCalibration(type); }
    int32_t Initialize(int32_t m, int32_t r) override { return m_sensor.Initialize(m, r); }
    bool NeedsBlackCalibration() override { return m_sensor.NeedsBlackCalibration(); }
    int32_t DoBlackCalibration() override { return m_sensor.DoBlackCalibration(); }
    int32_t SetLED(int32_t mode, int32_t rate) override { return m_sensor.SetLED(mode, rate); }
    void SetColor(int32_t r, int32_t g, int32_t b) override { m_sensor.SetColor(r, g, b); }

private:
    plugins::ISensor& m_sensor;
};

}  // namespace zentyr::test
