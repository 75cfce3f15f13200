/*
 * Drives the colorimeter statelessly apart from mProductID, which Initialize picks, and the cached
 * mDeviceConfig bytes. Operations that talk to the device open their own connection for that
 * product and hand it to the helpers. A reading first makes sure of the configuration, then either
 * asks the device for XYZ or chains matrix, gain settings and raw counts and does the arithmetic
 * here. The first failing step ends a reading with its code and leaves the caller's colour
 * unwritten.
 */
#include "photrix/CZentyrF.h"

#include "photrix/CZentyrD.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zentyr::photrix {
namespace {

// Configuration bytes.
constexpr size_t kConfigVersionAt = 17;
constexpr size_t kConfigDirectXYZAt = 19;
constexpr size_t kConfigDisplayMaskAt = 20;
constexpr size_t kConfigDisplayCountAt = 35;
constexpr int kUnfilteredDisplay = 5;  // uses 1.0 for channels 3-5
constexpr double kAmbientDivisor = 2.8;

}  // namespace

// The checksum is worked out again at each call, so the array itself tells whether it is usable
// and no separate flag can disagree with it.
bool CZentyrF::configValid() const { return ValidateChecksum(mDeviceConfig, kConfigSize, ChecksumRule::ZentyrF); }

int32_t CZentyrF::ensureConfig(DfConnection& connection)
{
    if (configValid())
        return kDfOk;
    std::vector<uint8_t> response;
    const int32_t result =
        connection.exchange(kCmdDeviceConfiguration, {}, kConfigSize, response, true, ChecksumRule::ZentyrF);
    // A failed exchange leaves the old bytes in place. The copy takes its length from response, so
    // a successful exchange must deliver at most kConfigSize bytes.
    if (result == kDfOk)
        std::copy(response.begin(), response.end(), mDeviceConfig);
    return result;
}

// Looks only at the cached configuration and never fetches it, so the answer is false until a
// reading or GetDeviceInformation has loaded it.
bool CZentyrF::IsDisplayTypeSupported(int32_t display)
{
    if (!configValid() || Combine_msblsb(&mDeviceConfig[kConfigVersionAt]) != kStoredDataVersion)
        return false;
    // The mask is taken as 16 bits, so the limit of 16 holds even if the count byte is larger; the
    // check for negatives also keeps the shift below defined.
    if (display < 0 || display >= mDeviceConfig[kConfigDisplayCountAt] || display >= 16)
        return false;
    // With a mask of 0x0005, display 2 gives 5 >> 2 = 1 and is supported, while display 1 gives 2,
    // whose lowest bit is 0.
    return (Combine_msblsb(&mDeviceConfig[kConfigDisplayMaskAt]) >> display) & 1;
}

int32_t CZentyrF::Initialize(int32_t first, int32_t)
{
    mPresent = 0;
    mProductID = first == 3 ? kZentyrFAltProductId : kZentyrFProductId;
    // The connection only probes for the device and is not kept. mProductID is already set, so
    // later operations use this choice even after a failed probe.
    if (!DfConnection::open(mProductID))
        return kDfFailed;
    mPresent = 1;
    return 0;
}

int32_t CZentyrF::Release()
{
    mPresent = 0;
    return 0;
}

// Replaces the base version, so a reset leaves mAttached, the two calibration flags and the cached
// configuration as they are.
void CZentyrF::ResetCalibration(int32_t) {}

int32_t CZentyrF::ReadXYZ(xyzColor* colour, int32_t display, int32_t darkCounts)
{
    return ReadXYZ(0, colour, display, darkCounts);
}

int32_t CZentyrF::ReadXYZ(int32_t, xyzColor* colour, int32_t display, int32_t)
{
    // Checked before opening, so a bad display type gives kDfUnsupported with or without a device.
    // The range also keeps the later casts to uint8_t lossless.
    if (display < 0 || display >= kDisplaySlots)
        return kDfUnsupported;
    auto connection = DfConnection::open(mProductID);
    if (!connection)
        return kDfFailed;
    int32_t result = ensureConfig(*connection);
    if (result != kDfOk)
        return result;
    // The configuration must be loaded by now, since the version and the direct flag are read from
    // it. If one of the three conditions fails, the reading falls back to the stored matrix.
    const bool direct = Combine_msblsb(&mDeviceConfig[kConfigVersionAt]) == kStoredDataVersion &&
        mDeviceConfig[kConfigDirectXYZAt] != 0 && IsDisplayTypeSupported(display);
    if (direct)
        return MeasureXYZDirect(*connection, uint8_t(display), *colour);

    CalibrationMatrixF matrix;
    TrimAndDarkF settings;
    uint16_t counts[6];
    // The order is fixed by the data: the matrix record names the gain code, that code selects the
    // trims and darks, and the measurement needs those settings. Each step runs only if the one
    // before it succeeded.
    result = GetStorageCalibrationMatrix(*connection, uint8_t(display), matrix);
    if (result == kDfOk)
        result = GetStorageTrimAndDarkValues(*connection, uint8_t(matrix.gainCode), settings);
    if (result == kDfOk)
        result = MeasureRaw(*connection, settings, counts);
    if (result != kDfOk)
        return result;
    // The unfiltered display checks only channels 0-2, because the counts of channels 3-5 are
    // replaced below and cannot affect its result.
    if (anyAtCounterLimit(counts, display == kUnfilteredDisplay ? 3 : 6))
        return kDfFailed;
    double v[6];
    for (int j = 0; j < 6; ++j) {
        // A count at or below its dark value becomes 0 instead of going negative: 500 with dark 20
        // gives 480, 15 with dark 20 gives 0.
        v[j] = counts[j] > settings.darks[j] ? double(counts[j] - settings.darks[j]) : 0.0;
        // With 1.0 in channels 3-5, their matrix rows add a constant to each output before
        // scaling, whatever was measured.
        if (display == kUnfilteredDisplay && j >= 3)
            v[j] = 1.0;
    }
    double out[3];
    for (int k = 0; k < 3; ++k) {
        double s = 0.0;
        // The matrix is indexed by channel first and output second. The scale applies to the sum
        // before the offset is added: a sum of 2 with scale 10 and offset 1 gives 21.
        for (int j = 0; j < 6; ++j)
            s += v[j] * matrix.matrix[j][k];
        out[k] = s * matrix.scale[k] + matrix.offset[k];
    }
    colour->X = out[0];
    colour->Y = out[1];
    colour->Z = out[2];
    return 0;
}

int32_t CZentyrF::GetStorageCalibrationMatrix(DfConnection& connection, uint8_t display, CalibrationMatrixF& out)
{
    std::vector<uint8_t> response;
    const int32_t result =
        connection.exchange(kCmdCalibrationMatrixF, {display}, 108, response, true, ChecksumRule::ZentyrF);
    if (result == kDfOk)
        out = decodeCalibrationMatrixF(display, response);
    return result;
}

int32_t CZentyrF::GetStorageTrimAndDarkValues(DfConnection& connection, uint8_t gainCode, TrimAndDarkF& out)
{
    std::vector<uint8_t> response;
    const int32_t result = connection.exchange(kCmdTrimAndDarkF, {gainCode}, 22, response, true, ChecksumRule::ZentyrF);
    if (result == kDfOk)
        out = decodeTrimAndDarkF(response);
    return result;
}

// The 15 request bytes are the integration in 0-1, the gain code in 2, the first set of six in 3-8
// and the second set in 9-14. The 12 reply bytes hold six two-byte counts. On failure counts stays
// unset, so callers must test the result first.
int32_t CZentyrF::MeasureRaw(DfConnection& connection, const TrimAndDarkF& settings, uint16_t (&counts)[6])
{
    std::vector<uint8_t> payload(15);
    Split_msblsb(settings.integration, &payload[0]);
    payload[2] = uint8_t(settings.gainCode);
    for (int j = 0; j < 6; ++j) {
        payload[3 + size_t(j)] = uint8_t(settings.first[j]);
        payload[9 + size_t(j)] = uint8_t(settings.second[j]);
    }
    std::vector<uint8_t> response;
    const int32_t result = connection.exchange(kCmdMeasureRaw, payload, 12, response, false);
    if (result == kDfOk)
        for (int j = 0; j < 6; ++j)
            counts[j] = Combine_msblsb(&response[2 * size_t(j)]);
    return result;
}

namespace {
// Needs 13 bytes: byte 0 is passed over, and three four-byte floats follow at 1, 5 and 9.
void decodeXYZ(const std::vector<uint8_t>& response, xyzColor& out)
{
    out.X = leFloat(&response[1]);
    out.Y = leFloat(&response[5]);
    out.Z = leFloat(&response[9]);
}
}  // namespace

int32_t CZentyrF::MeasureXYZDirect(DfConnection& connection, uint8_t display, xyzColor& out)
{
    std::vector<uint8_t> response;
    const int32_t result = connection.exchange(kCmdMeasureXYZDirect, {display}, 13, response, false);
    if (result == kDfOk)
        decodeXYZ(response, out);
    return result;
}

int32_t CZentyrF::CalculateXYZDirect(DfConnection& connection, uint8_t display, const uint16_t (&counts)[6],
                                     xyzColor& out)
{
    std::vector<uint8_t> payload(13);
    payload[0] = display;
    // Count j goes to bytes 1 + 2j and 2 + 2j, so the last one fills bytes 11 and 12 of the 13.
    for (int j = 0; j < 6; ++j)
        Split_msblsb(counts[j], &payload[1 + 2 * size_t(j)]);
    std::vector<uint8_t> response;
    const int32_t result = connection.exchange(kCmdCalculateXYZDirect, payload, 13, response, false);
    if (result == kDfOk)
        decodeXYZ(response, out);
    return result;
}

int32_t CZentyrF::ReadAmbientLight(xyzColor* colour)
{
    auto connection = DfConnection::open(mProductID);
    if (!connection)
        return kDfFailed;
    uint16_t level = 0;
    const int32_t result = readAmbientLevel(*connection, level);
    // Only Y is set; X and Z keep the caller's values. The level is rounded up, so 10 / 2.8 = 3.57
    // gives 4.
    if (result == kDfOk)
        colour->Y = std::ceil(level / kAmbientDivisor);
    return result;
}

int32_t CZentyrF::GetDeviceInformation(char* version, char* serial)
{
    auto connection = DfConnection::open(mProductID);
    if (!connection)
        return kDfFailed;
    const int32_t result = ensureConfig(*connection);
    if (result == kDfOk)
        formatDeviceInformation(&mDeviceConfig[0], &mDeviceConfig[4], version, serial);
    return result;
}

int32_t CZentyrF::SetLED(uint8_t, uint16_t) { return kDfUnsupported; }
// Overrides the base version, which would take Y from ReadXYZ; here no reading is made and the
// output is not written.
int32_t CZentyrF::ReadLuminance(double*) { return kDfUnsupported; }
int32_t CZentyrF::ReadUnfiltered(int32_t*) { return kDfUnsupported; }
int32_t CZentyrF::GetReadings(CS_Param*) { return kDfUnsupported; }
int32_t CZentyrF::GetXYZEx(CS_Param*) { return kDfUnsupported; }
int32_t CZentyrF::GetParam(CS_Param*) { return kDfUnsupported; }
int32_t CZentyrF::SetParam(CS_Param*) { return kDfUnsupported; }
int32_t CZentyrF::GetFlags(int32_t, uint8_t*) { return kDfUnsupported; }
int32_t CZentyrF::GetDeviceFlags(uint64_t*) { return 0; }
int32_t CZentyrF::GetSensorType() { return kZentyrFUSB; }
int32_t CZentyrF::GetVersion_() { return 0; }
uint64_t CZentyrF::GetPortType() { return packPortType("USB "); }
void CZentyrF::GetPortName(char* text) { std::snprintf(text, kSensorTextSize, "USB"); }

}  // namespace zentyr::photrix
