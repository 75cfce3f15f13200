/*
 * Moves raw ramps and their times between a Gamma object's two measurement sets, uncorrected and
 * corrected, and the fixed-point exchange arrays. Getters go through exportSet, which lets single
 * readings stand in for empty ramps; setters go through importSet and then deriveReadings, which
 * refreshes those single readings from the new ramps. Channels run red, green, blue, gray
 * throughout. A time of 0 means none and becomes a blank stamp, or 0 again when read back.
 */
#include "lutorix/RawMeasurements.h"

#include "lutorix/ColorSpaces.h"
#include "lutorix/Gamma.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

namespace zentyr::lutorix {
namespace {

// 66 years with 17 leap days: 24107 days of 86400 seconds.
constexpr uint32_t kUnixToMacSeconds = 2082844800u;

// A Y of exactly -1 marks a reading that was not taken.
bool present(const xyzColor& c) { return c.Y != -1.0; }

// The single readings a record set stands for when its ramps are empty.
struct Readings {
    // All six members have one type and are filled by position, so a changed order would compile
    // and silently swap colors.
    const xyzColor* red;
    const xyzColor* green;
    const xyzColor* blue;
    const xyzColor* black;
    const xyzColor* gray;
    const xyzColor* white;
};

// Each array needs room for kMaxRampSamples entries; entries past the returned count are not
// written.
void exportSet(const RawMeasurements& set, const Readings& readings, char stamps[4][12], int32_t counts[4],
               CMFixedXYZColor* const arrays[4])
{
    // The substituted readings carry no time of their own, so they are stamped with the moment of
    // export.
    char now[kStampLength];
    formatStamp(std::time(nullptr), now);
    const xyzColor* ramps[4] = {set.mRedRaw, set.mGrnRaw, set.mBluRaw, set.mGraRaw};
    for (int c = 0; c < 4; ++c) {
        formatStamp(set.mTime[c], stamps[c]);
        const int32_t n = std::clamp(set.mCount[c], 0, kMaxRampSamples);
        counts[c] = n;
        for (int i = 0; i < n; ++i)
            arrays[c][i] = X2FixedXYZ(ramps[c][i]);
    }
    const xyzColor* primaries[3] = {readings.red, readings.green, readings.blue};
    for (int c = 0; c < 3; ++c)
        if (counts[c] == 0 && present(*primaries[c])) {
            counts[c] = 1;
            std::memcpy(stamps[c], now, kStampLength);
            arrays[c][0] = X2FixedXYZ(*primaries[c]);
        }
    // Black, gray and white go out together or not at all. Their order matches deriveReadings:
    // with n = 3 it takes sample 0 as black, 3 / 2 = 1 as gray and 2 as white, so the three come
    // back in their places.
    if (counts[kGA_Gra] == 0 && present(*readings.black) && present(*readings.gray) && present(*readings.white)) {
        counts[kGA_Gra] = 3;
        std::memcpy(stamps[kGA_Gra], now, kStampLength);
        arrays[kGA_Gra][0] = X2FixedXYZ(*readings.black);
        arrays[kGA_Gra][1] = X2FixedXYZ(*readings.gray);
        arrays[kGA_Gra][2] = X2FixedXYZ(*readings.white);
    }
}

// Replaces a set from the exchange form. Counts outside 0..64 are held to that range, so no
// count from a file indexes past a ramp.
void importSet(RawMeasurements& set, const char stamps[4][12], const int32_t counts[4],
               const CMFixedXYZColor* const arrays[4])
{
    xyzColor* ramps[4] = {set.mRedRaw, set.mGrnRaw, set.mBluRaw, set.mGraRaw};
    // The exchange form holds no levels.
    set.mLevelCount = 0;
    for (int c = 0; c < 4; ++c) {
        set.mTime[c] = parseStamp(stamps[c]);
        const int32_t n = std::clamp(counts[c], 0, kMaxRampSamples);
        set.mCount[c] = n;
        // Clears the whole ramp first, so no sample of a longer earlier ramp remains beyond n.
        std::fill(ramps[c], ramps[c] + kMaxRampSamples, xyzColor{});
        for (int i = 0; i < n; ++i)
            ramps[c][i] = FixedXYZ2X(arrays[c][i]);
    }
}

// Filled by position like Readings, and in the same order.
struct Targets {
    xyzColor* red;
    xyzColor* green;
    xyzColor* blue;
    xyzColor* black;
    xyzColor* gray;
    xyzColor* white;
};

// The single readings from new samples: black, mid gray and white from the gray ramp, each
// primary its ramp's last sample. A channel without samples keeps its readings (there is no
// sample -1 to take).
void deriveReadings(RawMeasurements& set, const Targets& to)
{
    // With 17 samples gray is sample 8. With two, gray and white are both sample 1; with one, all
    // three are sample 0.
    if (const int32_t n = set.mCount[kGA_Gra]) {
        *to.black = set.mGraRaw[0];
        *to.white = set.mGraRaw[n - 1];
        *to.gray = set.mGraRaw[n / 2];
    }
    xyzColor* primaries[3] = {to.red, to.green, to.blue};
    for (int c = 0; c < 3; ++c)
        if (const int32_t n = set.mCount[c])
            *primaries[c] = set.ramp(c)[n - 1];
}

}  // namespace

// An offset west of Greenwich is negative; its cast to unsigned wraps, so the addition subtracts.
// At UTC+1, 0 gives 2082844800 + 3600 = 2082848400.
uint32_t unix2mac(uint32_t seconds)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return seconds + kUnixToMacSeconds + uint32_t(int32_t(local.tm_gmtoff));
}

void formatStamp(int64_t time, char stamp[kStampLength])
{
    // Blank first, so a time that cannot be converted also leaves 12 spaces. The stamp gets no
    // terminating zero.
    std::memset(stamp, ' ', kStampLength);
    if (time == 0)
        return;
    const std::time_t t = std::time_t(time);
    std::tm local{};
    char text[32];
    if (localtime_r(&t, &local) && std::strftime(text, sizeof text, "%y%m%d%H%M%S", &local) == kStampLength)
        std::memcpy(stamp, text, kStampLength);
}

int64_t parseStamp(const char stamp[kStampLength])
{
    int field[6];
    for (int i = 0; i < 6; ++i) {
        // isdigit is undefined for negative char values, hence the casts. A space fails the test,
        // which is how a blank stamp gives 0.
        const char hi = stamp[2 * i], lo = stamp[2 * i + 1];
        if (!std::isdigit(static_cast<unsigned char>(hi)) || !std::isdigit(static_cast<unsigned char>(lo)))
            return 0;
        field[i] = (hi - '0') * 10 + (lo - '0');
    }
    std::tm local{};
    // 24 becomes 124, the year 2024; 70 stays 70, the year 1970.
    local.tm_year = field[0] < 69 ? field[0] + 100 : field[0];  // as "%y" reads it
    local.tm_mon = field[1] - 1;
    local.tm_mday = field[2];
    local.tm_hour = field[3];
    local.tm_min = field[4];
    local.tm_sec = field[5];
    // The stamp does not say whether daylight saving time applied, so mktime has to work it out.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    return t == std::time_t(-1) ? 0 : int64_t(t);
}

void Gamma::GetRawUncorrected(char stamps[4][12], int32_t counts[4], CMFixedXYZColor* red, CMFixedXYZColor* grn,
                              CMFixedXYZColor* blu, CMFixedXYZColor* gra) const
{
    CMFixedXYZColor* const arrays[4] = {red, grn, blu, gra};
    exportSet(mUncorrectedRaw,
              {&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedBlack, &mUncorrectedGray,
               &mUncorrectedWhite},
              stamps, counts, arrays);
}

void Gamma::GetRawCorrected(char stamps[4][12], int32_t counts[4], CMFixedXYZColor* red, CMFixedXYZColor* grn,
                            CMFixedXYZColor* blu, CMFixedXYZColor* gra) const
{
    CMFixedXYZColor* const arrays[4] = {red, grn, blu, gra};
    exportSet(mCorrectedRaw,
              {&mCorrectedRed, &mCorrectedGreen, &mCorrectedBlue, &mCorrectedBlack, &mCorrectedGray, &mCorrectedWhite},
              stamps, counts, arrays);
}

// Stores the drive levels of the uncorrected ramp with level 0 put in front: 0.25, 0.5, 1.0 are
// kept as 0, 0.25, 0.5, 1.0 with a count of 4. Call it after SetRawUncorrected, which resets the
// level count.
int16_t Gamma::SetSampleLevels(int32_t n, const double* levels)
{
    // n stays below kMaxRampSamples because the added level 0 takes one entry.
    if (n < 1 || n >= kMaxRampSamples || !levels || levels[n - 1] != 1.0)
        return kErrDegenerateRange;
    // Levels must rise strictly from above 0. The negated comparisons also reject NaN, and nothing
    // is stored until every level has passed.
    for (int32_t i = 0; i < n; ++i)
        if (!(levels[i] > (i == 0 ? 0.0 : levels[i - 1])) || !(levels[i] <= 1.0))
            return kErrDegenerateRange;
    mUncorrectedRaw.mLevel[0] = 0.0;
    std::copy(levels, levels + n, mUncorrectedRaw.mLevel + 1);
    mUncorrectedRaw.mLevelCount = n + 1;
    return 0;
}

void Gamma::SetRawUncorrected(const char stamps[4][12], const int32_t counts[4], const CMFixedXYZColor* red,
                              const CMFixedXYZColor* grn, const CMFixedXYZColor* blu, const CMFixedXYZColor* gra)
{
    const CMFixedXYZColor* const arrays[4] = {red, grn, blu, gra};
    importSet(mUncorrectedRaw, stamps, counts, arrays);
    deriveReadings(mUncorrectedRaw,
                   {&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedBlack, &mUncorrectedGray,
                    &mUncorrectedWhite});
}

void Gamma::SetRawCorrected(const char stamps[4][12], const int32_t counts[4], const CMFixedXYZColor* red,
                            const CMFixedXYZColor* grn, const CMFixedXYZColor* blu, const CMFixedXYZColor* gra)
{
    const CMFixedXYZColor* const arrays[4] = {red, grn, blu, gra};
    importSet(mCorrectedRaw, stamps, counts, arrays);
    deriveReadings(
        mCorrectedRaw,
        {&mCorrectedRed, &mCorrectedGreen, &mCorrectedBlue, &mCorrectedBlack, &mCorrectedGray, &mCorrectedWhite});
}

uint32_t Gamma::GetRawTimeStamp(int32_t channel) const
{
    // Without the test for 0, an unset time would come out of unix2mac as a date around 1970.
    if (channel < 0 || channel > 3 || mUncorrectedRaw.mTime[channel] == 0)
        return 0;
    return unix2mac(uint32_t(mUncorrectedRaw.mTime[channel]));
}

void Gamma::GetRawValCounts(int32_t* red, int32_t* grn, int32_t* blu, int32_t* gra) const
{
    // A caller passes null for a count it does not want.
    int32_t* out[4] = {red, grn, blu, gra};
    for (int c = 0; c < 4; ++c)
        if (out[c])
            *out[c] = mUncorrectedRaw.mCount[c];
}

uint32_t Gamma::GetCalibrationDateTime() const
{
    return mCalibrationDateTime == 0 ? 0 : unix2mac(uint32_t(mCalibrationDateTime));
}

}  // namespace zentyr::lutorix
