/*
 * Drives DeviceSupport's table calls against simulated displays with 64, 256 and 1024 entries, and
 * once against an X server at depth 16. Integer channels go in through SetLUT or SetWhitepointLUT,
 * and the result is checked in the display's own tables, where full white is 1.0, or by reading it
 * back as integers. The scale between the two forms is the thread through the tests: it comes from
 * the entries themselves unless the caller names a depth. Tests that expect a refused write first
 * load a flat table, so that an untouched display can be recognised.
 */
#include "common/store/device/VideoLut.h"

#include "platform/display/X11DisplayServices.h"
#include "tests/common/store/StoreTestSupport.h"
#include "tests/platform/display/x11/XlibProbe.h"
#include "tests/support/RigTools.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/XorgSession.h"

#include <gtest/gtest.h>

namespace zentyr::store {
namespace {

using test::MessageRecorder;

// Integer ramp from 0 to top, rounded down at each step. It divides by count - 1, so count must be
// at least 2. ramp(256, 60) has 60 * 128 / 255 = 30 at entry 128.
ChannelArray ramp(int count, uint32_t top)
{
    ChannelArray channel(static_cast<size_t>(count));
    // The product is taken in 64 bits and before the division, so a large top does not overflow
    // and the last entry is exactly top.
    for (int i = 0; i < count; ++i)
        channel[static_cast<size_t>(i)] = static_cast<uint32_t>(static_cast<uint64_t>(top) * i / (count - 1));
    return channel;
}

// The same value at each entry of all three channels. Such a table has its value as its mean, and
// no ramp used here would leave it behind.
display::TransferTables flatTables(int count, float value)
{
    display::TransferTables tables;
    tables.red = tables.green = tables.blue = QVector<float>(count, value);
    return tables;
}

class VideoLutTest : public ::testing::Test {
protected:
    zentyr::test::SimulatedRig rig{zentyr::test::SimulatedRig::builtInPanels({64, 256, 1024})};
    display::DisplayServices& displays() { return rig.displays(); }
    display::TransferTables tablesOf(display::DisplayId id) { return displays().transferTables(id).value(); }
};

// Each ramp at its own length: a 16-bit screen's 64 entries, 256, 1024. The identity read goes
// back unchanged, with no plausibility box, and keeps the display's full white.
TEST_F(VideoLutTest, ReadsAndLoadsTablesOfEverySize)
{
    for (const int size : {64, 256, 1024}) {
        const display::DisplayId id = rig.displayWithLut(size);
        // An id of 0 means the rig has no display with that length, and the rest of the round
        // would be meaningless.
        ASSERT_NE(id, 0u);
        SCOPED_TRACE(size);
        ChannelArray red, green, blue;
        int64_t count = 0;
        ASSERT_EQ(DeviceSupport::GetLUT(displays(), id, red, green, blue, count), 0);
        ASSERT_EQ(count, size);
        {
            // The inner block keeps this recorder to the one identity load; the dimmed load
            // further down is outside it.
            MessageRecorder messages;
            ASSERT_EQ(DeviceSupport::SetLUT(displays(), id, red, green, blue, count, true), 0);
            EXPECT_TRUE(messages.userMessages.isEmpty()) << messages.userMessages.value(0).text.toStdString();
            const display::TransferTables loaded = tablesOf(id);
            EXPECT_FLOAT_EQ(loaded.green.last(), 1.0f) << "the display's full white";
            // With 64 entries the middle is 32 / 63, about 0.508: the divisor is the last index,
            // not the length.
            EXPECT_NEAR(loaded.green[size / 2], (size / 2) / double(size - 1), 1e-6);
        }
        // The read scales by the last index, so entry i comes back as i. The comparison is exact:
        // a product landing a hair below i and then cut off would already fail.
        ASSERT_EQ(red.size(), static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) {
            ASSERT_EQ(red[i], i);
            ASSERT_EQ(green[i], i);
            ASSERT_EQ(blue[i], i);
        }
        // A dimmed blue goes to the display and reads back as it was written.
        for (auto& value : blue)
            value = value * 3 / 4;
        // Red and green still end at full, so they keep the scale while blue drops: for 64 entries
        // blue's last value is 63 * 3 / 4 = 47 and the display gets 47 / 63.
        ASSERT_EQ(DeviceSupport::SetLUT(displays(), id, red, green, blue, count, true), 0);
        ChannelArray red2, green2, blue2;
        ASSERT_EQ(DeviceSupport::GetLUT(displays(), id, red2, green2, blue2, count), 0);
        EXPECT_EQ(red2, red);
        EXPECT_EQ(blue2.back(), blue.back());
        EXPECT_EQ(blue2[count / 2], blue[count / 2]);
    }
    EXPECT_EQ(rig.displays().display(rig.displayWithLut(1024)).value().gammaCapacity, 1024);
}

// A 16-bit screen through the real X server: its CRTC ramp as long as the server says (64
// entries) is read, loaded back and checked at that length, and the display keeps its white.
TEST(VideoLutX11, ASixteenBitScreensRampIsReadAndWrittenAtItsOwnLength)
{
    zentyr::test::XorgSession server({"-depth", "16"});
    if (!server.available())
        ZENTYR_MISSING_TOOL(server.missingTool(), "no X server at depth 16: " + server.problem().toStdString());
    ASSERT_TRUE(server.enableOutput(0, "1024x768", 0, 0, true));
    display::X11DisplayServices displays(server.display());
    const QVector<display::DisplayInfo> active = displays.activeDisplays();
    // Only output 0 was enabled, so the single active display is the one whose ramp is read
    // further down.
    ASSERT_EQ(active.size(), 1);
    const display::DisplayId id = active[0].id;
    const int size = active[0].gammaCapacity;
    // Above 1 because size - 1 is a divisor later; below 256 because the test is about the
    // short-ramp scale.
    ASSERT_GT(size, 1);
    ASSERT_LT(size, 256) << "a 16-bit screen's ramp";

    // The server starts the ramp at i << 10, a hair below full; a linear one reads back whole.
    ASSERT_TRUE(displays.setTransferTables(id, display::TransferTables::identity(size)).ok());
    ChannelArray red, green, blue;
    int64_t count = 0;
    ASSERT_EQ(DeviceSupport::GetLUT(displays, id, red, green, blue, count), 0);
    ASSERT_EQ(count, size);
    EXPECT_EQ(red.back(), uint32_t(size - 1));
    for (auto& value : blue)
        value = value * 3 / 4;
    MessageRecorder messages;
    ASSERT_EQ(DeviceSupport::SetLUT(displays, id, red, green, blue, count, true), 0);
    EXPECT_TRUE(messages.userMessages.isEmpty()) << messages.userMessages.value(0).text.toStdString();
    const QVector<uint16_t> ramp = zentyr::test::outputRamp(server.display(), "DUMMY0");
    // The server's ramp arrives as one array, red then green then blue, each size entries long.
    // The last entries are therefore at size - 1, 2 * size - 1 and 3 * size - 1.
    ASSERT_EQ(ramp.size(), 3 * size);
    EXPECT_EQ(ramp[size - 1], 65535) << "red's top: the display's full white";
    EXPECT_EQ(ramp[2 * size - 1], 65535) << "green's top";
    // For 64 entries blue's top is 47, so 65535 * 47 / 63 is about 48891.2. The tolerance of 1
    // accepts rounding in either direction.
    EXPECT_NEAR(ramp[3 * size - 1], 65535.0 * blue.back() / (size - 1), 1.0) << "blue as dimmed";
    ChannelArray red2, green2, blue2;
    ASSERT_EQ(DeviceSupport::GetLUT(displays, id, red2, green2, blue2, count), 0);
    // The server stores whole 16-bit steps, so 47 / 63 is held only nearly, yet each integer must
    // come back unchanged.
    EXPECT_EQ(red2, red);
    EXPECT_EQ(blue2, blue);
}

TEST_F(VideoLutTest, ReadingTruncatesAndAnUnknownDisplayFails)
{
    ASSERT_TRUE(displays().setTransferTables(rig.displayWithLut(256), flatTables(256, 0.5f)).ok());
    ChannelArray red, green, blue;
    int64_t count = 0;
    ASSERT_EQ(DeviceSupport::GetLUT(displays(), rig.displayWithLut(256), red, green, blue, count), 0);
    EXPECT_EQ(red[10], 127u);  // 127.5 truncated
    // Only a nonzero result is asked for; the particular code for an unknown id is not fixed here.
    EXPECT_NE(DeviceSupport::GetLUT(displays(), 4242, red, green, blue, count), 0);
}

// The last entries of all three channels are weighed together. In the rows for 256 entries or more
// the scale is the smallest number of the form 2^k - 1 that holds the largest of them, and at
// least 255: 256 gives 511, 460 gives 511, 0 gives 255.
TEST(VideoLutScale, ChosenFromTheLargestLastEntry)
{
    struct Row {
        const char* name;
        uint32_t red, green, blue;
        uint64_t scale;
    };
    const Row rows[] = {
        {"8-bit identity", 255, 255, 255, 255},
        {"10-bit identity", 1023, 1023, 1023, 1023},
        {"just past 8 bits", 256, 256, 256, 511},
        {"16-bit", 65535, 65535, 65535, 65535},
        {"all black", 0, 0, 0, 255},
        {"dim 10-bit red, full green and blue", 460, 1023, 1023, 1023},
        {"dim blue decides nothing", 1023, 1023, 100, 1023},
        {"all three dim 10-bit", 460, 460, 460, 511},
        {"32-bit", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The expected scale is the same for both lengths: 1024 entries of 8-bit values still
        // scale by 255, not by 1023.
        for (const int64_t entries : {256, 1024}) {
            const ChannelArray red(entries, row.red), green(entries, row.green), blue(entries, row.blue);
            EXPECT_EQ(DeviceSupport::lutScale(red, green, blue, entries), row.scale) << entries << " entries";
        }
    }
    // A ramp shorter than 256 entries: its own top, unless its entries lie above it.
    const struct {
        const char* name;
        int64_t entries;
        uint32_t top;
        uint64_t scale;
    } shorter[] = {
        {"64 entries, identity", 64, 63, 63},
        {"64 entries, dimmed", 64, 40, 63},
        {"64 entries, all black", 64, 0, 63},
        {"64 entries of 8-bit values", 64, 255, 255},
        {"64 entries of 16-bit values", 64, 65535, 65535},
        {"32 entries, identity", 32, 31, 31},
    };
    // Here the floor is entries - 1 instead of 255. A top of 40 in 64 entries stays below 63 and
    // scales by 63, while a top of 255 lies above it and scales by 255.
    for (const auto& row : shorter) {
        SCOPED_TRACE(row.name);
        const ChannelArray channel(row.entries, row.top);
        EXPECT_EQ(DeviceSupport::lutScale(channel, channel, channel, row.entries), row.scale);
    }
}

TEST_F(VideoLutTest, DimRedKeepsItsTenBitScaleAndTheCallersDepthWins)
{
    const int64_t n = 1024;
    ChannelArray red = ramp(n, 460), full = ramp(n, 1023);
    // The full green and blue settle the scale at 1023, so red ends at 460 / 1023, about 0.45, and
    // is not stretched.
    ASSERT_EQ(DeviceSupport::SetLUT(displays(), rig.displayWithLut(1024), red, full, full, n, true), 0);
    EXPECT_NEAR(tablesOf(rig.displayWithLut(1024)).red.last(), 460.0 / 1023.0, 1e-6);

    ChannelArray dim = ramp(n, 460);
    // With all three channels ending at 460 nothing points to 10 bits, so the scale is 511 and the
    // top becomes about 0.90. Naming depth 10 in the next call brings the same numbers back to
    // about 0.45.
    ASSERT_EQ(DeviceSupport::SetLUT(displays(), rig.displayWithLut(1024), dim, dim, dim, n, true), 0);
    EXPECT_NEAR(tablesOf(rig.displayWithLut(1024)).green.last(), 460.0 / 511.0, 1e-6);
    ASSERT_EQ(DeviceSupport::SetLUT(displays(), rig.displayWithLut(1024), dim, dim, dim, n, true, 10), 0);
    EXPECT_NEAR(tablesOf(rig.displayWithLut(1024)).green.last(), 460.0 / 1023.0, 1e-6);
}

TEST_F(VideoLutTest, PlausibilityTestRefusesDarkChannelsWithItsOwnCode)
{
    const int n = 256;
    struct Row {
        const char* name;
        uint32_t redTop, greenTop, blueTop;
        bool passes;
    };
    // Mean of a ramp to top is top / 2 / 255 on the display; the threshold is 32 / 255.
    const Row rows[] = {
        {"identity", 255, 255, 255, true},
        {"all black", 0, 0, 0, false},
        {"blue below the threshold", 255, 255, 60, false},
        {"blue just above it", 255, 255, 66, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, because a row that passes overwrites the table and the next refusal
        // is recognised by finding 0.75 again.
        ASSERT_TRUE(displays().setTransferTables(rig.displayWithLut(256), flatTables(n, 0.75f)).ok());
        MessageRecorder messages;
        // The scale is 255 in every row: the caller names its depth.
        const int64_t result = DeviceSupport::SetLUT(displays(), rig.displayWithLut(256), ramp(n, row.redTop),
                                                     ramp(n, row.greenTop), ramp(n, row.blueTop), n, true, 8);
        if (row.passes) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(messages.userMessages.isEmpty());
            EXPECT_NEAR(tablesOf(rig.displayWithLut(256)).blue.last(), row.blueTop / 255.0, 1e-6);
        } else {
            EXPECT_EQ(result, DeviceSupport::kLutRefusedImplausible);
            ASSERT_EQ(messages.userMessages.size(), 1);
            EXPECT_TRUE(messages.userMessages[0].text.startsWith("SanityCheckLUT FAILED "));
            EXPECT_FLOAT_EQ(tablesOf(rig.displayWithLut(256)).blue.last(), 0.75f);  // left as it was
        }
    }
    MessageRecorder messages;
    ChannelArray black(n, 0);
    EXPECT_EQ(DeviceSupport::SetLUT(displays(), rig.displayWithLut(256), black, black, black, n, true),
              DeviceSupport::kLutRefusedImplausible);
    EXPECT_EQ(messages.userMessages.value(0).text, "SanityCheckLUT FAILED 0, 0, 0");
    // With the last flag false the plausibility test is skipped, so the same black table is
    // accepted and reaches the display.
    EXPECT_EQ(DeviceSupport::SetLUT(displays(), rig.displayWithLut(256), black, black, black, n, false), 0);
    EXPECT_FLOAT_EQ(tablesOf(rig.displayWithLut(256)).red.last(), 0.0f);
}

TEST(VideoLutSanity, AMeanEqualToTheThresholdFails)
{
    MessageRecorder messages;
    const float threshold = static_cast<float>(32.0 / 255.0);
    // The threshold is about 0.1255, and a flat table's mean is its value. The two factors put it
    // just under and just over, with room for float rounding in the sum.
    EXPECT_FALSE(DeviceSupport::SanityCheckLUT(flatTables(256, threshold * 0.999999f)));
    EXPECT_TRUE(DeviceSupport::SanityCheckLUT(flatTables(256, threshold * 1.0001f)));
    EXPECT_TRUE(DeviceSupport::SanityCheckLUT(display::TransferTables::identity(256)));
}

TEST_F(VideoLutTest, EntryCountAgainstTheArrays)
{
    MessageRecorder messages;
    // Longer arrays: told, and the first entry-count entries go to the display.
    ChannelArray longer = ramp(300, 299);
    // ramp(300, 299) holds i at entry i, so the first 256 entries are an 8-bit identity and entry
    // 255 is full white. The mismatch is reported, but the call still succeeds.
    EXPECT_EQ(DeviceSupport::SetLUT(displays(), rig.displayWithLut(256), longer, longer, longer, 256, true, 8), 0);
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_EQ(messages.userMessages[0].text, "DeviceSupportMac.SetLUT_Mac - length(red) <> entryCount (300 256)");
    EXPECT_NEAR(tablesOf(rig.displayWithLut(256)).red.last(), 255.0 / 255.0, 1e-6);
    // Shorter ones: nothing reaches the display.
    ASSERT_TRUE(displays().setTransferTables(rig.displayWithLut(256), flatTables(256, 0.75f)).ok());
    ChannelArray shorter = ramp(100, 255);
    EXPECT_EQ(DeviceSupport::SetLUT(displays(), rig.displayWithLut(256), shorter, shorter, shorter, 256, true),
              DeviceSupport::kLutArraysTooShort);
    EXPECT_FLOAT_EQ(tablesOf(rig.displayWithLut(256)).red.last(), 0.75f);
}

TEST_F(VideoLutTest, WhitePointReadAndSet)
{
    struct Row {
        const char* name;
        float top;
        int64_t expected;
    };
    // 0.998 * 255 is 254.49 and 0.9981 * 255 is 254.52, on either side of the half. The white
    // point is rounded to nearest, whereas GetLUT cuts off.
    const Row rows[] = {{"0.998 rounds down", 0.998f, 254}, {"0.9981 rounds up", 0.9981f, 255}, {"full", 1.0f, 255}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        display::TransferTables tables = display::TransferTables::identity(256);
        tables.red.last() = tables.green.last() = tables.blue.last() = row.top;
        ASSERT_TRUE(displays().setTransferTables(rig.displayWithLut(256), tables).ok());
        // Starting at -1 keeps an output that was not written from passing.
        int64_t r = -1, g = -1, b = -1;
        ASSERT_EQ(DeviceSupport::GetWhitepointLUT(displays(), rig.displayWithLut(256), r, g, b), 0);
        EXPECT_EQ(r, row.expected);
        EXPECT_EQ(b, row.expected);
    }

    int beeps = 0;
    // The sink refers to the local counter, so the old one has to be put back before this function
    // returns.
    const auto old = DeviceSupport::setBeepSink([&] { ++beeps; });
    ASSERT_TRUE(displays().setTransferTables(rig.displayWithLut(1024), flatTables(1024, 0.75f)).ok());
    // An all-zero white point is not loaded: the call returns 0, beeps once and leaves the table
    // at 0.75.
    EXPECT_EQ(DeviceSupport::SetWhitepointLUT(displays(), rig.displayWithLut(1024), 0, 0, 0), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_FLOAT_EQ(tablesOf(rig.displayWithLut(1024)).red.last(), 0.75f);

    ASSERT_EQ(DeviceSupport::SetWhitepointLUT(displays(), rig.displayWithLut(1024), 255, 240, 200), 0);
    const display::TransferTables set = tablesOf(rig.displayWithLut(1024));
    EXPECT_FLOAT_EQ(set.red.last(), 1.0f);
    EXPECT_NEAR(set.green.last(), 240.0 / 255.0, 1e-6);
    // Each channel becomes a straight ramp up to value / 255, so blue at entry 512 is 200 / 255 *
    // 512 / 1023, about 0.3925.
    EXPECT_NEAR(set.blue[512], 200.0 / 255.0 * 512 / 1023, 1e-5);
    int64_t r = 0, g = 0, b = 0;
    ASSERT_EQ(DeviceSupport::GetWhitepointLUT(displays(), rig.displayWithLut(1024), r, g, b), 0);
    EXPECT_EQ(g, 240);

    ASSERT_EQ(DeviceSupport::SetWhitepointLUT(displays(), rig.displayWithLut(1024), 255, 255, 255), 0);
    // Full white in all channels is exactly the identity table, and the beep count stays at 1 from
    // the zero case.
    EXPECT_EQ(tablesOf(rig.displayWithLut(1024)), display::TransferTables::identity(1024));
    EXPECT_EQ(beeps, 1);
    DeviceSupport::setBeepSink(old);
}

}  // namespace
}  // namespace zentyr::store
