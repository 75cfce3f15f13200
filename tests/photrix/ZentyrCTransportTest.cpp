// The ZentyrC transport: counts decoding, the lux formula, and its USB conversations.
// Golden values come from tests/data/photrix/golden.py (see golden.txt).
#include "photrix/ZentyrCTransport.h"
#include "tests/photrix/ZentyrCScript.h"

#include <gtest/gtest.h>

using namespace zentyr::photrix;
using namespace zentyr::photrix::test;
using zentyr::usb::ScopedTransport;
using zentyr::usb::UsbError;

namespace {

// Times in these tests are microseconds, so this asks for a five-second measurement.
constexpr uint32_t kFiveSeconds = 5000000;

// Version 10 fills its outputs from device channels 1, 1, 0, 5, 2, 7, 6, 4, and version 7 from 0,
// 0, 1, 2, 5, 6, 7, 4. Device channel 3 feeds neither table.
TEST(ZentyrCCounts, DecodingPicksChannelsByHardwareVersion)
{
    // A holds the stop times and B the start times. A channel's time is its scaled stop minus its
    // scaled start: for channel 1, 5000003 - 8125 = 4991878.
    const uint32_t A[8] = {615385, 615385, 600000, 0, 615385, 615385, 615385, 615385};
    const uint32_t B[8] = {0, 1000, 0, 0, 2000, 0, 0, 0};
    // The counts differ from channel to channel, so a wrong pick shows up in the result.
    const uint32_t C[8] = {120000, 250000, 90000, 0, 40000, 60000, 30000, 20000};
    const std::vector<uint8_t> data = countsBytes(A, B, C);
    // Version 5 reports the requested time for its four channels, even for channel 2, whose A
    // value of 600000 would scale to 4875000.
    struct Row {
        const char* name;
        int version;
        uint32_t counts[8];
        uint32_t times[8];
    };
    // A and B values are scaled by 65/8: 615385 → 5000003, 1000 → 8125, 2000 → 16250.
    const Row rows[] = {
        {"version 10",
         10,
         {250000, 250000, 120000, 60000, 90000, 20000, 30000, 40000},
         {4991878, 4991878, 5000003, 5000003, 4875000, 5000003, 5000003, 4983753}},
        {"version 5 keeps four channels",
         5,
         {120000, 250000, 90000, 0, 0, 0, 0, 0},
         {kFiveSeconds, kFiveSeconds, kFiveSeconds, kFiveSeconds, 0, 0, 0, 0}},
        {"version 7 (other table)",
         7,
         {120000, 120000, 250000, 90000, 60000, 30000, 20000, 40000},
         {5000003, 5000003, 4991878, 4875000, 5000003, 5000003, 5000003, 4983753}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new result for each row keeps the values of an eight-channel row from showing up in
        // outputs 4 to 7 of the four-channel one.
        DetectorCounts out;
        DecodeCounts(data.data(), row.version, kFiveSeconds, out);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(out.counts[i], row.counts[i]) << "channel " << i;
            EXPECT_EQ(out.times[i], row.times[i]) << "channel " << i;
        }
    }
}

TEST(ZentyrCCounts, ZeroCountTakesTheAskedTimeAndAReversedTimeMeasuresNothing)
{
    // Channel 0 stops at 100 but starts at 200; channel 1 runs from 0 to 100.
    const uint32_t A[8] = {100, 100, 0, 0, 0, 0, 0, 0};
    const uint32_t B[8] = {200, 0, 0, 0, 0, 0, 0, 0};
    const uint32_t C[8] = {0, 5, 0, 0, 0, 0, 0, 0};
    DetectorCounts out;
    DecodeCounts(countsBytes(A, B, C).data(), 8, 1234, out);
    // The zero count is decided before the reversed time: channel 0 has both here and still
    // reports 1234.
    EXPECT_EQ(out.counts[0], 0u);
    EXPECT_EQ(out.times[0], 1234u);  // no count: the integration time asked for
    EXPECT_EQ(out.counts[2], 5u);    // output 2 reads device channel 1 on this table
    // 100 × 65 / 8 is 812.5, and the fraction is dropped.
    EXPECT_EQ(out.times[2], 812u);
    // With a count of 7 the same reversed times now matter; the result is 0 and not a wrapped
    // unsigned difference.
    const uint32_t C2[8] = {7, 0, 0, 0, 0, 0, 0, 0};
    DecodeCounts(countsBytes(A, B, C2).data(), 8, 1234, out);
    EXPECT_EQ(out.times[0], 0u);  // stop before start
}

// The result depends on the ratio of channel 1 to channel 0, so a zero channel 0 needs its own
// answer, which is 0 lux.
TEST(ZentyrCLux, IntegerFormulaOfTheLightSensor)
{
    struct Row {
        unsigned gain, integration, ch0, ch1;
        uint16_t lux;
    };
    // Gain 0 counts sixteen times as much as gain 1, and rounding comes after that scaling: the
    // first two rows give 24 and 379, not 24 and 384.
    const Row rows[] = {{1, 2, 1000, 200, 24},  {0, 2, 1000, 200, 379}, {1, 0, 5000, 2500, 1009}, {1, 1, 300, 290, 0},
                        {1, 2, 4000, 100, 119}, {1, 2, 0, 0, 0},        {0, 0, 1, 65535, 0}};  // a huge ratio: no light
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.gain << " " << row.integration << " " << row.ch0 << " " << row.ch1);
        EXPECT_EQ(CalculateLux(row.gain, row.integration, row.ch0, row.ch1, 0), row.lux);
    }
}

TEST(ZentyrCLux, EverySegmentOfBothPackages)
{
    // golden.txt "lux segment": channel 0 at 40000, channel 1 stepping the ratio through each
    // segment of the T/FN/CL (0) and CS (1) tables; 5000 sits right on the first limit.
    const unsigned channel1[] = {4000, 5000, 8000, 12000, 18000, 22000, 28000, 40000, 56000};
    // The first index is the package. Both rows fall as the ratio climbs from 4000 / 40000 = 0.1,
    // and reach 0 at 56000 / 40000 = 1.4.
    const uint16_t expected[2][9] = {{1107, 1080, 947, 751, 401, 214, 84, 15, 0},
                                     {1155, 1129, 1003, 818, 479, 275, 123, 29, 0}};
    for (int package = 0; package < 2; ++package)
        for (size_t i = 0; i < std::size(channel1); ++i) {
            SCOPED_TRACE(testing::Message() << "package " << package << " channel 1 " << channel1[i]);
            EXPECT_EQ(CalculateLux(1, 2, 40000, channel1[i], package), expected[package][i]);
        }
}

// Each test queues the expected USB steps on s, then calls the transport, which has to perform
// them in the same order.
class ZentyrCTransportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Pauses are recorded instead of waited out, so tests of the retry delays take no real
        // time.
        transport.setSleeper([this](unsigned ms) { slept.push_back(ms); });
    }
    bool open() { return transport.OpenDevice(kZentyrCProductId); }

    ZentyrCScript s;
    // Members are built in declaration order, so s has to stay above this line for its bus to
    // exist here.
    ScopedTransport installed{s.bus};
    ZentyrCTransport transport;
    std::vector<unsigned> slept;
};

TEST_F(ZentyrCTransportTest, CountsRequestCarriesTheTimeAndHandsOnTheStatusByte)
{
    const uint32_t zero[8] = {};
    const uint32_t C[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(open());
    // 0x123456 µs: value 0x3412 and index 0x56 put 12 34 56 00 on the wire.
    s.counts(0x123456, countsBytes(zero, zero, C), 0x5A);
    // Setup fields travel low byte first, hence the swapped look of the value. The check comes
    // before the call because steps leave the script as they are played.
    ASSERT_EQ(s.script().front().setup.value, 0x3412);
    DetectorCounts out;
    // A nonzero status byte is not a failure: it is handed to the caller and the call still
    // succeeds.
    ASSERT_TRUE(transport.GetDetectorCounts(0x123456, 5, out));
    EXPECT_EQ(out.status, 0x5A);
    EXPECT_EQ(out.counts[3], 4u);
    s.expectFinished();
}

// Four empty packets followed by the real one succeed on the fifth read; a fifth empty packet ends
// the attempt.
TEST_F(ZentyrCTransportTest, ZeroLengthPacketsAreReadAgainUpToTheFifth)
{
    const uint32_t zero[8] = {};
    for (int zeroReads : {4, 5}) {
        SCOPED_TRACE(zeroReads);
        ASSERT_TRUE(open());
        s.counts(kFiveSeconds, countsBytes(zero, zero, zero));
        // the status packet arrives after zeroReads empty packets
        auto status = s.script().begin() + 1;
        // Inserting can invalidate iterators, so status is taken again from the result; the + 1
        // moves it back onto the real status packet.
        for (int i = 0; i < zeroReads; ++i)
            status = s.script().insert(status, ScriptStep::read(0x81, 8, {}).withTimeout(10000)) + 1;
        DetectorCounts out;
        const bool ok = transport.GetDetectorCounts(kFiveSeconds, 10, out);
        EXPECT_EQ(ok, zeroReads == 4);
        if (!ok) {
            EXPECT_EQ(transport.lastError().code, kZcCountsFailed);
            // System 0 goes with the transport's own codes; a plain USB error is reported with
            // system 1, as the stall test shows.
            EXPECT_EQ(transport.lastError().system, 0);
            // The real status and data packets were never read, so they are dropped before the
            // check for leftovers.
            s.script().clear();
        }
        s.expectFinished();
    }
}

TEST_F(ZentyrCTransportTest, CountsFailuresGiveTheCountsError)
{
    const uint32_t zero[8] = {};
    struct Row {
        const char* name;
        size_t step;  // 0 request, 1 status packet, 2.. data packets
        Fault fault;
    };
    const Row rows[] = {{"request refused", 0, Fault::Timeout},
                        {"short status packet", 1, Fault::ShortPacket},
                        {"status time-out", 1, Fault::Timeout},
                        {"short data packet", 6, Fault::ShortPacket},
                        {"unplugged during the data", 4, Fault::DeviceGone}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new script, bus and transport for each row keep one failure from affecting the next.
        ZentyrCScript fresh;
        ScopedTransport scoped(fresh.bus);
        ZentyrCTransport t;
        ASSERT_TRUE(t.OpenDevice(kZentyrCProductId));
        fresh.counts(kFiveSeconds, countsBytes(zero, zero, zero));
        fresh.script()[row.step].fault = row.fault;
        // The steps behind the fault are removed, so a transport that carried on would find
        // nothing to match its request.
        fresh.script().erase(fresh.script().begin() + long(row.step) + 1, fresh.script().end());
        DetectorCounts out;
        EXPECT_FALSE(t.GetDetectorCounts(kFiveSeconds, 10, out));
        EXPECT_EQ(t.lastError().code, kZcCountsFailed);
        fresh.expectFinished();  // no request after the failure, no retry of a time-out or unplug
    }
}

TEST_F(ZentyrCTransportTest, EepromIsReadInChunksOf128)
{
    // Bytes 128 apart differ by 896, which is 128 modulo 256, so swapped or repeated chunks would
    // not compare equal.
    for (int i = 0; i < 1024; ++i)
        s.eeprom[size_t(i)] = uint8_t(i * 7);
    ASSERT_TRUE(open());
    s.eepromRead(100, 300);
    ASSERT_EQ(s.script().size(), 3u);
    // 300 bytes split into 128 + 128 + 44, and the index field carries the chunk length.
    EXPECT_EQ(s.script()[2].setup.index, 44);
    std::vector<uint8_t> buffer(300);
    ASSERT_TRUE(transport.ReadEEPROMEx(100, buffer.size(), buffer.data()));
    EXPECT_EQ(std::vector<uint8_t>(s.eeprom.begin() + 100, s.eeprom.begin() + 400), buffer);
    s.expectFinished();

    // An empty read is refused as a bad argument instead of succeeding without traffic.
    EXPECT_FALSE(transport.ReadEEPROMEx(0, 0, buffer.data()));
    EXPECT_EQ(transport.lastError().code, kZcBadArgument);

    // Reading one byte is scripted as a four-byte transfer, and a short one has an error code of
    // its own.
    s.eepromRead(0, 4);
    s.script().back().fault = Fault::ShortPacket;
    uint8_t byte;
    EXPECT_FALSE(transport.ReadEEPROMByte(0, byte));
    EXPECT_EQ(transport.lastError().code, kZcShortEeprom);
}

TEST_F(ZentyrCTransportTest, ADeviceHeldElsewhereIsTakenOverWithinFiveAttempts)
{
    // Each entry makes one open attempt fail, so four of them leave the fifth attempt to succeed.
    s.device->openFaults.assign(4, UsbError::Busy);
    EXPECT_TRUE(open());
    EXPECT_EQ(slept, (std::vector<unsigned>{1000, 1000, 1000, 1000}));

    transport.CloseDevice();
    slept.clear();
    s.device->openFaults.assign(5, UsbError::Busy);
    EXPECT_FALSE(open());
    EXPECT_EQ(transport.lastError().code, kZcNotFound);
    // Five attempts have four pauses between them; there is no wait after the last one.
    EXPECT_EQ(slept.size(), 4u);

    s.device->gone = true;
    EXPECT_FALSE(open());
    EXPECT_EQ(transport.lastError().code, kZcNotFound);
}

TEST_F(ZentyrCTransportTest, AStalledPipeIsClearedAndTheReadRetriedABoundedNumberOfTimes)
{
    ASSERT_TRUE(open());
    s.add(ScriptStep::read(0x81, 8, {}).withFault(Fault::Stall));
    s.add(ScriptStep::clearHalt(0x81));
    s.add(ScriptStep::read(0x81, 8, {1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<uint8_t> data;
    EXPECT_TRUE(transport.ReadBulkPipe(8, 5000, data));
    EXPECT_EQ(data.size(), 8u);
    s.expectFinished();

    // The bound is inclusive: one first attempt plus kTransferRetries repeats. Each stall gets a
    // clear queued behind it, and the last clear stays unused.
    for (int i = 0; i <= kTransferRetries; ++i) {
        s.add(ScriptStep::read(0x81, 8, {}).withFault(Fault::Stall));
        s.add(ScriptStep::clearHalt(0x81));
    }
    EXPECT_FALSE(transport.ReadBulkPipe(8, 5000, data));
    EXPECT_EQ(transport.lastError().system, 1);
    EXPECT_EQ(transport.lastError().code, int32_t(UsbError::Stall));
    EXPECT_EQ(s.script().size(), 1u);  // no clear after the last attempt
}

TEST_F(ZentyrCTransportTest, RegisterOperations)
{
    ASSERT_TRUE(open());
    s.out(0xE2, 7 << 8 | 48);  // gain 64
    // A trim takes two writes. The second has 28 plus the channel in its high byte; its low byte
    // is the magnitude, plus 32 for a positive trim, so -5 gives 5 and 7 gives 39.
    s.out(0xE2, 5 << 8 | 20);  // trim -5 on channel 2
    s.out(0xE2, 30 << 8 | 5);
    s.out(0xE2, 5 << 8 | 20);  // trim 7 on channel 0
    s.out(0xE2, 28 << 8 | 39);
    // The enable byte is read first so that its other bits survive: 0xF0 becomes 0xF1. Power
    // channels count from one here, while trim channels start at 0.
    s.in(0xD2, 2, 8, {0, 0, 0xF0, 0, 0, 0, 0, 0});  // power on channel 3: enable byte 2
    s.out(0xD3, 2, 0xF1);
    s.out(0xF6, 2, 300);  // LED on, rate 300
    s.out(0xF3, 3);
    // 0x12 has bit 4 set for the gain and 2 in its low bits for the integration code. The two
    // channel replies are high byte first: 0x03E8 is 1000.
    s.in(0xF4, 0, 1, {0x12});
    s.in(0xF0, 0, 2, {0x03, 0xE8});
    s.in(0xF1, 0, 2, {0x00, 0xC8});
    EXPECT_TRUE(transport.SetGain(64));
    EXPECT_TRUE(transport.SetTrim(2, -5));
    EXPECT_TRUE(transport.SetTrim(0, 7));
    EXPECT_FALSE(transport.SetTrim(4, 0));
    // The magnitude has five bits, so 31 is the largest that fits beside the sign.
    EXPECT_FALSE(transport.SetTrim(1, 32));
    EXPECT_EQ(transport.lastError().code, kZcBadArgument);
    EXPECT_FALSE(transport.PowerOnOff(9, true));
    EXPECT_TRUE(transport.PowerOnOff(3, true));
    EXPECT_TRUE(transport.SetLED(2, 300));
    EXPECT_TRUE(transport.WriteAmbientLightControlRegVal(3));
    uint16_t lux = 0;
    EXPECT_TRUE(transport.ReadAmbientLightLevel(lux));
    EXPECT_EQ(lux, 24);  // gain bit 1, integration code 2, 1000 and 200
    s.expectFinished();

    s.in(0xF4, 0, 1, {});  // a timing reply without its byte
    EXPECT_FALSE(transport.ReadAmbientLightLevel(lux));
    EXPECT_EQ(transport.lastError().code, kZcCountsFailed);
}

}  // namespace
