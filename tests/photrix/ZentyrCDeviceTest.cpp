// The ZentyrC device layer over scripted conversations: start-up, CRC, calibration selection
// with the spectral fit, and XYZ readings. Golden values: tests/data/photrix/golden.py.
#include "photrix/ZentyrCDevice.h"
#include "tests/photrix/ZentyrCScript.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

using namespace zentyr::photrix;
using namespace zentyr::photrix::test;
using zentyr::usb::ScopedTransport;

namespace {

// golden.txt: v10_level1, v10_xyz_thousandths, v5_level1, v5_xyz_thousandths.
const double kV10Level1[21] = {0.03194627612234716, 0.6236999354939622,    -0.3278838284644178,  0.15526691879591298,
                               1.1410161211652847,  1.0670964800158658,    -0.12519917359940438, -0.004924498765287097,
                               0.03843889690447107, 0.09095577990715994,   1.2695901430482135,   0.8937142393522278,
                               0.3032742696848237,  -0.022399350678799165, 0.023473892656705676, 3.3451477034036805,
                               -1.174820272218794,  0.6691983893740862,    -0.3725112715002481,  0.19376163684762102,
                               -0.07404814323200537};
// In thousandths: the first value stands for X = 45160.175.
const int64_t kV10Xyz[3] = {45160175, 30420163, 84714171};
// golden.txt: v10_level1_wg_rgbled, the same curves fitted with the type-6 weighting.
const double kV10Level1RgbLed[21] = {
    0.3686206143164793,  0.42311637246657324,  -0.21107045199071123, 0.12573545915094475,  1.137612113150434,
    1.08992366428192,    -0.24831851446883638, 0.008243953484726322, 0.032989875266165467, 0.09539358463800364,
    1.3032405543896117,  0.8338264699115921,   0.3346985820705473,   -0.06451466886716528, 1.4510136782921093,
    2.4291513066457964,  -0.5212603512746098,  0.32861364676156735,  -0.26176489915214185, 0.11887947355112656,
    -0.08185724323810324};
// Three rows of four, one column for each version-5 channel; the version-10 tables have three rows
// of seven.
const double kV5Level1[12] = {0.28671215266145716,   -0.10068589290323089, 0.8931070498222266,   0.3485405157594166,
                              -0.027977823127778877, 0.5582142203162881,   0.7928024051319258,   0.0517807948990773,
                              1.5034100096455376,    -0.03255172683528061, 0.014408839097265869, -0.004090433572852337};
const int64_t kV5Xyz[3] = {3873736, 5926385, 7342160};

// The tolerance is 1e-9 absolute for entries up to 1 in size and relative above that, so large
// coefficients aren't held to more digits than a double fit can give.
void expectTable(const std::vector<double>& actual, const double* expected, size_t n)
{
    // Keeps the loop from reading past a short table. A failed ASSERT returns from this helper
    // only; the calling test goes on.
    ASSERT_EQ(actual.size(), n);
    for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i]))) << "entry " << i;
}

// Gives each test its own scripted bus and its own device layer. A test fills the EEPROM image,
// queues the expected requests, makes the call and then checks that the script was used up without
// a mismatch.
class ZentyrCDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Waits return at once, so the tests take no real time.
        device.transport().setSleeper([](unsigned) {});
    }
    bool startup() { return device.QV_Startup(&record, kZentyrCProductId); }
    int32_t error() const { return device.QV_GetDetailedError(); }

    // The order of these members matters: installed needs s.bus when it is built, and device,
    // declared later, is destroyed while the bus still exists.
    ZentyrCScript s;
    ScopedTransport installed{s.bus};
    ZentyrCDevice device;
    QV_VendorData_S record{};
};

TEST_F(ZentyrCDeviceTest, Version10StartsWithTheStandardCalibrationAndReadsXYZ)
{
    makeVersion10(s);
    // Has to follow the image set-up: the replies are copied out of the image when the steps are
    // queued, so later changes to the image don't reach them.
    scriptStartup10(s);
    ASSERT_TRUE(startup()) << std::hex << error();
    s.expectFinished();
    EXPECT_EQ(record.firmwareVersion, 0x0207);
    EXPECT_EQ(record.hardware, 0x0A0A);
    // Takes exactly eight bytes, so the check doesn't rely on a terminator after the serial.
    EXPECT_EQ(std::string(record.serial, 8), "ZC123456");
    // The version is the high byte of the hardware word: 0x0A0A gives 10.
    EXPECT_EQ(device.hardwareVersion(), 10);
    expectTable(device.level1(), kV10Level1, 21);

    // 300 frames at 60 per second are 5 s, or 5000000 µs. The status 0x33 is arbitrary but not
    // zero, so that it can be recognised below.
    s.counts(kDefaultIntegrationUs, version10Counts(), 0x33);
    int64_t X, Y, Z;
    ASSERT_TRUE(device.QV_GetXYZ(300, &X, &Y, &Z));
    EXPECT_NEAR(double(X), double(kV10Xyz[0]), 1.0);
    EXPECT_NEAR(double(Y), double(kV10Xyz[1]), 1.0);
    EXPECT_NEAR(double(Z), double(kV10Xyz[2]), 1.0);
    EXPECT_EQ(device.lastCountsStatus(), 0x33);  // handed on, not a failure
    s.expectFinished();
}

TEST_F(ZentyrCDeviceTest, CalibrationTypesOnVersion10)
{
    makeVersion10(s);
    scriptStartup10(s);
    ASSERT_TRUE(startup());
    const std::vector<double> standard = device.level1();
    // These types read the same EEPROM ranges again and must give exactly the table of the
    // start-up, hence the comparison without a tolerance.
    for (int type : {0, 3, 5}) {
        SCOPED_TRACE(type);
        scriptCalibration10(s);
        ASSERT_TRUE(device.QV_UseCalibration(type));
        EXPECT_EQ(device.level1(), standard);
    }
    scriptCalibration10(s);
    // Type 6 makes the same requests as the standard calibration; only the weighting of the fit
    // differs, and with it the coefficients.
    ASSERT_TRUE(device.QV_UseCalibration(6));
    EXPECT_NE(device.level1(), standard);
    const std::vector<double> rgbLed = device.level1();
    expectTable(rgbLed, kV10Level1RgbLed, 21);

    // Refused before any request goes out: no step is queued for it, and the table chosen last
    // stays in force.
    EXPECT_FALSE(device.QV_UseCalibration(9));
    EXPECT_EQ(error(), kZcBadArgument);
    EXPECT_EQ(device.level1(), rgbLed);

    // luminance only: four-byte floats at 25 fill the Y row
    for (int i = 0; i < 7; ++i)
        s.putFloat(25 + 4 * uint32_t(i), float(i + 1));
    // Seven floats are 28 bytes. The level-2 table that follows is 27 floats, 108 bytes. The
    // image's CRC is now stale, but selecting a calibration doesn't check it.
    s.eepromRead(25, 28);
    s.eepromRead(60, 108);
    ASSERT_TRUE(device.QV_UseCalibration(1));
    // The table is three rows of seven, so the Y row is entries 7 to 13; X and Z are zeros.
    const std::vector<double> expected = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(device.level1(), expected);
    s.expectFinished();
}

TEST_F(ZentyrCDeviceTest, ASingularFitKeepsTheCalibrationInForce)
{
    makeVersion10(s);
    scriptStartup10(s);
    ASSERT_TRUE(startup());
    const std::vector<double> standard = device.level1();
    for (uint32_t i = 0; i < 287; ++i)
        s.put16le(300 + 2 * i, uint16_t(1000 + i % 41));  // seven identical channels
    // Only the sensitivities (287 words, 574 bytes) and the scale are read. The fit fails before
    // the level-2 table at 60 is asked for, so queueing that read would leave steps over.
    s.eepromRead(300, 574);
    s.eepromRead(21, 2);
    EXPECT_FALSE(device.QV_UseCalibration(2));
    EXPECT_EQ(error(), kZcBadArgument);
    // The new table must replace the old one only after the fit has succeeded.
    EXPECT_EQ(device.level1(), standard);
    s.expectFinished();
}

TEST_F(ZentyrCDeviceTest, StartupFailures)
{
    // staysInitialised also picks the conversation to script: a bad version ends after the
    // hardware word, while a CRC failure comes after the whole start-up.
    struct Row {
        const char* name;
        uint16_t hardwareWord;
        bool corruptCrc;
        int32_t error;
        bool staysInitialised;
    };
    const Row rows[] = {
        {"version 3", 0x030A, false, kZcBadVersion, false},
        {"version 11", 0x0B0A, false, kZcBadVersion, false},
        {"CRC mismatch", 0x0A0A, true, kZcCrcMismatch, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own bus and layer, so the open state and the count of closes can't
        // carry over from the row before.
        ZentyrCScript fresh;
        ScopedTransport scoped(fresh.bus);
        ZentyrCDevice layer;
        makeVersion10(fresh);
        fresh.put16be(5, row.hardwareWord);
        // The hardware word has just been overwritten, so the CRC is made anew for the version
        // rows; otherwise they would have two faults. The CRC row flips one bit of the stored word
        // and leaves the data as it was.
        if (row.corruptCrc)
            fresh.eeprom[1023] ^= 1;
        else
            fresh.putCrc();
        if (row.staysInitialised)
            scriptStartup10(fresh);
        else
            fresh.eepromRead(5, 2);
        QV_VendorData_S data{};
        EXPECT_FALSE(layer.QV_Startup(&data, kZentyrCProductId));
        EXPECT_EQ(layer.QV_GetDetailedError(), row.error);
        EXPECT_EQ(layer.initialised(), row.staysInitialised);
        // A refused version closes the device again. A CRC mismatch leaves it open, which is why a
        // second start-up then answers kZcAlreadyStarted.
        EXPECT_EQ(fresh.device->closes, row.staysInitialised ? 0 : 1);
        fresh.expectFinished();
        if (row.staysInitialised) {
            EXPECT_FALSE(layer.QV_Startup(&data, kZentyrCProductId));
            EXPECT_EQ(layer.QV_GetDetailedError(), kZcAlreadyStarted);
        }
    }
}

TEST_F(ZentyrCDeviceTest, CrcIsCheckedOnlyWhenFlaggedOrWritten)
{
    // flag clear and an erased CRC word: no page read
    makeVersion10(s);
    // 0x0A0A without bit 3 (0x08), the CRC flag on version 10. Bit 1 stays set for calibration 2.
    s.put16be(5, 0x0A02);
    for (int i = 0; i < 4; ++i)
        s.eeprom[1020 + size_t(i)] = 0xFF;
    s.eepromRead(5, 2);
    s.eepromRead(8, 8);
    scriptCalibration10(s);
    // The stored word is still read, since its value decides whether there is anything to check.
    // 0xFFFFFFFF with the flag clear ends the matter there.
    s.eepromRead(1020, 4);
    EXPECT_TRUE(startup());
    s.expectFinished();

    // flag set and the erased word: checked, and it fails
    device.QV_Shutdown();
    // Sets the flag again but leaves the CRC word erased. The steps are queued afterwards so that
    // they carry the new hardware word.
    s.put16be(5, 0x0A0A);
    scriptStartup10(s);
    EXPECT_FALSE(startup());
    EXPECT_EQ(error(), kZcCrcMismatch);
    s.expectFinished();
}

TEST_F(ZentyrCDeviceTest, NoDeviceNotStartedAndBadArguments)
{
    // With the device gone, start-up ends before any EEPROM request.
    s.device->gone = true;
    EXPECT_FALSE(startup());
    EXPECT_EQ(error(), kZcNotFound);
    EXPECT_FALSE(device.QV_Startup(nullptr, kZentyrCProductId));
    EXPECT_EQ(error(), kZcBadArgument);

    int64_t X, Y, Z;
    uint8_t byte;
    // The layer was never started, so each of these calls has to answer kZcNotInitialised.
    EXPECT_FALSE(device.QV_GetXYZ(300, &X, &Y, &Z));
    EXPECT_EQ(error(), kZcNotInitialised);
    EXPECT_FALSE(device.QV_ReadEEPROM(16, &byte));
    EXPECT_EQ(error(), kZcNotInitialised);
    EXPECT_FALSE(device.QV_SetLED(1, 1));
    EXPECT_EQ(error(), kZcNotInitialised);

    s.device->gone = false;
    makeVersion10(s);
    scriptStartup10(s);
    ASSERT_TRUE(startup());
    // From here on the layer is started, and the refusals come from the arguments alone. None of
    // them may reach the device: no steps are queued, and expectFinished would show a mismatch.
    EXPECT_FALSE(device.QV_GetXYZ(0, &X, &Y, &Z));
    EXPECT_EQ(error(), kZcBadArgument);
    EXPECT_FALSE(device.QV_GetXYZ(300, nullptr, &Y, &Z));
    EXPECT_EQ(error(), kZcBadArgument);
    // 3 is a gain on no version, so the argument is at fault; 16 is a real gain, so there the
    // version is.
    EXPECT_FALSE(device.QV_SetGain(3));
    EXPECT_EQ(error(), kZcBadArgument);
    EXPECT_FALSE(device.QV_SetGain(16));  // a gain of versions 5 and 8 only
    EXPECT_EQ(error(), kZcBadVersion);
    s.expectFinished();
}

TEST_F(ZentyrCDeviceTest, ZeroCountsGiveZeroAndResultsAreTruncatedThousandths)
{
    makeVersion10(s);
    scriptStartup10(s);
    ASSERT_TRUE(startup());
    const uint32_t zero[8] = {};
    // The times are zero as well as the counts, so a plain division would give 0 ÷ 0; the reading
    // must still be exactly 0.
    s.counts(kDefaultIntegrationUs, countsBytes(zero, zero, zero));
    // Starting at −1 shows that the zeros were written by the call.
    int64_t X = -1, Y = -1, Z = -1;
    ASSERT_TRUE(device.QV_GetXYZ(300, &X, &Y, &Z));
    EXPECT_EQ(X, 0);
    EXPECT_EQ(Y, 0);
    EXPECT_EQ(Z, 0);
}

// An erased or damaged level-2 table (an erased EEPROM reads 0xFF bytes, a NaN) makes a reading
// no integer can hold: it fails with the device layer's error, never as a number.
TEST_F(ZentyrCDeviceTest, AReadingThatIsNoNumberFails)
{
    const struct {
        const char* name;
        float coefficient;  // of Z's c² term
    } rows[] = {{"erased: NaN", std::bit_cast<float>(0xFFFFFFFFu)},
                {"infinite", std::numeric_limits<float>::infinity()},
                {"beyond the thousandths' range", 1e30f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Needed from the second row on, because starting a started layer fails. In the first row
        // nothing has been started yet.
        device.QV_Shutdown();
        makeVersion10(s);
        // Entry 26 is the last of the 27 level-2 floats. The CRC must be renewed after this write
        // and before the steps are queued, or the start-up would fail instead of the reading.
        s.putFloat(60 + 4 * 26, row.coefficient);
        s.putCrc();
        scriptStartup10(s);
        // Start-up loads the damaged table without complaint; the fault only shows once a reading
        // applies it.
        ASSERT_TRUE(startup()) << std::hex << error();
        s.counts(kDefaultIntegrationUs, version10Counts());
        int64_t X = -1, Y = -1, Z = -1;
        EXPECT_FALSE(device.QV_GetXYZ(300, &X, &Y, &Z));
        EXPECT_EQ(error(), kZcBadArgument);
        EXPECT_EQ(Z, -1) << "nothing written";
        s.expectFinished();
    }
}

TEST_F(ZentyrCDeviceTest, Version5ReadsWithGainDarkRatesAndSaturation)
{
    makeVersion5(s);
    scriptStartup5(s);
    ASSERT_TRUE(startup()) << std::hex << error();
    // Version 5 doesn't select a calibration during start-up, so the test asks for one before it
    // reads.
    scriptCalibration5(s);
    ASSERT_TRUE(device.QV_UseCalibration(2));
    expectTable(device.level1(), kV5Level1, 12);

    s.counts(kDefaultIntegrationUs, version5Counts());
    // Each successful version-5 reading also fetches the four bytes at 20, the first of which is
    // the XYZ scale, after the counts have arrived.
    s.eepromRead(20, 4);
    int64_t X, Y, Z;
    ASSERT_TRUE(device.QV_GetXYZ(300, &X, &Y, &Z));
    EXPECT_NEAR(double(X), double(kV5Xyz[0]), 1.0);
    EXPECT_NEAR(double(Y), double(kV5Xyz[1]), 1.0);
    EXPECT_NEAR(double(Z), double(kV5Xyz[2]), 1.0);

    // A count of 0xFFFF is saturated and ends the reading before the scale is fetched, so no
    // EEPROM read is queued here. 0xFFFE below is still a valid count.
    s.counts(kDefaultIntegrationUs, version5Counts(0xFFFF));
    EXPECT_FALSE(device.QV_GetXYZ(300, &X, &Y, &Z));
    EXPECT_EQ(error(), kZcSaturated);
    s.counts(kDefaultIntegrationUs, version5Counts(0xFFFE));
    s.eepromRead(20, 4);
    EXPECT_TRUE(device.QV_GetXYZ(300, &X, &Y, &Z));
    s.expectFinished();
}

TEST_F(ZentyrCDeviceTest, RawReadingsTakeMicrosecondsWhenAsked)
{
    makeVersion10(s);
    scriptStartup10(s);
    ASSERT_TRUE(startup());
    s.counts(250000, version10Counts());
    uint32_t counts[8], times[8];
    // The last argument makes 250000 a time in µs; the calls that take frames turn 60 of them into
    // 1000000 µs.
    ASSERT_TRUE(device.QV_GetReadings(250000, counts, times, true));
    // The outputs are not in the device's order: the device's first count, 120000, arrives in
    // entry 2 and its second, 250000, in entry 0.
    EXPECT_EQ(counts[2], 120000u);
    s.counts(1000000, version10Counts());  // 60 frames
    uint32_t first = 0;
    ASSERT_TRUE(device.QV_GetRawUnfiltered(60, &first));
    EXPECT_EQ(first, 250000u);
    s.expectFinished();
}

}  // namespace

namespace {

// Versions 4 and 6 keep their tables: level 1 at 256, level 2 at 384, luminance data at
// 240-252 and 364-372.
class StoredTablesTest : public ZentyrCDeviceTest {
protected:
    // Starts a version-4 device with the given flag bits. Tests must put their tables into the
    // image before calling this, because the CRC and the scripted replies are made from it here.
    void start(uint8_t flags)
    {
        s.put16be(5, uint16_t(0x0400 | flags));
        s.putCrc();
        s.eepromRead(5, 2);
        s.eepromRead(8, 8);
        // The CRC is checked even with flags 0x00, because the word at 1020 has been written. No
        // table is read at start-up on this version.
        scriptCrc(s);
        ASSERT_TRUE(startup()) << std::hex << error();
    }
};

TEST_F(StoredTablesTest, EachCalibrationNeedsItsFlag)
{
    start(0x00);
    struct Row {
        int type;
        int32_t error;
    };
    for (const Row& row : {Row{1, kZcNoCalibration1}, Row{2, kZcNoCalibration2}, Row{3, kZcNoLuminanceData},
                           Row{4, kZcNoCalibration4}, Row{5, kZcBadArgument}}) {
        SCOPED_TRACE(row.type);
        EXPECT_FALSE(device.QV_UseCalibration(row.type));
        EXPECT_EQ(error(), row.error);
        // A refused selection leaves the choice made at start-up alone.
        EXPECT_EQ(device.coeffTab(), 2);
    }
    s.expectFinished();
}

TEST_F(StoredTablesTest, StoredTablesAndLuminanceData)
{
    // X = 1000 + 2·rate1, Y = 3·rate2 (c[a + 1] weighs rate a), Z = 0; level 2 doubles X
    s.putFloat(256, 1000.0f);
    s.putFloat(256 + 4 * 2, 2.0f);
    s.putFloat(256 + 4 * (9 + 3), 3.0f);
    s.putFloat(384, 2.0f);
    s.putFloat(384 + 4 * 10, 1.0f);
    s.putFloat(384 + 4 * 20, 1.0f);
    // The luminance weights lie in the gaps around the tables: level 1 ends at 363 and level 2
    // begins at 384. They aren't contiguous, so they are read one float at a time.
    const uint32_t tokyo[7] = {240, 244, 248, 252, 364, 368, 372};
    for (int i = 0; i < 7; ++i)
        s.putFloat(tokyo[i], float(i + 1));
    start(0x0F);
    s.eepromRead(256, 108);
    s.eepromRead(384, 108);
    ASSERT_TRUE(device.QV_UseCalibration(1));
    EXPECT_EQ(device.coeffTab(), 1);

    // Outputs 1 and 2 read device channels 0 and 1 on version 4: rates (101 − 1) ÷ 1 s and
    // (201 − 1) ÷ 1 s. Calibration 1 takes a rate above 1.5 per frame as counts over the
    // frames' time instead: 101 and 201 in 60 frames.
    const uint32_t A[8] = {123077, 123077, 0, 0, 0, 0, 0, 0};  // × 65/8 → 1000000 µs
    const uint32_t zero[8] = {};
    const uint32_t C[8] = {101, 201, 0, 0, 0, 0, 0, 0};
    s.counts(1000000, countsBytes(A, zero, C));
    int64_t X, Y, Z;
    ASSERT_TRUE(device.QV_GetXYZ(60, &X, &Y, &Z));
    // X before level 2 is 1000 + 2·101 = 1202; doubled and in thousandths that is 2404000.
    EXPECT_NEAR(double(X), 2.0 * (1000 + 2 * 101) * 1000, 2.0);
    EXPECT_NEAR(double(Y), 3 * 201 * 1000, 1.0);
    EXPECT_EQ(Z, 0);

    // 101 counts in 30 frames
    s.counts(500000, countsBytes(A, zero, C));
    ASSERT_TRUE(device.QV_GetXYZ(30, &X, &Y, &Z));
    // 101 counts in half a second are 202 per second, so X is 2·(1000 + 404) = 2808.
    EXPECT_NEAR(double(X), 2.0 * (1000 + 2 * 101 * 2) * 1000, 2.0);

    // the luminance data: seven Y weights of channels 1-7, no level 2
    for (uint32_t address : tokyo)
        s.eepromRead(address, 4);
    ASSERT_TRUE(device.QV_UseCalibration(3));
    EXPECT_EQ(device.coeffTab(), 3);
    s.counts(1000000, countsBytes(A, zero, C));
    ASSERT_TRUE(device.QV_GetXYZ(60, &X, &Y, &Z));
    EXPECT_EQ(X, 0);
    // Here the rates are (count − 1) ÷ seconds, 100 and 200, not the 101 and 201 that calibration
    // 1 used. The sum is 500, or 500000 thousandths.
    EXPECT_NEAR(double(Y), (1 * 100 + 2 * 200) * 1000, 1.0);
    EXPECT_EQ(Z, 0);

    ASSERT_TRUE(device.QV_UseCalibration(4));  // loads nothing
    // Selecting type 4 moves coeffTab from 3 back to 1 without any EEPROM request.
    EXPECT_EQ(device.coeffTab(), 1);
    s.expectFinished();
}

}  // namespace
