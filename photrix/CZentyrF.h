#pragma once
// The ZentyrF colorimeter (USB 085c:0a0a, or 0a0b when initialised with 3). A reading either
// lets the device compute XYZ (configuration version 0x0908 with command 0xFA and a stored
// calibration for the display type), or takes the stored 6 × 3 matrix of the display type
// (slots 0-6), the trim and dark values of its gain and a raw measurement, and turns the
// dark-corrected counts into XYZ with the matrix, a scale and an offset per output. The
// device configuration is fetched once and kept when its checksum holds.
#include "photrix/Photrix.h"
#include "photrix/ZentyrDFProtocol.h"

namespace zentyr::photrix {

class CZentyrF : public Photrix {
public:
    CZentyrF() = default;

    using Photrix::ReadXYZ;
    bool IsDisplayTypeSupported(int32_t display) override;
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
    virtual int32_t GetStorageCalibrationMatrix(DfConnection& connection, uint8_t display, CalibrationMatrixF& out);
    virtual int32_t GetStorageTrimAndDarkValues(DfConnection& connection, uint8_t gainCode, TrimAndDarkF& out);
    virtual int32_t MeasureRaw(DfConnection& connection, const TrimAndDarkF& settings, uint16_t (&counts)[6]);
    virtual int32_t MeasureXYZDirect(DfConnection& connection, uint8_t display, xyzColor& out);
    /// Command 0xFB: XYZ the device computes from six given counts.
    int32_t CalculateXYZDirect(DfConnection& connection, uint8_t display, const uint16_t (&counts)[6], xyzColor& out);

    uint16_t productId() const { return mProductID; }

    static constexpr int kDisplaySlots = 7;
    static constexpr size_t kConfigSize = 37;
    static constexpr uint16_t kStoredDataVersion = 0x0908;

private:
    bool configValid() const;
    int32_t ensureConfig(DfConnection& connection);

    uint16_t mProductID = kZentyrFProductId;
    uint8_t mDeviceConfig[kConfigSize] = {};
};

}  // namespace zentyr::photrix
