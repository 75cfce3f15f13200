// The sensor wrapper over the simulated ZentyrC, reached through the plug-in host and the
// colorimeter library as the program reaches it, on a manual clock: the wait for the tray
// utility (a real second process holding "ZentyrABusy"), the opening, the dark calibration the
// ZentyrC never asks for after its reset, failed reads, and a reading of a painted white patch.
#include "zentyrcalqorvel/engine/Measurements.h"

#include "platform/plugin/PluginHost.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "tests/support/AnalysisDoubles.h"
#include "tests/support/PatchWindow.h"
#include "tests/support/RecordingSystemServices.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;
using colour::XYZColor;
using sim::colorimeter::Fault;
using sim::colorimeter::FaultKind;

// The tray utility in another process, holding "ZentyrABusy" until it is told to let go.
class BusyUtility {
public:
    // Blocks until the helper has written a line, so a test that sees holds() return true knows
    // the other process already has the name. If the helper fails to start or stays silent, the
    // answer is empty and holds() is false.
    BusyUtility()
    {
        m_process.start(test::binPath("zentyr_process_helper"), {"hold", "ZentyrABusy"});
        // One deadline covers all the waits: each pass gets only the time remaining, so output
        // arriving in pieces cannot stretch the 30 s.
        const QDeadlineTimer deadline(30000);
        while (!m_process.canReadLine() && !deadline.hasExpired())
            if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
                break;
        m_answer = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // Keeps the helper from outliving a test that ends early on a failed assertion.
    ~BusyUtility() { letGo(); }
    bool holds() const { return m_answer == "held"; }
    // May be called twice, as happens when a test lets go itself and the destructor follows: the
    // second call finds the process not running and returns. It comes back only after waiting for
    // the process to end, so the next check for the utility sees it gone.
    void letGo()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // Closing the pipe gives the helper end of file on its standard input, the sign to finish.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
        // Collects the process after a kill; when it has already finished, this returns at once.
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_answer;
};

class MeasurementsRigTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim::attachSimulation());  // the drivers' own pauses at the run's timescale
        // A fatal failure in SetUp skips the test body, so no test runs without the library.
        const auto loaded = host.loadModule(test::binPath("libphotrix.so").toStdString());
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    }
    // Kept out of SetUp so that a test can choose the options first. It also sets bus, which
    // injectFault dereferences, so attach has to come before injectFault.
    void attach(sim::colorimeter::SimulationOptions options = {})
    {
        bus = rig.attachColorimeters(std::move(options));
        for (const auto& device : bus->attached())
            device->setNoise(false);  // the driver's arithmetic, not the detectors' shot noise
    }
    void injectFault(Fault fault)
    {
        for (const auto& device : bus->attached())
            device->injectFault(fault);
    }
    // utilityRunning is left unset, so the wrapper's own check looks for the real helper process.
    // Only the sleep is replaced, which lets a ten-second wait pass without real time.
    std::unique_ptr<Measurements> make()
    {
        MeasurementsServices services;
        services.makeSensor = [this] { return makeZentyrC(host); };
        services.dialogs = &rig.dialogs();
        services.system = &beeps;
        services.windows = &windows;
        services.clock = rig.sharedClock();
        // The count goes up before the hook runs, so the hook sees sleeps numbered from 1, and the
        // clock moves only afterwards. What the hook changes is therefore in place when the
        // wrapper wakes and checks again.
        services.sleep = [this](std::chrono::milliseconds time) {
            ++sleeps;
            if (duringSleep)
                duringSleep(sleeps);
            rig.clock().advance(time);
        };
        return std::make_unique<Measurements>(std::move(services));
    }
    // Counts exact matches over everything shown since the test began, so expected values add up
    // from call to call.
    int messages(const QString& text)
    {
        int count = 0;
        for (const auto& shown : rig.dialogs().shown())
            count += shown.message == text;
        return count;
    }

    test::SimulatedRig rig;
    plugin::PluginHost host;
    std::shared_ptr<sim::colorimeter::SimTransport> bus;
    test::RecordingSystemServices beeps;
    test::RecordingTestWindows windows;
    int sleeps = 0;
    std::function<void(int sleep)> duringSleep;
};

TEST_F(MeasurementsRigTest, AFreeSensorOpensWithoutAWait)
{
    attach();
    auto measurements = make();
    EXPECT_TRUE(measurements->Init());
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(beeps.calls.count("beep"), 0);
    EXPECT_TRUE(rig.dialogs().shown().empty());
}

TEST_F(MeasurementsRigTest, TheSensorOpensAfterTheFirstSleepThatEndsWithTheUtilityGone)
{
    attach();
    BusyUtility utility;
    ASSERT_TRUE(utility.holds());
    // Six sleeps making 3 s means 500 ms each. The helper ends during the sixth, the check after
    // it finds the name free, and no seventh sleep follows.
    duringSleep = [&](int sleep) {
        if (sleep == 6)
            utility.letGo();  // 3 s into the wait
    };
    auto measurements = make();
    EXPECT_TRUE(measurements->Init());
    EXPECT_EQ(sleeps, 6);
    EXPECT_EQ(beeps.calls.count("beep"), 0);
}

TEST_F(MeasurementsRigTest, AUtilityThatNeverLetsGoIsWaitedForTenSecondsThenBeepedAt)
{
    attach();
    BusyUtility utility;
    ASSERT_TRUE(utility.holds());
    auto measurements = make();
    EXPECT_TRUE(measurements->Init()) << "the sensor is opened all the same";
    // A sleep of 500 ms is 30 ticks at 60 per second. After 20 sleeps the count is exactly 600,
    // which is not yet past the limit; the 21st brings it to 630.
    EXPECT_EQ(sleeps, 21) << "the first check past 600 ticks ends the wait";
    EXPECT_EQ(beeps.calls.count("beep"), 1);
}

TEST_F(MeasurementsRigTest, WithoutAColorimeterEveryOpeningSaysSoOnce)
{
    sim::colorimeter::SimulationOptions none;
    none.zentyrC = false;
    attach(none);
    auto measurements = make();
    EXPECT_FALSE(measurements->Init());
    EXPECT_EQ(messages("Can't open sensor!"), 1);
    // A failed Init is not remembered as final: each of these calls tries to open the sensor again
    // and reports again, hence 1, 2, 3.
    EXPECT_FALSE(measurements->NeedsCalibration());
    EXPECT_EQ(messages("Can't open sensor!"), 2);
    EXPECT_FALSE(measurements->Calibrate());
    EXPECT_EQ(messages("Can't open sensor!"), 3);
    // Starts at 1 so that the zero below proves measure wrote the output even though it failed.
    XYZColor reading{1, 1, 1};
    EXPECT_FALSE(measurements->measure(reading));
    EXPECT_EQ(reading.Y, 0.0);
}

TEST_F(MeasurementsRigTest, AColorimeterThisUserMayNotOpenIsNamedInsteadOfCantOpen)
{
    attach();
    // kAlways keeps the refusal in force for every attempt, so a retry cannot slip past it.
    injectFault(Fault::of(FaultKind::Access, Fault::kAnyCode, sim::colorimeter::Pipe::Default, 0, Fault::kAlways));
    auto measurements = make();
    EXPECT_FALSE(measurements->Init());
    // Asserted, not merely expected, because front() on an empty list would be undefined.
    ASSERT_EQ(rig.dialogs().shown().size(), 1u);
    const QString shown = rig.dialogs().shown().front().message;
    for (const char* part : {"The ZentyrC colorimeter (USB 085c:0500) is attached, but this user may not open it",
                             "60-zentyr-colorimeters.rules"})
        EXPECT_TRUE(shown.contains(QLatin1String(part))) << part << " in: " << shown.toStdString();
    EXPECT_EQ(messages("Can't open sensor!"), 0);
}

TEST_F(MeasurementsRigTest, TheZentyrCAsksForNoDarkCalibrationAfterItsReset)
{
    attach();
    auto measurements = make();
    ASSERT_TRUE(measurements->Init());
    EXPECT_FALSE(measurements->NeedsCalibration());
    // With nothing to calibrate, Calibrate succeeds without opening its progress window.
    EXPECT_TRUE(measurements->Calibrate());
    EXPECT_TRUE(windows.calls().isEmpty());
}

TEST_F(MeasurementsRigTest, AFailedReadIsNeverTheLibrarysPlaceholder)
{
    attach();
    auto measurements = make();
    ASSERT_TRUE(measurements->Init());
    XYZColor reading{};
    // Shows that the sensor works beforehand, so the failures below come from the injected faults.
    ASSERT_TRUE(measurements->measure(reading)) << "a sound reading first";
    // The unplug has to come last: nothing in the loop attaches the device again.
    for (const Fault& fault : {Fault::of(FaultKind::Timeout, Fault::kAnyCode, sim::colorimeter::Pipe::BulkIn),
                               Fault::of(FaultKind::Unplug)}) {
        SCOPED_TRACE(sim::colorimeter::faultKindName(fault.kind));
        injectFault(fault);
        // Reset in each round, otherwise the zeros left by the first fault would satisfy the
        // second round's checks.
        reading = {1, 1, 1};
        EXPECT_FALSE(measurements->measure(reading));
        EXPECT_EQ(reading.X, 0.0);
        EXPECT_EQ(reading.Y, 0.0);
        EXPECT_EQ(reading.Z, 0.0);
    }
}

TEST_F(MeasurementsRigTest, AWhitePatchReadsWhatThePanelShowsUnderTheSensor)
{
    attach();
    test::PatchWindow patch;
    patch.paint(Qt::white);
    // The reference is taken from the simulated world after painting, so it includes the panel's
    // own response instead of a fixed number.
    const auto light = rig.world().lightAtSensor();
    ASSERT_TRUE(light) << light.error().message;
    const sim::Xyz truth = light.value().xyz;
    // Guards the relative tolerance below: with the patch missing from under the sensor, a dark
    // reading could agree with a dark reference.
    ASSERT_GT(truth.Y, 50.0) << "white on the panel under the sensor";
    auto measurements = make();
    ASSERT_TRUE(measurements->Init());
    XYZColor reading{};
    ASSERT_TRUE(measurements->measure(reading));
    EXPECT_NEAR(reading.Y, truth.Y, 0.01 * truth.Y);
    // Comparing chromaticities as well as Y catches a wrong balance between the channels, which a
    // correct luminance alone would hide.
    const auto x = [](double X, double Y, double Z) { return X / (X + Y + Z); };
    const auto y = [](double X, double Y, double Z) { return Y / (X + Y + Z); };
    EXPECT_NEAR(x(reading.X, reading.Y, reading.Z), x(truth.X, truth.Y, truth.Z), 0.003);
    EXPECT_NEAR(y(reading.X, reading.Y, reading.Z), y(truth.X, truth.Y, truth.Z), 0.003);
}

}  // namespace
}  // namespace zentyr::qorvel
