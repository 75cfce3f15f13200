// Raw measurement records: exchange form, substitutes, round trips and Mac time.
#include "lutorix/RawMeasurements.h"
#include "lutorix/CalKinds.h"
#include "lutorix/ColorSpaces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

using namespace zentyr::lutorix;

namespace {

// Carries one set of measurements in the flat form that the Gamma getters and setters exchange,
// with index 0 to 3 for red, green, blue and gray. The stamps array has no initializer, so from()
// must run, or a test must fill it, before stamp() or into() reads it.
struct Exchange {
    char stamps[4][12];
    int32_t counts[4] = {};
    CMFixedXYZColor ramps[4][kMaxRampSamples] = {};
    void from(const Gamma& g, bool corrected)
    {
        if (corrected)
            g.GetRawCorrected(stamps, counts, ramps[0], ramps[1], ramps[2], ramps[3]);
        else
            g.GetRawUncorrected(stamps, counts, ramps[0], ramps[1], ramps[2], ramps[3]);
    }
    void into(Gamma& g, bool corrected) const
    {
        if (corrected)
            g.SetRawCorrected(stamps, counts, ramps[0], ramps[1], ramps[2], ramps[3]);
        else
            g.SetRawUncorrected(stamps, counts, ramps[0], ramps[1], ramps[2], ramps[3]);
    }
    // The length is passed because a stamp is twelve bare characters with no terminating zero.
    std::string stamp(int c) const { return std::string(stamps[c], 12); }
};

// Sets TZ for one test and puts the old value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after setenv.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone, so it has to be told to read TZ again here
        // and in the destructor.
        tzset();
    }
    ~TimeZone()
    {
        if (m_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

// No ramp is filled here, so the export builds them from the single readings: one sample for each
// colour, and three for gray in the order black, gray, white. That gives the counts 1, 1, 1, 3.
TEST(RawMeasurementsTest, SingleReadingsStandInForEmptyRamps)
{
    CCalGB gamma;
    gamma.mUncorrectedRed = {40, 21, 2};
    gamma.mUncorrectedGreen = {36, 72, 12};
    gamma.mUncorrectedBlue = {18, 7, 95};
    gamma.mUncorrectedBlack = {0.1, 0.1, 0.1};
    gamma.mUncorrectedGray = {20, 21, 23};
    gamma.mUncorrectedWhite = {95, 100, 108};
    Exchange e;
    e.from(gamma, false);
    EXPECT_EQ(std::vector<int32_t>(e.counts, e.counts + 4), (std::vector<int32_t>{1, 1, 1, 3}));
    char now[12];
    formatStamp(std::time(nullptr), now);
    // The exported stamps and now come from separate readings of the clock, so the last four
    // characters are left out of the comparison.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(e.stamp(c).substr(0, 8), std::string(now, 8)) << c;  // same day, hour and minute
    EXPECT_EQ(e.ramps[0][0].Y, X2Fix(21));
    // 0.1 has no exact binary form, so the expected value goes through the same conversion instead
    // of being written as a number.
    EXPECT_EQ(e.ramps[3][0].Y, X2Fix(0.1));
    EXPECT_EQ(e.ramps[3][1].Y, X2Fix(21));
    EXPECT_EQ(e.ramps[3][2].Y, X2Fix(100));

    // Nothing measured: counts 0 and blank stamps (the corrected set has no readings).
    Exchange corrected;
    corrected.from(gamma, true);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(corrected.counts[c], 0);
        EXPECT_EQ(corrected.stamp(c), std::string(12, ' '));
    }
}

// The column mid is the gray count halved in whole numbers: 5 gives 2, 4 gives 2 and 1 gives 0.
// With a single gray sample, black, gray and white are all read from sample 0.
TEST(RawMeasurementsTest, RoundTripKeepsStampsSamplesAndDerivesReadings)
{
    const struct Row {
        const char* name;
        int32_t grayCount;
        int mid;
    } rows[] = {{"five", 5, 2}, {"four", 4, 2}, {"one", 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCalGB source;
        RawMeasurements& raw = source.mUncorrectedRaw;
        for (int c = 0; c < 4; ++c) {
            // The channels lie 61 seconds apart, so minute and second both differ and a stamp
            // stored under the wrong channel would show.
            raw.mTime[c] = 1700000000 + c * 61;
            raw.mCount[c] = c == 3 ? row.grayCount : 3;
            // The steps are quarters, which binary fixed point holds exactly. In the row of five,
            // gray Y runs 3, 4.25, 5.5, 6.75, 8, so black is 3, gray 5.5 and white 8.
            for (int i = 0; i < raw.mCount[c]; ++i)
                raw.ramp(c)[i] = {c + i * 0.5, c + i * 1.25, c + i * 0.75};
        }
        Exchange e;
        e.from(source, false);
        CCalGB copy;
        e.into(copy, false);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(copy.mUncorrectedRaw.mTime[c], raw.mTime[c]) << c;
            EXPECT_EQ(copy.mUncorrectedRaw.mCount[c], raw.mCount[c]);
            for (int i = 0; i < raw.mCount[c]; ++i)
                EXPECT_NEAR(copy.mUncorrectedRaw.ramp(c)[i].Y, raw.ramp(c)[i].Y, 1e-4);
        }
        EXPECT_DOUBLE_EQ(copy.mUncorrectedBlack.Y, raw.mGraRaw[0].Y);
        EXPECT_DOUBLE_EQ(copy.mUncorrectedWhite.Y, raw.mGraRaw[row.grayCount - 1].Y);
        EXPECT_DOUBLE_EQ(copy.mUncorrectedGray.Y, raw.mGraRaw[row.mid].Y);
        // A colour reading is taken from the last sample of its ramp, index 2 of 3.
        EXPECT_DOUBLE_EQ(copy.mUncorrectedRed.Y, raw.mRedRaw[2].Y);
        EXPECT_DOUBLE_EQ(copy.mUncorrectedBlue.X, raw.mBluRaw[2].X);
    }
}

// POSIX zone strings count westward: UTC-3 is three hours ahead of Greenwich and UTC+5 five
// behind. A stamp holds no zone, so the same clock time read in the second zone is a moment 8
// hours later.
TEST(RawMeasurementsTest, StampsReadAsTheSameWallClockTimeInAnotherZone)
{
    char stamp[12];
    {
        TimeZone zone("UTC-3");
        formatStamp(1700000000, stamp);
    }
    TimeZone zone("UTC+5");
    const int64_t read = parseStamp(stamp);
    char again[12];
    formatStamp(read, again);
    EXPECT_EQ(std::string(again, 12), std::string(stamp, 12));
    EXPECT_EQ(read, 1700000000 + 8 * 3600);
}

TEST(RawMeasurementsTest, CountsFromAFileAreHeldToTheRamp)
{
    Exchange e;
    // Blank stamps stand for no time; without this into() would read uninitialized characters.
    std::memset(e.stamps, ' ', sizeof e.stamps);
    e.counts[0] = 65535;
    e.counts[3] = -4;
    CCalGB gamma;
    // This reading is set beforehand to show that an empty gray ramp leaves it alone.
    gamma.mUncorrectedBlack = {1, 2, 3};
    e.into(gamma, false);
    EXPECT_EQ(gamma.mUncorrectedRaw.mCount[0], kMaxRampSamples);
    EXPECT_EQ(gamma.mUncorrectedRaw.mCount[3], 0);
    EXPECT_EQ(gamma.mUncorrectedBlack.Y, 2) << "no sample -1 taken for an empty gray ramp";
}

TEST(RawMeasurementsTest, MacTimes)
{
    TimeZone zone("UTC-1");  // one hour east, no daylight saving
    // Mac time counts local seconds from 1904: 1000 + 2082844800 between the epochs + 3600 for the
    // zone = 2082849400.
    EXPECT_EQ(unix2mac(1000), 2082849400u);
    CCalGB gamma;
    // A time of 0 means not set and stays 0 instead of becoming the distance between the epochs.
    EXPECT_EQ(gamma.GetRawTimeStamp(0), 0u);
    EXPECT_EQ(gamma.GetCalibrationDateTime(), 0u);
    gamma.mUncorrectedRaw.mTime[2] = 1000;
    gamma.mCalibrationDateTime = 1000;
    EXPECT_EQ(gamma.GetRawTimeStamp(2), 2082849400u);
    // Channels outside 0 to 3 answer 0 as well.
    EXPECT_EQ(gamma.GetRawTimeStamp(4), 0u);
    EXPECT_EQ(gamma.GetRawTimeStamp(-1), 0u);
    EXPECT_EQ(gamma.GetCalibrationDateTime(), 2082849400u);
    gamma.mUncorrectedRaw.mCount[1] = 9;
    int32_t counts[4];
    gamma.GetRawValCounts(&counts[0], &counts[1], &counts[2], &counts[3]);
    EXPECT_EQ(counts[1], 9);
}

}  // namespace
