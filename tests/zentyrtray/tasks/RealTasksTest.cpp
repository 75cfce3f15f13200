// The room-light, maker-profile and ambient checks against the real libraries: the calibration
// library's display objects and profiles on simulated displays, colordevice making a sibling the
// display's profile, and the colorimeter library reading a simulated ZentyrC's room light.
#include "common/plugins/GammaObject.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/system/Clock.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrtray/core/TrayFixture.h"
#include "tests/zentyrtray/tasks/ReloadChecks.h"
#include "zentyrtray/core/ColorDeviceBinding.h"
#include "zentyrtray/core/MakerProfile.h"
#include "zentyrtray/tasks/AmbientLightTimer.h"
#include "zentyrtray/tasks/ManualMeasurement.h"
#include "zentyrtray/tasks/RoomLightRefresh.h"

#include <QFileInfo>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// One display named Office, with the application bound to the rig's colordevice. SetUp leaves the
// tracker unset: each test that needs one makes it after its own profile is assigned.
class RealTasksTest : public TrayFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        ASSERT_TRUE(rig.setDisplays(1));
        const base::Status loaded = loadTrayLibraries(host);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        app = libraryApp(services(), host, plugins, rig.displays(), facts);
        // A profile the application switches to goes through the same colordevice that the test
        // reads back from.
        tray::bindColorDevice(app->services(), rig.colorDevice());
        writeRecords(plugins, facts, {{rig.display(0).id, 1, "Office"}});
    }
    void TearDown() override
    {
        // The libraries give up the callback object before the application that owns it is
        // destroyed.
        plugins.setCallbackObject(nullptr);
        app.reset();
    }
    void useProfile(const QString& path)
    {
        ASSERT_TRUE(rig.colorDevice().setCustomProfile(rig.display(0).uuid, path).ok());
        app->globals().gGammaTracker = plugins.newTracker();
    }
    std::unique_ptr<plugins::IGamma> displayObject()
    {
        // The caller takes ownership of the first display object, and the others are destroyed
        // with the list. It is null when the tracker has no display.
        auto objects = plugins.gammaObjects(app->globals().gGammaTracker.get());
        return objects.empty() ? nullptr : std::move(objects.front());
    }

    SimulatedRig rig{SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost host;
    tray::HostPlugins plugins{host};
    store::SystemDisplayFacts facts{rig.displays()};
    std::unique_ptr<tray::UtilityApp> app;
};

TEST_F(RealTasksTest, ASwitchMakesTheSiblingTheDisplaysProfileAndLoadsItsVcgt)
{
    const QString low = writeVcgtProfile("Studio_low.icc", 1.2, 1.0, 0.8);
    const QString med = writeVcgtProfile("Studio_med.icc", 0.7, 0.9, 1.1);
    // Its path isn't needed, but the file makes the middle profile a choice among three siblings
    // instead of the only other one.
    writeVcgtProfile("Studio_high.icc", 0.5, 0.5, 0.5);
    useProfile(low);
    tray::installRoomLightSwitching(*app);
    // An average of 14 calls for the middle level, so the display has to move from the low profile
    // to the med one.
    app->state().fCurrentAmbientAverageVal = 14;
    app->DoRefreshRLSDisplays(false);
    EXPECT_EQ(statusEntries(*app),
              QStringList{"(Office): Switched to profile Studio_med.icc for Room Light Switching."});
    const auto current = rig.colorDevice().profilePath(rig.display(0).id);
    ASSERT_TRUE(current);
    // Both paths are resolved first, because the same file may be spelled differently, for example
    // through a symbolic link.
    EXPECT_EQ(QFileInfo(current.value()).canonicalFilePath(), QFileInfo(med).canonicalFilePath());
    expectTablesAreVcgt(rig.tables(0), med);
}

TEST_F(RealTasksTest, AProfileTheCalibrationLibrarySavedIsTheMakersOwnAndAForeignOneIsNot)
{
    app->globals().gGammaTracker = plugins.newTracker();
    auto display = displayObject();
    ASSERT_TRUE(display);
    using Save = int32_t (*)(ZPObject*, ZPString*, int32_t, bool);
    // The cast is unchecked, so Save has to follow the declaration in the text parameter by
    // parameter: object, string, 32-bit integer, Boolean, and a 32-bit result. A mismatch would
    // pass wrong arguments without any error from the compiler.
    auto save = reinterpret_cast<Save>(host.findGlobalMethod(
        "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As "
        "Boolean ) As Integer"));
    ASSERT_NE(save, nullptr);
    // The library method takes the underlying library object, which only the concrete class hands
    // out.
    auto* gamma = dynamic_cast<plugins::GammaObject*>(display.get());
    ASSERT_NE(gamma, nullptr);
    plugin::StringRef name("Office.icc");
    ASSERT_EQ(save(gamma->object(), name.get(), 1, true), 0);
    // The save was asked to make the file the display's profile. The object in hand was made
    // before that, so a new tracker and a new object are needed to read the saved one.
    app->globals().gGammaTracker = plugins.newTracker();
    display = displayObject();
    const auto ours = tray::readPrivateData(*app, *display);
    ASSERT_TRUE(ours);
    EXPECT_GE(ours->version, 3);
    EXPECT_EQ(tray::IsOrvantaProfile(*app, *display), 0);

    // A profile written by lcms2 alone carries none of the library's private data, which gives -1
    // where the library's own gave 0.
    useProfile(writeVcgtProfile("Foreign.icc", 1.0, 1.0, 1.0));
    display = displayObject();
    EXPECT_EQ(tray::IsOrvantaProfile(*app, *display), -1) << "no private data";
}

class RealRoomLightTest : public RealTasksTest {
protected:
    void SetUp() override
    {
        RealTasksTest::SetUp();
        // The driver waits for the ambient sensor on the process clock: the device must see it pass.
        sim::colorimeter::SimulationOptions options;
        options.clock = system::processClock();
        bus = rig.attachColorimeters(options);
        // The cast gives null when no device is found or it is of another kind, and the assertion
        // stops the test before the sensor is used.
        sensor = std::dynamic_pointer_cast<sim::colorimeter::ZentyrCDevice>(bus->find(0x085C, 0x0500));
        ASSERT_TRUE(sensor);
        // Without noise the readings depend on the room light set by each test and stay within the
        // tolerances.
        sensor->setNoise(false);
        // The preferences are set before the timer is made, so it never exists without them.
        app->globals().gPrefs->SetValue("MeasureAmbient", "10", true);
        app->globals().gPrefs->SetValue("AmbientLevel", "0", true);
        timer = std::make_unique<tray::AmbientLightTimer>(*app);
    }
    void TearDown() override
    {
        // The timer refers to the application, which the base class destroys, so it has to go
        // first.
        timer.reset();
        RealTasksTest::TearDown();
    }
    QString measureManually()
    {
        // The answer is queued before the measurement, which shows its result in a dialog. Exactly
        // one is expected, and its text is returned. The check doesn't abort, since a fatal
        // assertion can't be used in a function that returns a value.
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        const size_t before = dialogs.shown().size();
        tray::TakeManualMeasurement(*app);
        EXPECT_EQ(dialogs.shown().size(), before + 1);
        return dialogs.shown().empty() ? QString() : dialogs.shown().back().message;
    }
    std::shared_ptr<sim::colorimeter::SimTransport> bus;
    std::shared_ptr<sim::colorimeter::ZentyrCDevice> sensor;
    std::unique_ptr<tray::AmbientLightTimer> timer;
};

TEST_F(RealRoomLightTest, TheSimulatedRoomIsReadIntoTheSeriesAndTheAlert)
{
    sensor->setRoomLight({20.0, 0.3});
    EXPECT_EQ(measureManually(), "Current Room Light Level: Medium");
    // -1 marks an entry without a reading. One manual measurement fills the first two entries, so
    // the third is the first free one.
    EXPECT_EQ(timer->fAmbientVals[2], -1) << "the manual reading and the body's";
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(double(timer->fAmbientVals[size_t(i)]), 20.0, 2.0) << i;
    // The busy mark must be cleared once the measurement is over.
    EXPECT_FALSE(app->state().fMutexBusyEntered);
    EXPECT_EQ(app->state().fMenuIconAmbient, 0);
}

TEST_F(RealRoomLightTest, AnUnpluggedSensorSuspendsMonitoringUntilItIsBack)
{
    sensor->setRoomLight({50.0, 0.3});
    timer->AmbientLightTimerEvent();
    const int64_t first = timer->fAmbientVals[0];
    EXPECT_NEAR(double(first), 50.0, 5.0);
    sensor->unplug();
    EXPECT_EQ(measureManually(), "Sensor not found! Please plug in a Zentyr and try again.");
    EXPECT_EQ(app->state().fStatusAmbient,
              "Room light monitoring is suspended because the Zentyr sensor is not connected.\n\n");
    EXPECT_EQ(app->state().fMenuIconAmbient, 1);
    sensor->plugIn();
    timer->AmbientLightTimerEvent();
    // New readings go in at the front, so the first one moves from entry 0 to entry 1. Had the
    // failed attempt with the sensor unplugged stored something, it would be at entry 2.
    EXPECT_EQ(timer->fAmbientVals[1], first) << "the series goes on where it was";
    EXPECT_EQ(app->state().fMenuIconAmbient, 0);
}

}  // namespace
