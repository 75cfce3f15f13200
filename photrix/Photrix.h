#pragma once
// The native base class of every colorimeter driver. Its virtual operations are what the
// plug-in members call; the answers here are those of a sensor without a device: readings of
// 123.0 with a negative code, -43 for parameters, "???" texts. A driver derives from it and
// replaces the operations its device supports (and adds `using Photrix::ReadXYZ;` when it
// replaces one ReadXYZ form, so the other stays visible).
#include "photrix/SensorTypes.h"

#include <memory>
#include <string>

namespace zentyr::photrix {

class Photrix {
public:
    Photrix();
    virtual ~Photrix();
    Photrix(const Photrix&) = delete;
    Photrix& operator=(const Photrix&) = delete;

    // Virtual operations, in slot order.
    virtual int16_t DeviceIsPresent();
    virtual bool IsDisplayTypeSupported(int32_t display);
    virtual int32_t Release();
    virtual int32_t Initialize(int32_t first, int32_t reportErrors);
    virtual void ResetCalibration(int32_t type);
    virtual int32_t DoDetectFrequency();
    virtual int32_t DoBlackCalibration();
    virtual int32_t SetSampleTime(int16_t time);
    virtual int32_t ReadXYZ(xyzColor* colour, int32_t display, int32_t darkCounts);
    virtual int32_t SetLED(uint8_t mode, uint16_t rate);
    virtual int32_t ReadXYZ(int32_t duration, xyzColor* colour, int32_t display, int32_t darkCounts);
    virtual int32_t ReadLuminance(double* out);
    virtual int32_t ReadXYZAdaptive(xyzColor* colour);
    virtual int32_t GetSensorType();
    virtual int32_t GetSensorPort();
    virtual int32_t GetVersion_();
    virtual int32_t GetParam(CS_Param* param);
    virtual int32_t SetParam(CS_Param* param);
    virtual int32_t GetFlags(int32_t selector, uint8_t* out);
    virtual int32_t GetDeviceFlags(uint64_t* out);
    /// Both buffers hold kSensorTextSize bytes; texts are zero-terminated.
    virtual int32_t GetDeviceInformation(char* version, char* serial);
    virtual uint64_t GetPortType();
    /// The buffer holds kSensorTextSize bytes.
    virtual void GetPortName(char* text);
    virtual int32_t ReadAmbientLight(xyzColor* colour);

    // Non-virtual accessors.
    int32_t NeedsDetectFrequency() const { return mNeedsDetectFrequency; }
    int32_t NeedsBlackCalibration() const { return mNeedsBlackCalibration; }
    int32_t Attached() const { return mAttached; }
    void SetAttached(int32_t value) { mAttached = value; }
    void SetColor(const RGBColour& colour) { mCurrentColor = colour; }

    // Test-data hooks: recording of test readings is not built, so they do nothing.
    void WriteTestData() {}
    void ReadTestData(const char* /*name*/) {}
    void AddXYZ(const xyzColor& /*colour*/) {}
    double AddLuminance(double value) { return value; }

    // Folders of sample data under the user's home.
    static std::string generic();
    static std::string gb_led();
    static std::string led_normal();
    static std::string led_wide();

    static constexpr int kTableSize = 128;
    static constexpr double kPlaceholder = 123.0;

protected:
    int32_t mAttached = 0;
    int32_t mReserved = 0;
    int16_t mPresent = 0;
    int16_t mNeedsBlackCalibration = 0;
    int16_t mNeedsDetectFrequency = 0;
    RGBColour mCurrentColor{};
    // Reserved for recorded test data.
    std::unique_ptr<RGBColour[]> mColor;
    std::unique_ptr<xyzColor[]> mReading;
    std::unique_ptr<int32_t[]> mReadingType;
    int32_t mReserved2 = 0;
    char mReservedArea[256] = {};
};

}  // namespace zentyr::photrix
