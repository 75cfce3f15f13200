// The ZentyrC driver class over scripted conversations, with its reports received by a
// recording host object.
#include "photrix/CZentyrC.h"
#include "tests/photrix/LinkedPhotrix.h"
#include "tests/photrix/ZentyrCScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zentyr::photrix;
using namespace zentyr::photrix::test;
using zentyr::plugin::PluginHost;
using zentyr::usb::ScopedTransport;

namespace {

// Drives CZentyrC through a real device layer on a scripted bus, so each call is checked at both
// ends: the requests that reach the device and the reports that reach the host. The fixture
// registers a recorder class with the plugin host and hands its instance to the driver. Reports
// land in g_reports, which reported() turns into short strings to compare. Most tests begin with
// scriptInitialize and Initialize, because the sensor has to be present before it can read.
struct Report {
    std::string message;  // the text, or "#id"
    int32_t code;
};
// Global because the host calls the recorder through plain function pointers, which have no access
// to the fixture. SetUp empties it for each test.
std::vector<Report> g_reports;

// Receives reports that carry a finished text. The source line isn't checked, so that edits to the
// driver don't break the tests.
void displayError(ZPObject*, ZPString* message, int32_t code, ZPString* file, int32_t, int32_t fatal, int32_t infoId)
{
    EXPECT_EQ(PluginHost::text(file), "CZentyrC.cpp");
    EXPECT_EQ(fatal, 0);
    EXPECT_EQ(infoId, 0);
    g_reports.push_back({PluginHost::text(message), code});
}
// Receives reports that carry a message number; 21 is kept as "#21".
void displayStrError(ZPObject*, int32_t id, int32_t code, ZPString* file, int32_t, int32_t fatal, int32_t infoId)
{
    EXPECT_EQ(PluginHost::text(file), "CZentyrC.cpp");
    EXPECT_EQ(fatal, 0);
    EXPECT_EQ(infoId, 0);
    g_reports.push_back({"#" + std::to_string(id), code});
}
// The casts drop the function types, so the compiler can't compare a function with its declaration
// text. Change the two together.
const ZPMethodDefinition kRecorderMethods[] = {
    {reinterpret_cast<void*>(&displayError),
     "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )",
     0},
    {reinterpret_cast<void*>(&displayStrError),
     "DisplayStrError_( ID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )",
     0},
};
// The 2 is the number of entries in kRecorderMethods and has to follow it.
const ZPClassDefinition kRecorderClass = {
    ZP_INTERFACE_VERSION, "DriverReports", nullptr, 0, nullptr, nullptr, nullptr, 0, kRecorderMethods, 2, nullptr, 0};

class ZentyrCDriverTest : public LinkedPhotrixTest {
protected:
    void SetUp() override
    {
        // Comes first: the lines below use the host that the base fixture prepares.
        LinkedPhotrixTest::SetUp();
        host.registerClass(&kRecorderClass);
        recorder = host.newInstance("DriverReports");
        RBA_SetObject_Photrix(recorder);
        g_reports.clear();
        // Records each wait instead of sleeping, so a test can check the lengths asked for.
        layer.transport().setSleeper([this](unsigned ms) { slept.push_back(ms); });
        makeVersion10(s);
    }
    void TearDown() override
    {
        // The driver is detached from the recorder before the recorder is released, so no report
        // can go to a released object. The base fixture goes last, as the host is still needed
        // here.
        RBA_SetObject_Photrix(nullptr);
        PluginHost::release(recorder);
        LinkedPhotrixTest::TearDown();
    }
    // A successful Initialize: the start-up, then the driver's own standard calibration.
    void scriptInitialize()
    {
        scriptStartup10(s);
        scriptCalibration10(s);
    }
    // Joins text and code: message 21 with kZcBadArgument reads "#21 0x10002".
    std::vector<std::string> reported() const
    {
        std::vector<std::string> list;
        for (const Report& r : g_reports) {
            char code[16];
            std::snprintf(code, sizeof code, " 0x%X", unsigned(r.code));
            list.push_back(r.message + code);
        }
        return list;
    }

    ZPObject* recorder = nullptr;
    ZentyrCScript s;
    ScopedTransport installed{s.bus};
    ZentyrCDevice layer;
    std::vector<unsigned> slept;
};

using Reports = std::vector<std::string>;

TEST_F(ZentyrCDriverTest, InitializeStartsTheDeviceAndAnswersItsInformation)
{
    CZentyrC sensor(layer);
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 1), 0);
    EXPECT_EQ(sensor.DeviceIsPresent(), 1);
    char version[kSensorTextSize], serial[kSensorTextSize];
    EXPECT_EQ(sensor.GetDeviceInformation(version, serial), 0);
    // The firmware word 0x0207 is shown as 2.7 and the hardware word as four hex digits.
    EXPECT_STREQ(version, "sw 2.7/hw 0A0A");
    EXPECT_STREQ(serial, "ZC123456");
    EXPECT_EQ(sensor.GetVersion_(), 10);
    EXPECT_EQ(sensor.GetSensorType(), kZentyrCUSB);

    uint8_t flag = 0;
    // Four bytes are read from the flag's address but only the first is the answer: 17 for flag 1
    // and 16 for flag 2.
    s.eepromRead(17, 4);
    EXPECT_EQ(sensor.GetFlags(1, &flag), 0);
    EXPECT_EQ(flag, 0x17);
    s.eepromRead(16, 4);
    EXPECT_EQ(sensor.GetFlags(2, &flag), 0);
    EXPECT_EQ(flag, 0x61);
    // An unknown flag number gives −1 with neither a request nor a report.
    EXPECT_EQ(sensor.GetFlags(3, &flag), -1);
    // Starts at 9 to show that the call writes the zero.
    uint64_t deviceFlags = 9;
    EXPECT_EQ(sensor.GetDeviceFlags(&deviceFlags), 0);
    EXPECT_EQ(deviceFlags, 0u);
    s.expectFinished();
    EXPECT_TRUE(g_reports.empty());

    EXPECT_EQ(sensor.Release(), 0);
    EXPECT_EQ(sensor.DeviceIsPresent(), 0);
    EXPECT_EQ(s.device->closes, 1);
}

TEST_F(ZentyrCDriverTest, AFailedStartupLeavesNoDevicePresent)
{
    CZentyrC sensor(layer);
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 0), 0);
    // Starting again: already started, so shut down and start once more, and the device is gone.
    s.device->gone = true;
    EXPECT_EQ(sensor.Initialize(0, 0), kZcNotFound);
    EXPECT_EQ(sensor.DeviceIsPresent(), 0);
    EXPECT_TRUE(g_reports.empty());  // reportErrors 0
    EXPECT_EQ(sensor.Initialize(0, 1), kZcNotFound);
    // Only the second failure is listed: the first call had reportErrors 0 and returned the same
    // code silently.
    EXPECT_EQ(reported(), (Reports{"#34 0x17C35"}));
}

TEST_F(ZentyrCDriverTest, InitializeAfterAFailedCrcReportsTheNewStartupsError)
{
    CZentyrC sensor(layer);
    s.eeprom[1023] ^= 1;
    // The driver's own calibration isn't queued, because Initialize stops at the failed start-up.
    scriptStartup10(s);
    EXPECT_EQ(sensor.Initialize(0, 1), kZcCrcMismatch);
    EXPECT_EQ(sensor.DeviceIsPresent(), 0);
    EXPECT_TRUE(layer.initialised());  // the layer stays open after a CRC failure
    s.expectFinished();

    // the next start-up finds the layer started, shuts it down and starts again
    scriptStartup10(s);
    // The answer must be the CRC error of the second attempt, not the already-started error that
    // the driver meets on the way.
    EXPECT_EQ(sensor.Initialize(0, 1), kZcCrcMismatch);
    s.expectFinished();
    // The CRC is repaired before the steps are queued, since they copy the image.
    s.putCrc();
    scriptInitialize();
    EXPECT_EQ(sensor.Initialize(0, 1), 0);
    EXPECT_EQ(sensor.DeviceIsPresent(), 1);
    EXPECT_EQ(reported(), (Reports{"#34 0x20009", "#34 0x20009"}));
    s.expectFinished();
}

TEST_F(ZentyrCDriverTest, ReadingsIntegrateFramesOfTheDuration)
{
    CZentyrC sensor(layer);
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 1), 0);

    // the default: 500 hundredths → duration 50 tenths → 300 frames (golden.txt v10_xyz_thousandths)
    s.counts(kDefaultIntegrationUs, version10Counts());
    xyzColor colour{};
    ASSERT_EQ(sensor.ReadXYZ(&colour, 3, 7), 0);
    // The driver turns the layer's whole thousandths into units. The tolerance allows one
    // thousandth of difference plus rounding.
    EXPECT_NEAR(colour.X, 45160.175, 0.0015);
    EXPECT_NEAR(colour.Y, 30420.163, 0.0015);
    EXPECT_NEAR(colour.Z, 84714.171, 0.0015);

    // duration 10 → 60 frames, one second; duration 15 → 90 frames
    const uint32_t zero[8] = {};
    s.counts(1000000, countsBytes(zero, zero, zero));
    ASSERT_EQ(sensor.ReadXYZ(10, &colour, 0, 0), 0);
    EXPECT_EQ(colour.X, 0.001);  // zero counts are raised to one thousandth
    EXPECT_EQ(colour.Y, 0.001);
    EXPECT_EQ(colour.Z, 0.001);
    // Six frames per tenth of a second: 15 tenths are 90 frames, or 1500000 µs.
    s.counts(1500000, countsBytes(zero, zero, zero));
    ASSERT_EQ(sensor.ReadXYZ(15, &colour, 0, 0), 0);
    s.expectFinished();
    EXPECT_TRUE(g_reports.empty());

    // duration 0: no frames, refused; the colour keeps the placeholder
    EXPECT_EQ(sensor.ReadXYZ(0, &colour, 0, 0), kZcBadArgument);
    // The placeholder is written before the reading is tried, so a failed call also replaces the
    // 0.001 left by the last good one.
    EXPECT_EQ(colour.X, 123.0);
    EXPECT_EQ(sensor.ReadXYZ(-20, &colour, 0, 0), kZcBadArgument);
    EXPECT_EQ(reported(), (Reports{"#21 0x10002", "#21 0x10002"}));
}

TEST_F(ZentyrCDriverTest, LuminanceFallsBackToRawReadings)
{
    CZentyrC sensor(layer);
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 1), 0);
    s.counts(kDefaultIntegrationUs, version10Counts());
    double luminance = 0;
    ASSERT_EQ(sensor.ReadLuminance(&luminance), 0);
    EXPECT_NEAR(luminance, 30420.163, 0.0015);

    // a failed XYZ reading, then the raw reading gives (count − 1) ÷ seconds of channel 2
    s.counts(kDefaultIntegrationUs, version10Counts());
    // Finished steps leave the queue, so index 0 is the request that starts this reading and index
    // 1 the status read. The layer gives up there, and the nine data reads behind it must be
    // erased or the next reading would meet them.
    s.script()[1].fault = Fault::Timeout;
    s.script().erase(s.script().begin() + 2, s.script().end());
    s.counts(kDefaultIntegrationUs, version10Counts());
    ASSERT_EQ(sensor.ReadLuminance(&luminance), 0);
    // The device gives the time as 615385 units of 65/8 µs, which is 5.000003 s, and the driver
    // divides by that rather than by the nominal 5 s.
    EXPECT_NEAR(luminance, 119999.0 / 5.000003, 1e-6);
    // The call succeeds in the end, yet the failed XYZ reading is still reported.
    EXPECT_EQ(reported(), (Reports{"#21 0x10004"}));
    s.expectFinished();
}

TEST_F(ZentyrCDriverTest, ParametersAndRequestBlocks)
{
    CZentyrC sensor(layer);
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 1), 0);
    CS_Param param{};
    param.selector = 1;
    // Selector 1 answers the sample time in hundredths of a second; selector 2 answers a float
    // through real().
    EXPECT_EQ(sensor.GetParam(&param), 0);
    EXPECT_EQ(param.value, 500);
    param.selector = 2;
    EXPECT_EQ(sensor.GetParam(&param), 0);
    EXPECT_EQ(param.real(), 60.0f);
    param.selector = 0;
    param.value = 100;
    // Selector 0 sets the sample time, which SetSampleTime below accepts without storing.
    EXPECT_EQ(sensor.SetParam(&param), 0);
    EXPECT_EQ(sensor.sampleTime(), 100);
    EXPECT_EQ(sensor.SetSampleTime(700), 0);  // the base answer: the sample time stays
    EXPECT_EQ(sensor.sampleTime(), 100);

    CS_Param refused{};
    refused.selector = 5;
    // A recognisable value, to show that a refused selector leaves the block as it was.
    refused.value = 4242;
    EXPECT_EQ(sensor.GetParam(&refused), kParamNotSupported);
    EXPECT_EQ(refused.value, 4242);
    EXPECT_EQ(sensor.SetParam(&refused), kParamNotSupported);

    // selector 3: the first channel's raw count over the sample time (100 hundredths: 60 frames)
    s.counts(1000000, version10Counts());
    param.selector = 3;
    EXPECT_EQ(sensor.GetParam(&param), 0);
    EXPECT_EQ(param.value, 250000);

    ZentyrCReadingsRequest readings{};
    readings.frames = 12345;
    // With rawTime set, frames is taken as µs, so 12345 goes to the device unchanged.
    readings.rawTime = 1;
    s.counts(12345, version10Counts());
    param.selector = 4;
    param.request = &readings;
    EXPECT_EQ(sensor.GetParam(&param), 0);
    EXPECT_EQ(readings.counts[4], 90000u);

    ZentyrCXYZRequest xyz{};
    xyz.frames = 300;
    xyz.level2 = 1;
    s.counts(kDefaultIntegrationUs, version10Counts());
    param.request = &xyz;
    EXPECT_EQ(sensor.GetXYZEx(&param), 0);
    // The result is a float, whose steps near 30420 are about 0.002, so the tolerance is wider
    // than for the doubles above.
    EXPECT_NEAR(xyz.Y, 30420.163f, 0.01f);
    param.request = nullptr;
    EXPECT_EQ(sensor.GetXYZEx(&param), kZcBadArgument);
    s.expectFinished();
    // Unsupported selectors are answered by their return code alone; only the null request is
    // reported.
    EXPECT_EQ(reported(), (Reports{"#21 0x10002"}));
}

TEST_F(ZentyrCDriverTest, CalibrationAndFlagFailuresReportMessage14)
{
    CZentyrC sensor(layer);
    // The calibration call's outcome is seen only through the reports, here the first entry,
    // 0x10001.
    sensor.ResetCalibration(2);  // not started
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 1), 0);
    sensor.SetAttached(1);
    sensor.ResetCalibration(9);
    // A refused calibration type leaves the attached state as it was.
    EXPECT_EQ(sensor.Attached(), 1);
    s.eepromRead(17, 4);
    // The four-byte read is a single step, so the last step in the queue is the one to spoil.
    s.script().back().fault = Fault::ShortPacket;
    uint8_t flag = 0;
    EXPECT_EQ(sensor.GetFlags(1, &flag), kZcShortEeprom);
    EXPECT_EQ(reported(), (Reports{"#14 0x10001", "#14 0x10002", "#14 0x10005"}));
}

TEST_F(ZentyrCDriverTest, AmbientLightPowersTheSensorForASecond)
{
    CZentyrC sensor(layer);
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 1), 0);
    // The order is fixed: write 3 to power up, wait, read the level and the two values, then write
    // 0 to power down.
    s.out(0xF3, 3);
    s.in(0xF4, 0, 1, {0x12});
    s.in(0xF0, 0, 2, {0x03, 0xE8});
    s.in(0xF1, 0, 2, {0x00, 0xC8});
    s.out(0xF3, 0);
    // Non-zero at first, so the zeros in X and Z prove that the call writes all three.
    xyzColor colour{5, 5, 5};
    ASSERT_EQ(sensor.ReadAmbientLight(&colour), 0);
    EXPECT_EQ(colour.X, 0.0);
    EXPECT_EQ(colour.Y, 24.0);
    EXPECT_EQ(colour.Z, 0.0);
    EXPECT_EQ(slept, (std::vector<unsigned>{1000}));
    s.expectFinished();

    // the level read fails: the register stays powered, the step's text is shown
    s.out(0xF3, 3);
    s.in(0xF4, 0, 1, {});
    // No closing write of 0 is queued: the driver returns at the failed step.
    EXPECT_EQ(sensor.ReadAmbientLight(&colour), kZcCountsFailed);
    s.expectFinished();
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].message, "QV_ReadAmbientLightLevel failed err 0x00010004, sysErr 0\n");
    EXPECT_EQ(g_reports[0].code, kZcCountsFailed);
}

TEST_F(ZentyrCDriverTest, LedAndPowerStepsShowTheirTexts)
{
    CZentyrC sensor(layer);
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 1), 0);
    s.out(0xF6, 1, 500);
    EXPECT_EQ(sensor.SetLED(1, 500), 0);
    s.device->gone = true;
    // A lost device gives the transport's own code, 7, where a failed counts reading gives
    // kZcCountsFailed.
    EXPECT_EQ(sensor.SetLED(2, 0), int32_t(zentyr::usb::UsbError::NoDevice));
    xyzColor colour{};
    EXPECT_EQ(sensor.ReadAmbientLight(&colour), int32_t(zentyr::usb::UsbError::NoDevice));
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_EQ(g_reports[0].message, "QV_SetLED failed err 0x00000007, sysErr 1\n");
    // ReadAmbientLight fails at its first write, so the text names that step and no wait or read
    // follows.
    EXPECT_EQ(g_reports[1].message, "QV_WriteAmbientLightControlRegVal1 failed err 0x00000007, sysErr 1\n");
}

TEST_F(ZentyrCDriverTest, UnpluggingDuringAReadingEndsItWithAnError)
{
    CZentyrC sensor(layer);
    scriptInitialize();
    ASSERT_EQ(sensor.Initialize(0, 1), 0);
    s.counts(kDefaultIntegrationUs, version10Counts());
    // Step 0 is the request, step 1 the status and steps 2 to 10 the data, so the device vanishes
    // at the fourth data read, with 24 of the 72 bytes delivered.
    s.script()[5].fault = Fault::DeviceGone;
    s.script().erase(s.script().begin() + 6, s.script().end());
    xyzColor colour{};
    EXPECT_EQ(sensor.ReadXYZ(&colour, 0, 0), kZcCountsFailed);
    EXPECT_EQ(colour.Y, 123.0);
    // The second reading has no steps queued: with the device gone it must fail the same way
    // without using any.
    EXPECT_EQ(sensor.ReadXYZ(&colour, 0, 0), kZcCountsFailed);
    EXPECT_EQ(reported(), (Reports{"#21 0x10004", "#21 0x10004"}));
    s.expectFinished();
}

TEST_F(ZentyrCDriverTest, DestroyingAPresentSensorClosesTheDevice)
{
    {
        CZentyrC sensor(layer);
        scriptInitialize();
        ASSERT_EQ(sensor.Initialize(0, 1), 0);
    }
    // The layer outlives the sensor, so it can show that the sensor's destructor shut it down,
    // with a single close.
    EXPECT_FALSE(layer.initialised());
    EXPECT_EQ(s.device->closes, 1);
}

}  // namespace
