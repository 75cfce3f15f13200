// Whether the other programs run, the busy lock around the sensor and quitting, with a child
// process of tests/platform/process holding a mutex.
#include "platform/process/NamedMutex.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrtray/core/TrayFixture.h"

using namespace zentyr;
using namespace zentyr::test;
using process::NamedMutex;

namespace {

// The sensor library as the application object sees it: it counts what it is asked and
// notes whether another mutex object sees "ZentyrABusy" held while the device is asked.
class SensorLibrary : public tray::TrayPlugins {
public:
    // Decides whether Initialize succeeds. The counters below belong to the library and not to a
    // sensor, so they outlast each sensor the application object makes and drops.
    bool attached = true;
    int made = 0, asked = 0, initialized = 0, released = 0;
    bool busySeenHeld = true;

    // A new sensor starts closed, so its first DeviceIsPresent answers false until Initialize has
    // run with the device attached. It keeps a plain pointer to this library, which must outlive
    // it.
    std::unique_ptr<tray::TraySensor> newZentyrC() override
    {
        ++made;
        struct Sensor : tray::TraySensor {
            SensorLibrary* library;
            bool open = false;
            bool DeviceIsPresent() override
            {
                ++library->asked;
                // One unlocked question turns the flag false for good. It starts true, so it
                // proves nothing unless the asked count shows that the device was asked.
                library->busySeenHeld = library->busySeenHeld && NamedMutex::isHeldElsewhere("ZentyrABusy").value();
                return open;
            }
            int32_t Initialize(int32_t, int32_t) override
            {
                ++library->initialized;
                open = library->attached;
                return open ? 0 : 1;
            }
            int32_t Release() override { return ++library->released, 0; }
            int32_t ReadAmbientLight(colour::XYZColor&) override { return 1; }
        };
        auto sensor = std::make_unique<Sensor>();
        sensor->library = this;
        return sensor;
    }
    void setCallbackObject(ZPObject*) override {}
    std::vector<std::unique_ptr<plugins::IGamma>> gammaObjects(ZPObject*) override { return {}; }
    int32_t LoadLUTFromProfile(plugins::IGamma&) override { return 0; }
    QString GetMonitorName(plugins::IGamma&) override { return {}; }
};

class ProgramMutexesTest : public TrayFixture {
protected:
    // Declared before the application object, which holds its address: members are destroyed in
    // reverse order, so the library goes last.
    SensorLibrary library;
    std::unique_ptr<tray::UtilityApp> app = makeApp(&library);

    // No mutex is left held: a child can enter each one.
    static void expectNoneHeld()
    {
        // Each temporary Holder ends with its statement, so its child has let go of the mutex
        // before the next name is tried. A mutex still held here would make the child answer
        // "busy".
        for (const char* name : {"ZentyrA", "ZentyrAQorvel", "ZentyrABusy", "ZentyrAUtility"})
            EXPECT_EQ(Holder(name).answer(), "held") << name;
    }
};

}  // namespace

// Either program's mutex, or the busy one, makes the sensor unavailable without the device being
// asked. Only the busy mutex adds a line to the status log.
TEST_F(ProgramMutexesTest, ByWhatTheChildHolds)
{
    struct Row {
        const char* held;
        bool vosk, qorvel, available;
        bool deviceAsked;
        bool statusLine;
    };
    const Row rows[] = {
        {"", false, false, true, true, false},
        {"ZentyrA", true, false, false, false, false},
        {"ZentyrAQorvel", false, true, false, false, false},
        {"ZentyrABusy", false, false, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.held);
        // Assigning resets the counters in place. The object keeps its address, which the
        // application object already holds.
        library = SensorLibrary();
        app->state().fStatusLog.clear();
        {
            // The first row starts no child, hence the optional. The inner block ends the child
            // before expectNoneHeld runs; otherwise that check would meet the row's own mutex.
            std::optional<Holder> holder;
            if (*row.held) {
                holder.emplace(row.held);
                ASSERT_EQ(holder->answer(), "held");
            }
            EXPECT_EQ(app->VoskIsRunning(), row.vosk);
            EXPECT_EQ(app->QorvelIsRunning(), row.qorvel);
            EXPECT_EQ(app->IsSensorAvailable(), row.available);
            EXPECT_EQ(library.asked > 0, row.deviceAsked);
            EXPECT_EQ(app->state().fStatusLog.count('\n'), row.statusLine ? 1 : 0)
                << app->state().fStatusLog.toStdString();
            // The flag must be down after a refused attempt as well as after a completed one, or a
            // later clear would act on a lock that was never taken.
            EXPECT_FALSE(app->state().fMutexBusyEntered);
        }
        EXPECT_TRUE(quits.empty()) << "a busy sensor never ends the utility";
        expectNoneHeld();
    }
}

TEST_F(ProgramMutexesTest, TheBusyMutexIsHeldWhileTheDeviceIsAskedAndReleasedAfter)
{
    EXPECT_TRUE(app->IsSensorAvailable());
    EXPECT_EQ(library.asked, 2) << "absent at first, asked again after Initialize";
    EXPECT_EQ(library.initialized, 1);
    EXPECT_EQ(library.released, 1);
    EXPECT_TRUE(library.busySeenHeld);

    // With Initialize failing, the answer is false, and the busy mutex must still be given back on
    // that path.
    library.attached = false;
    EXPECT_FALSE(app->IsSensorAvailable());
    expectNoneHeld();
}

TEST_F(ProgramMutexesTest, ClearBusyWithoutASetDoesNothing)
{
    app->DoMutexClearBusy();
    EXPECT_FALSE(app->state().fMutexBusyEntered);
    ASSERT_TRUE(app->DoMutexSetBusy());
    EXPECT_EQ(Holder("ZentyrABusy").answer(), "busy");
    app->DoMutexClearBusy();
    EXPECT_EQ(Holder("ZentyrABusy").answer(), "held");
}

// The child has to stay alive during VoskStatusChanged, so it is a named object. The call reports
// the change and writes the new state to its argument but leaves the saved status false; storing
// it takes a separate SaveVoskStatus.
TEST_F(ProgramMutexesTest, StatusChangedAfterTheCalibrationProgramStarted)
{
    app->SaveVoskStatus(app->VoskIsRunning());
    Holder calibration("ZentyrA");
    ASSERT_EQ(calibration.answer(), "held");
    bool running = false;
    EXPECT_TRUE(app->VoskStatusChanged(running));
    EXPECT_TRUE(running);
    EXPECT_FALSE(app->state().fSavedVoskStatus);
}

TEST_F(ProgramMutexesTest, QuitLeavesTheSingleInstanceMutexForANewCopy)
{
    app->state().fMutex = std::make_unique<NamedMutex>("ZentyrAUtility");
    ASSERT_TRUE(app->state().fMutex->tryLock().ok());
    app->state().fMutexEntered = true;
    // A copy that never held it leaves the holder's alone.
    auto second = makeApp();
    // This copy has a mutex object for the same name, but fMutexEntered is not set for it. Its
    // DoQuit must therefore leave the first copy's lock in place.
    second->state().fMutex = std::make_unique<NamedMutex>("ZentyrAUtility");
    second->DoQuit();
    EXPECT_EQ(Holder("ZentyrAUtility").answer(), "busy");

    EXPECT_TRUE(app->_FileQuit_Action() == false);
    EXPECT_TRUE(app->state().fQuitting);
    EXPECT_FALSE(app->state().fMutex);
    // Both application objects report to the fixture's one list, so it holds a 0 from each of the
    // two quits.
    EXPECT_EQ(quits, std::vector<int>({0, 0}));
    EXPECT_EQ(Holder("ZentyrAUtility").answer(), "held");
}
