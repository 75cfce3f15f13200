/*
 * Two hosts are exercised here. The ModuleTest cases load the built shared library into a
 * PluginHost and reach its classes, properties and global methods by the names and declaration
 * texts it registered, as a host program would. The Frame cases instead register class definitions
 * on a CoreHost, so they can follow an object down to its native Gamma and count how many are
 * alive. What the lookups return carries no C++ signature, so the function type each test casts to
 * has to agree with the registered declaration.
 */
#include "lutorix/CalKinds.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/PluginFrame.h"
#include "tests/lutorix/LutorixTestHost.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace zentyr;
using namespace zentyr::lutorix;
using plugin::PluginHost;
using plugin::Registration;

namespace {

// The module is loaded in SetUp and not in a constructor because a fatal assertion there keeps the
// test body from running on a host with nothing registered. GoogleTest builds a new fixture for
// each test, so registrations and objects do not carry over.
class ModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto status = host.loadModule(zentyr::test::binPath("liblutorix.so").toStdString());
        ASSERT_TRUE(status.ok()) << status.error().message;
    }
    // Nothing checks Fn against the declaration text; a wrong parameter list compiles and fails
    // only when called. A failed lookup stays null through the cast, so callers assert on the
    // result before calling it.
    template <typename Fn>
    Fn global(const char* declaration)
    {
        return reinterpret_cast<Fn>(host.findGlobalMethod(declaration));
    }
    PluginHost host;
};

}  // namespace

TEST_F(ModuleTest, RegistersStructuresBeforeClassesInOrder)
{
    const auto& log = host.registrations();
    std::vector<std::string> names;
    // Methods are left out so that the comparison covers structures and classes alone, still in
    // the order they were logged.
    for (const Registration& r : log)
        if (r.kind != Registration::Kind::Method)
            names.push_back(r.name);
    const std::vector<std::string> expected = {"RGBColor", "XYZColor", "Lutorix", "LutorixTracker",
                                               "CCalG",    "CCalGB",   "CCalRGB", "CTintaraTarget"};
    EXPECT_EQ(names, expected);
    // The global methods sit between the calibration classes and the target class.
    const auto target =
        std::find_if(log.begin(), log.end(), [](const Registration& r) { return r.name == "CTintaraTarget"; });
    EXPECT_EQ((target - 1)->kind, Registration::Kind::Method);
    // Indexes 2 and 3 are Lutorix and LutorixTracker. They match the positions in the expected
    // list only while no method is logged ahead of them, so a registration added earlier shifts
    // these checks.
    EXPECT_EQ(log[2].propertyCount, 19u);
    EXPECT_EQ(log[2].constantCount, 28u);
    EXPECT_EQ(log[3].constantCount, 4u);
    ASSERT_NE(host.findStructure("XYZColor"), nullptr);
    EXPECT_EQ(host.findStructure("XYZColor")->size, 24u);
    ASSERT_NE(host.findClass("CCalGB"), nullptr);
    EXPECT_STREQ(host.findClass("CCalGB")->superName, "Lutorix");
    EXPECT_EQ(host.findClass("CCalGB")->dataSize, 8u);
}

TEST_F(ModuleTest, ClassConstants)
{
    const struct {
        const char* className;
        const char* name;
        long long value;
    } constants[] = {
        {"Lutorix", "kGA_MonitorUNK", -1},
        {"Lutorix", "kGA_ColorTint", 4},
        {"Lutorix", "kGA_Gra", 3},
        {"Lutorix", "kGA_LumMeasured", 1},
        {"Lutorix", "kTypeDigitalFrame", 5},
        {"Lutorix", "kTechnologyPlasma", 4},
        {"Lutorix", "kBacklightLED", 2},
        {"Lutorix", "kTGT_WhitePointNative", -1},
        {"Lutorix", "kTGT_WhitePointXYZ", 0},
        {"LutorixTracker", "kGTCalNone", 0},
        {"LutorixTracker", "kGTCalGB", 2},
        {"LutorixTracker", "kGTCalRGB", 3},
        {"CCalRGB", "kGA_Blu", 2},
    };
    for (const auto& c : constants) {
        SCOPED_TRACE(c.name);
        // 99 is none of the expected values, so a lookup that reports success without writing its
        // result still fails the comparison.
        long long value = 99;
        ASSERT_TRUE(host.constant(c.className, c.name, value));
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(ModuleTest, CalibrationObjectAnswersLutorixPropertiesAndDirectLutorixHasNone)
{
    plugin::ObjectRef object(host.newInstance("CCalGB"));
    ASSERT_TRUE(object);
    const ZPPropertyDefinition* property = host.findProperty("CCalGB", "mDI_Index");
    ASSERT_NE(property, nullptr);
    auto get = reinterpret_cast<int32_t (*)(ZPObject*)>(property->getter);
    auto set = reinterpret_cast<void (*)(ZPObject*, int32_t)>(property->setter);
    // A calibration object that has not been written to reads -1, which differs from the 0 a bare
    // Lutorix gives below. The two values tell an unset index from an absent native object.
    EXPECT_EQ(get(object.get()), -1);
    set(object.get(), 4);
    EXPECT_EQ(get(object.get()), 4);
    const ZPPropertyDefinition* balanced = host.findProperty("CCalGB", "mGrayBalanced");
    ASSERT_NE(balanced, nullptr);
    EXPECT_EQ(reinterpret_cast<int32_t (*)(ZPObject*)>(balanced->getter)(object.get()), 1);

    plugin::ObjectRef bare(host.newInstance("Lutorix"));
    EXPECT_EQ(get(bare.get()), 0);  // no native object: nothing to read
    set(bare.get(), 9);
}

TEST_F(ModuleTest, UtilityGlobals)
{
    auto kelvin = global<void (*)(int32_t, double*, double*, double*)>(
        "Kelvin2XYZ( kelvin As Integer, ByRef X As Double, ByRef Y As Double, ByRef Z As Double )");
    ASSERT_NE(kelvin, nullptr);
    double X = 0, Y = 0, Z = 0;
    kelvin(6500, &X, &Y, &Z);
    EXPECT_NEAR(X, 0.950166, 5e-6);
    EXPECT_EQ(Y, 1.0);
    EXPECT_NEAR(Z, 1.087654, 5e-6);
    double hotX = 0, edgeX = 0;
    // 40000 does not fit a signed 16-bit temperature. Equal results for 40000 and 32767 show that
    // the value is held at the upper limit; wrapped around it would become -25536.
    kelvin(40000, &hotX, &Y, &Z);
    kelvin(32767, &edgeX, &Y, &Z);
    EXPECT_EQ(hotX, edgeX);

    auto unixTime = global<int32_t (*)()>("UnixTime() As Integer");
    ASSERT_NE(unixTime, nullptr);
    EXPECT_GT(unixTime(), 978307200);
    EXPECT_NE(host.findGlobalMethod("RBA_SetObject( obj As Object )"), nullptr);
    EXPECT_NE(
        host.findGlobalMethod(
            "XYZ2RGB( X As Double, Y As Double, Z As Double, ByRef R As Double, ByRef G As Double, ByRef B As Double )"),
        nullptr);
    auto goBack = global<void (*)(uint32_t)>("GoBackToSleep( timer As UInteger )");
    ASSERT_NE(goBack, nullptr);
    goBack(0);  // no timer: nothing happens
}

// The object model on the core directly, where the native objects can be seen.
TEST(Frame, ExactlyOneNativeObjectPerCalibrationObject)
{
    lutorix::test::CoreHost core;
    PluginHost& host = core.host();
    // Lutorix comes first because CCalGB names it as its superclass.
    for (ZPClassDefinition* definition :
         {&frame::lutorixClass(), &frame::calGClass(), &frame::calGBClass(), &frame::calRGBClass()})
        host.registerClass(definition);
    // The counter is not tied to one host, so the test compares against this starting value and
    // not against zero.
    const int before = frame::liveGammaObjects();

    ZPObject* bare = host.newInstance("Lutorix");
    EXPECT_EQ(frame::gammaOf(bare), nullptr);
    EXPECT_EQ(frame::liveGammaObjects(), before);

    ZPObject* object = host.newInstance("CCalGB");
    EXPECT_EQ(frame::liveGammaObjects(), before + 1);
    Gamma* native = frame::gammaOf(object);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetCalType(), kGTCalGB);
    // The native object is reachable from the object as a whole and from the slot of the class
    // that made it; both have to give the same pointer.
    EXPECT_EQ(frame::slotOf(object, frame::calGBClass())->native, native);

    // Running the calibration constructor again (as over an inherited native object) replaces it.
    frame::calGBClass().constructor(object);
    // A count that stays at one more than the start shows the earlier native object was destroyed;
    // a leak would give two more. The pointer in native is stale from here on and must not be
    // read.
    EXPECT_EQ(frame::liveGammaObjects(), before + 1);
    EXPECT_NE(frame::gammaOf(object), nullptr);

    ZPObject* rgb = host.newInstance("CCalRGB");
    EXPECT_EQ(frame::gammaOf(rgb)->mMonitorType, 0);
    EXPECT_EQ(frame::liveGammaObjects(), before + 2);

    // The two calibration objects take their native objects with them, while bare never had one,
    // so the count returns to where it began.
    PluginHost::release(object);
    PluginHost::release(rgb);
    PluginHost::release(bare);
    EXPECT_EQ(frame::liveGammaObjects(), before);
}

TEST(Frame, VersionAndWidenedCodes)
{
    EXPECT_EQ(frame::LutorixVersionNumber, 5.4);
    EXPECT_NE(std::string(frame::LutorixVersionString).find("Lutorix 5.4"), std::string::npos);
    // 16-bit codes keep their sign when a member widens them.
    EXPECT_EQ(widen(int16_t{-1333}), -1333);
    // Zero extension would turn the same 16 bits into 43690, and a caller testing for a negative
    // code would miss the error.
    EXPECT_EQ(widen(static_cast<int16_t>(kQVINoDisplays)), -21846);
    static_assert(sizeof(xyzColor) == 24);
}
