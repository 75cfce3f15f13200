#pragma once
// The ZentyrC device layer: start-up and shutdown, the device's EEPROM (layout, CRC check),
// the choice of a calibration with its coefficients (stored tables or the spectral fit), the
// conversion of detector counts to XYZ in thousandths, raw readings, ambient light, LED and
// gain. One layer serves hardware versions 4 to 10, told apart by EEPROM byte 5. Every
// operation answers true or false; the reason of a failure is the detailed error pair.
//
// XYZ: rate = (count − 1) ÷ seconds per channel; level 1 is linear in the rates (an offset
// and eight weights per row for versions 4 and 6, seven weights of channels 1-7 for versions 7
// and 10, four of channels 0-3 for version 5); level 2 maps (X, Y, Z) through nine terms per
// output: X, Y, Z, XY, XZ, YZ, X², Y², Z².
#include "photrix/ZentyrCTransport.h"

#include <cstdint>
#include <vector>

namespace zentyr::photrix {

struct QV_VendorData_S {
    uint16_t firmwareVersion;  ///< 0x0207: 2.7
    uint16_t hardware;         ///< version × 256 + flags
    char serial[8];
};

constexpr uint16_t kFirmwareVersion = 0x0207;

class ZentyrCDevice {
public:
    /// The layer the drivers share: one device per process.
    static ZentyrCDevice& processWide();

    ZentyrCTransport& transport() { return m_transport; }

    bool QV_Startup(QV_VendorData_S* record, uint16_t productId);
    void QV_Shutdown();
    int32_t QV_GetDetailedError(int32_t* system = nullptr) const;
    bool QV_UseCalibration(int32_t type);
    bool QV_GetXYZ(uint16_t frames, int64_t* X, int64_t* Y, int64_t* Z);
    bool QV_GetXYZEx(uint16_t frames, int64_t* X, int64_t* Y, int64_t* Z, bool level2);
    /// raw: frames is the integration time in microseconds.
    bool QV_GetReadings(uint32_t frames, uint32_t* counts, uint32_t* times, bool raw);
    bool QV_GetRawUnfiltered(uint32_t frames, uint32_t* out);
    bool QV_ReadEEPROM(uint32_t address, uint8_t* out);
    bool QV_ReadAmbientLightLevel(uint16_t* lux);
    bool QV_WriteAmbientLightControlRegVal(uint8_t value);
    bool QV_SetLED(uint8_t mode, uint16_t rate);
    bool QV_SetGain(int gain);
    bool QV_PowerOnOff(int channel, bool on);

    /// The status byte of the last counts reply; no meaning is given to it here.
    uint8_t lastCountsStatus() const { return m_countsStatus; }

    bool initialised() const { return m_initialised; }
    int hardwareVersion() const { return m_version; }
    int hardwareFlags() const { return m_flags; }
    int coeffTab() const { return m_coeffTab; }
    const std::vector<double>& level1() const { return m_coeff1; }
    const std::vector<double>& level2() const { return m_coeff2; }

private:
    bool fail(int32_t code);
    bool failFromTransport();
    bool started();
    bool ready(const void* output);
    bool startupSteps(QV_VendorData_S* record);
    bool validateChecksum(int page);
    bool hasTokyo();
    bool readFloats(uint32_t address, int count, std::vector<double>& out);
    bool readCoeffData(uint32_t address, int n, std::vector<double>& table);
    bool useStoredCalibration(int32_t type);    // versions 4, 6
    bool useComputedCalibration(int32_t type);  // versions 5, 7, 8, 10
    bool calcCoefficients(int32_t type, std::vector<double>& table);
    bool getCounts(uint32_t frames, bool raw, DetectorCounts& counts);
    bool calcLevel1(const DetectorCounts& counts, uint16_t frames, double xyz[3]);

    ZentyrCTransport m_transport;
    ErrorPair m_error;
    bool m_initialised = false;
    int m_version = 0;
    int m_flags = 0;
    std::vector<double> m_coeff1;  // level 1, rows of m_level1Width
    int m_level1Width = 0;
    std::vector<double> m_coeff2;      // level 2, 27 entries
    std::vector<double> m_coeffTokyo;  // luminance data of versions 4 and 6, 27 entries
    int m_coeffTab = 2;
    int m_gain = 16;  // KAVOR_GAIN
    double m_darkCps[4] = {};
    uint8_t m_countsStatus = 0;
};

}  // namespace zentyr::photrix
