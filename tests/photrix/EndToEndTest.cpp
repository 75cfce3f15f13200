// The sensor library as a program uses it: the built libphotrix.so loaded by a PluginHost,
// measuring what the virtual display emits through each simulated colorimeter, and failing
// with the drivers' codes when the simulated devices misbehave.
#include "platform/display/SimulatedDisplayServices.h"
#include "platform/plugin/AbiStructures.h"
#include "platform/plugin/PluginHost.h"
#include "platform/system/ManualClock.h"
#include "platform/usb/TransportFactory.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/DisplayTechnologies.h"
#include "sim/colorimeter/LeastSquares.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/colorimeter/ZentyrDDevice.h"
#include "sim/colorimeter/ZentyrFDevice.h"
#include "sim/panel/PanelWorld.h"
#include "tests/support/PatchWindow.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace zentyr;
using namespace zentyr::plugin;
using namespace zentyr::sim::colorimeter;

namespace {

using XYZColor = zentyr::plugin::XYZColor;

using Patch = zentyr::test::PatchWindow;

// A panel with sRGB primaries, a D65 white of 120 cd/m² and a gamma of 2.2, written by lcms2.
QString writeD65Panel(const QString& folder)
{
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    // The three channels share one curve, which is why it is freed once, after the profile is
    // closed.
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // Only Y counts here: the profile's own white is relative (Y of 1), and this tag is what makes
    // it 120 cd/m².
    const cmsCIEXYZ luminance = {0.0, 120.0, 0.0};
    cmsWriteTag(profile, cmsSigLuminanceTag, &luminance);
    const QString path = folder + "/d65-120.icc";
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void;
    // a failed save is recorded and the path still returned.
    EXPECT_TRUE(cmsSaveProfileToFile(profile, path.toLocal8Bit().constData()));
    cmsCloseProfile(profile);
    cmsFreeToneCurve(gamma);
    return path;
}

// One error the library reported to the host, through either callback: displayError fills the text
// and leaves the id 0, displayStrError fills the id and leaves the text empty.
struct Report {
    int32_t id;  // 0 for a text
    std::string text;
    int32_t code;
};
// Filled by the two callbacks below and read through reported(). SetUp empties it once per test,
// so a test that compares reports row by row has to clear it itself.
std::vector<Report> g_reports;
void displayError(ZPObject*, ZPString* message, int32_t code, ZPString*, int32_t, int32_t, int32_t)
{
    g_reports.push_back({0, PluginHost::text(message), code});
}
void displayStrError(ZPObject*, int32_t id, int32_t code, ZPString*, int32_t, int32_t, int32_t)
{
    g_reports.push_back({id, {}, code});
}
// Each signature lists the parameters after the leading object, in the order of the C++ function.
// The cast hides the function's type from the compiler, so a change to one must be made in the
// other by hand.
const ZPMethodDefinition kCallbackMethods[] = {
    {reinterpret_cast<void*>(&displayError),
     "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )",
     0},
    {reinterpret_cast<void*>(&displayStrError),
     "DisplayStrError_( ID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )",
     0},
};
// The 2 is the length of kCallbackMethods and must follow it when a callback is added.
const ZPClassDefinition kCallbackClass = {
    ZP_INTERFACE_VERSION, "HostCallbacks", nullptr, 0, nullptr, nullptr, nullptr, 0, kCallbackMethods, 2, nullptr, 0};

// The members of one sensor class, as a program declares them.
struct Sensor {
    // Looks up each member by its full signature text, which is what tells the two ReadXYZ
    // overloads apart. The first argument of Initialize is named differently from class to class,
    // so the caller passes it in. DeviceIsPresent and ReadAmbientLight belong to Photrix and not
    // to the sensor's class.
    Sensor(PluginHost& host, const char* cls, const char* firstArgument)
        : object(host.newInstance(cls)), initialize(host, cls,
                                                    std::string("Initialize ( ") + firstArgument +
                                                        " As Integer, reportErrors As Integer ) As Integer"),
          release(host, cls, "Release () As Integer"),
          readXYZ(host, cls,
                  "ReadXYZ ( ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer"),
          readXYZFor(
              host, cls,
              "ReadXYZ ( duration As Integer, ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer"),
          readLuminance(host, cls, "ReadLuminance ( ByRef luminance as Double ) As Integer"),
          present(host, "Photrix", "DeviceIsPresent () As Boolean"),
          ambientLight(host, "Photrix", "ReadAmbientLight( ByRef a as XYZColor ) As Integer"),
          information(host, cls, "GetDeviceInformation( ByRef version As String, ByRef serial As String ) As Integer"),
          setLED(host, cls, "SetLED ( mode As Integer, rate As Integer ) As Integer")
    {
        // A lookup that failed is recorded here, by EXPECT, since ASSERT can't be used in a
        // constructor; the test goes on and would then call an empty member.
        EXPECT_TRUE(object && initialize && release && readXYZ && readXYZFor && readLuminance && present &&
                    ambientLight && information && setLED);
    }
    // Gives up the object without calling the class's own Release; a test that wants that step
    // calls it itself.
    ~Sensor() { PluginHost::release(object); }
    ZPObject* get() const { return object; }

    ZPObject* object;
    Member<int32_t(int32_t, int32_t)> initialize;
    Member<int32_t()> release;
    Member<int32_t(XYZColor*, int32_t, int32_t)> readXYZ;
    Member<int32_t(int32_t, XYZColor*, int32_t, int32_t)> readXYZFor;
    Member<int32_t(double*)> readLuminance;
    Member<bool()> present;
    Member<int32_t(XYZColor*)> ambientLight;
    Member<int32_t(ZPString**, ZPString**)> information;
    Member<int32_t(int32_t, int32_t)> setLED;
};

// Allowed error in x and in y for the bright whites. Dark readings are checked for luminance only.
constexpr double kChromaticityTolerance = 0.003;

struct Chromaticity {
    double x, y;
};
Chromaticity xyOf(double X, double Y, double Z) { return {X / (X + Y + Z), Y / (X + Y + Z)}; }

// Loads the library, gives it an object to report to, and sets up a rig with one 120 cd/m² panel.
// Each test then attaches simulated devices and creates its Sensors as locals, which are gone
// before TearDown runs. The host is the first member and so the last destroyed, after the rig, the
// buses and the patch window.
class EndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        // the process clock at the run's timescale, for the drivers' own pauses
        ASSERT_TRUE(sim::attachSimulation());
        const auto loaded = host.loadModule(zentyr::test::binPath("libphotrix.so").toStdString());
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        host.registerClass(&kCallbackClass);
        callbacks = host.newInstance("HostCallbacks");
        auto setObject =
            reinterpret_cast<void (*)(ZPObject*)>(host.findGlobalMethod("RBA_SetObject_Photrix( obj As Object )"));
        ASSERT_NE(setObject, nullptr);
        // The library has its callback object before a sensor exists, so errors from the very
        // first Initialize are caught.
        setObject(callbacks);
        g_reports.clear();
        rig = std::make_unique<zentyr::test::SimulatedRig>(
            QVector<display::SimulatedPanelSpec>{{writeD65Panel(QDir::homePath())}},
            QDir::homePath() + "/SimulatedDisplays.json");
    }
    void TearDown() override
    {
        // Still null when SetUp stopped at loading the library, as gtest runs TearDown even then.
        if (callbacks) {
            auto setObject =
                reinterpret_cast<void (*)(ZPObject*)>(host.findGlobalMethod("RBA_SetObject_Photrix( obj As Object )"));
            // The library lets go of the callback object before it is released, so it isn't left
            // with a pointer to a dead one.
            setObject(nullptr);
            PluginHost::release(callbacks);
        }
    }

    // The simulated models on the USB bus, measuring the virtual display (or a given light).
    void attach(SimulationOptions options)
    {
        installed.reset();  // a bus of the test's own would hide the rig's
        bus = rig->attachColorimeters(std::move(options));
        for (const auto& device : bus->attached())
            device->setNoise(false);  // the drivers' arithmetic, not the detectors' shot noise
    }
    // Gives null when the device found is not a Model. The callers dereference the result at once,
    // so the product must be one that the last attach() put on the bus.
    template <class Model>
    std::shared_ptr<Model> model(uint16_t product)
    {
        return std::dynamic_pointer_cast<Model>(bus->find(0x085C, product));
    }
    // What the panel really emits at the sensor, the yardstick for readings. On failure it is all
    // zero, which the 120 cd/m² check in expectWhiteAndDark then stops before anything is divided
    // by the sum.
    sim::Xyz truth()
    {
        auto light = rig->world().lightAtSensor();
        EXPECT_TRUE(light) << light.error().message;
        return light ? light.value().xyz : sim::Xyz{};
    }
    // White and a dark gray of about 0.5 cd/m², each read back against what the panel emits.
    void expectWhiteAndDark(Sensor& sensor, int display)
    {
        patch.paint(Qt::white);
        const sim::Xyz white = truth();
        // The virtual display is checked first, so a wrong panel stops the test here instead of
        // looking like a sensor error.
        ASSERT_NEAR(white.Y, 120.0, 0.5);
        const Chromaticity d65 = xyOf(white.X, white.Y, white.Z);
        ASSERT_NEAR(d65.x, 0.3127, 0.0005);
        ASSERT_NEAR(d65.y, 0.3290, 0.0005);
        XYZColor colour{};
        ASSERT_EQ(sensor.readXYZFor(sensor.get(), 50, &colour, display, 0), 0);
        EXPECT_NEAR(colour.Y, white.Y, 0.01 * white.Y);
        const Chromaticity read = xyOf(colour.X, colour.Y, colour.Z);
        EXPECT_NEAR(read.x, d65.x, kChromaticityTolerance);
        EXPECT_NEAR(read.y, d65.y, kChromaticityTolerance);

        // Inverts the panel's gamma: (0.5 / 120)^(1 / 2.2) is about 0.0828, times 255 gives level
        // 21. Rounding to a whole level moves the light to about 0.494 cd/m², so the reading is
        // compared with truth() and not with 0.5.
        const int level = int(std::lround(255.0 * std::pow(0.5 / 120.0, 1 / 2.2)));
        patch.paint(QColor(level, level, level));
        const sim::Xyz dark = truth();
        ASSERT_NEAR(dark.Y, 0.5, 0.05);
        ASSERT_EQ(sensor.readXYZFor(sensor.get(), 50, &colour, display, 0), 0);
        // At this level 3% is only about 0.015 cd/m², so the fixed 0.02 is the limit that applies.
        EXPECT_NEAR(colour.Y, dark.Y, std::max(0.03 * dark.Y, 0.02));
    }

    void expectIdealReading(Sensor& sensor);

    PluginHost host;
    ZPObject* callbacks = nullptr;
    std::unique_ptr<zentyr::test::SimulatedRig> rig;
    // The bus from the last attach(), and the one model() searches. It does not change when a test
    // installs a transport of its own.
    std::shared_ptr<SimTransport> bus;
    // Holds a test's own bus in place of the rig's; empty while the rig's bus is in use.
    std::unique_ptr<usb::ScopedTransport> installed;
    Patch patch;
};

// What a host computes from a version-10 unit's own stored sensitivities (fitted to the
// colour-matching functions) and the rates its detectors see for the light under the sensor:
// Σ S·L·Δλ ÷ k per second for each stored channel.
sim::Xyz idealReading(const ZentyrCDevice& device, const sim::Spectrum& light)
{
    const ZentyrCCalibration& calibration = device.calibration();
    std::vector<std::vector<double>> basis;
    for (const auto& s : calibration.sensitivities)
        basis.emplace_back(s.values.begin(), s.values.end());
    double xyz[3] = {};
    for (int row = 0; row < 3; ++row) {
        std::vector<double> target;
        // The fit is made at k times the scale of the result. If Σ β·S comes close to 683·k times
        // the matching function, then Σ β·(S·L integral) / k is the tristimulus value, and k
        // cancels out.
        for (double v : colourMatchingRow(row))
            target.push_back(v * 683.0 * calibration.k());
        const auto beta = fitLeastSquares(basis, target);
        EXPECT_TRUE(beta);
        // Without a solution the row stays 0; the expectation above has already recorded the
        // failure.
        for (size_t n = 0; beta && n < basis.size(); ++n)
            xyz[row] += (*beta)[n] * integrate(calibration.sensitivities[n], light) / calibration.k();
    }
    return {xyz[0], xyz[1], xyz[2]};
}

TEST_F(EndToEndTest, ZentyrCReadsTheVirtualDisplay)
{
    // The same checks run for both hardware versions, each on a newly attached device. Reports
    // pile up over both passes, so the final check covers the two together.
    for (int version : {10, 5}) {
        SCOPED_TRACE(version);
        SimulationOptions options;
        options.zentyrCVersion = version;
        attach(options);
        Sensor sensor(host, "CZentyrC", "zentyrVersion");
        ASSERT_EQ(sensor.initialize(sensor.get(), 0, 1), 0);
        EXPECT_TRUE(sensor.present(sensor.get()));
        expectWhiteAndDark(sensor, 0);

        // The driver's own share of the error: against the ideal host reading of the same unit.
        if (version == 10)
            expectIdealReading(sensor);
        EXPECT_EQ(sensor.release(sensor.get()), 0);
    }
    EXPECT_TRUE(g_reports.empty());
}

void EndToEndTest::expectIdealReading(Sensor& sensor)
{
    // A strongly unequal colour shows errors in the channel weights that a white could hide. Its
    // blue is low, so Z is small, and the Z limit below gets a fixed 0.002 on top of the relative
    // one.
    patch.paint(QColor(200, 120, 40));
    auto light = rig->world().lightAtSensor();
    ASSERT_TRUE(light);
    const sim::Xyz ideal = idealReading(*model<ZentyrCDevice>(0x0500), light.value().spectrum);
    XYZColor colour{};
    // The overload without a duration, so this also covers the driver's default measurement. The
    // limit is 0.2%, against 1% for the white compared with the panel, because the fit error of
    // the unit's own sensitivities is present on both sides.
    ASSERT_EQ(sensor.readXYZ(sensor.get(), &colour, 0, 0), 0);
    EXPECT_NEAR(colour.X, ideal.X, 0.002 * ideal.X);
    EXPECT_NEAR(colour.Y, ideal.Y, 0.002 * ideal.Y);
    EXPECT_NEAR(colour.Z, ideal.Z, 0.002 * ideal.Z + 0.002);
}

// A D65 white of a display technology's own primaries, at a luminance: what a panel of the
// kind the calibration slot was made for shows.
sim::Spectrum d65WhiteOf(const DisplayTechnology& technology, double luminance)
{
    const double x = 0.3127, y = 0.3290;
    // A 3×3 matrix stored row by row: rows are X, Y and Z, columns are the three primaries.
    // Solving it gives how much of each primary adds up to the wanted white.
    std::vector<double> a(9);
    for (int p = 0; p < 3; ++p) {
        const Tristimulus t = tristimulusOf(technology.primaries[p]);
        a[0 * 3 + p] = t.X, a[1 * 3 + p] = t.Y, a[2 * 3 + p] = t.Z;
    }
    // The target is xyY turned into XYZ. At 120 cd/m² that is X = 120 · 0.3127 / 0.3290 ≈ 114.1, Y
    // = 120 and Z = 120 · 0.3583 / 0.3290 ≈ 130.7.
    const auto weights = solveLinear(a, {luminance * x / y, luminance, luminance * (1 - x - y) / y});
    EXPECT_TRUE(weights);
    sim::Spectrum white{};
    // With no solution the loop is skipped and the spectrum stays zero, after the failure has been
    // recorded.
    for (int p = 0; weights && p < 3; ++p)
        white = white + (*weights)[p] * technology.primaries[p];
    return white;
}

// White and dark of each calibration slot's technology, read through the slot: the white of
// an ordinary monitor, of a bright one, of a bright laptop and of two high-brightness displays.
void expectSlotsRead(Sensor& sensor, FixedLightSource& light, int slotCount)
{
    // The slot number serves twice, as the index into displayTechnologies() and as the display
    // argument of the reading, so the two must keep the same order.
    for (int slot = 0; slot < slotCount; ++slot) {
        const DisplayTechnology& technology = displayTechnologies()[size_t(slot)];
        SCOPED_TRACE(technology.name);
        for (double luminance : {120.0, 250.0, 500.0, 1000.0, 2000.0, 0.5}) {
            SCOPED_TRACE(luminance);
            // Changes the light under a device that is already attached and initialized; this
            // works because the device was given the same light object.
            light.set(d65WhiteOf(technology, luminance));
            XYZColor colour{};
            ASSERT_EQ(sensor.readXYZFor(sensor.get(), 50, &colour, slot, 0), 0);
            if (luminance > 1) {
                EXPECT_NEAR(colour.Y, luminance, 0.01 * luminance);
                const Chromaticity read = xyOf(colour.X, colour.Y, colour.Z);
                EXPECT_NEAR(read.x, 0.3127, kChromaticityTolerance);
                EXPECT_NEAR(read.y, 0.3290, kChromaticityTolerance);
            } else {
                // Only the 0.5 cd/m² step comes here. 3% of it is 0.015, so the limit is 0.02
                // cd/m², and chromaticity is left out.
                EXPECT_NEAR(colour.Y, luminance, std::max(0.03 * luminance, 0.02));
            }
        }
    }
}

TEST_F(EndToEndTest, ZentyrDAndZentyrFReadThroughTheirStoredCalibrations)
{
    // Shared with the simulated devices through the options, so that expectSlotsRead can change
    // what they see between readings.
    auto light = std::make_shared<FixedLightSource>();
    SimulationOptions options;
    options.zentyrC = false;
    options.zentyrD = options.zentyrF = true;
    options.light = light;
    attach(options);
    {
        Sensor sensor(host, "CZentyrD", "trimFlag");
        ASSERT_EQ(sensor.initialize(sensor.get(), 0, 1), 0);
        EXPECT_TRUE(sensor.present(sensor.get()));
        // The ZentyrD has display slots 0 to 3 and the ZentyrF 0 to 6; the fault table further
        // down checks that 4 and 7 are refused.
        expectSlotsRead(sensor, *light, 4);
    }
    {
        // configuration 0x0908 with 0xFA: the device computes XYZ itself
        Sensor sensor(host, "CZentyrF", "trimFlag");
        ASSERT_EQ(sensor.initialize(sensor.get(), 0, 1), 0);
        expectSlotsRead(sensor, *light, 7);
    }
    // an older configuration: the driver computes XYZ from the stored matrices
    auto factory = model<ZentyrFDevice>(ZentyrFDevice::kProductId)->factoryData();
    // One below 0x0908, with the rest of the factory data unchanged. The same slots and limits
    // must therefore hold whether the device or the driver computes XYZ.
    factory.configurationVersion = 0x0907;
    auto older = std::make_shared<SimTransport>();
    auto device = std::make_shared<ZentyrFDevice>(rig->sharedClock(), light, 7, ZentyrFDevice::kProductId, factory);
    device->setNoise(false);
    older->attach(device);
    installed.reset();
    // From here the driver finds the older unit, while the rig's bus, with its newer ZentyrF,
    // stays in the background.
    installed = std::make_unique<usb::ScopedTransport>(older);
    Sensor sensor(host, "CZentyrF", "trimFlag");
    ASSERT_EQ(sensor.initialize(sensor.get(), 0, 1), 0);
    expectSlotsRead(sensor, *light, 7);
    EXPECT_TRUE(g_reports.empty());  // these drivers report nothing
}

// Writes each report as one string, either "#id code" or "text code", so that a whole sequence can
// be compared at once. Id 21 with code 0x2000A becomes "#21 0x2000A". Eight hex digits are the
// most a code can take, which fits the buffer.
std::vector<std::string> reported()
{
    std::vector<std::string> list;
    for (const Report& r : g_reports) {
        char code[16];
        std::snprintf(code, sizeof code, " 0x%X", unsigned(r.code));
        list.push_back((r.id ? "#" + std::to_string(r.id) : r.text) + code);
    }
    return list;
}
using Reports = std::vector<std::string>;

TEST_F(EndToEndTest, ASaturatedVersion5FailsAndWhatTheOthersAnswer)
{
    // A band around 550 nm at 20000 cd/m², ten times the brightest white that the slot test reads.
    auto light = std::make_shared<FixedLightSource>(withLuminance(gaussianBand(550, 100), 20000));
    SimulationOptions options;
    options.zentyrCVersion = 5;
    options.zentyrD = options.zentyrF = true;
    options.light = light;
    attach(options);
    Sensor zentyrC(host, "CZentyrC", "zentyrVersion");
    ASSERT_EQ(zentyrC.initialize(zentyrC.get(), 0, 1), 0);
    XYZColor colour{};
    EXPECT_EQ(zentyrC.readXYZ(zentyrC.get(), &colour, 0, 0), 0x2000A);
    // This failure does not leave the colour alone: Y comes back as 123.0, unlike the ZentyrD and
    // ZentyrF below, which keep the old value.
    EXPECT_EQ(colour.Y, 123.0);
    EXPECT_EQ(reported(), (Reports{"#21 0x2000A"}));
    zentyrC.release(zentyrC.get());

    // A copy, so the ZentyrD and ZentyrF are attached again along with the version 10 unit, and
    // the loop at the end can measure with them.
    SimulationOptions version10 = options;
    version10.zentyrCVersion = 10;
    attach(version10);
    Sensor bright(host, "CZentyrC", "zentyrVersion");
    ASSERT_EQ(bright.initialize(bright.get(), 0, 1), 0);
    // No saturation check on version 10: its counters stop at full range and the reading
    // succeeds, far below the light there is.
    EXPECT_EQ(bright.readXYZ(bright.get(), &colour, 0, 0), 0);
    EXPECT_LT(colour.Y, 0.5 * 20000);
    bright.release(bright.get());
    // The ZentyrD's counts, and those the ZentyrF computes its own XYZ from, stand at the
    // counter's limit: each reading fails and leaves the colour as it was.
    for (const char* cls : {"CZentyrD", "CZentyrF"}) {
        SCOPED_TRACE(cls);
        Sensor sensor(host, cls, "trimFlag");
        // Reset for each class, because colour still holds the version 10 reading; a value the
        // driver wrote would then show.
        colour = {5, 5, 5};
        EXPECT_EQ(sensor.readXYZFor(sensor.get(), 0, &colour, 0, 0), 1);
        EXPECT_EQ(colour.Y, 5.0);
    }
}

TEST_F(EndToEndTest, ZentyrCFaultsComeBackAsTheirCodesWithTheirReports)
{
    // One fault, and what it does to an Initialize followed by a reading. Both calls are made in
    // each row, even after a failed Initialize, because the code of the second depends on how far
    // the first one got.
    struct Row {
        const char* name;
        std::vector<Fault> faults;
        int32_t initialize;  // result of Initialize(0, 1)
        int32_t reading;     // result of the following default ReadXYZ
        Reports reports;
    };
    // Faults tied to 0xC1 leave Initialize at 0 and strike in the reading. A lost status packet or
    // an unplugged device fails it, while the zero-length packets and the stall are overcome
    // without a report.
    const Row rows[] = {
        {"held by another program",
         {Fault::of(FaultKind::Busy, Fault::kAnyCode, Pipe::Default, 0, Fault::kAlways)},
         0x17C35,
         0x10001,
         {"#34 0x17C35", "#21 0x10001"}},
        // the layer stays started after a CRC failure, so it still measures
        {"CRC word wrong", {Fault::of(FaultKind::BadChecksum)}, 0x20009, 0, {"#34 0x20009"}},
        {"EEPROM chunk short",
         {Fault::of(FaultKind::ShortPacket, 0xC4, Pipe::Control)},
         0x10005,
         0x10001,
         {"#34 0x10005", "#21 0x10001"}},
        {"status packet lost", {Fault::of(FaultKind::Timeout, 0xC1, Pipe::BulkIn)}, 0, 0x10004, {"#21 0x10004"}},
        {"unplugged during the data",
         {Fault::of(FaultKind::Unplug, 0xC1, Pipe::BulkIn, 3)},
         0,
         0x10004,
         {"#21 0x10004"}},
        {"four zero-length packets", {Fault::of(FaultKind::ZeroLengthPacket, 0xC1, Pipe::BulkIn, 0, 4)}, 0, 0, {}},
        {"a stalled pipe", {Fault::of(FaultKind::Stall, 0xC1, Pipe::BulkIn)}, 0, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp clears the list only once per test, so without this a row would also see the
        // reports of the rows before it.
        g_reports.clear();
        SimulationOptions options;
        // Given with the options, so the faults are in place before Initialize first talks to the
        // device.
        options.faults = row.faults;
        attach(options);
        patch.paint(Qt::white);
        Sensor sensor(host, "CZentyrC", "zentyrVersion");
        EXPECT_EQ(sensor.initialize(sensor.get(), 0, 1), row.initialize);
        // Presence follows the result of Initialize and not the ability to measure: after the
        // wrong CRC word the device counts as absent although the reading succeeds.
        EXPECT_EQ(sensor.present(sensor.get()), row.initialize == 0);
        XYZColor colour{};
        EXPECT_EQ(sensor.readXYZ(sensor.get(), &colour, 0, 0), row.reading);
        // The whole list is compared in order, so an extra report fails the row just as a missing
        // one does.
        EXPECT_EQ(reported(), row.reports);
        sensor.release(sensor.get());
    }
}

TEST_F(EndToEndTest, AnUnknownHardwareVersionIsRefused)
{
    // A valid version 10 calibration with only the version number changed, so the refusal can come
    // from nothing else.
    auto calibration = defaultZentyrCCalibration(10);
    calibration.hardwareVersion = 11;
    auto unknown = std::make_shared<SimTransport>();
    unknown->attach(
        std::make_shared<ZentyrCDevice>(rig->sharedClock(), std::make_shared<FixedLightSource>(), 1, calibration));
    // attach() is not called in this test, so bus is null and model() can't be used here.
    installed = std::make_unique<usb::ScopedTransport>(unknown);
    Sensor sensor(host, "CZentyrC", "zentyrVersion");
    EXPECT_EQ(sensor.initialize(sensor.get(), 0, 1), 0x1000A);
    EXPECT_FALSE(sensor.present(sensor.get()));
    EXPECT_EQ(reported(), (Reports{"#34 0x1000A"}));
}

// Runs one sensor through a chain of calls whose order matters: the reports gather in one list
// that is compared at the end, and unplugging comes last because the calls after it fail.
TEST_F(EndToEndTest, ZentyrCStepsWithTheirTexts)
{
    SimulationOptions options;
    attach(options);
    Sensor sensor(host, "CZentyrC", "zentyrVersion");
    EXPECT_EQ(sensor.initialize(sensor.get(), 0, 1), 0);
    EXPECT_EQ(sensor.initialize(sensor.get(), 0, 1), 0);  // already started: shut down and started again
    XYZColor colour{};
    EXPECT_EQ(sensor.readXYZFor(sensor.get(), 0, &colour, 0, 0), 0x10002);  // no frames
    EXPECT_EQ(sensor.setLED(sensor.get(), 2, 100), 0);
    // Read from the simulated device itself, which shows that the command arrived and not merely
    // that the driver answered 0.
    EXPECT_EQ(model<ZentyrCDevice>(0x0500)->state().ledRate, 100);
    Member<int32_t(int32_t, uint8_t*)> flags(host, "CZentyrC",
                                             "GetFlags_UINT8 ( selector as Integer, ByRef val as UInt8 ) As Integer");
    uint8_t flag = 0;
    // Injected after the two Initialize calls, which would otherwise have run into it first, as in
    // the "EEPROM chunk short" row.
    model<ZentyrCDevice>(0x0500)->injectFault(Fault::of(FaultKind::ShortPacket, 0xC4, Pipe::Control));
    EXPECT_EQ(flags(sensor.get(), 1, &flag), 0x10005);
    model<ZentyrCDevice>(0x0500)->unplug();
    // SetLED and ReadAmbientLight pass on the transport's own error, while ReadLuminance turns the
    // same loss into the driver's 0x10004.
    const int32_t gone = int32_t(usb::UsbError::NoDevice);
    EXPECT_EQ(sensor.setLED(sensor.get(), 1, 0), gone);
    EXPECT_EQ(sensor.ambientLight(sensor.get(), &colour), gone);
    double luminance = 0;
    EXPECT_EQ(sensor.readLuminance(sensor.get(), &luminance), 0x10004);
    // Six reports for five failed calls: ReadLuminance is the only one that returns 0x10004, and
    // it reports it twice.
    EXPECT_EQ(reported(),
              (Reports{"#21 0x10002", "#14 0x10005", "QV_SetLED failed err 0x00000007, sysErr 1\n 0x7",
                       "QV_WriteAmbientLightControlRegVal1 failed err 0x00000007, sysErr 1\n 0x7", "#21 0x10004",
                       "#21 0x10004"}));
}

TEST_F(EndToEndTest, ZentyrCAmbientLight)
{
    // the driver waits a second for the sensor on the platform clock: the device must see it pass
    SimulationOptions options;
    options.clock = system::processClock();
    attach(options);
    model<ZentyrCDevice>(0x0500)->setRoomLight({250.0, 0.3});
    Sensor sensor(host, "CZentyrC", "zentyrVersion");
    ASSERT_EQ(sensor.initialize(sensor.get(), 0, 1), 0);
    // Starts at 1 so that the zeros expected in X and Z show that the driver wrote them; only Y
    // carries the ambient reading.
    XYZColor colour{1, 1, 1};
    ASSERT_EQ(sensor.ambientLight(sensor.get(), &colour), 0);
    EXPECT_EQ(colour.X, 0.0);
    EXPECT_NEAR(colour.Y, 250.0, 0.05 * 250.0);
    EXPECT_EQ(colour.Z, 0.0);
    EXPECT_EQ(model<ZentyrCDevice>(0x0500)->state().ambientControl, 0);  // powered off again
}

TEST_F(EndToEndTest, ZentyrDAndZentyrFFaultsComeBackAsTheirCodes)
{
    struct Row {
        const char* name;
        const char* cls;
        uint16_t product;
        // Empty for the rows that ask for a display number past the last slot, where the refusal
        // needs no fault.
        std::optional<Fault> fault;
        int display;
        int32_t result;
    };
    // Result 1 covers a device that can't be opened, a failed checksum and a short response. A
    // command sent only in part gives 0x10003, and a response that never comes gives 0x10005,
    // whether through a timeout or an unplugged device.
    const Row rows[] = {
        {"D: display 4", "CZentyrD", 0x0A00, std::nullopt, 4, 0x10002},
        {"D: held elsewhere", "CZentyrD", 0x0A00, Fault::of(FaultKind::Busy), 0, 1},
        {"D: matrix checksum", "CZentyrD", 0x0A00, Fault::of(FaultKind::BadChecksum, 0xCB), 0, 1},
        {"D: command taken in part", "CZentyrD", 0x0A00, Fault::of(FaultKind::ShortPacket, 0xCB, Pipe::BulkOut), 0,
         0x10003},
        {"D: response lost", "CZentyrD", 0x0A00, Fault::of(FaultKind::Timeout, 0xD2, Pipe::BulkIn), 0, 0x10005},
        {"D: short response", "CZentyrD", 0x0A00, Fault::of(FaultKind::ShortPacket, 0xC3, Pipe::BulkIn), 0, 1},
        {"D: unplugged while measuring", "CZentyrD", 0x0A00, Fault::of(FaultKind::Unplug, 0xD2, Pipe::BulkIn), 0,
         0x10005},
        {"F: display 7", "CZentyrF", 0x0A0A, std::nullopt, 7, 0x10002},
        {"F: configuration checksum", "CZentyrF", 0x0A0A, Fault::of(FaultKind::BadChecksum, 0xC2), 0, 1},
        {"F: response lost", "CZentyrF", 0x0A0A, Fault::of(FaultKind::Timeout, 0xFA, Pipe::BulkIn), 0, 0x10005},
        {"F: unplugged while measuring", "CZentyrF", 0x0A0A, Fault::of(FaultKind::Unplug, 0xFA, Pipe::BulkIn), 0,
         0x10005},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SimulationOptions options;
        options.zentyrC = false;
        options.zentyrD = options.zentyrF = true;
        attach(options);
        if (row.fault)
            bus->find(0x085C, row.product)->injectFault(*row.fault);
        Sensor sensor(host, row.cls, "trimFlag");
        XYZColor colour{5, 5, 5};
        // Initialize is not called first, so faults in opening the device or in loading its
        // calibration come back from the reading itself.
        EXPECT_EQ(sensor.readXYZFor(sensor.get(), 0, &colour, row.display, 0), row.result);
        // Holds for each row: a failed reading leaves the caller's colour as it was.
        EXPECT_EQ(colour.Y, 5.0);
        // These two classes refuse SetLED with 0x10002 whatever state the fault left the device
        // in, whereas the ZentyrC carries it out.
        EXPECT_EQ(sensor.setLED(sensor.get(), 1, 1), 0x10002);
    }
    EXPECT_TRUE(g_reports.empty());
}

}  // namespace
