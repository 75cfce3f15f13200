// LUT refinement on doubles: the control points' moves, the passes and their ends, the LUT's
// index mapping, and the failures that end the run with nothing written after them.
#include "tests/zentyrcal/engine/LutDisplays.h"
#include "zentyrcal/engine/CoreIterative.h"

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

XYZ gray(double x, double y, double Y) { return fromxyY(x, y, Y); }
constexpr double kTx = 0.3127, kTy = 0.3290;

class IterativeTask : public CoreIterative {
public:
    IterativeTask(EngineContext context, std::vector<StepCode> list)
        : CoreIterative(std::move(context)), m_list(std::move(list))
    {
    }
    void InitTaskList(int64_t) override
    {
        for (size_t i = 0; i < m_list.size() && i < mTaskList.size(); ++i)
            mTaskList[i] = m_list[i];
    }

private:
    std::vector<StepCode> m_list;
};

// The sensor's reading for each gray level; 255 * level / 16 levels map back to their points.
using Readings = std::function<XYZ(int64_t point)>;

class RefinementTest : public LoopFixture {
protected:
    explicit RefinementTest(int entries = 256) : LoopFixture(entries)
    {
        // A loaded correction: every channel a ramp to 240 of 255.
        displays.load(gamma.handle, [](int, int u) { return uint32_t(u * 240 / 255); });
        displays.writes = 0;
    }
    std::unique_ptr<IterativeTask> refinement(std::vector<StepCode> list = {99, 33})
    {
        auto made = std::make_unique<IterativeTask>(loopContext(), std::move(list));
        EXPECT_EQ(made->FinishCreateSelf(&window, 1), 0);
        return made;
    }
    void readings(Readings at)
    {
        sensor.reading = [at](uint32_t color) {
            const int64_t level = color & 0xFF;
            for (int64_t p = 0; p <= 16; ++p)
                if (CoreIterative::refineLevel(p) == level)
                    return at(p);
            return XYZ{};
        };
    }
    // Ticks until the step is left (or limit ticks); the count of ticks it took.
    int untilFinished(IterativeTask& made, int limit = 200)
    {
        int ticks = 0;
        int64_t completed = 0;
        while (made.mTask == eCS::RefineCalibration && ticks < limit) {
            EXPECT_EQ(made.RunStep(completed), 0);
            EXPECT_EQ(completed, 0);
            ++ticks;
        }
        return ticks;
    }
    store::ChannelArray channel(int which) { return displays.channel(gamma.handle, which); }
};

TEST_F(RefinementTest, AFirstPassWithinToleranceFinishesEveryPointWithoutAWrite)
{
    readings([](int64_t p) { return gray(kTx + 0.001, kTy - 0.001, 4 + p * 7); });
    auto made = refinement();
    EXPECT_EQ(untilFinished(*made), 14);
    EXPECT_EQ(made->mTask, 33);
    EXPECT_EQ(displays.writes, 0);
    EXPECT_EQ(sensor.reads, 14);
    EXPECT_EQ(made->mLutMovement, 0);
    EXPECT_EQ(made->mIterCount, 1);
    for (int p = 0; p <= 16; ++p)
        EXPECT_EQ(made->mPointRefined[size_t(p)], p >= 3) << p;
    EXPECT_EQ(window.messages.first(), "Refining Calibration");
    EXPECT_EQ(window.messages.last(), "") << "cleared when refinement ends";
    EXPECT_EQ(made->mRefinePoint, 16);
}

// One call at point 16 from the tops in each row; the reading after the change is the same.
TEST_F(RefinementTest, PointSixteenMovesByItsRule)
{
    struct Row {
        const char* name;
        uint32_t top[3];
        double x, y, Y;
        int64_t change[3];
        bool refined;
    };
    const Row rows[] = {
        {"x and y high at 120 cd/m2 raise blue by trunc(1.5)", {240, 240, 240}, 0.3160, 0.3345, 120, {0, 0, 1}, false},
        {"the same at 5 cd/m2: single steps, still beyond 0.002", {240, 240, 240}, 0.3160, 0.3345, 5, {0, 0, 1}, false},
        {"0.0018 in x at 50 cd/m2 is corrected", {240, 240, 240}, 0.3145, kTy, 50, {-1, 0, 0}, false},
        {"0.0018 in x at 5 cd/m2 is within 0.002", {240, 240, 240}, 0.3145, kTy, 5, {0, 0, 0}, true},
        {"red at 255 with x low lowers blue instead", {255, 240, 240}, 0.3100, kTy, 120, {0, 0, -1}, false},
        {"blue 254 with red and green 1, steps 3: held at 0 and 255",
         {1, 1, 254},
         0.3190,
         0.3353,
         120,
         {-1, -1, 1},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        displays.load(gamma.handle, [&](int c, int u) { return u == 255 ? row.top[c] : uint32_t(u * 240 / 255); });
        displays.writes = 0;
        readings([&](int64_t) { return gray(row.x, row.y, row.Y); });
        auto made = refinement();
        bool finished = true;
        EXPECT_EQ(made->RefineCalibration(finished), 0);
        EXPECT_FALSE(finished);
        EXPECT_EQ(made->mLastRedChange[16], row.change[0]);
        EXPECT_EQ(made->mLastGrnChange[16], row.change[1]);
        EXPECT_EQ(made->mLastBluChange[16], row.change[2]);
        EXPECT_EQ(made->mPointRefined[16], row.refined);
        EXPECT_EQ(displays.writes, row.refined ? 0 : 1);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(int64_t(channel(c)[255]), int64_t(row.top[c]) + row.change[c]) << "channel " << c;
        EXPECT_EQ(made->mRefinePoint, 15);
        if (!row.refined) {
            EXPECT_TRUE(made->mAfterValid[16]);
            EXPECT_NEAR(made->mLastTargetDiff[16], std::fabs(row.x - kTx) + std::fabs(row.y - kTy), 1e-9);
            EXPECT_EQ(window.messages.last(),
                      QString("Refining Calibration - Pass 1 Point 16  (%1)\rold=%2,%3 \rnew=%2,%3")
                          .arg(std::abs(row.change[0]) + std::abs(row.change[1]) + std::abs(row.change[2]))
                          .arg(row.x, 0, 'f', 3)
                          .arg(row.y, 0, 'f', 3));
        }
    }
}

TEST_F(RefinementTest, SingleStepsThatAllTurnBackFinishThePoint)
{
    struct Row {
        const char* name;
        int64_t last[3];
        bool refined;
    };
    const Row rows[] = {
        {"every channel turns back", {1, 1, -1}, true},
        {"the same direction again", {-1, -1, 1}, false},
        {"one channel repeats", {1, -1, -1}, false},
        {"a last change of 0 skips the test", {1, 1, 0}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        displays.load(gamma.handle,
                      [](int c, int u) { return u == 255 ? (c == 2 ? 254u : 1u) : uint32_t(u * 240 / 255); });
        readings([](int64_t) { return gray(0.3190, 0.3353, 120); });
        auto made = refinement();
        made->mLastRedChange[16] = row.last[0];
        made->mLastGrnChange[16] = row.last[1];
        made->mLastBluChange[16] = row.last[2];
        bool finished = false;
        ASSERT_EQ(made->RefineCalibration(finished), 0);
        EXPECT_EQ(made->mPointRefined[16], row.refined);
        EXPECT_EQ(made->mLastBluChange[16], 1) << "the change is applied in every case";
    }
}

// A dim gray on a wide gamut, read just beyond its tolerance, where one level of red moves x
// by 0.006: the move takes it further off, so it is taken back and the point is finished where
// it was. Kept, the point flipped a level each pass (a single channel never meets the reversal
// test) until the pass limit, which left it wherever the last flip had: here on its own level
// after eight passes and as many writes, a level off after an odd number.
TEST_F(RefinementTest, AMoveThatTakesTheGrayFurtherOffIsTakenBack)
{
    const size_t at = size_t(CoreIterative::refineIndex(256, 5));
    const uint32_t red = channel(0)[at];
    readings([&](int64_t p) {
        if (p != 5)
            return gray(kTx, kTy, 50);
        return gray(kTx + 0.0025 + 0.006 * (double(channel(0)[at]) - double(red)), kTy, 5);
    });
    auto made = refinement();
    untilFinished(*made);
    EXPECT_EQ(made->mTask, 33);
    EXPECT_EQ(channel(0)[at], red);
    EXPECT_TRUE(made->mPointRefined[5]);
    EXPECT_EQ(made->mLastRedChange[5], 0);
    EXPECT_EQ(made->mIterCount, 1) << "nothing moved in the pass";
    EXPECT_EQ(displays.writes, 2) << "the move and its taking back";
}

// A bright gray whose red moves x by more than the loop's step assumes, so that the move its
// error asks for overshoots further off than it started: the move is taken back and half of it,
// in LUT entries, tried from the same reading. Finished where it was, the gray stayed three
// steps off; on a 1024-entry LUT, where one level is four entries, a level off.
struct Overshoot {
    const char* name;
    int entries;
    double startError, xPerLevel;
};

class RefinementOvershootTest : public RefinementTest, public ::testing::WithParamInterface<Overshoot> {
protected:
    RefinementOvershootTest() : RefinementTest(GetParam().entries) {}
};

TEST_P(RefinementOvershootTest, AHalfMoveFromTheSameReadingBringsTheGrayIn)
{
    const Overshoot row = GetParam();
    const size_t at = size_t(CoreIterative::refineIndex(row.entries, 12));
    const double red = channel(0)[at], entriesPerLevel = row.entries / 256.0;
    readings([&](int64_t p) {
        if (p != 12)
            return gray(kTx, kTy, 50);
        return gray(kTx + row.startError + row.xPerLevel * (channel(0)[at] - red) / entriesPerLevel, kTy, 50);
    });
    auto made = refinement();
    untilFinished(*made);
    EXPECT_EQ(made->mTask, 33);
    const colour::xyYColor last = colour::XYZ2xyY(made->mAfter[12]);
    EXPECT_LE(std::fabs(last.x - kTx), 0.0015 + 1e-9) << "finished " << last.x - kTx << " off";
    EXPECT_LT(channel(0)[at], red);
    EXPECT_TRUE(made->mPointRefined[12]);
}

INSTANTIATE_TEST_SUITE_P(Rows, RefinementOvershootTest,
                         ::testing::Values(Overshoot{"ThreeLevels", 256, 0.006, 0.0045},
                                           Overshoot{"OneLevelOfAWideLut", 1024, 0.0025, 0.006}),
                         [](const ::testing::TestParamInfo<Overshoot>& info) { return std::string(info.param.name); });

TEST_F(RefinementTest, ADarkReadingEndsThePassAfterItsPoint)
{
    // Everything off in x; point 6 (gray 95) darker than 4 cd/m2.
    readings([](int64_t p) { return gray(0.3160, kTy, p <= 6 ? 3.5 : 50); });
    auto made = refinement();
    bool finished = false;
    for (int tick = 0; tick < 11; ++tick)
        ASSERT_EQ(made->RefineCalibration(finished), 0);
    EXPECT_FALSE(finished) << "the pass moved the LUT";
    EXPECT_EQ(made->mRefinePoint, 16);
    EXPECT_TRUE(made->mAfterValid[6]);
    EXPECT_FALSE(made->mAfterValid[5]);
    EXPECT_EQ(made->mIterCount, 1);
}

TEST_F(RefinementTest, AFinishedPointIsSkippedWithoutAReading)
{
    readings([](int64_t) { return gray(0.3160, kTy, 2); });  // dark: would end any pass it is read in
    auto made = refinement();
    made->mPointRefined[16] = made->mPointRefined[15] = true;
    bool finished = false;
    ASSERT_EQ(made->RefineCalibration(finished), 0);
    ASSERT_EQ(made->RefineCalibration(finished), 0);
    EXPECT_EQ(sensor.reads, 0);
    EXPECT_TRUE(window.colors.empty()) << "no patch shown";
    EXPECT_EQ(made->mRefinePoint, 14) << "no reading, so no end on luminance";
    EXPECT_EQ(made->mIterCount, 1);
}

// Every point off in x at every pass: the pass limit alone ends refinement.
TEST_F(RefinementTest, ThePassLimitCountsTheTasksIterations)
{
    struct Row {
        int64_t iterationsBefore;
        int passes;
    };
    for (const Row row : {Row{0, 8}, Row{5, 3}, Row{7, 1}, Row{8, 1}, Row{12, 1}}) {
        SCOPED_TRACE(row.iterationsBefore);
        displays.load(gamma.handle, [](int, int u) { return uint32_t(u * 240 / 255); });
        readings([](int64_t p) { return gray(0.3160, kTy, 10 + p * 5); });
        auto made = refinement();
        made->mIterCount = row.iterationsBefore;
        EXPECT_EQ(untilFinished(*made), 14 * row.passes);
        EXPECT_EQ(made->mTask, 33);
        EXPECT_GT(made->mLutMovement, 0) << "the safety valve, not the lack of movement";
    }
}

TEST_F(RefinementTest, PointsBelowThreeAreNeverMeasuredOrMoved)
{
    readings([](int64_t p) { return gray(0.3160, kTy, 10 + p * 5); });
    const store::ChannelArray before = channel(0);
    auto made = refinement();
    untilFinished(*made);
    const store::ChannelArray after = channel(0);
    const colour::Spline& red = *made->mLutSpline[0];
    for (int64_t p = 0; p <= 2; ++p)
        EXPECT_EQ(red.GetY(p), int64_t(before[size_t(CoreIterative::refineIndex(256, p))])) << p;
    EXPECT_LT(red.GetY(3), int64_t(before[48])) << "point 3 moved";
    EXPECT_EQ(after[0], before[0]);
    // Between points 2 and 3 the LUT keeps the shape it had and moves by the straight line
    // between the two points' moves.
    const double moved2 = red.GetPoint(2).y - double(before[32]), moved3 = red.GetPoint(3).y - double(before[48]);
    for (size_t u = 33; u <= 47; ++u) {
        const double x = double(u) / 255.0;
        EXPECT_NEAR(double(after[u]), double(before[u]) + moved2 + (moved3 - moved2) * (x - 2.0 / 16) * 16, 0.5001)
            << u;
    }
    for (uint32_t color : sensor.colors)
        EXPECT_GE(color & 0xFF, 47u) << "no patch below point 3's gray";
}

TEST_F(RefinementTest, OtherCodesGoToTheBaseDispatcher)
{
    sensor.reading = [](uint32_t) { return XYZ{40, 50, 60}; };
    const std::vector<StepCode> list{19, 84, 29, 33};
    auto made = refinement(list);
    ListTask base(made->context(), list);
    ASSERT_EQ(base.FinishCreateSelf(&window, 1), 0);
    made->mIterCount = base.mIterCount = 3;
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        int64_t c1 = -1, c2 = -1;
        EXPECT_EQ(made->RunStep(c1), base.RunStep(c2));
        EXPECT_EQ(c1, c2);
        EXPECT_EQ(made->mTask, base.mTask);
        EXPECT_EQ(made->mIterCount, base.mIterCount);
        EXPECT_EQ(made->mWhitePoint.Y, base.mWhitePoint.Y);
    }
    EXPECT_EQ(made->mWhitePoint.Y, 50);
    EXPECT_EQ(made->mIterCount, 0);
}

TEST_F(RefinementTest, AFailedFirstReadingStopsTheCallWithItsCode)
{
    sensor.readResult = [] { return -9; };
    auto made = refinement();
    int64_t completed = 0;
    EXPECT_EQ(made->RunStep(completed), -9);
    EXPECT_EQ(displays.writes, 0) << "no LUT write after a failed reading";
    EXPECT_EQ(made->mTask, eCS::RefineCalibration);
    EXPECT_FALSE(made->mAfterValid[16]);
}

TEST_F(RefinementTest, AFailedReadingAfterTheChangeIsTheCallsResult)
{
    readings([](int64_t) { return gray(0.3160, kTy, 50); });
    int reads = 0;
    sensor.readResult = [&] { return ++reads == 2 ? -11 : 0; };
    auto made = refinement();
    bool finished = false;
    EXPECT_EQ(made->RefineCalibration(finished), -11);
    EXPECT_EQ(displays.writes, 1);
    EXPECT_FALSE(made->mAfterValid[16]);
}

TEST_F(RefinementTest, ARefusedLutReadStopsRefinementWithTheLutAsItWas)
{
    const store::ChannelArray before = channel(2);
    readings([](int64_t) { return gray(0.3160, kTy, 50); });
    displays.refuseReads = true;
    auto made = refinement();
    int64_t completed = 0;
    const int64_t result = made->RunStep(completed);
    EXPECT_NE(result, 0);
    EXPECT_EQ(sensor.reads, 0);
    EXPECT_EQ(displays.writes, 0);
    EXPECT_TRUE(shownMessages().contains(QString("CalibrateGI.RefineCalibration - GetLUT (%1)").arg(result)));
    displays.refuseReads = false;
    EXPECT_EQ(channel(2), before);

    // A table of one entry has no curve to refine.
    displays.capacity = 1;
    auto small = refinement();
    EXPECT_EQ(small->RunStep(completed), kLutTooSmall);
    EXPECT_EQ(sensor.reads, 0);
    EXPECT_EQ(displays.writes, 0);
    displays.capacity = -1;
    EXPECT_EQ(channel(2), before);
}

class RefinementWideLutTest : public RefinementTest {
protected:
    RefinementWideLutTest() : RefinementTest(1024) {}
};

TEST_F(RefinementWideLutTest, ControlPointsMapToTheirEntriesOfA1024EntryLut)
{
    EXPECT_EQ(CoreIterative::refineIndex(1024, 16), 1023);
    EXPECT_EQ(CoreIterative::refineIndex(1024, 8), 512) << "511.5 rounds away from zero";
    EXPECT_EQ(CoreIterative::refineIndex(1024, 3), 192);
    EXPECT_EQ(CoreIterative::refineIndex(256, 8), 128);
    // An identity table: 1023 is 255; y low lifts green past 255, so blue comes down and green
    // goes back as 255 · 1024 / 256 = 1020.
    displays.load(gamma.handle, [](int, int u) { return uint32_t(u); });
    readings([](int64_t) { return gray(kTx, 0.3250, 120); });
    auto made = refinement();
    bool finished = false;
    ASSERT_EQ(made->RefineCalibration(finished), 0);
    EXPECT_EQ(made->mEntryCount, 1024);
    EXPECT_EQ(made->mLastGrnChange[16], 0);
    EXPECT_EQ(made->mLastBluChange[16], -2);
    EXPECT_EQ(channel(0)[1023], 1020u);
    EXPECT_EQ(channel(1)[1023], 1020u);
    EXPECT_EQ(channel(2)[1023], 253u * 4);
    EXPECT_EQ(channel(0)[960], 960u) << "point 15 kept its entry";
}

}  // namespace
