// The LUT side of the display tuning: the kept curves sampled from a LUT, their exponent
// range, and the adjusted LUT as the display holds it afterwards.
#include "tests/zentyrcal/pagekit/TuneFixture.h"

#include <cmath>
#include <vector>

namespace zentyr::pages::test {
namespace {

// Checks a tuner that samples 17 points per channel from a display's LUT, keeps them as curves and
// later builds an adjusted LUT from those curves. Tests load a table into a display, let the tuner
// read it, call AdjustLUT and compare what the display then holds with what went in. Reading has
// to come before adjusting, because AdjustLUT works from what was kept and not from the LUT held
// at the time of the call. The last tests replace the rig by a small fake display that can have 0,
// 1 or 4096 entries and counts its writes.
class TuneCurves : public TuneOnRig {
protected:
    // The table has to be on the display first: InitFromVideo is given just the display, so it
    // reads whatever LUT is held there.
    void initFrom(display::DisplayId id, const display::TransferTables& tables)
    {
        load(id, tables);
        tuner.InitFromVideo(DisplayOnlyGamma(id));
    }
    // Needs kept curves, since keptCurve gives nullptr when an initialisation produced none. The
    // values are copied, so they can be compared after later calls.
    std::vector<double> keptY(int channel)
    {
        std::vector<double> y;
        for (int g = 0; g < ZentyrTune::kCurvePoints; ++g)
            y.push_back(tuner.keptCurve(channel)->GetPoint(g).y);
        return y;
    }
};

TEST_F(TuneCurves, KeptPointsComeFromEntriesRoundedHalfAwayFromZero)
{
    ASSERT_NE(id256, 0u);
    ASSERT_NE(id1024, 0u);
    initFrom(id256, identityTables(256));
    EXPECT_EQ(tuner.entryCount(), 256);
    // Point g reads entry round(g·255/16). Point 8 falls on 127.5 and takes entry 128, point 9
    // falls on 143.4 and takes 143, so the step between these two is 15 where the others are 16.
    const std::vector<double> expected256{0, 16, 32, 48, 64, 80, 96, 112, 128, 143, 159, 175, 191, 207, 223, 239, 255};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(keptY(c), expected256);
        // x stays at the even g/16, not at the position of the entry that was read: point 8 keeps
        // x = 0.5 with y = 128, although 128/255 is 0.502.
        for (int g = 0; g < ZentyrTune::kCurvePoints; ++g)
            EXPECT_DOUBLE_EQ(tuner.keptCurve(c)->GetPoint(g).x, g / 16.0);
    }

    initFrom(id1024, identityTables(1024));
    EXPECT_EQ(tuner.entryCount(), 1024);
    const std::vector<double> expected1024{0,   64,  128, 192, 256, 320, 384, 448, 512,
                                           575, 639, 703, 767, 831, 895, 959, 1023};
    EXPECT_EQ(keptY(0), expected1024);
    EXPECT_EQ(keptY(2)[8], 512);
}

TEST_F(TuneCurves, ExponentRangeOfTheKeptCurves)
{
    EXPECT_EQ(tuner.GetGammaMin(), 0.0);
    EXPECT_EQ(tuner.GetGammaMax(), 0.0);
    struct Row {
        const char* name;
        display::TransferTables tables;
        double min, max, tolerance;
    };
    // A point's exponent is log(y/255)/log(x). On the identity, rounding alone spreads it: point 8
    // has 128 at 0.5, giving 0.9944, and point 9 has 143 at 0.5625, giving 1.0053. For power 2.2,
    // point 3 holds level 6 instead of 6.47, which gives 2.24; the minimum is 1.0 because the
    // range takes in 1 even when no inner point lies there.
    const Row rows[] = {
        {"identity", identityTables(256), 0.9944, 1.0053, 1e-4},
        {"power 2.2", powerTables(256, 2.2), 1.0, 2.24, 5e-3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        initFrom(id256, row.tables);
        EXPECT_NEAR(tuner.GetGammaMin(), row.min, row.tolerance);
        EXPECT_NEAR(tuner.GetGammaMax(), row.max, row.tolerance);
    }
}

TEST_F(TuneCurves, InitFromProfileWithoutReadableLutGivesIdentityOver256)
{
    struct Row {
        const char* name;
        QMap<QString, QByteArray> tags;
    };
    QByteArray odd = zentyr::test::vcgtTag(256, 1);
    odd.chop(101);
    const Row rows[] = {
        {"no vcgt", {}},
        {"vcgt of odd size", {{"vcgt", odd}}},
        {"vcgt head only", {{"vcgt", zentyr::test::vcgtTag(256, 1).left(12)}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The display's profile takes these tags once assigned: a refused vcgt is never assigned.
        const QString name = QString("%1.icc").arg(row.name).replace(' ', '-');
        const QString path = zentyr::test::writeProfile(name, {});
        ASSERT_TRUE(rig.colorDevice().setProfile(id1024, path).ok());
        // Rewrites the same path after the assignment, so the display still points to this profile
        // while its tags have changed.
        zentyr::test::writeProfile(name, row.tags);
        ASSERT_EQ(rig.colorDevice().profilePath(id1024).value(), path);
        // Puts a LUT of another size and shape on the display: had the tuner fallen back to it,
        // entryCount would be 1024 and the curve bent by 1.8.
        load(id1024, powerTables(1024, 1.8));
        tuner.InitFromProfile(DisplayOnlyGamma(id1024));
        EXPECT_EQ(tuner.entryCount(), 256);
        for (int g = 0; g < ZentyrTune::kCurvePoints; ++g)
            EXPECT_EQ(keptY(1)[g], std::round(g * 255 / 16.0)) << g;
    }
}

TEST_F(TuneCurves, AdjustLutOnIdentity)
{
    struct Row {
        const char* name;
        Adjustments adjustments;
        bool written;
        std::function<void(const display::TransferTables&)> check;
    };
    const auto last = [](const QVector<float>& channel) { return levels(channel).back(); };
    // The five numbers are the brightness, the exponent offset and the gains of red, green and
    // blue. The top level is 255 times the brightness and the gain: 255·0.5 = 127.5 gives 128,
    // 255·0.1 = 25.5 gives 26. Rows that are not written leave check empty, as it is not called
    // for them.
    const Row rows[] = {
        {"neutral gives the identity",
         {1, 0, 1, 1, 1},
         true,
         [](const display::TransferTables& t) {
             std::vector<uint32_t> identity(256);
             for (uint32_t i = 0; i < 256; ++i)
                 identity[i] = i;
             EXPECT_EQ(levels(t.red), identity);
             EXPECT_EQ(levels(t.green), identity);
             EXPECT_EQ(levels(t.blue), identity);
         }},
        {"half brightness",
         {0.5, 0, 1, 1, 1},
         true,
         [&](const display::TransferTables& t) {
             EXPECT_EQ(levels(t.red).front(), 0u);
             EXPECT_EQ(last(t.red), 128u);
             EXPECT_EQ(last(t.blue), 128u);
         }},
        {"blue at a tenth collapses: 26 below 31", {1, 0, 1, 1, 0.1}, false, {}},
        {"blue at a half",
         {1, 0, 1, 1, 0.5},
         true,
         [&](const display::TransferTables& t) {
             EXPECT_EQ(last(t.blue), 128u);
             EXPECT_EQ(last(t.red), 255u);
         }},
        {"brightness 0 passes the guard, the LUT check refuses it", {0, 0, 1, 1, 1}, false, {}},
    };
    const display::TransferTables previous = powerTables(256, 1.5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        initFrom(id256, identityTables(256));
        // Replaces the table after the curves were read, so a refused adjustment shows as this
        // table still being there.
        load(id256, previous);
        tuner.AdjustLUT(DisplayOnlyGamma(id256), row.adjustments);
        const display::TransferTables after = held(id256);
        if (row.written)
            row.check(after);
        else
            EXPECT_EQ(after, previous);
    }
    // The last row is the one the LUT check refuses, so its message is the newest. The ASSERT
    // keeps back() from being called on an empty list.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_TRUE(messages.texts.back().startsWith("SanityCheckLUT FAILED ")) << messages.texts.back().toStdString();
}

TEST_F(TuneCurves, GammaOffsetMovesInnerPointsOnly)
{
    initFrom(id256, powerTables(256, 2.2));
    tuner.AdjustLUT(DisplayOnlyGamma(id256), {1, 0.2, 1, 1, 1});
    const std::vector<uint32_t> after = levels(held(id256).green);
    const std::vector<double> kept = keptY(1);
    EXPECT_EQ(after.front(), 0u);
    EXPECT_EQ(after.back(), 255u);
    // The kept samples lie on whole levels of 255·x^2.2; their exponents moved by 0.2.
    for (int j = 4; j < 16; ++j) {
        const double x = j / 16.0;
        const double e = std::log(kept[j] / 255.0) / std::log(x);
        const auto k = static_cast<size_t>(std::round(j * 255 / 16.0));
        EXPECT_NEAR(after[k], 255.0 * std::pow(double(k) / 255, e + 0.2), 1.5) << j;
        // Against the ideal 2.2 + 0.2 the rounding of the kept sample counts too, hence the wider
        // tolerance.
        EXPECT_NEAR(after[k], 255.0 * std::pow(double(k) / 255, 2.4), 2.5) << j;
    }
}

// Each AdjustLUT starts again from the kept curves. If it started from the LUT on the display,
// brightness 0.6 followed by 0.9 would end at 0.54, and the neutral values could not bring the
// first table back.
TEST_F(TuneCurves, CallsDoNotAccumulate)
{
    for (display::DisplayId id : {id256, id1024}) {
        const int size = id == id256 ? 256 : 1024;
        SCOPED_TRACE(size);
        initFrom(id, powerTables(size, 2.2));
        tuner.AdjustLUT(DisplayOnlyGamma(id), kNeutralAdjustments);
        const display::TransferTables neutral = held(id);
        for (const Adjustments& a :
             {Adjustments{0.6, 0.3, 1, 0.8, 0.9}, Adjustments{1, -0.4, 0.7, 1, 1}, Adjustments{0.9, 0.1, 1, 1, 0.5}})
            tuner.AdjustLUT(DisplayOnlyGamma(id), a);
        // Without this check the last comparison would also pass if the adjustments had written
        // nothing.
        EXPECT_NE(held(id), neutral);
        tuner.AdjustLUT(DisplayOnlyGamma(id), kNeutralAdjustments);
        EXPECT_EQ(held(id), neutral);
    }
}

// A point at 0 has no usable exponent, since log(0) is minus infinity. One such point must neither
// make the range infinite nor spoil the entries around it.
TEST_F(TuneCurves, KeptInnerZeroBecomesStraightLine)
{
    display::TransferTables tables = identityTables(256);
    for (QVector<float>* channel : {&tables.red, &tables.green, &tables.blue})
        (*channel)[128] = 0.0f;  // point 8
    initFrom(id256, tables);
    EXPECT_EQ(keptY(0)[8], 0.0);
    EXPECT_TRUE(std::isfinite(tuner.GetGammaMax()));
    EXPECT_TRUE(std::isfinite(tuner.GetGammaMin()));
    // The offset 0 with a gain that is not neutral: T·x at x = 0.5 is 127.5; entry 128 lies
    // just above it. The neutral values give the table back as it was read.
    tuner.AdjustLUT(DisplayOnlyGamma(id256), {1, 0, 1, 1, 0.999});
    EXPECT_EQ(levels(held(id256).red)[128], 128u);
    tuner.AdjustLUT(DisplayOnlyGamma(id256), kNeutralAdjustments);
    EXPECT_EQ(levels(held(id256).red)[128], 0u);
}

// Untuned, the display must hold its calibration as it was: the 17 kept points alone put a
// curved table one step off in many entries, and the page left that LUT behind.
TEST_F(TuneCurves, TheNeutralValuesLoadTheTableTheCurvesCameFrom)
{
    // The second set differs from 1 by amounts near the limit of double precision. It must count
    // as neutral, or the table would be rebuilt from the 17 points.
    const struct {
        const char* name;
        Adjustments adjustments;
    } untuned[] = {
        {"the neutral values", kNeutralAdjustments},
        {"the white-point sliders back at their middle", {1, 0, 1, 1 - 1e-15, 1 - 2e-16}},
    };
    for (display::DisplayId id : {id256, id1024}) {
        const int size = id == id256 ? 256 : 1024;
        // A calibration's shape: curved, each channel under its own top.
        const display::TransferTables calibration = tablesOf(
            size, [size](int i) { return std::round(0.93 * (size - 1) * std::pow(double(i) / (size - 1), 0.8)); });
        for (const auto& row : untuned) {
            SCOPED_TRACE(testing::Message() << size << " entries, " << row.name);
            initFrom(id, calibration);
            // Takes the calibration off the display, so finding it there afterwards proves that
            // AdjustLUT wrote it back.
            load(id, identityTables(size));
            tuner.AdjustLUT(DisplayOnlyGamma(id), row.adjustments);
            const display::TransferTables after = held(id);
            int off = 0;
            for (int i = 0; i < size; ++i)
                off += levels(after.green)[size_t(i)] != levels(calibration.green)[size_t(i)];
            EXPECT_EQ(off, 0) << "entries away from the table";
        }
    }
}

// LUT sizes no simulated panel has, and LUTs no curve can come from.
TEST(TuneLutSizes, TooSmallLeavesNoCurvesAndWritesNothing)
{
    MessageCatcher messages;
    for (int capacity : {0, 1}) {
        SCOPED_TRACE(capacity);
        OneDisplay displays(capacity);
        colordevice::ColorDevice device(displays, QDir::temp().filePath("store.json"));
        ZentyrTune tuner(displays, device);
        const DisplayOnlyGamma gamma(OneDisplay::kId);
        tuner.AdjustLUT(gamma, kNeutralAdjustments);  // before any initialisation
        tuner.InitFromVideo(gamma);
        EXPECT_EQ(tuner.keptCurve(0), nullptr);
        EXPECT_EQ(tuner.GetGammaMin(), 0.0);
        EXPECT_EQ(tuner.GetGammaMax(), 0.0);
        tuner.AdjustLUT(gamma, kNeutralAdjustments);
        EXPECT_EQ(displays.writes, 0);
    }
}

TEST(TuneLutSizes, LargeTablesAndDegenerateCurves)
{
    MessageCatcher messages;
    struct Row {
        const char* name;
        int capacity;
        std::function<double(int channel, int i)> value;  // 0..1
        bool written;
    };
    // In the last row the zeroed entries 16, 32 up to 128 are the ones points 1 to 8 read; points
    // 9 to 15 read 143, 159 up to 239, which stay on the ramp. The top is still 255, so the LUT is
    // written, while a blue top of 0 blocks the write for the other channels too.
    const Row rows[] = {
        {"4096 identity", 4096, [](int, int i) { return i / 4095.0; }, true},
        {"blue top 0", 256, [](int c, int i) { return c == 2 ? 0.0 : i / 255.0; }, false},
        {"all black", 256, [](int, int) { return 0.0; }, false},
        {"inner samples 0", 256, [](int, int i) { return i % 16 == 0 && i < 255 ? 0.0 : i / 255.0; }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OneDisplay displays(row.capacity);
        for (int c = 0; c < 3; ++c) {
            QVector<float>& channel = c == 0 ? displays.tables().red
                : c == 1                     ? displays.tables().green
                                             : displays.tables().blue;
            for (int i = 0; i < row.capacity; ++i)
                channel[i] = static_cast<float>(row.value(c, i));
        }
        colordevice::ColorDevice device(displays, QDir::temp().filePath("store.json"));
        ZentyrTune tuner(displays, device);
        const DisplayOnlyGamma gamma(OneDisplay::kId);
        tuner.InitFromVideo(gamma);
        EXPECT_EQ(tuner.entryCount(), row.capacity);
        EXPECT_TRUE(std::isfinite(tuner.GetGammaMin()));
        EXPECT_TRUE(std::isfinite(tuner.GetGammaMax()));
        // 1 lies inside the range even when no point has a usable exponent, as in the all-black
        // table.
        EXPECT_LE(tuner.GetGammaMin(), 1.0);
        EXPECT_GE(tuner.GetGammaMax(), 1.0);
        for (const Adjustments& a : {kNeutralAdjustments, Adjustments{0.7, 0.4, 1, 0.9, 0.8}}) {
            tuner.AdjustLUT(gamma, a);
            for (const QVector<float>* channel :
                 {&displays.tables().red, &displays.tables().green, &displays.tables().blue})
                for (float v : *channel)
                    ASSERT_TRUE(std::isfinite(v));
        }
        // Counts both adjustments together: a row that is not written must refuse the neutral
        // values as well as the second set.
        EXPECT_EQ(displays.writes > 0, row.written);
    }
}

}  // namespace
}  // namespace zentyr::pages::test
