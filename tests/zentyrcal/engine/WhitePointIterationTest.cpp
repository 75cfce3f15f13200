// The white-point loop on doubles: the rule that moves the LUT tops (against the closed loop's
// copy of it), single passes in both modes, the pass limit and the failures that end the run.
#include "tests/lutorix/ClosedLoop.h"
#include "tests/lutorix/WhitePointRuleCases.h"
#include "tests/zentyrcal/engine/LutDisplays.h"

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// The luminance defaults to 150 because most rows here vary only the chromaticity.
XYZ white(double x, double y, double Y = 150) { return fromxyY(x, y, Y); }

// Holds the three LUT tops in red, green, blue order. The comparison and the stream operator let a
// failed expectation print them as numbers.
struct Tops {
    int64_t r, g, b;
    bool operator==(const Tops&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tops& t) { return out << t.r << "," << t.g << "," << t.b; }

class WhitePointTest : public LoopFixture {
protected:
    // The default list is one loop step and the end mark, so finishing the loop leaves 33 current.
    // FinishCreateSelf must succeed first, as it makes the first code current.
    std::unique_ptr<ListTask> loop(std::vector<StepCode> list = {77, 33})
    {
        auto made = std::make_unique<ListTask>(loopContext(), std::move(list));
        EXPECT_EQ(made->FinishCreateSelf(&window, 1), 0);
        return made;
    }
    void setTops(Tops t)
    {
        ASSERT_EQ(store::DeviceSupport::SetWhitepointLUT(rig.displays(), gamma.handle, t.r, t.g, t.b), 0);
        // Setting up writes a LUT too, so the count is put back to 0 and later counts only the
        // loop's own writes.
        displays.writes = 0;
    }
    Tops tops()
    {
        Tops t{};
        EXPECT_EQ(store::DeviceSupport::GetWhitepointLUT(rig.displays(), gamma.handle, t.r, t.g, t.b), 0);
        return t;
    }
    // Spells the call just as the display double records it, so it can be looked up in its list.
    QString scale(Tops t) const { return QString("SetWhitePointScale(%1,%2,%3)").arg(t.r).arg(t.g).arg(t.b); }
};

// The rule's cases, run through the task and through the closed loop's copy of the rule.
TEST_F(WhitePointTest, TheRuleMovesTheTopsAsTheClosedLoopAssumes)
{
    auto made = loop();
    for (const WhitePointRuleCase& row : kWhitePointRuleCases) {
        SCOPED_TRACE(row.name);
        Tops t{row.start[0], row.start[1], row.start[2]};
        const Tops expected{row.expected[0], row.expected[1], row.expected[2]};
        made->Adjust_xy(t.r, t.g, t.b, row.xLow, row.xHigh, row.yLow, row.yHigh, row.stepX, row.stepY);
        EXPECT_EQ(t, expected);
        // The copy works on its own array from the same start, so neither rule sees what the other
        // changed.
        int copy[3] = {row.start[0], row.start[1], row.start[2]};
        lutorix::closedloop::adjustXY(copy, row.xLow, row.xHigh, row.yLow, row.yHigh, row.stepX, row.stepY);
        EXPECT_EQ((Tops{copy[0], copy[1], copy[2]}), expected) << "the closed loop's copy";
    }
}

TEST_F(WhitePointTest, TheSecondRuleMovesRedAndGreenWhenBlueIsAloneOnTop)
{
    auto made = loop();
    // With blue alone on top the first call raises red and green by 4 and the second lowers them
    // by 5. With equal tops the second call's flags raise blue by 4 instead and leave the other
    // two alone.
    Tops t{240, 240, 255};
    made->Adjust_xy1(t.r, t.g, t.b, true, false, true, false, 4, 5);
    EXPECT_EQ(t, (Tops{244, 244, 255}));
    t = {240, 240, 255};
    made->Adjust_xy1(t.r, t.g, t.b, false, true, false, true, 4, 5);
    EXPECT_EQ(t, (Tops{235, 235, 255}));
    t = {240, 240, 240};
    made->Adjust_xy1(t.r, t.g, t.b, false, true, false, true, 4, 5);
    EXPECT_EQ(t, (Tops{240, 240, 244}));
}

TEST_F(WhitePointTest, CodeStringsNameTheDirections)
{
    EXPECT_EQ(CoreSample::CS_EncodeWP(false, false, false, false), ",xOK,yOK");
    EXPECT_EQ(CoreSample::CS_EncodeWP(false, true, false, false), ",xHi,yOK");
    // With both x flags set, low wins and the text says xLo.
    EXPECT_EQ(CoreSample::CS_EncodeWPWL(true, true, false, true, false, false), ",xLo,yHi,lumOK");
    EXPECT_EQ(CoreSample::CS_EncodeWPWL(false, false, false, false, true, false), ",xOK,yOK,lumLo");
}

// One pass from the tops and the white of each row; the reading after a change is that white again.
TEST_F(WhitePointTest, OnePassOnTheVideoLut)
{
    struct Row {
        const char* name;
        Tops start;
        double x, y;
        Tops expected;
        int64_t done;
        int reads;
    };
    const Row rows[] = {
        {"within tolerance finishes at once", {240, 240, 240}, 0.3130, 0.3285, {240, 240, 240}, 1, 0},
        {"a deviation of exactly 0.001 is within it", {240, 240, 240}, 0.3137, 0.3280, {240, 240, 240}, 1, 0},
        {"x 0.0005 low and y 0.0026 high lower green by 2", {240, 240, 240}, 0.3122, 0.3316, {240, 238, 240}, 0, 1},
        {"the same with green alone on top raise red and blue", {240, 255, 240}, 0.3122, 0.3316, {242, 255, 242}, 0, 1},
        {"both 0.0042 low lower blue by 4", {240, 240, 240}, 0.3085, 0.3248, {240, 240, 236}, 0, 1},
        {"both low with blue at 255 raise red and green", {240, 240, 255}, 0.3085, 0.3248, {244, 244, 255}, 0, 1},
        {"nothing can move: the finish test ends the loop", {32, 255, 255}, 0.3160, 0.3290, {32, 255, 255}, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setTops(row.start);
        gamma.calls.clear();
        sensor.reads = 0;
        sensor.reading = [&](uint32_t) { return white(row.x, row.y); };
        auto made = loop();
        // The pass judges this white first and only reads the sensor after moving a top. A row
        // within tolerance therefore ends with no reading at all.
        made->mWhitePoint = white(row.x, row.y);
        // Starts at a value the pass never gives in these rows, so a result left unset would show.
        int64_t done = -1;
        EXPECT_EQ(made->IterateWP(false, done), 0);
        EXPECT_EQ(done, row.done);
        EXPECT_EQ(sensor.reads, row.reads);
        // The rows are reckoned from 0.3127, 0.3290. In the third, y is 0.0026 high and green
        // drops by 2; in the fifth, both are 0.0042 low and blue drops by 4.
        EXPECT_EQ(tops(), row.expected);
        EXPECT_EQ(displays.writes, row.reads) << "a LUT is written only before a reading";
        // The scale is stored only by the pass that finishes the loop. The last row finishes too,
        // although its x is still high, because no top could be moved.
        EXPECT_EQ(gamma.calls.contains(scale(row.expected)), row.done == 1) << gamma.calls.join(" ").toStdString();
        EXPECT_EQ(made->mIterCount, 1);
        EXPECT_TRUE(window.messages.contains(
            QString("Refining White Point (%1,%2)").arg(row.x, 0, 'f', 3).arg(row.y, 0, 'f', 3)));
    }
}

TEST_F(WhitePointTest, ANativeTargetAimsAtTheUncorrectedWhite)
{
    setTops({240, 240, 240});
    // Its luminance differs from the measured white's 150 while x and y agree, so finishing shows
    // that only the chromaticity is compared.
    gamma.uncorrectedWhite = white(0.3050, 0.3240, 180);
    auto made = loop();
    made->mWhitePoint = white(0.3050, 0.3240);
    int64_t done = 0;
    gamma.targetKelvin = 6500;
    EXPECT_EQ(made->IterateWP(false, done), 0);
    EXPECT_EQ(done, 0) << "far from 6500 K";
    // Set again because the first pass moved the tops and took a reading, which replaces the white
    // it started from.
    made->mWhitePoint = white(0.3050, 0.3240);
    gamma.targetKelvin = -1;
    EXPECT_EQ(made->IterateWP(false, done), 0);
    EXPECT_EQ(done, 1) << "the display's own white";
}

TEST_F(WhitePointTest, TheLoopRunsUntilTheNinthPassAfterTheReset)
{
    setTops({240, 240, 240});
    sensor.reading = [](uint32_t) { return white(0.3200, 0.3290); };  // x stays high whatever moves
    auto made = loop({84, 77, 33});
    made->mWhitePoint = white(0.3200, 0.3290);
    // A count left over from earlier, which step 84 must clear. Otherwise the loop would stop
    // before its nine passes.
    made->mIterCount = 5;
    int64_t completed = 0;
    ASSERT_EQ(made->RunStep(completed), 0);
    EXPECT_EQ(made->mIterCount, 0);
    int passes = 0;
    // The bound of 20 keeps a loop that never ends from hanging the test; the count below then
    // fails instead.
    while (made->mTask == eCS::IterateWP && passes < 20) {
        ASSERT_EQ(made->RunStep(completed), 0);
        ++passes;
    }
    EXPECT_EQ(passes, 9);
    EXPECT_EQ(made->mTask, 33);
    const Tops last = tops();
    // x is 0.0073 high, so red falls by 7 on each pass: nine passes take it from 240 to 177. The
    // scale is stored once, from these last tops.
    EXPECT_EQ(last, (Tops{240 - 9 * 7, 240, 240}));
    EXPECT_EQ(gamma.calls.filter("SetWhitePointScale").size(), 1);
    EXPECT_TRUE(gamma.calls.contains(scale(last)));
}

TEST_F(WhitePointTest, ThroughTheCorrectionTheLutIsNeverWrittenDirectly)
{
    setTops({240, 240, 240});
    sensor.reading = [](uint32_t) { return white(0.3122, 0.3316); };
    auto made = loop({85, 33});
    // The same white as in the single passes above, where it lowers green by 2. Here 238 goes into
    // the scale and the correction carries it to the display, so the LUT double keeps 240.
    made->mWhitePoint = white(0.3122, 0.3316);
    int64_t completed = 0;
    ASSERT_EQ(made->RunStep(completed), 0);
    EXPECT_EQ(displays.writes, 0);
    EXPECT_EQ(tops(), (Tops{240, 240, 240}));
    EXPECT_EQ(gamma.calls, (QStringList{"SetWhitePointScale(240,238,240)", "ApplyCorrection(1,1)"}));
    EXPECT_EQ(sensor.reads, 1);
    EXPECT_TRUE(window.messages.contains("Refining Calibration"));
}

TEST_F(WhitePointTest, AFailedReadingEndsTheRunWithTheSensorsCode)
{
    setTops({240, 240, 240});
    sensor.readResult = [] { return -7; };
    auto made = loop();
    made->mWhitePoint = white(0.3200, 0.3290);
    // Copied before the step, as the check below compares the task's white with what it held then.
    const XYZ before = made->mWhitePoint;
    int64_t completed = 0;
    EXPECT_EQ(made->RunStep(completed), -7);
    EXPECT_EQ(made->mTask, eCS::IterateWP);
    EXPECT_EQ(made->mWhitePoint.X, before.X) << "no failed reading becomes the white";
    EXPECT_TRUE(window.calls.contains("StopRepeating"));
    EXPECT_FALSE(gamma.calls.join(" ").contains("SetWhitePointScale"));
}

TEST_F(WhitePointTest, ARefusedLutReadLeavesTheLutAndTheScale)
{
    setTops({240, 240, 240});
    displays.refuseReads = true;
    // Both modes start by reading the LUT, so both must stop there and leave their code current.
    // The message names IterateWP in either case.
    for (StepCode code : {eCS::IterateWP, eCS::RefineWhitePoint}) {
        SCOPED_TRACE(code);
        gamma.calls.clear();
        auto made = loop({code, 33});
        made->mWhitePoint = white(0.3130, 0.3285);  // within tolerance: a read of zeros would be stored
        int64_t completed = 0;
        const int64_t result = made->RunStep(completed);
        EXPECT_NE(result, 0);
        EXPECT_EQ(made->mTask, code);
        EXPECT_FALSE(gamma.calls.join(" ").contains("SetWhitePointScale")) << gamma.calls.join(" ").toStdString();
        EXPECT_FALSE(gamma.calls.join(" ").contains("ApplyCorrection"));
        EXPECT_EQ(displays.writes, 0);
        EXPECT_EQ(sensor.reads, 0);
        EXPECT_TRUE(
            shownMessages().contains(QString("CalibrateG.IterateWP-GetWhitepointLUT returned err = %1").arg(result)));
    }
    // Reading has to be allowed again before the tops can be checked, since the check reads them
    // the same way.
    displays.refuseReads = false;
    EXPECT_EQ(tops(), (Tops{240, 240, 240}));
}

TEST_F(WhitePointTest, TheWhitePointCorrectionGetsTheUncorrectedReadings)
{
    auto made = loop({58, 33});
    // The points differ from one another, so one handed over in another's place would show in the
    // values checked below.
    made->mBlackPoint = {0.3, 0.3, 0.3};
    made->mGrayPoint = {20, 21, 22};
    made->mWhitePoint = {90, 100, 110};
    made->mRedPhosphor = {40, 20, 2};
    int64_t completed = 0;
    ASSERT_EQ(made->RunStep(completed), 0);
    // The whole list is compared, which also fixes the order: the readings and the phosphors must
    // be on the display before the correction is worked out from them.
    EXPECT_EQ(gamma.calls,
              (QStringList{"SetUncorrectedBlack", "SetUncorrectedGray", "SetUncorrectedWhite", "SetPhosphors",
                           "ApplyCorrectionWP"}));
    EXPECT_EQ(gamma.uncorrectedGray.Y, 21);
    EXPECT_EQ(gamma.uncorrectedWhite.Y, 100);
    EXPECT_EQ(gamma.phosphors.at(0).X, 40);
    EXPECT_EQ(made->mTask, 33);
}

}  // namespace
