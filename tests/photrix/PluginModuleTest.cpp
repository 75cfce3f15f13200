// The sensor library as the programs see it: the built libphotrix.so loaded by a PluginHost.
#include "platform/plugin/AbiStructures.h"
#include "platform/plugin/Declaration.h"
#include "platform/plugin/PluginHost.h"
#include "platform/usb/ScriptedTransport.h"
#include "platform/usb/TransportFactory.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace zentyr::plugin;

namespace {

using XYZColor = zentyr::plugin::XYZColor;

// Members of the class Photrix, as the programs declare them.
const std::vector<std::string> kPhotrixDeclarations = {
    "DeviceIsPresent () As Boolean",
    "NeedsDetectFrequency () As Boolean",
    "NeedsBlackCalibration () As Boolean",
    "Attached () As Boolean",
    "SetAttached ( a As Integer)",
    "Release () As Integer",
    "Initialize ( a As Integer, b As Integer ) As Integer",
    "ResetCalibration ( a As Integer )",
    "DoDetectFrequency () As Integer",
    "DoBlackCalibration () As Integer",
    "SetSampleTime ( a As Integer ) As Integer",
    "SetLED ( mode As Integer, rate As Integer ) As Integer",
    "ReadXYZ ( ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer",
    "ReadXYZ ( duration As Integer, ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer",
    "ReadLuminance( ByRef a as Double ) As Integer",
    "GetSensorType () As Integer",
    "GetSensorPort () As Integer",
    "GetVersion () As Integer",
    "GetFlags_UINT8 ( selector as Integer, ByRef val as UInt8 ) As Integer",
    "GetDeviceFlags ( ByRef a as Integer ) As Integer",
    "GetDeviceInformation ( ByRef a As String, ByRef b As String ) As Integer",
    "GetPortType () As String",
    "GetPortName ( ByRef a As String )",
    "SetColor( red As Integer, blu As Integer, grn As Integer )",
    "ReadAmbientLight( ByRef a as XYZColor ) As Integer",
    "IsDisplayTypeSupported ( display As Integer ) As Boolean",
};

// Builds a model class's declarations in table order. The models differ in the name of
// Initialize's first argument and in the optional last entry, which gives 16 or 17 declarations,
// the counts the registration test expects.
std::vector<std::string> modelDeclarations(const char* firstInitializeArgument, bool withDisplayTypes)
{
    std::vector<std::string> list = {
        "Release () As Integer",
        std::string("Initialize ( ") + firstInitializeArgument + " As Integer, reportErrors As Integer ) As Integer",
        "ResetCalibration ( calType As Integer )",
        "GetSensorType () As Integer",
        "DoDetectFrequency () As Integer",
        "SetLED ( mode As Integer, rate As Integer ) As Integer",
        "ReadXYZ ( ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer",
        "ReadXYZ ( duration As Integer, ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer",
        "ReadLuminance ( ByRef luminance as Double ) As Integer",
        "GetFlags_UINT8 ( selector as Integer, ByRef val as UInt8 ) As Integer",
        "GetDeviceFlags ( ByRef flags as Integer ) As Integer",
        "GetDeviceInformation( ByRef version As String, ByRef serial As String ) As Integer",
        "GetPortType () As String",
        "GetPortName ( ByRef name As String )",
        "GetVersion () As Integer",
        "ReadAmbient () As Integer",
    };
    // Must stay at the end, because the declarations are compared with the registered table index
    // by index.
    if (withDisplayTypes)
        list.push_back("IsDisplayTypeSupported ( display As Integer ) As Boolean");
    return list;
}

// Loads the built shared library from disk, so these tests reach it through its registered tables
// and not through its C++ types.
class PhotrixModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed load ends the test here with the loader's message, before any lookup against an
        // empty host.
        const auto status = host.loadModule(zentyr::test::binPath("libphotrix.so").toStdString());
        ASSERT_TRUE(status.ok()) << status.error().message;
    }

    // No real USB: an empty bus unless a test attaches a device.
    zentyr::usb::ScopedTransport bus{std::make_shared<zentyr::usb::ScriptedTransport>()};
    // Declared after the bus, so it is destroyed first, while the scripted transport is still in
    // place.
    PluginHost host;
};

}  // namespace

// The order is part of the check: Photrix comes before the three models that name it as their
// superclass, and the global method comes last.
TEST_F(PhotrixModuleTest, RegistersFourClassesAndOneGlobalInOrder)
{
    const auto& log = host.registrations();
    // Checked with ASSERT because the loop below uses the log's size to index the table of five
    // expected rows.
    ASSERT_EQ(log.size(), 5u);
    struct Expected {
        const char* name;
        Registration::Kind kind;
        uint32_t methods;
        uint32_t constants;
        const char* super;
    };
    // The counts are those of the declaration lists above: 26 for Photrix, 16 for two of the
    // models and 17 for CZentyrF, which adds IsDisplayTypeSupported. The models register no
    // constants of their own.
    const Expected expected[] = {
        {"Photrix", Registration::Kind::Class, 26, 21, ""},
        {"CZentyrC", Registration::Kind::Class, 16, 0, "Photrix"},
        {"CZentyrD", Registration::Kind::Class, 16, 0, "Photrix"},
        {"CZentyrF", Registration::Kind::Class, 17, 0, "Photrix"},
        {"RBA_SetObject_Photrix( obj As Object )", Registration::Kind::Method, 0, 0, ""},
    };
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(log[i].name, expected[i].name);
        EXPECT_EQ(log[i].kind, expected[i].kind);
        EXPECT_EQ(log[i].module, "Photrix");
        EXPECT_EQ(log[i].methodCount, expected[i].methods);
        EXPECT_EQ(log[i].constantCount, expected[i].constants);
        EXPECT_EQ(log[i].propertyCount, 0u);
        // The global method has no class definition, so the remaining checks do not apply to it.
        if (expected[i].kind != Registration::Kind::Class)
            continue;
        const ZPClassDefinition* definition = host.findClass(expected[i].name);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->version, 13u);
        // Each class adds eight bytes to an object, one pointer to the native sensor on a 64-bit
        // platform.
        EXPECT_EQ(definition->dataSize, 8u);
        // Photrix has no superclass and leaves this pointer null, which must be turned into an
        // empty text before the string comparison.
        EXPECT_STREQ(definition->superName ? definition->superName : "", expected[i].super);
    }
    EXPECT_NE(host.findGlobalMethod("RBA_SetObject_Photrix( obj As Object )"), nullptr);
}

TEST_F(PhotrixModuleTest, DeclarationsAreRegisteredInTableOrder)
{
    struct ClassCase {
        const char* name;
        std::vector<std::string> declarations;
    };
    // The argument name in Initialize matters to the comparison: CZentyrC uses zentyrVersion, the
    // other two trimFlag.
    const ClassCase cases[] = {
        {"Photrix", kPhotrixDeclarations},
        {"CZentyrC", modelDeclarations("zentyrVersion", false)},
        {"CZentyrD", modelDeclarations("trimFlag", false)},
        {"CZentyrF", modelDeclarations("trimFlag", true)},
    };
    for (const ClassCase& row : cases) {
        SCOPED_TRACE(row.name);
        const ZPClassDefinition* definition = host.findClass(row.name);
        ASSERT_NE(definition, nullptr);
        // Stops before the loop if the counts differ, since the loop indexes the registered table
        // by the expected list's size.
        ASSERT_EQ(definition->methodCount, row.declarations.size());
        for (size_t i = 0; i < row.declarations.size(); ++i) {
            SCOPED_TRACE(row.declarations[i]);
            // Both sides are normalised, because the registered text is padded with tabs while the
            // list above uses plain spaces.
            EXPECT_EQ(normaliseDeclaration(definition->methods[i].declaration),
                      normaliseDeclaration(row.declarations[i]));
            EXPECT_NE(std::strchr(definition->methods[i].declaration, '\t'), nullptr);  // the name is padded
            // Looks the member up with the unpadded wording too, the way a program would, so the
            // host has to bridge the difference in spacing.
            EXPECT_NE(host.findMethod(row.name, row.declarations[i]), nullptr);
        }
    }
}

TEST_F(PhotrixModuleTest, ConstantsOfThePhotrixClass)
{
    // The values are written out and not derived from the position: the sensor types skip 4, going
    // from kZentyrFUSB = 3 to kGrayLine = 5.
    const struct {
        const char* name;
        long long value;
    } constants[] = {
        {"kNoSensor", 0},      {"kZentyrCUSB", 1},    {"kZentyrDUSB", 2},    {"kZentyrFUSB", 3}, {"kGrayLine", 5},
        {"kXRiteDTP92USB", 6}, {"kXRiteDTP92SER", 7}, {"kCA100", 8},         {"kGretag", 9},     {"CS_CRTCapable", 1},
        {"CS_LCDCapable", 2},  {"QV_LED_OFF", 0},     {"QV_LED_BREATHE", 1}, {"QV_LED_ON", 2},   {"kZB_TOKYOBLUE", 1},
        {"kZB_STANDARD", 2},   {"kZB_NG_CCFL", 3},    {"kZB_WG_CCFL", 4},    {"kZB_NG_WLED", 5}, {"kZB_WG_RGBLED", 6},
        {"kZB_NG_CCFL2", 7},
    };
    const ZPClassDefinition* photrix = host.findClass("Photrix");
    ASSERT_NE(photrix, nullptr);
    // Guards the loop below, which reads the registered constants by this table's index.
    ASSERT_EQ(photrix->constantCount, std::size(constants));
    for (size_t i = 0; i < std::size(constants); ++i) {
        SCOPED_TRACE(constants[i].name);
        // A constant is registered as one text holding name and value, for example "kGrayLine =
        // 5", so spacing around the equals sign counts here.
        EXPECT_EQ(std::string(photrix->constants[i].declaration),
                  std::string(constants[i].name) + " = " + std::to_string(constants[i].value));
        // No constant in the table is -1, so a lookup that succeeds without storing a value is
        // noticed.
        long long value = -1;
        ASSERT_TRUE(host.constant("CZentyrC", constants[i].name, value));  // inherited by the models
        EXPECT_EQ(value, constants[i].value);
    }
}

// The base class answers without hardware, and its results are recognisable numbers: 123 for
// measured values and a separate negative code for a reading and for ambient light.
TEST_F(PhotrixModuleTest, APlainSensorAnswersWithPlaceholders)
{
    ObjectRef sensor(host.newInstance("Photrix"));
    ASSERT_TRUE(sensor);
    const char* cls = "Photrix";
    // The two ReadXYZ members share a name and are told apart by their full declaration. The
    // indexes 12 and 13 point into the list above, so an entry inserted before them shifts both.
    Member<int32_t(XYZColor*, int32_t, int32_t)> readXYZ(host, cls, kPhotrixDeclarations[12]);
    Member<int32_t(int32_t, XYZColor*, int32_t, int32_t)> readXYZFor(host, cls, kPhotrixDeclarations[13]);
    Member<int32_t(double*)> readLuminance(host, cls, "ReadLuminance( ByRef a as Double ) As Integer");
    Member<int32_t(XYZColor*)> readAmbient(host, cls, "ReadAmbientLight( ByRef a as XYZColor ) As Integer");
    ASSERT_TRUE(readXYZ && readXYZFor && readLuminance && readAmbient);

    XYZColor colour{1, 2, 3};
    EXPECT_EQ(readXYZ(sensor.get(), &colour, 0, 0), -9898);
    EXPECT_EQ(colour.X, 123.0);
    EXPECT_EQ(colour.Y, 123.0);
    EXPECT_EQ(colour.Z, 123.0);
    // Cleared so that the 123 checked next must come from this call and not from the one before.
    colour = {};
    EXPECT_EQ(readXYZFor(sensor.get(), 10, &colour, 1, 1), -9898);
    EXPECT_EQ(colour.Y, 123.0);
    double luminance = 0;
    // Result and value equal those of ReadXYZ, as they should when the base class takes luminance
    // from the Y of its own reading.
    EXPECT_EQ(readLuminance(sensor.get(), &luminance), -9898);
    EXPECT_EQ(luminance, 123.0);
    colour = {};
    EXPECT_EQ(readAmbient(sensor.get(), &colour), -7676);
    EXPECT_EQ(colour.Z, 123.0);

    Member<int32_t(int32_t, int32_t)> initialize(host, cls, "Initialize ( a As Integer, b As Integer ) As Integer");
    Member<bool()> present(host, cls, "DeviceIsPresent () As Boolean");
    Member<int32_t()> sensorType(host, cls, "GetSensorType () As Integer");
    Member<int32_t(int32_t, uint8_t*)> flags(host, cls,
                                             "GetFlags_UINT8 ( selector as Integer, ByRef val as UInt8 ) As Integer");
    Member<int32_t(int32_t*)> deviceFlags(host, cls, "GetDeviceFlags ( ByRef a as Integer ) As Integer");
    Member<bool(int32_t)> displayType(host, cls, "IsDisplayTypeSupported ( display As Integer ) As Boolean");
    EXPECT_EQ(initialize(sensor.get(), 0, 1), 1);
    EXPECT_FALSE(present(sensor.get()));
    EXPECT_EQ(sensorType(sensor.get()), 0);
    // GetFlags_UINT8 returns 0 but leaves the output alone, so 77 must survive. A caller cannot
    // take the 0 as a sign that a value was written.
    uint8_t flag = 77;
    EXPECT_EQ(flags(sensor.get(), 1, &flag), 0);
    EXPECT_EQ(flag, 77);
    // GetDeviceFlags also returns 0 but does store a value, which is why the -1 set here has to
    // turn into 0.
    int32_t device = -1;
    EXPECT_EQ(deviceFlags(sensor.get(), &device), 0);
    EXPECT_EQ(device, 0);
    EXPECT_FALSE(displayType(sensor.get(), 2));
}

TEST_F(PhotrixModuleTest, TextsAndPortTypeCrossAsHostStrings)
{
    // With no device attached: the base answers, the ZentyrC's texts from its empty vendor
    // record, and the ZentyrD/F failing to connect (both strings still replaced, empty).
    struct Row {
        const char* cls;
        std::string port;
        int32_t informationResult;
        const char* version;
        const char* serial;
        const char* portName;
    };
    // A port type is eight bytes long: four characters followed by four zero bytes. The length is
    // passed explicitly because the literal would otherwise end at the first zero.
    const Row rows[] = {
        {"Photrix", std::string("XXXX\0\0\0\0", 8), 0, "???", "???", "???"},
        {"CZentyrC", std::string("USB \0\0\0\0", 8), 0, "sw 0.0/hw 0000", "", "USB"},
        {"CZentyrD", std::string("USB \0\0\0\0", 8), 1, "", "", "USB"},
        {"CZentyrF", std::string("USB \0\0\0\0", 8), 1, "", "", "USB"},
    };
    for (const Row& row : rows) {
        const char* cls = row.cls;
        SCOPED_TRACE(cls);
        ObjectRef sensor(host.newInstance(cls));
        ASSERT_TRUE(sensor);
        Member<ZPString*()> portType(host, cls, "GetPortType () As String");
        ASSERT_TRUE(portType);
        StringRef port(portType(sensor.get()));
        EXPECT_EQ(port.text().size(), 8u);
        EXPECT_EQ(port.text(), row.port);

        // Photrix and the models name the two arguments differently. If this wording finds no
        // member, the models' wording is tried next.
        Member<int32_t(ZPString**, ZPString**)> information(
            host, cls, "GetDeviceInformation( ByRef a As String, ByRef b As String ) As Integer");
        if (!information)
            information = Member<int32_t(ZPString**, ZPString**)>(
                host, cls, "GetDeviceInformation( ByRef version As String, ByRef serial As String ) As Integer");
        ASSERT_TRUE(information);
        // Both strings start with old contents, so an output left untouched is noticed even where
        // the expected text is empty. The call has to release these originals, or the final count
        // of live objects would not be zero.
        ZPString* version = PluginHost::makeString("old version");
        ZPString* serial = PluginHost::makeString("old serial");
        EXPECT_EQ(information(sensor.get(), &version, &serial), row.informationResult);
        EXPECT_EQ(PluginHost::text(version), row.version);
        EXPECT_EQ(PluginHost::text(serial), row.serial);
        // The strings handed back through the ByRef arguments belong to the caller, so the test
        // releases them.
        PluginHost::release(version);
        PluginHost::release(serial);

        // Looked up in Photrix for each row, models included. A model's answer "USB" shows that
        // the inherited member reaches the model's native object through the base slot.
        Member<void(ZPString**)> portName(host, "Photrix", "GetPortName ( ByRef a As String )");
        // Starts as null, the state of a string variable that was never assigned, in contrast to
        // the filled strings used above.
        ZPString* name = nullptr;
        portName(sensor.get(), &name);
        EXPECT_EQ(PluginHost::text(name), row.portName);
        PluginHost::release(name);
    }
    // The objects were released at the end of each pass, so what remains here would be a leaked
    // object or string.
    EXPECT_EQ(host.liveObjects(), 0);
}

// A model object carries one data slot for its own class and one for Photrix. Both must hold the
// same pointer, or state set through an inherited member would be invisible to the model's
// members.
TEST_F(PhotrixModuleTest, ModelObjectsShareOneNativeObjectInBothSlots)
{
    const ZPClassDefinition* base = host.findClass("Photrix");
    for (const char* cls : {"CZentyrC", "CZentyrD", "CZentyrF"}) {
        SCOPED_TRACE(cls);
        ObjectRef sensor(host.newInstance(cls));
        ASSERT_TRUE(sensor);
        // objectData gives the part of the object that belongs to one class, and its content is
        // read as a single native pointer.
        void* own = *static_cast<void**>(PluginHost::objectData(sensor.get(), host.findClass(cls)));
        void* inherited = *static_cast<void**>(PluginHost::objectData(sensor.get(), base));
        EXPECT_NE(own, nullptr);
        EXPECT_EQ(own, inherited);
        // Members of either class reach the same object.
        Member<void(int32_t)> setAttached(host, cls, "SetAttached ( a As Integer)");
        // Looked up in Photrix while the setter is looked up in the model class, so the pair tests
        // one shared state from both sides.
        Member<bool()> attached(host, "Photrix", "Attached () As Boolean");
        Member<void(int32_t)> reset(host, cls, "ResetCalibration ( calType As Integer )");
        Member<int32_t()> ambient(host, cls, "ReadAmbient () As Integer");
        ASSERT_TRUE(setAttached && attached && reset && ambient);
        setAttached(sensor.get(), 1);
        // The flag was set through the model's lookup and is read through the base class.
        EXPECT_TRUE(attached(sensor.get()));
        reset(sensor.get(), 2);
        EXPECT_TRUE(attached(sensor.get()));  // the models' own reset leaves the attached flag
        EXPECT_EQ(ambient(sensor.get()), 0);  // selector 5 is refused; the record stays zero
    }
    EXPECT_EQ(host.liveObjects(), 0);
}
