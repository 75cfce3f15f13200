// The gray-balanced task: when the channel ramps are due again, and the hand-over of four
// ramps or the gray ramp alone.
#include "common/texts/Vosk3_10_Strings.h"
#include "tests/zentyrcal/engine/LuminanceDoubles.h"

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// Raw stamps are unsigned 32-bit seconds from this moment. It is given in UTC so that the local
// time zone does not shift them.
const QDateTime kStampEpoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);

// Gives the luminance fixture a display object of kind CalGB, which the gray-balanced hand-over
// requires; a test for another kind has to change it before running a step.
class GrayBalancedTest : public LuminanceFixture {
protected:
    GrayBalancedTest() { gammaOf.gammaKind = plugins::GammaKind::CalGB; }
    std::unique_ptr<GBTask> gbTask(std::vector<StepCode> list)
    {
        auto task = make<GBTask>(std::move(list), &host);
        // The highest sample index, not a count: entries 0 to 7 make the 8 that the hand-over
        // calls report.
        task->mSamplesToTake = 7;
        for (int i = 0; i <= 7; ++i) {
            // Each channel ramp carries its index in a different component, red in X, green in Y
            // and blue in Z, so a swapped ramp or a shifted entry shows up in the values.
            task->mRedSamples[size_t(i)] = {double(i), 0, 0};
            task->mGrnSamples[size_t(i)] = {0, double(i), 0};
            task->mBluSamples[size_t(i)] = {0, 0, double(i)};
            task->mGraSamples[size_t(i)] = {double(i), double(i), double(i)};
        }
        task->mBlackPoint = {0.1, 0.1, 0.1};
        return task;
    }
};

TEST_F(GrayBalancedTest, FullCalGBByItsConditions)
{
    // The defaults describe a display whose channel ramps are still current, so a row names only
    // what departs from that.
    struct Row {
        const char* name;
        int64_t index = 0;
        bool full = false, correction = true;
        // The profile's serial counts when the stored one is empty. Its row writes it in lower
        // case and still expects a match, so case must not matter.
        QString storedSerial = "SN-42", profileSerial = {};
        QString currentName = "Panel";
        // A negative age puts the stamp after today, as when the clock was set back; that alone
        // must not ask for the channel ramps.
        qint64 ageSeconds = 3600;  // of the red ramp's stamp
        bool zeroStamp = false;
        bool expected = false;
    };
    // Exactly 15,768,000 seconds, so the cast drops nothing. That age is still current and
    // 15,768,001 is not: the limit itself is included.
    const qint64 halfYear = qint64(182.5 * 24 * 3600);
    const Row rows[] = {
        {.name = "all current"},
        {.name = "no record", .index = -1, .expected = true},
        {.name = "full calibration asked for", .full = true, .expected = true},
        {.name = "no correction held", .correction = false, .expected = true},
        {.name = "both serials empty", .storedSerial = "", .expected = true},
        {.name = "the profile's serial stands in", .storedSerial = "", .profileSerial = "sn-42"},
        {.name = "a changed display name", .currentName = "Other Panel", .expected = true},
        {.name = "182.5 days to the second", .ageSeconds = halfYear},
        {.name = "one second more", .ageSeconds = halfYear + 1, .expected = true},
        {.name = "stamp 0", .zeroStamp = true, .expected = true},
        {.name = "a clock set back", .ageSeconds = -86400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every input is set again for each row, since the doubles live through the whole loop and
        // would carry over the last row's values.
        gammaOf.index = row.index, fullCalibration = row.full, gammaOf.hasCorrection = row.correction;
        record.values = {{"SensorSN", row.storedSerial}};
        gammaOf.profileSerial = row.profileSerial;
        monitorName = row.currentName;
        const QDateTime stamp = today.addSecs(-row.ageSeconds);
        gammaOf.rawStamp = row.zeroStamp ? 0 : uint32_t(kStampEpoch.secsTo(stamp));
        // FullCalGB() is called directly on a new task and no step is run, so the list needs
        // nothing but its end code.
        EXPECT_EQ(make<GBTask>({33})->FullCalGB(), row.expected);
    }
}

TEST_F(GrayBalancedTest, FourRampsOrTheGrayRampAlone)
{
    struct Row {
        const char* name;
        StepCode code;
        QString handOver;
        // The fast code files one entry per channel, although the task holds 8 for each; the gray
        // ramp is filed whole in both cases.
        size_t channelEntries;  // in the history record's red, green and blue ramps
    };
    const Row rows[] = {
        {"102 hands over four ramps", eCS::DownloadCorrectionGB, "CalGB_SetSamplesRGBG(8)", 8},
        {"103 hands over the gray ramp", eCS::DownloadCorrectionGBFast, "CalGB_SetSamplesG(8)", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The call list is compared whole and the record count must be 1, so leftovers from the
        // first row would fail the second.
        gammaOf.calls.clear(), gammaOf.redRamp = {}, history.records.clear();
        auto task = gbTask({row.code, 33});
        // Starts at a value the step should not leave, so the 0 below shows that RunStep() wrote
        // it.
        int64_t completed = 5;
        EXPECT_EQ(task->RunStep(completed), 0);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(task->mTask, eCS::EndOfList);
        // The comparison covers order as well: black, white and phosphors are stored before the
        // ramps, the correction is applied after them, and the date is set last.
        EXPECT_EQ(gammaOf.calls,
                  (QStringList{"SetUncorrectedBlack", "SetUncorrectedWhite", "SetPhosphors", row.handOver,
                               "ApplyCorrection(1,0)", "SetCalibrationDateTime"}));
        ASSERT_EQ(gammaOf.grayRamp.entries.size(), 8u);
        EXPECT_EQ(gammaOf.grayRamp.entries[7].Y, 7);
        if (row.code == eCS::DownloadCorrectionGB) {
            ASSERT_EQ(gammaOf.redRamp.entries.size(), 8u);
            EXPECT_EQ(gammaOf.redRamp.entries[7].X, 7);
            EXPECT_EQ(gammaOf.blueRamp.entries[5].Z, 5);
        }
        ASSERT_EQ(history.records.size(), 1u);
        const auto& h = history.records[0];
        EXPECT_EQ(h.process, tools::kHistoryCalibration);
        EXPECT_EQ(h.redRamp.size(), row.channelEntries);
        EXPECT_EQ(h.grnRamp.size(), row.channelEntries);
        EXPECT_EQ(h.bluRamp.size(), row.channelEntries);
        EXPECT_EQ(h.whiRamp.size(), 8u);
    }
}

// The kind is checked between the stores and the hand-over: the three stored values remain, but no
// ramp is handed over, no correction applied, no LUT written and no history filed.
TEST_F(GrayBalancedTest, ADisplayObjectOfAnotherKindIsRefusedAfterTheStores)
{
    for (StepCode code : {eCS::DownloadCorrectionGB, eCS::DownloadCorrectionGBFast}) {
        SCOPED_TRACE(code);
        // Overrides the CalGB kind set by the fixture's constructor.
        gammaOf.gammaKind = plugins::GammaKind::CalG;
        gammaOf.calls.clear(), history.records.clear();
        displays.writes = 0;
        auto task = gbTask({code, 33});
        int64_t completed = 0;
        EXPECT_THROW(task->RunStep(completed), IllegalCastError);
        EXPECT_EQ(gammaOf.calls, (QStringList{"SetUncorrectedBlack", "SetUncorrectedWhite", "SetPhosphors"}));
        EXPECT_TRUE(history.records.empty());
        EXPECT_EQ(displays.writes, 0);
        EXPECT_TRUE(gammaOf.grayRamp.entries.empty());
    }
}

// The first step sets the message for code 91, and the second makes the ordinary hand-over for
// code 57.
TEST_F(GrayBalancedTest, OtherCodesGoToTheLuminanceDispatcher)
{
    auto task = gbTask({91, 57, 33});
    EXPECT_EQ(step(*task), 0);
    EXPECT_EQ(task->mLuminanceStableMessage, texts::Vosk3_10_Strings::IDS_MeasuringMinimumLuminance());
    EXPECT_EQ(step(*task), 0);
    // contains() on a string list matches whole entries, so a CalGB_SetSamplesRGBG(8) call would
    // not satisfy this.
    EXPECT_TRUE(gammaOf.calls.contains("SetSamples(8)"));
    // The second argument is 1 here, where the gray-balanced codes pass 0.
    EXPECT_TRUE(gammaOf.calls.contains("ApplyCorrection(1,1)"));
}

}  // namespace
