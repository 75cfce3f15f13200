// The typed proxies over objects of the real libraries: the kind a display object is, the
// kind members refused on another kind, and the sensor objects without a device attached.
#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/plugins/SensorObject.h"
#include "tests/common/plugins/PluginsFixture.h"

using namespace zentyr;
using namespace zentyr::test;
using plugins::GammaKind;
namespace d = zentyr::plugins::declarations;

namespace {

using ProxiesTest = PluginsFixture;

// The kind must follow from the object's class, since the proxy is given nothing else to tell it.
TEST_F(ProxiesTest, ADisplayObjectKnowsItsCalibrationKind)
{
    const struct {
        const char* className;
        GammaKind kind;
    } rows[] = {{d::kLutorixClass, GammaKind::Lutorix},
                {d::kCalGClass, GammaKind::CalG},
                {d::kCalGBClass, GammaKind::CalGB},
                {d::kCalRGBClass, GammaKind::CalRGB}};
    for (const auto& row : rows) {
        plugin::ObjectRef object = make(row.className);
        // Needed before the kind is compared: an empty reference also answers Lutorix, so a failed
        // creation could pass the first row.
        ASSERT_TRUE(object) << row.className;
        EXPECT_EQ(plugins::GammaObject(host, object).kind(), row.kind) << row.className;
    }
    EXPECT_EQ(plugins::GammaObject(host, plugin::ObjectRef()).kind(), GammaKind::Lutorix);
}

// A member of one kind called on another must be turned away with kMemberMissing. The last line is
// the counter-check: on the right kind the call gets through, whatever code the library then
// returns.
TEST_F(ProxiesTest, KindMembersAreRefusedOnAnotherKind)
{
    plugins::SampleBlock block{};
    plugins::GammaObject calG(host, make(d::kCalGClass));
    plugins::GammaObject calGB(host, make(d::kCalGBClass));
    plugins::GammaObject plain(host, make(d::kLutorixClass));
    EXPECT_EQ(calGB.CalG_SetSamples(1, block), plugins::kMemberMissing);
    EXPECT_EQ(plain.CalG_SetSamples(1, block), plugins::kMemberMissing);
    EXPECT_EQ(calG.CalGB_SetSamplesG(1, block), plugins::kMemberMissing);
    EXPECT_EQ(calG.CalGB_SetSamplesRGBG(1, block, block, block, block), plugins::kMemberMissing);
    EXPECT_NE(calG.CalG_SetSamples(1, block), plugins::kMemberMissing);
}

// Callers may use a proxy without an object. Getters answer a neutral value, such as 0 for the
// handle and -1.0 for the luminance, and calls that return a status give kMemberMissing.
TEST_F(ProxiesTest, AProxyWithoutAnObjectAnswersAsAnObjectWithoutADisplay)
{
    plugins::GammaObject none(host, plugin::ObjectRef());
    plugins::SampleBlock block{};
    EXPECT_EQ(none.GetMonitorHandle(), 0u);
    EXPECT_EQ(none.GetMonitorType(), store::gamma_codes::kGA_MonitorUNK);
    EXPECT_EQ(none.SetSamples(1, block), plugins::kMemberMissing);
    EXPECT_EQ(none.GetTargetWhiteLuminance(), -1.0);
    plugins::SensorObject noSensor(host, plugin::ObjectRef());
    double luminance = 0;
    EXPECT_FALSE(noSensor.DeviceIsPresent());
    EXPECT_EQ(noSensor.ReadLuminance(luminance), plugins::kMemberMissing);
}

TEST_F(ProxiesTest, TheSensorObjectsAnswerTheirTypeAndTheBaseHasNoAmbientSensor)
{
    plugins::SensorObject base(host, make(d::kSensorClass));
    plugins::SensorObject zentyrC(host, make(d::kZentyrCClass));
    EXPECT_EQ(base.GetSensorType(), 0);
    EXPECT_EQ(zentyrC.GetSensorType(), 1);
    plugins::ISensor::XYZ ambient;
    // The base class fills in 123 for all three values although it returns an error code, so a
    // caller must look at the code before using the reading.
    EXPECT_EQ(base.ReadAmbientLight(ambient), -7676);
    EXPECT_EQ(ambient.X, 123);
    EXPECT_EQ(ambient.Y, 123);
    EXPECT_EQ(ambient.Z, 123);
    EXPECT_FALSE(zentyrC.DeviceIsPresent());  // nothing on the bus
}

TEST_F(ProxiesTest, ThePortAndTheOpeningReachEachClasssOwnMembers)
{
    const struct {
        const char* cls;
        const char* portType;  // four characters, the blank kept
        const char* portName;
        // A negative number is a marker, not an expected result: it asks only for some non-zero
        // code. The base class must return exactly 1.
        int32_t initialize;
    } rows[] = {{d::kSensorClass, "XXXX", "???", 1}, {d::kZentyrCClass, "USB ", "USB", -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cls);
        plugins::SensorObject sensor(host, make(row.cls));
        EXPECT_EQ(sensor.GetPortType(), row.portType);
        // Filled beforehand so that a call which leaves the name alone is noticed.
        QString name = "before";
        sensor.GetPortName(name);
        EXPECT_EQ(name, row.portName);
        EXPECT_EQ(sensor.GetSensorPort(), 0);
        const int32_t opened = sensor.Initialize(0, 0);  // nothing on the bus: the model fails
        if (row.initialize >= 0) {
            EXPECT_EQ(opened, row.initialize);
        } else {
            EXPECT_NE(opened, 0);
        }
        // Holds for the base class too, so its result of 1 from Initialize does not mean that a
        // device was found.
        EXPECT_FALSE(sensor.DeviceIsPresent());
    }
    plugins::SensorObject none(host, plugin::ObjectRef());
    EXPECT_EQ(none.Initialize(0, 0), plugins::kMemberMissing);
    EXPECT_EQ(none.GetPortType(), QString());
}

// Writes through the library's setter and reads through the proxy. The change from 0 to 1 on the
// same proxy shows that the value is read anew and not kept.
TEST_F(ProxiesTest, TheLuminanceModeReadsThroughTheProxy)
{
    plugin::ObjectRef object = make(d::kCalGClass);
    plugins::GammaObject gamma(host, object);
    EXPECT_EQ(gamma.mLuminanceMode(), 0) << "a new object has no measured luminance";
    const ZPPropertyDefinition* property = host.findProperty(d::kLutorixClass, "mLuminanceMode");
    // Both pointers are used in the next step, so a missing property or setter has to end the test
    // here.
    ASSERT_TRUE(property && property->setter);
    // The setter is stored without its type, so the cast must match the library's signature
    // exactly; the compiler cannot check it, and a wrong one is undefined behaviour.
    reinterpret_cast<void (*)(ZPObject*, int32_t)>(property->setter)(object.get(), 1);
    EXPECT_EQ(gamma.mLuminanceMode(), 1);
    EXPECT_EQ(plugins::GammaObject(host, plugin::ObjectRef()).mLuminanceMode(), 0);
}

}  // namespace
