#pragma once
// The ZentyrC colorimeter (USB 085c:0500): each sensor operation mapped onto the device layer
// (ZentyrCDevice), with start-up and calibration selection, XYZ and luminance readings
// integrated over a number of display frames, raw counts, ambient light, LED and device
// information. Failures are reported to the host: message 34 (start-up, when asked), 14
// (calibration, flags), 21 (readings), and texts for the LED and ambient-light steps.
#include "photrix/Photrix.h"
#include "photrix/ZentyrCDevice.h"

namespace zentyr::photrix {

// Request block of GetReadings (CS_Param selector 4).
struct ZentyrCReadingsRequest {
    uint32_t frames;  ///< or microseconds when rawTime is set
    uint32_t counts[kChannels];
    uint32_t times[kChannels];
    uint8_t rawTime;
};

// Request block of GetXYZEx.
struct ZentyrCXYZRequest {
    uint16_t frames;
    float X, Y, Z;
    uint8_t level2;
};

class CZentyrC : public Photrix {
public:
    /// The device layer is process-wide; a test may hand in its own.
    explicit CZentyrC(ZentyrCDevice& device = ZentyrCDevice::processWide());
    ~CZentyrC() override;

    using Photrix::ReadXYZ;
    int32_t Release() override;
    int32_t Initialize(int32_t first, int32_t reportErrors) override;
    void ResetCalibration(int32_t type) override;
    int32_t ReadXYZ(xyzColor* colour, int32_t display, int32_t darkCounts) override;
    int32_t SetLED(uint8_t mode, uint16_t rate) override;
    int32_t ReadXYZ(int32_t duration, xyzColor* colour, int32_t display, int32_t darkCounts) override;
    int32_t ReadLuminance(double* out) override;
    int32_t GetSensorType() override;
    int32_t GetVersion_() override;
    int32_t GetParam(CS_Param* param) override;
    int32_t SetParam(CS_Param* param) override;
    int32_t GetFlags(int32_t selector, uint8_t* out) override;
    int32_t GetDeviceFlags(uint64_t* out) override;
    int32_t GetDeviceInformation(char* version, char* serial) override;
    uint64_t GetPortType() override;
    void GetPortName(char* text) override;
    int32_t ReadAmbientLight(xyzColor* colour) override;

    virtual int32_t ReadUnfiltered(int32_t* out);
    virtual int32_t GetReadings(CS_Param* param);
    virtual int32_t GetXYZEx(CS_Param* param);

    int32_t sampleTime() const { return mSampleTime; }

    static constexpr int32_t kDefaultSampleTime = 500;  ///< hundredths of a second

private:
    int32_t detailedError(int32_t* system = nullptr) const { return m_device.QV_GetDetailedError(system); }
    int32_t reportStep(const char* format, int line);
    uint16_t framesFor(double seconds) const;

    ZentyrCDevice& m_device;
    QV_VendorData_S mVendorData{};
    float mRefreshRate = 60.0f;
    int32_t mSampleTime = kDefaultSampleTime;
};

}  // namespace zentyr::photrix
