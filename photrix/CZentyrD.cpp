/*
 * Measures with a sensor whose connection is opened afresh for each operation, so none is kept
 * between calls and mPresent only records the outcome of Initialize. A colour reading fetches the
 * matrix stored for the display slot, then the trim and dark values for the gain that matrix
 * names, then the raw counts, and multiplies the dark-corrected counts by the matrix. Failures
 * come back as codes, with no message to the host from here. Several operations of the interface
 * simply answer kDfUnsupported.
 */
#include "photrix/CZentyrD.h"

#include <cstdio>
#include <cstring>

namespace zentyr::photrix {

// Works on a connection the caller has already opened, and leaves level unchanged unless the
// exchange succeeds.
int32_t readAmbientLevel(DfConnection& connection, uint16_t& level)
{
    std::vector<uint8_t> response;
    const int32_t result = connection.exchange(kCmdAmbientLight, {0x65, 0x10}, 6, response, false);
    if (result == kDfOk)
        level = Combine_msblsb(&response[0]);
    return result;
}

void formatDeviceInformation(const uint8_t* hardwareText, const uint8_t* serialBytes, char* version, char* serial)
{
    // One byte more than the text and zero-filled, so the four copied characters are terminated
    // for %s.
    char hardware[5] = {};
    std::memcpy(hardware, hardwareText, 4);
    std::snprintf(version, kSensorTextSize, "sw %d.%d/hw %s", 1, 0, hardware);
    std::memcpy(serial, serialBytes, 8);
    // The serial buffer needs at least 9 bytes: eight copied and this terminator.
    serial[8] = '\0';
}

int32_t CZentyrD::Initialize(int32_t, int32_t)
{
    mPresent = 0;
    // Opening serves only as a test that the sensor answers; the temporary connection is gone once
    // the condition has been evaluated.
    if (!DfConnection::open(kZentyrDProductId))
        return kDfFailed;
    mPresent = 1;
    return 0;
}

int32_t CZentyrD::Release()
{
    mPresent = 0;
    return 0;
}

// Nothing to reset: the calibration is read from the sensor's storage for each colour reading.
void CZentyrD::ResetCalibration(int32_t) {}

int32_t CZentyrD::ReadXYZ(xyzColor* colour, int32_t display, int32_t darkCounts)
{
    // The 0 is a placeholder, as the other overload ignores its duration; the integration comes
    // from the stored matrix.
    return ReadXYZ(0, colour, display, darkCounts);
}

int32_t CZentyrD::ReadXYZ(int32_t, xyzColor* colour, int32_t display, int32_t)
{
    // Tested before the slot is narrowed to 8 bits below, where a value such as 256 would turn
    // into slot 0.
    if (display < 0 || display >= kDisplaySlots)
        return kDfUnsupported;
    auto connection = DfConnection::open(kZentyrDProductId);
    if (!connection)
        return kDfFailed;
    CalibrationMatrixD matrix;
    TrimAndDarkD trim;
    uint16_t counts[4];
    // The order is fixed by the data: the matrix supplies the gain code that selects the trims,
    // and the measurement needs the integration, gain and trims together. After a failure the
    // remaining steps are skipped and that first code is returned.
    int32_t result = GetStorageCalibrationMatrix(*connection, uint8_t(display), matrix);
    if (result == kDfOk)
        result = GetStorageTrimAndDarkValues(*connection, uint8_t(matrix.gainCode), trim);
    if (result == kDfOk)
        result = MeasureRawSingleBank(*connection, matrix.integration, uint8_t(matrix.gainCode), trim.trims, counts);
    if (result != kDfOk)
        return result;
    // A count at the limit no longer follows the light, and the matrix would turn it into a
    // plausible but wrong colour. Only the three channels used below are tested.
    if (anyAtCounterLimit(counts, 3))
        return kDfFailed;
    float d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = float(int32_t(counts[i]) - int32_t(trim.darks[i]));  // below the dark level is negative
    const float* m = matrix.m;
    // The matrix is stored row by row. With d = (1000, 2000, 500) and a second row of (0.01, 0.02,
    // 0.004), Y is 10 + 40 + 2 = 52. The colour is written only here, so a failed reading leaves
    // it unchanged.
    colour->X = m[0] * d[0] + m[1] * d[1] + m[2] * d[2];
    colour->Y = m[3] * d[0] + m[4] * d[1] + m[5] * d[2];
    colour->Z = m[6] * d[0] + m[7] * d[1] + m[8] * d[2];
    return 0;
}

int32_t CZentyrD::GetStorageCalibrationMatrix(DfConnection& connection, uint8_t display, CalibrationMatrixD& out)
{
    std::vector<uint8_t> response;
    const int32_t result = connection.exchange(kCmdCalibrationMatrixD, {display}, 42, response, true);
    if (result == kDfOk)
        out = decodeCalibrationMatrixD(display, response);
    return result;
}

int32_t CZentyrD::GetStorageTrimAndDarkValues(DfConnection& connection, uint8_t gainCode, TrimAndDarkD& out)
{
    std::vector<uint8_t> response;
    const int32_t result = connection.exchange(kCmdTrimAndDarkD, {gainCode}, 10, response, true);
    if (result == kDfOk) {
        out = decodeTrimAndDarkD(response);
        // Must follow the decoding, whose assignment replaces the whole structure and would
        // overwrite the code.
        out.gainCode = gainCode;
    }
    return result;
}

int32_t CZentyrD::MeasureRawSingleBank(DfConnection& connection, uint16_t integration, uint8_t gainCode,
                                       const uint8_t (&trims)[4], uint16_t (&counts)[4])
{
    // Seven bytes: the integration in 0-1, the gain code in 2 and the four trims in 3-6.
    std::vector<uint8_t> payload(7);
    Split_msblsb(integration, &payload[0]);
    payload[2] = gainCode;
    std::copy(trims, trims + 4, payload.begin() + 3);
    std::vector<uint8_t> response;
    const int32_t result = connection.exchange(kCmdMeasureRawSingleBank, payload, 8, response, false);
    // The 8-byte response holds four two-byte counts, so count 3 comes from bytes 6 and 7. On
    // failure the counts are left unset, and the caller must test the result first.
    if (result == kDfOk)
        for (int i = 0; i < 4; ++i)
            counts[i] = Combine_msblsb(&response[2 * size_t(i)]);
    return result;
}

int32_t CZentyrD::ReadAmbientLight(xyzColor* colour)
{
    auto connection = DfConnection::open(kZentyrDProductId);
    if (!connection)
        return kDfFailed;
    uint16_t level = 0;
    const int32_t result = readAmbientLevel(*connection, level);
    // Only Y is written, and only on success; X and Z keep what the caller put there.
    if (result == kDfOk)
        colour->Y = level;
    return result;
}

int32_t CZentyrD::GetDeviceInformation(char* version, char* serial)
{
    auto connection = DfConnection::open(kZentyrDProductId);
    if (!connection)
        return kDfFailed;
    std::vector<uint8_t> staticConfig, deviceConfig;
    int32_t result = connection->exchange(kCmdStaticConfiguration, {}, 23, staticConfig, false);
    if (result == kDfOk)
        result = connection->exchange(kCmdDeviceConfiguration, {}, 37, deviceConfig, false);
    // Both blocks are needed, so neither text is touched unless both exchanges succeed. The
    // hardware text is the first 4 bytes of one, the serial bytes 4-11 of the other.
    if (result == kDfOk)
        formatDeviceInformation(&staticConfig[0], &deviceConfig[4], version, serial);
    return result;
}

// These answers need no connection and leave the caller's arguments untouched.
int32_t CZentyrD::SetLED(uint8_t, uint16_t) { return kDfUnsupported; }
int32_t CZentyrD::ReadLuminance(double*) { return kDfUnsupported; }
int32_t CZentyrD::ReadUnfiltered(int32_t*) { return kDfUnsupported; }
int32_t CZentyrD::GetReadings(CS_Param*) { return kDfUnsupported; }
int32_t CZentyrD::GetXYZEx(CS_Param*) { return kDfUnsupported; }
int32_t CZentyrD::GetParam(CS_Param*) { return kDfUnsupported; }
int32_t CZentyrD::SetParam(CS_Param*) { return kDfUnsupported; }
int32_t CZentyrD::GetFlags(int32_t, uint8_t*) { return kDfUnsupported; }
int32_t CZentyrD::GetDeviceFlags(uint64_t*) { return 0; }
int32_t CZentyrD::GetSensorType() { return kZentyrDUSB; }
int32_t CZentyrD::GetVersion_() { return 0; }
uint64_t CZentyrD::GetPortType() { return packPortType("USB "); }
void CZentyrD::GetPortName(char* text) { std::snprintf(text, kSensorTextSize, "USB"); }

}  // namespace zentyr::photrix
