/*
 * Runs one sensor through m_transport: starts it, loads calibration coefficients from its EEPROM
 * and turns detector counts into XYZ values in thousandths. QV_Startup comes first; it reads the
 * hardware word, whose version steers most later branches, and sets the flag that started checks.
 * QV_UseCalibration fills the coefficient tables, either as stored or from the spectral fit.
 * QV_GetXYZEx applies them to channel rates, first linearly and then through a polynomial. A
 * failure returns false and leaves its code in m_error for QV_GetDetailedError.
 */
#include "photrix/ZentyrCDevice.h"

#include "photrix/SpectralFit.h"

#include <cmath>
#include <cstring>

namespace zentyr::photrix {
namespace {

// EEPROM addresses.
constexpr uint32_t kAddrHardwareWord = 5;
constexpr uint32_t kAddrSerial = 8;
constexpr uint32_t kAddrXyzScale = 20;
constexpr uint32_t kAddrSpectralScale = 21;
constexpr uint32_t kAddrLuminanceCoeff = 25;
constexpr uint32_t kAddrLevel2 = 60;
constexpr uint32_t kAddrLevel1Stored = 256;
constexpr uint32_t kAddrLevel2Stored = 384;
constexpr uint32_t kAddrDarkDivisor = 186;
constexpr uint32_t kPageSize = 1024;
constexpr uint32_t kCrcOffset = 1020;
// The seven floats lie on both sides of the stored level-1 table, which fills bytes 256 to 363 (27
// floats): four before it at 240 to 255 and three after it at 364 to 375. Hence single addresses
// instead of one block.
constexpr uint32_t kOffsetTokyo[7] = {240, 244, 248, 252, 364, 368, 372};

// The common reflected CRC-32; the text 123456789 gives 0xCBF43926. The term 0u - (crc & 1) is all
// ones when the lowest bit is set and zero otherwise, so the polynomial is applied without a
// branch.
uint32_t crc32(const uint8_t* data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Builds the bits from big-endian bytes independently of the machine's byte order: 3F 80 00 00
// gives 1.0.
float beFloat(const uint8_t* p)
{
    const uint32_t bits = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Where a version keeps its sensitivities and how they are scaled.
struct SensitivityLayout {
    uint32_t address;
    int channels;
    bool littleEndian;
    // Turns a stored word into a sensitivity: 500 becomes 50.0 with divisor 10 and 5.0 with
    // divisor 100.
    double divisor;
};
bool sensitivityLayout(int version, SensitivityLayout& layout)
{
    switch (version) {
    case 5:
    case 8: layout = {200, 4, false, 10.0}; return true;
    case 7: layout = {170, 7, false, 100.0}; return true;
    case 10: layout = {300, 7, true, 100.0}; return true;
    default: return false;
    }
}

}  // namespace

// The one shared instance, built on the first call. Version, gain, coefficients and last error are
// therefore common to all its users.
ZentyrCDevice& ZentyrCDevice::processWide()
{
    static ZentyrCDevice device;
    return device;
}

// Returns false in every case, so that a check can be written as condition || fail(code).
bool ZentyrCDevice::fail(int32_t code)
{
    m_error = {code, 0};
    return false;
}

bool ZentyrCDevice::failFromTransport()
{
    m_error = m_transport.lastError();
    return false;
}

// The checks every operation but start-up, shutdown and the error makes first.
bool ZentyrCDevice::started() { return m_initialised || fail(kZcNotInitialised); }

bool ZentyrCDevice::ready(const void* output) { return started() && (output != nullptr || fail(kZcBadArgument)); }

// A later success does not clear the error, so the code describes a call only when read directly
// after that call returned false. system may be null.
int32_t ZentyrCDevice::QV_GetDetailedError(int32_t* system) const
{
    if (system)
        *system = m_error.system;
    return m_error.code;
}

bool ZentyrCDevice::QV_Startup(QV_VendorData_S* record, uint16_t productId)
{
    if (!record)
        return fail(kZcBadArgument);
    if (m_initialised)
        return fail(kZcAlreadyStarted);
    if (!m_transport.OpenDevice(productId))
        return failFromTransport();
    // startupSteps can fail after it has set m_initialised, so the flag is taken back along with
    // closing the device.
    if (!startupSteps(record)) {
        m_transport.CloseDevice();
        m_initialised = false;
        return false;
    }
    // A failure here, unlike the earlier ones, leaves the device open and started and the record
    // filled; another QV_Startup then gives kZcAlreadyStarted until QV_Shutdown has run.
    return validateChecksum(0);
}

// Steps from reading the hardware word to filling the record; a failure leaves its error.
bool ZentyrCDevice::startupSteps(QV_VendorData_S* record)
{
    uint16_t word = 0;
    uint8_t serial[8];
    if (!m_transport.ReadUINT16(kAddrHardwareWord, word))
        return failFromTransport();
    // The high byte is the version and the low byte the flags: 0x0702 is version 7 with flag 0x02
    // set.
    m_version = word >> 8;
    m_flags = word & 0xFF;
    if (m_version < 4 || m_version > 10)
        return fail(kZcBadVersion);
    if (!m_transport.ReadEEPROMEx(kAddrSerial, sizeof serial, serial))
        return failFromTransport();
    // Must precede the three steps below, because QV_SetGain, QV_PowerOnOff and QV_UseCalibration
    // refuse to work before the device counts as started.
    m_initialised = true;
    if (m_version == 5 && !QV_SetGain(m_gain))
        return false;
    if (m_version == 9 && !QV_PowerOnOff(255, true))
        return false;
    if ((m_version == 7 || m_version == 10) && !QV_UseCalibration(2))
        return false;
    record->firmwareVersion = kFirmwareVersion;
    record->hardware = word;
    std::memcpy(record->serial, serial, sizeof serial);
    return true;
}

// Closes the transport even when start-up never succeeded. Gain and coefficient tables are kept,
// and a version 5 device gets the kept gain again at the next start.
void ZentyrCDevice::QV_Shutdown()
{
    if (m_initialised && m_version == 9)
        m_transport.PowerOnOff(255, false);
    m_transport.CloseDevice();
    m_initialised = false;
}

// The last four bytes of each 1024-byte page hold the CRC of the 1020 before them, big-endian; for
// page 1 that is address 2044.
bool ZentyrCDevice::validateChecksum(int page)
{
    uint8_t word[4];
    const uint32_t base = uint32_t(page) * kPageSize;
    if (!m_transport.ReadEEPROMEx(base + kCrcOffset, sizeof word, word))
        return failFromTransport();
    const uint32_t stored = uint32_t(word[0]) << 24 | uint32_t(word[1]) << 16 | uint32_t(word[2]) << 8 | word[3];
    const int crcBit = (m_version == 7 || m_version == 10) ? 0x08 : 0x20;
    // An erased word passes as unwritten only while the flag bit is clear. With the bit set, or
    // with any other stored value, the CRC is compared.
    if (!(m_flags & crcBit) && stored == 0xFFFFFFFFu)
        return true;  // no CRC written
    std::vector<uint8_t> bytes(kCrcOffset);
    if (!m_transport.ReadEEPROMEx(base, bytes.size(), bytes.data()))
        return failFromTransport();
    return crc32(bytes.data(), bytes.size()) == stored || fail(kZcCrcMismatch);
}

// Versions 4 and 6 need both flag bits, the others listed only 0x02. The error is already set when
// this returns false, so callers just return.
bool ZentyrCDevice::hasTokyo()
{
    switch (m_version) {
    case 4:
    case 6: return ((m_flags & 0x02) && (m_flags & 0x04)) || fail(kZcNoLuminanceData);
    case 5:
    case 7:
    case 8:
    case 10: return (m_flags & 0x02) || fail(kZcNoLuminanceData);
    default: return fail(kZcBadVersion);
    }
}

bool ZentyrCDevice::readFloats(uint32_t address, int count, std::vector<double>& out)
{
    std::vector<uint8_t> bytes(size_t(count) * 4);
    if (!m_transport.ReadEEPROMEx(address, bytes.size(), bytes.data()))
        return failFromTransport();
    out.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        out[i] = beFloat(&bytes[size_t(i) * 4]);
    return true;
}

// Three rows of n floats from address on.
bool ZentyrCDevice::readCoeffData(uint32_t address, int n, std::vector<double>& table)
{
    return readFloats(address, 3 * n, table);
}

bool ZentyrCDevice::QV_UseCalibration(int32_t type)
{
    if (!m_initialised)
        return fail(kZcNotInitialised);
    // Type 0 stands for the default, type 2. On version 10, types 3 and 5 also end up as type 2.
    // Version 9 passes start-up but has no calibration here.
    if (type == 0)
        type = 2;
    switch (m_version) {
    case 4:
    case 6: return useStoredCalibration(type);
    case 10:
        if (type == 3 || type == 5)
            type = 2;
        [[fallthrough]];
    case 5:
    case 7:
    case 8: return useComputedCalibration(type);
    default: return fail(kZcBadVersion);
    }
}

// Types 1 and 2 read the same two tables and differ in the flag they require and in m_coeffTab,
// where 1 makes calcLevel1 treat higher rates differently. The tables are read into locals, so a
// failed read leaves the calibration in force.
bool ZentyrCDevice::useStoredCalibration(int32_t type)
{
    std::vector<double> level1, level2;
    auto loadTables = [&] {
        return readCoeffData(kAddrLevel1Stored, 9, level1) && readCoeffData(kAddrLevel2Stored, 9, level2);
    };
    int tab = 0;
    switch (type) {
    case 1:
        if (!(m_flags & 0x01))
            return fail(kZcNoCalibration1);
        if (!loadTables())
            return false;
        tab = 1;
        break;
    case 2:
        if (!(m_flags & 0x02))
            return fail(kZcNoCalibration2);
        if (!loadTables())
            return false;
        tab = 2;
        break;
    case 3: {
        std::vector<double> values;
        if (!hasTokyo())
            return false;
        // Only the Y row gets weights, so X and Z come out as 0. In a row of nine, entry 0 is the
        // constant and channel a has entry a + 1, which puts channel 1 of the Y row at 9 + 2 = 11.
        std::vector<double> tokyo(27, 0.0);
        for (int i = 0; i < 7; ++i) {
            if (!readFloats(kOffsetTokyo[i], 1, values))
                return false;
            tokyo[11 + i] = values[0];  // the Y weights of channels 1-7
        }
        m_coeffTokyo = std::move(tokyo);
        m_coeffTab = 3;
        return true;
    }
    case 4:
        if (!(m_flags & 0x08))
            return fail(kZcNoCalibration4);
        // Loads nothing: the level-1 and level-2 tables of an earlier type 1 or 2 stay in use, and
        // without them calcLevel1 fails on the table size.
        m_coeffTab = 1;
        return true;
    default: return fail(kZcBadArgument);
    }
    m_coeff1 = std::move(level1);
    m_level1Width = 9;
    m_coeff2 = std::move(level2);
    m_coeffTab = tab;
    return true;
}

// Versions 5 and 8 have four coefficients per row, 7 and 10 have seven. Type 1 takes the Y row
// straight from the EEPROM, and the other types are fitted. Members change only after the level-2
// table has been read too, so both levels always come from the same successful call.
bool ZentyrCDevice::useComputedCalibration(int32_t type)
{
    const bool kavor = m_version == 5 || m_version == 8;
    const int width = kavor ? 4 : 7;
    std::vector<double> level1, level2;
    if (type == 1) {
        std::vector<double> values;
        if (!hasTokyo() || !readFloats(kAddrLuminanceCoeff, width, values))
            return false;
        level1.assign(size_t(3 * width), 0.0);
        std::copy(values.begin(), values.end(), level1.begin() + width);  // Y only
    } else if (!calcCoefficients(type, level1)) {
        return false;
    }
    if (!readCoeffData(kAddrLevel2, 9, level2))
        return false;
    m_coeff1 = std::move(level1);
    m_level1Width = width;
    m_coeff2 = std::move(level2);
    return true;
}

// The level-1 rows from the spectral fit of the stored sensitivities, weighted for type.
bool ZentyrCDevice::calcCoefficients(int32_t type, std::vector<double>& table)
{
    SensitivityLayout layout;
    if (type < 2 || type > 8 || !sensitivityLayout(m_version, layout))
        return fail(kZcBadArgument);
    const int k = layout.channels, n = kSpectralBands;
    std::vector<uint8_t> raw(size_t(k * n) * 2);
    uint16_t scaleWord = 0;
    if (!m_transport.ReadEEPROMEx(layout.address, raw.size(), raw.data()) ||
        !m_transport.ReadUINT16(kAddrSpectralScale, scaleWord))
        return fail(kZcBadArgument);
    const double* weighting = weight_val_[type - 2];
    std::vector<double> X(size_t(k * n));
    for (int v = 0; v < k * n; ++v) {
        const uint8_t* p = &raw[size_t(v) * 2];
        const uint16_t value = layout.littleEndian ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[0] << 8 | p[1]);
        // v runs through the channels one after another with 41 bands each, so v % n is the band.
        // The same weighting multiplies the targets below; with fit weights of 1.0 this counts
        // each band by the square of its weighting.
        X[v] = value / layout.divisor * weighting[v % n];
    }
    const float scale = float(scaleWord) / 100000.0f;
    double weights[kSpectralBands];
    LoadWeighting(type - 2, weights, n);
    table.assign(size_t(3 * k), 0.0);
    for (int c = 0; c < 3; ++c) {
        double target[kSpectralBands];
        for (int p = 0; p < n; ++p)
            target[p] = xyz_bar_[c][p] * weighting[p] * scale * 683.0;
        if (!Regress(target, X.data(), weights, &table[size_t(c * k)], k, n))
            return fail(kZcBadArgument);  // singular: keep the calibration in force
    }
    return true;
}

bool ZentyrCDevice::getCounts(uint32_t frames, bool raw, DetectorCounts& counts)
{
    // Without raw, frames are sixtieths of a second: 30 give 500000 microseconds. With raw, the
    // value already is in microseconds. The product is formed in 64 bits because 32 would overflow
    // from 4295 frames on.
    uint64_t t = raw ? frames : uint64_t(frames) * 1000000 / 60;
    if (t > kMaxIntegrationUs)
        t = kMaxIntegrationUs;
    if (!m_transport.GetDetectorCounts(uint32_t(t), m_version, counts))
        return failFromTransport();
    m_countsStatus = counts.status;
    return true;
}

// Both arrays must have room for kChannels values.
bool ZentyrCDevice::QV_GetReadings(uint32_t frames, uint32_t* counts, uint32_t* times, bool raw)
{
    if (!ready(counts) || !ready(times))
        return false;
    if (frames == 0)
        return fail(kZcBadArgument);
    DetectorCounts reading;
    if (!getCounts(frames, raw, reading))
        return false;
    std::copy(reading.counts, reading.counts + kChannels, counts);
    std::copy(reading.times, reading.times + kChannels, times);
    return true;
}

bool ZentyrCDevice::QV_GetRawUnfiltered(uint32_t frames, uint32_t* out)
{
    uint32_t counts[kChannels], times[kChannels];
    if (!ready(out) || !QV_GetReadings(frames, counts, times, false))
        return false;
    *out = counts[0];
    return true;
}

bool ZentyrCDevice::QV_GetXYZ(uint16_t frames, int64_t* X, int64_t* Y, int64_t* Z)
{
    return QV_GetXYZEx(frames, X, Y, Z, true);
}

// Results are thousandths cut toward zero: 12.3456 gives 12345. The outputs are written only after
// all three values have passed the range check, so a failed call leaves them as they were.
bool ZentyrCDevice::QV_GetXYZEx(uint16_t frames, int64_t* X, int64_t* Y, int64_t* Z, bool level2)
{
    if (!ready(X) || !ready(Y) || !ready(Z))
        return false;
    if (frames == 0)
        return fail(kZcBadArgument);
    DetectorCounts counts;
    if (!getCounts(frames, false, counts))
        return false;
    if (m_version == 5)
        for (int i = 0; i < 4; ++i)
            if (counts.counts[i] > 0xFFFE)
                return fail(kZcSaturated);
    double xyz[3];
    if (!calcLevel1(counts, frames, xyz))
        return false;
    if (level2 && m_coeffTab != 3 && m_coeff2.size() == 27) {
        // The polynomial needs all three level-1 values for every row, so they are copied before
        // the loop overwrites xyz.
        const double a = xyz[0], b = xyz[1], c = xyz[2];
        const double terms[9] = {a, b, c, a * b, a * c, b * c, a * a, b * b, c * c};
        for (int row = 0; row < 3; ++row) {
            double sum = 0.0;
            for (int i = 0; i < 9; ++i)
                sum += m_coeff2[size_t(row * 9 + i)] * terms[i];
            xyz[row] = sum;
        }
    }
    // Stored coefficients that are not numbers (an erased EEPROM reads as NaN) or far out of
    // scale give a value no thousandths can hold: that is a failed reading, not a number.
    constexpr double kThousandthsLimit = 9.2e18;  // just inside int64_t
    for (double v : xyz)
        if (!std::isfinite(v) || std::fabs(v * 1000.0) >= kThousandthsLimit)
            return fail(kZcBadArgument);
    *X = int64_t(xyz[0] * 1000.0);
    *Y = int64_t(xyz[1] * 1000.0);
    *Z = int64_t(xyz[2] * 1000.0);
    return true;
}

bool ZentyrCDevice::calcLevel1(const DetectorCounts& counts, uint16_t frames, double xyz[3])
{
    const int used = m_version == 5 ? 4 : kChannels;
    double rate[kChannels] = {};
    for (int i = 0; i < used; ++i) {
        const float seconds = float(counts.times[i]) / 1000000.0f;
        // A channel without counts or time keeps rate 0. Otherwise 1001 counts in 500000
        // microseconds give 1000 / 0.5 = 2000 per second.
        if (counts.counts[i] != 0 && seconds > 0.0f)
            rate[i] = (double(counts.counts[i]) - 1.0) / seconds;
        // Above 90 counts per second, this table uses the full count over the nominal time: 1001
        // counts in 30 frames give 2002. QV_GetXYZEx has already refused 0 frames, so the divisor
        // is not zero.
        if (m_coeffTab == 1 && rate[i] / 60.0 > 1.5)
            rate[i] = counts.counts[i] / (frames / 60.0);
        if (m_version == 5)
            rate[i] -= m_darkCps[i];
    }
    switch (m_version) {
    case 7:
    case 10:
    case 5:
    case 8: {
        // Versions 5 and 8 weigh four channels (0-3 on version 5, the first four of 1-7 on
        // version 8), versions 7 and 10 the seven channels 1-7.
        const int width = (m_version == 5 || m_version == 8) ? 4 : 7;
        const int first = m_version == 5 ? 0 : 1;
        // Keeps the loop below from indexing a table that is empty or has the other row width.
        if (m_level1Width != width || m_coeff1.size() != size_t(3 * width))
            return fail(kZcBadArgument);  // no calibration of this version selected
        for (int row = 0; row < 3; ++row) {
            double sum = 0.0;
            for (int k = 0; k < width; ++k)
                sum += m_coeff1[size_t(row * width + k)] * rate[first + k];
            xyz[row] = sum;
        }
        if (width == 4) {
            uint8_t scale = 0;
            if (!QV_ReadEEPROM(kAddrXyzScale, &scale))
                return false;
            // The product with scale is a double, so dividing by the integer gain loses no
            // fraction: a scale of 8 at gain 16 halves the value.
            for (int row = 0; row < 3; ++row)
                xyz[row] = xyz[row] * scale / m_gain;
        }
        return true;
    }
    case 4:
    case 6: {
        const std::vector<double>& c = m_coeffTab == 3 ? m_coeffTokyo : m_coeff1;
        if (c.size() != 27)
            return fail(kZcBadArgument);
        for (int row = 0; row < 3; ++row) {
            // Entry 0 is added as a constant and entry 1 is passed over; channels 1 to 7 use
            // entries 2 to 8.
            double sum = c[size_t(row * 9)];
            for (int a = 1; a <= 7; ++a)
                sum += c[size_t(row * 9 + a + 1)] * rate[a];
            xyz[row] = sum;
        }
        return true;
    }
    default: return fail(kZcBadVersion);
    }
}

bool ZentyrCDevice::QV_ReadEEPROM(uint32_t address, uint8_t* out)
{
    if (!ready(out))
        return false;
    return m_transport.ReadEEPROMByte(address, *out) || failFromTransport();
}

bool ZentyrCDevice::QV_ReadAmbientLightLevel(uint16_t* lux)
{
    if (!ready(lux))
        return false;
    return m_transport.ReadAmbientLightLevel(*lux) || failFromTransport();
}

bool ZentyrCDevice::QV_WriteAmbientLightControlRegVal(uint8_t value)
{
    if (!started())
        return false;
    return m_transport.WriteAmbientLightControlRegVal(value) || failFromTransport();
}

bool ZentyrCDevice::QV_SetLED(uint8_t mode, uint16_t rate)
{
    if (!started())
        return false;
    return m_transport.SetLED(mode, rate) || failFromTransport();
}

// Sets the gain together with what depends on it, the four channel trims and the dark rates that
// calcLevel1 subtracts on version 5.
bool ZentyrCDevice::QV_SetGain(int gain)
{
    if (!started())
        return false;
    const int index = gain == 1 ? 0 : gain == 4 ? 1 : gain == 16 ? 2 : gain == 64 ? 3 : -1;
    if (index < 0)
        return fail(kZcBadArgument);
    if (m_version != 5 && m_version != 8)
        return fail(kZcBadVersion);
    m_gain = gain;
    if (!m_transport.SetGain(gain))
        return failFromTransport();
    uint8_t trims[4], darks[4], divisor = 0;
    // Each gain has its own four bytes, stored downward from gain 1: gain 16 has index 2, so its
    // trims start at 45 and its dark values at 174.
    if (!m_transport.ReadEEPROMEx(uint32_t(53 - 4 * index), 4, trims))
        return failFromTransport();
    // The trim bytes are signed: 0xFF is sent as -1.
    for (int i = 0; i < 4; ++i)
        if (!m_transport.SetTrim(i, int8_t(trims[i])))
            return failFromTransport();
    if (!m_transport.ReadEEPROMByte(kAddrDarkDivisor, divisor) ||
        !m_transport.ReadEEPROMEx(uint32_t(182 - 4 * index), 4, darks))
        return failFromTransport();
    // A divisor of 0 (an unwritten EEPROM) gives no dark rates rather than infinite ones.
    for (int i = 0; i < 4; ++i)
        m_darkCps[i] = divisor == 0 ? 0.0 : double(darks[i]) / divisor;
    return true;
}

// Start-up and shutdown use this operation's transport call with channel 255 on version 9;
// shutdown calls the transport directly, so a failure there leaves m_error unchanged.
bool ZentyrCDevice::QV_PowerOnOff(int channel, bool on)
{
    if (!started())
        return false;
    return m_transport.PowerOnOff(channel, on) || failFromTransport();
}

}  // namespace zentyr::photrix
