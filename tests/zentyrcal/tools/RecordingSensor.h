/*
 * Plays a sensor from a script: a test fills the queue, picks a result code and then compares the
 * recorded calls. DeviceIsPresent, ReadXYZ and SetColor leave a record; the remaining methods
 * answer with fixed values and leave none.
 */
#pragma once
// A sensor object that answers each reading from a queue of fixed readings (the last one
// repeats) and records the calls it gets, in order.
#include "common/plugins/ISensor.h"

#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace zentyr::test {

class RecordingSensor : public plugins::ISensor {
public:
    bool present = true;
    // Must hold at least one reading, since front() on an empty deque is undefined. With A and B
    // queued, three reads give A, B, B.
    std::deque<XYZ> readings{XYZ{95.047, 100, 108.883}};
    int32_t readResult = 0;
    bool writesOnError = false;
    QStringList calls;
    std::vector<std::array<int32_t, 3>> colours;  // every SetColor, red, green, blue
    std::function<void()> onSetColor;

    bool DeviceIsPresent() override
    {
        calls << "DeviceIsPresent";
        return present;
    }
    int32_t GetDeviceInformation(QString&, QString&) override { return 0; }
    int32_t GetSensorType() override { return 1; }
    int32_t ReadAmbientLight(XYZ&) override { return 0; }
    int32_t ReadLuminance(double&) override { return 0; }
    // Drops its first argument and shares the other overload's queue and record.
    int32_t ReadXYZ(int32_t, XYZ& color, int32_t display, int32_t dark) override
    {
        return ReadXYZ(color, display, dark);
    }
    int32_t ReadXYZ(XYZ& color, int32_t display, int32_t dark) override
    {
        calls << QStringLiteral("ReadXYZ %1 %2").arg(display).arg(dark);
        // A failing read is recorded, but leaves color and the queue untouched unless
        // writesOnError is set.
        if (readResult != 0 && !writesOnError)
            return readResult;
        color = readings.front();
        if (readings.size() > 1)
            readings.pop_front();
        return readResult;
    }
    void ResetCalibration(int32_t) override {}
    int32_t Initialize(int32_t, int32_t) override { return 0; }
    bool NeedsBlackCalibration() override { return false; }
    int32_t DoBlackCalibration() override { return 0; }
    int32_t SetLED(int32_t, int32_t) override { return 0; }
    void SetColor(int32_t red, int32_t green, int32_t blue) override
    {
        calls << "SetColor";
        colours.push_back({red, green, blue});
        // Runs after the colour is stored, so the callback already finds it last in colours.
        if (onSetColor)
            onSetColor();
    }
    int sensorCalls() const { return int(calls.size()); }
};

}  // namespace zentyr::test
