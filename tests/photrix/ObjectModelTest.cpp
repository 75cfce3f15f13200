// The object model and the members' conversions, with native objects a test hook makes.
#include "photrix/PluginSurface.h"
#include "tests/photrix/LinkedPhotrix.h"

#include <cstring>

using namespace zentyr::photrix;
using namespace zentyr::plugin;

namespace {

// Counts its objects and records what the members hand it.
struct Recorded {
    int live = 0;
    // Counted apart from live so that a test can tell an object that was made and replaced from
    // one that was never made.
    int destroyed = 0;
    // Starts at -1 because 0 is a value the tests expect to be passed; a member that never reached
    // the native object would leave -1.
    int32_t duration = -1, display = -1, darkCounts = -1;
    int16_t sampleTime = 0;
    uint8_t ledMode = 0;
    uint16_t ledRate = 0;
    RGBColour colour{};
};
// Global because the library creates the recording objects through a plain function pointer, which
// leaves no way to hand them a test's own record.
Recorded g_recorded;

// Stands in for the native sensor behind a host object. The members call these virtual functions,
// which store the arguments after conversion and return known values.
class RecordingSensor : public Photrix {
public:
    RecordingSensor() { ++g_recorded.live; }
    ~RecordingSensor() override
    {
        --g_recorded.live;
        ++g_recorded.destroyed;
    }
    using Photrix::ReadXYZ;
    // The three channels differ, so a test that reads Y and gets 2 knows that the channels were
    // not mixed up.
    int32_t ReadXYZ(int32_t duration, xyzColor* colour, int32_t display, int32_t darkCounts) override
    {
        g_recorded.duration = duration;
        g_recorded.display = display;
        g_recorded.darkCounts = darkCounts;
        *colour = {1, 2, 3};
        return 0;
    }
    int32_t SetSampleTime(int16_t time) override
    {
        g_recorded.sampleTime = time;
        return 0;
    }
    int32_t SetLED(uint8_t mode, uint16_t rate) override
    {
        g_recorded.ledMode = mode;
        g_recorded.ledRate = rate;
        return 0;
    }
    // The upper half is not zero, so copying the wrong half or writing too many bytes shows up.
    // The result 7 proves that the native return value is passed on.
    int32_t GetDeviceFlags(uint64_t* out) override
    {
        *out = 0x1234567800000042ull;
        return 7;
    }
    // Fails without writing the buffers, as a driver that cannot reach its device does.
    int32_t GetDeviceInformation(char*, char*) override { return 1; }
    uint64_t GetPortType() override { return packPortType("USB "); }
    // Copies the colour the base class stored into the global record, since SetColor is observed
    // through that state and not through an override.
    void keepColour() { g_recorded.colour = mCurrentColor; }
};

// Matches the hook's function type. The object belongs to the library afterwards, which destroys
// it together with the host object.
Photrix* makeRecording() { return new RecordingSensor; }

constexpr const char* kReadXYZForDuration =
    "ReadXYZ ( duration As Integer, ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer";

class ObjectModelTest : public test::LinkedPhotrixTest {
protected:
    void SetUp() override
    {
        LinkedPhotrixTest::SetUp();
        // The base class needs the hook too: creating a model object runs the Photrix constructor
        // first, and that one makes a native object of its own.
        for (SensorClass c : {SensorClass::Photrix, SensorClass::ZentyrC, SensorClass::ZentyrD, SensorClass::ZentyrF})
            setNativeMaker(c, &makeRecording);
        g_recorded = {};
    }
    void TearDown() override
    {
        // Null removes the hook, so tests that run later in this process do not receive recording
        // objects.
        for (SensorClass c : {SensorClass::Photrix, SensorClass::ZentyrC, SensorClass::ZentyrD, SensorClass::ZentyrF})
            setNativeMaker(c, nullptr);
        LinkedPhotrixTest::TearDown();
    }
};

}  // namespace

TEST_F(ObjectModelTest, AModelObjectHoldsExactlyOneNativeObjectAndDestroysItOnce)
{
    for (const char* cls : {"CZentyrC", "CZentyrD", "CZentyrF"}) {
        SCOPED_TRACE(cls);
        // Reset for each class, otherwise the destroyed count would carry over from the class
        // before.
        g_recorded = {};
        ZPObject* sensor = host.newInstance(cls);
        ASSERT_NE(sensor, nullptr);
        EXPECT_EQ(g_recorded.live, 1);  // the base object the Photrix constructor made is gone
        EXPECT_EQ(g_recorded.destroyed, 1);
        PluginHost::release(sensor);
        EXPECT_EQ(g_recorded.live, 0);
        EXPECT_EQ(g_recorded.destroyed, 2);  // once, though two slots held it
    }
    g_recorded = {};
    // No model constructor replaces the native object here, so one is made and one destroyed,
    // against two for a model.
    PluginHost::release(host.newInstance("Photrix"));
    EXPECT_EQ(g_recorded.live, 0);
    EXPECT_EQ(g_recorded.destroyed, 1);
}

TEST_F(ObjectModelTest, DurationFirstReadXYZPassesDisplayOnlyForZentyrDAndF)
{
    const struct {
        const char* cls;
        bool passesOn;
    } cases[] = {{"Photrix", false}, {"CZentyrC", false}, {"CZentyrD", true}, {"CZentyrF", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.cls);
        ObjectRef sensor(host.newInstance(row.cls));
        Member<int32_t(int32_t, xyzColor*, int32_t, int32_t)> read(host, row.cls, kReadXYZForDuration);
        ASSERT_TRUE(read);
        xyzColor colour{};
        EXPECT_EQ(read(sensor.get(), 25, &colour, 4, 9), 0);
        EXPECT_EQ(colour.Y, 2.0);
        EXPECT_EQ(g_recorded.duration, 25);
        // For Photrix and CZentyrC the expected value is 0, not the initial -1: the native call
        // takes place, but the host's display and darkCounts are replaced by zeros.
        EXPECT_EQ(g_recorded.display, row.passesOn ? 4 : 0);
        EXPECT_EQ(g_recorded.darkCounts, row.passesOn ? 9 : 0);
    }
}

TEST_F(ObjectModelTest, MembersNarrowTheirArguments)
{
    ObjectRef sensor(host.newInstance("CZentyrC"));
    Member<int32_t(int32_t)> sampleTime(host, "CZentyrC", "SetSampleTime ( a As Integer ) As Integer");
    Member<int32_t(int32_t, int32_t)> led(host, "CZentyrC", "SetLED ( mode As Integer, rate As Integer ) As Integer");
    Member<void(int32_t, int32_t, int32_t)> setColor(host, "Photrix",
                                                     "SetColor( red As Integer, blu As Integer, grn As Integer )");
    ASSERT_TRUE(sampleTime && led && setColor);
    // 70000 does not fit 16 bits and wraps to 70000 - 65536 = 4464.
    EXPECT_EQ(sampleTime(sensor.get(), 70000), 0);
    EXPECT_EQ(g_recorded.sampleTime, static_cast<int16_t>(70000 - 65536));
    // The mode keeps its low 8 bits, 0x1FE to 0xFE, and the rate its low 16, 0x12345 to 0x2345.
    EXPECT_EQ(led(sensor.get(), 0x1FE, 0x12345), 0);
    EXPECT_EQ(g_recorded.ledMode, 0xFE);
    EXPECT_EQ(g_recorded.ledRate, 0x2345);
    // The second argument ends up in green and the third in blue, whatever the declaration's
    // parameter names suggest. The red value 0x10001 is narrowed to 1.
    setColor(sensor.get(), 0x10001, 2, 3);
    // The downcast is valid because the fixture's hook made this native object. The Photrix slot
    // of a CZentyrC object leads to it as well.
    static_cast<RecordingSensor*>(nativeOf(sensor.get(), SensorClass::Photrix))->keepColour();
    EXPECT_EQ(g_recorded.colour.red, 1);
    EXPECT_EQ(g_recorded.colour.green, 2);
    EXPECT_EQ(g_recorded.colour.blue, 3);
}

TEST_F(ObjectModelTest, NativeOutputsFitTheHostsValues)
{
    ObjectRef sensor(host.newInstance("CZentyrF"));
    // The native flags are 64 bits wide; the host's Integer receives the low half only.
    Member<int32_t(int32_t*)> deviceFlags(host, "CZentyrF", "GetDeviceFlags ( ByRef flags as Integer ) As Integer");
    // The second element lies right behind the output, so a 64-bit store would overwrite its -1.
    int32_t guard[2] = {-1, -1};
    EXPECT_EQ(deviceFlags(sensor.get(), &guard[0]), 7);
    EXPECT_EQ(guard[0], 0x42);
    EXPECT_EQ(guard[1], -1);

    // A failed call still replaces both texts, with empty ones.
    Member<int32_t(ZPString**, ZPString**)> information(
        host, "CZentyrF", "GetDeviceInformation( ByRef version As String, ByRef serial As String ) As Integer");
    StringRef version("old"), serial("old");
    EXPECT_EQ(information(sensor.get(), version.out(), serial.out()), 1);
    EXPECT_EQ(version.text(), "");
    EXPECT_EQ(serial.text(), "");

    Member<ZPString*()> portType(host, "CZentyrF", "GetPortType () As String");
    StringRef port(portType(sensor.get()));
    // The length is given because the text contains zero bytes; a plain literal would end after
    // "USB ".
    EXPECT_EQ(port.text(), std::string("USB \0\0\0\0", 8));
}

TEST(PhotrixNative, BaseLuminanceMeasuresThroughTheObjectsOwnReadXYZ)
{
    // Overrides just the colour-first ReadXYZ. X and Z differ from Y, so a luminance of 80.25 must
    // have come from Y.
    struct Overriding : Photrix {
        using Photrix::ReadXYZ;
        int32_t ReadXYZ(xyzColor* colour, int32_t, int32_t) override
        {
            *colour = {0.5, 80.25, 0.5};
            return 3;
        }
    } sensor;
    double luminance = 0;
    // The 3 shows that ReadLuminance returns the result of the virtual ReadXYZ call unchanged.
    EXPECT_EQ(sensor.ReadLuminance(&luminance), 3);
    EXPECT_EQ(luminance, 80.25);

    Photrix plain;
    xyzColor colour{};
    EXPECT_EQ(plain.ReadXYZAdaptive(&colour), -8989);
    EXPECT_EQ(colour.X, 123.0);
    CS_Param param{};
    // A marker value: both parameter calls return -43, and GetParam must leave the caller's record
    // as it was.
    param.value = 17;
    EXPECT_EQ(plain.GetParam(&param), -43);
    EXPECT_EQ(param.value, 17);
    EXPECT_EQ(plain.SetParam(&param), -43);
    EXPECT_EQ(plain.Release(), 1);
}
