// The attached world: what the factories and the process clock give after the one attach
// call, and how ZENTYR_SIM_TIMESCALE compresses a reading and the panels' drift alike. Time
// is a ManualClock under the process clock, so durations are exact, not wall-clock timing.
#include "sim/attach/SimulationAttach.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "platform/system/ManualClock.h"
#include "platform/system/ScaledClock.h"
#include "platform/usb/LibusbTransport.h"
#include "platform/usb/TransportFactory.h"
#include "sim/attach/SimulationSettings.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/panel/PanelControls.h"
#include "tests/sim/colorimeter/RawClient.h"
#include "tests/sim/panel/GeneratedProfiles.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace zentyr::sim {
namespace {

using namespace std::chrono_literals;
using colorimeter::test::Bytes;

struct BackendHelperRun {
    bool finished = false;
    int exitCode = -1;
    QString output;  // standard output and errors together
};

// The display backend helper (or another) in a process of its own under ZENTYR_SIMULATE=1 and
// `settings` (NAME=value) over this process's environment; it is given 30 s to finish.
BackendHelperRun runBackendHelper(const QStringList& settings, const QString& program = "display_backend_helper")
{
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZENTYR_SIMULATE", "1");
    for (const QString& setting : settings)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    helper.setProcessEnvironment(env);
    helper.setProcessChannelMode(QProcess::MergedChannels);
    helper.start(zentyr::test::binPath(program), {});
    BackendHelperRun run;
    run.finished = helper.waitForFinished(30000);
    run.output = QString::fromUtf8(helper.readAll());
    run.exitCode = helper.exitCode();
    return run;
}

class SimulationAttach : public testing::Test {
protected:
    void TearDown() override { detachSimulation(); }

    // Attaches at the timescale over a manual clock it keeps for the test.
    void attachAt(double timescale, std::vector<colorimeter::Fault> faults = {})
    {
        SimulationSettings settings;
        settings.simulate = true;
        settings.timescale = timescale;
        settings.faults = std::move(faults);
        auto manual = std::make_unique<system::ManualClock>();
        wall = manual.get();
        attachSimulation(settings, std::move(manual));
    }

    // The wall time one ZentyrC reading of `us` microseconds takes on the attached bus.
    system::Clock::Duration readingTime(uint32_t us)
    {
        auto bus = usb::currentTransport();
        auto opened = bus->open(colorimeter::kVendorId, colorimeter::ZentyrCDevice::kProductId,
                                usb::InterfaceChoice::byClass(255, 0));
        EXPECT_TRUE(opened) << opened.error().message;
        if (!opened)
            return {};
        auto& device = *opened.value();
        const auto start = wall->now();
        const usb::ControlSetup counts = colorimeter::test::vendorOut(
            0xC1, uint16_t((((us >> 8) & 0xFF) << 8) | ((us >> 16) & 0xFF)), uint16_t(us & 0xFF));
        EXPECT_EQ(colorimeter::test::controlOut(device, counts, Bytes(8, 0)), usb::UsbError::None);
        EXPECT_EQ(colorimeter::test::bulkIn(device, 0x81, 8, 10000).error, usb::UsbError::None);
        return wall->now() - start;
    }

    // The wall time the panel's light drifts after a brightness change, at `step` resolution.
    system::Clock::Duration driftTime(system::Clock::Duration step)
    {
        PanelControls controls;  // on the process clock
        controls.setBrightness(30);
        const auto start = wall->now();
        while (controls.settling() && wall->now() - start < 600s)
            wall->advance(step);
        return wall->now() - start;
    }

    system::ManualClock* wall = nullptr;
};

TEST_F(SimulationAttach, TheFactoriesServeTheSimulatedWorld)
{
    attachAt(1, {colorimeter::Fault::of(colorimeter::FaultKind::Busy, colorimeter::Fault::kAnyCode)});
    auto bus = std::dynamic_pointer_cast<colorimeter::SimTransport>(usb::currentTransport());
    ASSERT_TRUE(bus) << "the drivers find the simulated bus through the USB factory";
    EXPECT_TRUE(bus->present(colorimeter::kVendorId, colorimeter::ZentyrCDevice::kProductId));
    EXPECT_FALSE(bus->present(colorimeter::kVendorId, 0x0A00)) << "a program gets the ZentyrC alone";
    EXPECT_EQ(
        bus->open(colorimeter::kVendorId, colorimeter::ZentyrCDevice::kProductId, usb::InterfaceChoice::byClass(255, 0))
            .code(),
        int(usb::UsbError::Busy))
        << "the faults of the settings are armed";
    EXPECT_EQ(system::processClock()->now(), wall->now()) << "at timescale 1 the process clock is the wall clock";
    EXPECT_NE(qobject_cast<display::SimulatedDisplayServices*>(&display::displayServices()), nullptr);

    detachSimulation();
    EXPECT_NE(dynamic_cast<usb::LibusbTransport*>(usb::currentTransport().get()), nullptr);
}

TEST_F(SimulationAttach, ATimescaleOf50CompressesTheProcessClock)
{
    attachAt(50);
    auto* scaled = dynamic_cast<system::ScaledClock*>(system::processClock().get());
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->timescale(), 50);
    system::processClock()->wait(1s);  // as the drivers' pauses wait
    EXPECT_EQ(wall->now(), system::Clock::Duration(20ms));
}

TEST_F(SimulationAttach, AtTimescale50AReadingTakesAFiftiethOfItsTime)
{
    attachAt(1);
    const auto atOne = readingTime(200000);
    EXPECT_GE(atOne, system::Clock::Duration(200ms));
    attachAt(50);
    const auto atFifty = readingTime(200000);
    ASSERT_GT(atFifty.count(), 0);
    EXPECT_NEAR(double(atOne.count()) / double(atFifty.count()), 50.0, 2.5);
}

TEST_F(SimulationAttach, AtTimescale50ThePanelsDriftSettlesInAFiftiethOfItsTime)
{
    attachAt(1);
    const auto atOne = driftTime(10ms);
    EXPECT_GT(atOne, system::Clock::Duration(1s)) << "the drift is seconds long at timescale 1";
    attachAt(50);
    const auto atFifty = driftTime(200us);
    ASSERT_GT(atFifty.count(), 0);
    EXPECT_NEAR(double(atOne.count()) / double(atFifty.count()), 50.0, 2.5);
}

// Alone in the list, a panel that cannot be made still leaves its display (a program would end
// with "No monitors found" without one): named once, in the one line above.
TEST(SimulationAttachFromTheEnvironment, AnyPanelThatCannotBeMadeKeepsItsDisplayAndIsNamedOnce)
{
    zentyr::test::TempHome home;
    const test::Gamut beyond{"", {0.64, 0.33}, {0.08, 0.85}, {0.15, 0.06}, test::kD65};
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;  // none: no file
        const char* why;
        bool pipe = false;  // a FIFO under the name
    } rows[] = {
        {"missing.icc", std::nullopt, ": No such file or directory"},
        {"pipe.icc", std::nullopt, "", true},
        {"junk.icc", QByteArray("not a profile"), ": not an ICC profile"},
        {"beyond.icc", test::matrixTrcProfile(beyond), ": the green primary"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = home.path() + "/" + row.name;
        if (row.pipe) {
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        if (row.bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*row.bytes) == row.bytes->size());
        }
        const BackendHelperRun helper = runBackendHelper({"ZENTYR_SIM_PANEL=" + path});
        ASSERT_TRUE(helper.finished);
        const QString& output = helper.output;
        EXPECT_EQ(helper.exitCode, 0) << output.toStdString();
        EXPECT_TRUE(output.contains("displays=1")) << output.toStdString();
        QStringList naming = output.split('\n').filter(path);
        naming.removeIf([](const QString& line) { return line.startsWith("panel="); });  // the helper's own
        ASSERT_EQ(naming.size(), 1) << output.toStdString();
        EXPECT_TRUE(naming[0].startsWith("the simulated panel cannot be made: " + path + row.why))
            << naming[0].toStdString();
        EXPECT_TRUE(naming[0].endsWith("; the sensor sees no light on that display")) << naming[0].toStdString();
    }
}

}  // namespace
}  // namespace zentyr::sim

namespace zentyr::sim {
namespace {

// A program's own start-up (the display helper attaches, then asks the factory): a bad value is
// named once on its output and the program still runs on the simulated displays.
TEST(SimulationAttachFromTheEnvironment, ABadSettingIsNamedInOneMessage)
{
    const struct {
        const char* name;
        QStringList environment;
        QStringList named;
    } rows[] = {
        {"sensor", {"ZENTYR_SIM_SENSOR=under the desk"}, {"ZENTYR_SIM_SENSOR"}},
        {"faults", {"ZENTYR_SIM_FAULTS=timeout@C1"}, {"ZENTYR_SIM_FAULTS"}},
        {"both", {"ZENTYR_SIM_SENSOR=2,x,y", "ZENTYR_SIM_FAULTS=hiccup"}, {"ZENTYR_SIM_SENSOR", "ZENTYR_SIM_FAULTS"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BackendHelperRun helper = runBackendHelper(row.environment);
        ASSERT_TRUE(helper.finished);
        const QString& output = helper.output;
        EXPECT_EQ(helper.exitCode, 0) << output.toStdString();
        const QStringList lines = output.split('\n').filter("attach=");
        ASSERT_EQ(lines.size(), 1) << output.toStdString();
        for (const QString& name : row.named)
            EXPECT_TRUE(lines[0].contains(name)) << output.toStdString();
        EXPECT_TRUE(output.contains("backend=zentyr::display::SimulatedDisplayServices")) << output.toStdString();
    }
}

// A panel profile whose primaries no display can emit makes no panel: the program says so once
// at start, naming the profile and why, and still runs on the other panels.
TEST(SimulationAttachFromTheEnvironment, APanelThatCannotBeMadeIsNamedOnceAtStart)
{
    zentyr::test::TempHome home;
    const QString refused = home.path() + "/green-beyond-the-locus.icc";
    const QString good = home.path() + "/srgb.icc";
    const test::Gamut beyond{"", {0.64, 0.33}, {0.08, 0.85}, {0.15, 0.06}, test::kD65};
    for (const auto& [path, icc] : {std::pair{refused, test::matrixTrcProfile(beyond)},
                                    std::pair{good, test::matrixTrcProfile(test::displayGamut("sRGB/BT.709"))}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(icc) == icc.size());
    }
    const BackendHelperRun helper = runBackendHelper({"ZENTYR_SIM_PANEL=" + refused + ":" + good + ":" + refused});
    ASSERT_TRUE(helper.finished);
    const QString& output = helper.output;
    EXPECT_EQ(helper.exitCode, 0) << output.toStdString();
    const QStringList lines = output.split('\n').filter("the simulated panel cannot be made");
    ASSERT_EQ(lines.size(), 1) << output.toStdString();
    EXPECT_EQ(lines[0].toStdString(),
              "the simulated panel cannot be made: " + refused.toStdString() +
                  ": the green primary (x 0.0800, y 0.8500) is outside what a display can emit: it lies 0.0160 "
                  "beyond the spectral locus; the sensor sees no light on that display");
    EXPECT_TRUE(output.contains("displays=3")) << output.toStdString();
}

}  // namespace
}  // namespace zentyr::sim

namespace zentyr::sim {
namespace {

std::optional<Xyz> printedXyz(const QString& output, const QString& key)
{
    const QStringList lines = output.split('\n').filter(QRegularExpression("^" + key + "="));
    const QStringList values = lines.value(0).section('=', 1).split(',');
    if (lines.size() != 1 || values.size() != 3)
        return std::nullopt;
    return Xyz{values[0].toDouble(), values[1].toDouble(), values[2].toDouble()};
}

// What a program's world shows once attached from its environment: the channels' interaction
// on its panels, and its colorimeter read with or without shot noise.
TEST(SimulationAttachFromTheEnvironment, InteractionAndNoiseReachThePanelsAndTheSensor)
{
    const struct {
        const char* name;
        QStringList environment;
        Rgb lost;  // of each channel's light with the others on
        bool noise;
    } rows[] = {
        {"the defaults", {}, {0, 0, 0}, true},
        {"channels that lose 2, 3 and 4 %, read without noise",
         {"ZENTYR_SIM_INTERACTION=2,3,4", "ZENTYR_SIM_NOISE=off"},
         {0.02, 0.03, 0.04},
         false},
        {"one figure for all three", {"ZENTYR_SIM_INTERACTION=1.5"}, {0.015, 0.015, 0.015}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BackendHelperRun helper = runBackendHelper(row.environment, "sim_settings_helper");
        ASSERT_TRUE(helper.finished);
        const QString& output = helper.output;
        ASSERT_EQ(helper.exitCode, 0) << output.toStdString();
        EXPECT_FALSE(output.contains("attach=")) << output.toStdString();

        const auto white = printedXyz(output, "white");
        ASSERT_TRUE(white) << output.toStdString();
        Xyz expected;
        int channel = 0;
        for (const char* key : {"primary-R", "primary-G", "primary-B"}) {
            const auto primary = printedXyz(output, key);
            ASSERT_TRUE(primary) << output.toStdString();
            const double kept = 1 - row.lost[channel++];
            expected = {expected.X + kept * primary->X, expected.Y + kept * primary->Y, expected.Z + kept * primary->Z};
        }
        EXPECT_NEAR(white->X, expected.X, 1e-9 * expected.X);
        EXPECT_NEAR(white->Y, expected.Y, 1e-9 * expected.Y);
        EXPECT_NEAR(white->Z, expected.Z, 1e-9 * expected.Z);

        const QStringList counts = output.split('\n').filter("counts=").value(0).section('=', 1).split(',');
        ASSERT_EQ(counts.size(), 3) << output.toStdString();
        EXPECT_GT(counts[0].toLongLong(), 0) << output.toStdString();
        const bool allAlike = counts[0] == counts[1] && counts[1] == counts[2];
        EXPECT_EQ(allAlike, !row.noise) << "three readings of one light: " << counts.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace zentyr::sim
