#pragma once
// The ZentyrD colorimeter (USB 085c:0a00). A reading takes the calibration matrix stored for
// the display type (slots 0-3), the trim and dark values of its gain, a raw measurement with
// those settings, and multiplies the dark-corrected counts of channels 0-2 by the matrix.
// Each operation opens its own connection and closes it before returning; nothing is shown
// to the user.
#include "photrix/Photrix.h"
#include "photrix/ZentyrDFProtocol.h"

namespace zentyr::photrix {

class CZentyrD : public Photrix {
public:
    CZentyrD() = default;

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
    virtual int32_t GetStorageCalibrationMatrix(DfConnection& connection, uint8_t display, CalibrationMatrixD& out);
    virtual int32_t GetStorageTrimAndDarkValues(DfConnection& connection, uint8_t gainCode, TrimAndDarkD& out);
    virtual int32_t MeasureRawSingleBank(DfConnection& connection, uint16_t integration, uint8_t gainCode,
                                         const uint8_t (&trims)[4], uint16_t (&counts)[4]);

    static constexpr int kDisplaySlots = 4;
};

// Shared by both drivers: device information text and ambient level.
int32_t readAmbientLevel(DfConnection& connection, uint16_t& level);
void formatDeviceInformation(const uint8_t* hardwareText, const uint8_t* serialBytes, char* version, char* serial);

}  // namespace zentyr::photrix
