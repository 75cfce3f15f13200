#include "lutorix/VideoCardUtils.h"
#include "lutorix/HostCallbacks.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/LutorixTestHost.h"

#include <gtest/gtest.h>

using namespace zentyr::lutorix;
using test::RecordingCallbacks;

namespace {

class VideoCardUtilsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(display.uuid().isEmpty());
        RBA_SetObject(callbacks.object());
    }
    // A table whose entries differ from the display's identity start, so a write shows.
    static GammaTable darker()
    {
        GammaTable table = linearGammaTable();
        for (int i = 0; i < kGammaTableEntries; ++i)
            table.entries[i] = {0, uint16_t(i * 200 / 255), uint16_t(i * 220 / 255), uint16_t(i * 240 / 255)};
        return table;
    }

    test::CoreHost core;
    RecordingCallbacks callbacks{core.host(), RecordingCallbacks::Kind::Full};
    test::BoundRig display;
};

}  // namespace

TEST_F(VideoCardUtilsTest, LinearTablePassesAndReachesTheDisplay)
{
    const GammaTable linear = linearGammaTable();
    ASSERT_EQ(SetDevGammaTable(display.uuid(), &linear, 0), 0);
    const auto tables = display.tables();
    ASSERT_EQ(tables.size(), 256);
    EXPECT_FLOAT_EQ(tables.red[128], 128 / 255.0f);
    EXPECT_FLOAT_EQ(tables.blue[255], 1.0f);
    EXPECT_TRUE(RecordingCallbacks::reports().empty());
}

TEST_F(VideoCardUtilsTest, RefusedTablesAreReportedAndLeaveTheLutAlone)
{
    const GammaTable start = darker();
    ASSERT_EQ(SetDevGammaTable(display.uuid(), &start, 0), 0);
    const auto before = display.tables();

    struct Case {
        const char* name;
        void (*edit)(GammaTable&);
        int16_t code;
        const char* message;
    } cases[] = {
        {"last blue 63",
         [](GammaTable& t) {
             t.entries[255] = {0, 255, 255, 63};
         },
         -1333, "SetDevGammaTable - Black LUT"},
        {"middle green 193", [](GammaTable& t) { t.entries[128].green = 193; }, -1444, "SetDevGammaTable - White LUT"},
        {"both: black first",
         [](GammaTable& t) {
             t.entries[255].red = 10;
             t.entries[128].red = 250;
         },
         -1333, "SetDevGammaTable - Black LUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCallbacks::reports().clear();
        GammaTable table = linearGammaTable();
        c.edit(table);
        EXPECT_EQ(SetDevGammaTable(display.uuid(), &table, 0), c.code);
        ASSERT_EQ(RecordingCallbacks::reports().size(), 1u);
        const test::ErrorReport& report = RecordingCallbacks::reports()[0];
        EXPECT_EQ(report.message, c.message);
        EXPECT_EQ(report.code, c.code);
        EXPECT_EQ(report.file, "VideoCardUtils");
        EXPECT_GT(report.line, 0);
        EXPECT_EQ(report.fatal, 0);
        EXPECT_EQ(report.infoId, 0);
        EXPECT_EQ(display.tables(), before);
    }

    GammaTable edge = linearGammaTable();
    edge.entries[128].green = 192;
    EXPECT_EQ(SetDevGammaTable(display.uuid(), &edge, 0), 0);
}

TEST_F(VideoCardUtilsTest, GreenBlueRedOrderMovesTheChannels)
{
    GammaTable table = linearGammaTable();
    for (GammaEntry& e : table.entries)
        e.red = 100;  // a flat red that still passes both checks
    ASSERT_EQ(SetDevGammaTable(display.uuid(), &table, 1), 0);
    const auto tables = display.tables();
    EXPECT_FLOAT_EQ(tables.blue[0], 100 / 255.0f);  // red array to the blue channel
    EXPECT_FLOAT_EQ(tables.blue[255], 100 / 255.0f);
    EXPECT_FLOAT_EQ(tables.red[200], 200 / 255.0f);    // green array to red
    EXPECT_FLOAT_EQ(tables.green[200], 200 / 255.0f);  // blue array to green
}

TEST_F(VideoCardUtilsTest, ReadsTheTransferTableBackAsARecordAndATable)
{
    int32_t size = 0;
    EXPECT_EQ(GetVideoCardGamma(display.uuid(), nullptr, &size), 0);
    EXPECT_EQ(size, 778);

    zentyr::display::TransferTables tables = zentyr::display::TransferTables::identity(256);
    tables.red[10] = 0.5f;
    tables.green[10] = 1.0f;
    ASSERT_TRUE(display.displays().setTransferTables(display.display().id, tables).ok());
    VideoCardGammaRecord record;
    int32_t untouched = -5;
    ASSERT_EQ(GetVideoCardGamma(display.uuid(), &record, &untouched), 0);
    EXPECT_EQ(untouched, -5);
    EXPECT_EQ(record.type, 0u);
    EXPECT_EQ(record.channels, 3);
    EXPECT_EQ(record.entriesPerChannel, 256);
    EXPECT_EQ(record.bytesPerEntry, 1);
    EXPECT_EQ(record.data[10], 128);  // 127.5 rounds away from zero
    EXPECT_EQ(record.data[256 + 10], 255);
    EXPECT_EQ(record.data[512 + 200], 200);

    GammaTable table{};
    ASSERT_EQ(GetDevGammaTable(display.uuid(), &table), 0);
    EXPECT_EQ(table.count, 256);
    EXPECT_EQ(table.entries[10].red, 128);
    EXPECT_EQ(table.entries[10].green, 255);
    EXPECT_EQ(table.entries[10].reserved, 0);

    int32_t entries = 0, entrySize = 0;
    EXPECT_EQ(GetGammaTableSize(&entries, &entrySize), 0);
    EXPECT_EQ(entries, 256);
    EXPECT_EQ(entrySize, 8);
}

TEST_F(VideoCardUtilsTest, UnknownDisplayIsAnError)
{
    const GammaTable linear = linearGammaTable();
    EXPECT_NE(SetDevGammaTable("00000000-0000-0000-0000-000000000000", &linear, 0), 0);
    VideoCardGammaRecord record;
    EXPECT_NE(GetVideoCardGamma("00000000-0000-0000-0000-000000000000", &record, nullptr), 0);
}
