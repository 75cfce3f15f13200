// The application object over the real calibration library on the simulated displays: the
// correction switch and the display records of the run.
#include "common/plugins/GammaObject.h"
#include "common/store/device/VideoLut.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"

#include <QDir>

#include <cmath>
#include <cstring>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Builds the whole chain for each test: globals, the gamma object over them, then the application
// over both. The members are declared in that order, so they are destroyed from the application
// down.
class AppOverLibrariesTest : public GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        globals = std::make_unique<app::Globals>(services());
        // The preferences are loaded before Constructor() starts the globals, and the gamma object
        // is made only after that start has succeeded.
        globals->LoadPreferences();
        const base::Status started = globals->Constructor();
        ASSERT_TRUE(started.ok()) << started.error().message;
        gamma = std::make_unique<app::HostAppGamma>(*globals, host);
        app::AppEnvironment env{*globals, dialogs, rig.clock()};
        env.gamma = gamma.get();
        env.displays = world;
        app = std::make_unique<app::App>(env);
    }
    void TearDown() override
    {
        // Makes a test fail for any problem the scripted dialogs noted, even if its own checks
        // passed.
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        GlobalsFixture::TearDown();
    }
    // The qualified name is needed: this member hides the free function of the same name.
    void measureDisplayOffTheTarget() { zentyr::test::measureDisplayOffTheTarget(globals->gammaObject()); }
    // Read from the simulated display on each call, so it shows what is loaded now, not what the
    // application believes.
    display::TransferTables currentTables() { return world->transferTables(globals->currentDisplayId()).value(); }
    plugins::GammaObject current() { return globals->gammaObject(); }

    std::unique_ptr<app::Globals> globals;
    std::unique_ptr<app::HostAppGamma> gamma;
    std::unique_ptr<app::App> app;
};

TEST_F(AppOverLibrariesTest, CorrectionOffLeavesAnIdentityLutAndOnLoadsTheCorrectionAgain)
{
    // Gives the display a correction that differs from identity; otherwise the last check could
    // not tell a reloaded correction from none.
    measureDisplayOffTheTarget();
    // Taken before the switch, so the identity table compared below has the length the display
    // itself uses.
    const int size = currentTables().size();
    EXPECT_EQ(app->ToolsCorrectionEnable(false), 0);
    EXPECT_FALSE(app->isCalibrationOn);
    EXPECT_EQ(currentTables(), display::TransferTables::identity(size));

    const int64_t code = app->ToolsCorrectionEnable(true);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(app->isCalibrationOn);
    EXPECT_NE(currentTables(), display::TransferTables::identity(size)) << "the correction is loaded again";
}

TEST_F(AppOverLibrariesTest, OneRecordTableForEveryCaller)
{
    store::DisplayInfo* records = globals->displayInfo();
    ASSERT_NE(records, nullptr);
    // The value is set through one pointer and read through a fresh displayInfo() call below. With
    // the folder deleted, a table built anew from disk could only answer "none".
    records->SetValue(current(), "NoteOfOneCaller", "kept");
    // The record folder changes under the program: nothing reads it again.
    ASSERT_TRUE(QDir(records->recordFolder()).removeRecursively());
    EXPECT_EQ(globals->displayInfo()->GetValue(current(), "NoteOfOneCaller", "none"), "kept");
}

TEST_F(AppOverLibrariesTest, RecordIdsComeFromTheMonitorList)
{
    QString vid, pid;
    ASSERT_EQ(store::MonitorList::GetMonitorVIDPID(*world, globals->currentDisplayId(), vid, pid), 0);
    EXPECT_EQ(vid.size(), 4);
    // The default "none" makes a missing entry show up as a difference instead of as an empty
    // string.
    EXPECT_EQ(globals->displayInfo()->GetValue(current(), "VID", "none"), vid);
    EXPECT_EQ(globals->displayInfo()->GetValue(current(), "PID", "none"), pid);
}

}  // namespace

namespace {

// The simulated displays, refusing every LUT write while asked to (the simulated backend has
// no such switch).
class RefusingDisplays : public display::DisplayServices {
public:
    // Keeps a reference only, so the wrapped displays must outlive this object.
    explicit RefusingDisplays(display::DisplayServices& inner) : m_inner(inner) {}
    QVector<display::DisplayInfo> activeDisplays() override { return m_inner.activeDisplays(); }
    base::Result<display::DisplayInfo> display(display::DisplayId id) override { return m_inner.display(id); }
    display::DisplayId mainDisplay() override { return m_inner.mainDisplay(); }
    base::Result<display::TransferTables> transferTables(display::DisplayId id) override
    {
        return m_inner.transferTables(id);
    }
    base::Status setTransferTables(display::DisplayId id, const display::TransferTables& tables) override
    {
        // Returns before the inner displays are touched, so a refused write leaves the old table
        // in place. Reads still go through while refusing.
        if (refuse)
            return display::displayFailure(display::DisplayError::Io, "refused by the test");
        return m_inner.setTransferTables(id, tables);
    }
    bool refuse = false;

private:
    display::DisplayServices& m_inner;
};

// A display object whose loads go through those displays: the correction a half-scale ramp.
class LutGamma : public FakeGamma {
public:
    LutGamma(display::DisplayServices& displays, display::DisplayId id) : m_displays(displays), m_id(id)
    {
        displayId = id;
    }
    // Both arguments are ignored: the correction is always the same ramp, which makes the loaded
    // table predictable.
    int64_t ApplyCorrection(int32_t, int32_t) override { return load(0.5); }
    int64_t SetLinear() override { return load(1.0); }

private:
    // Loads one ramp into all three channels and returns the code of SetLUT, so a refusal by the
    // displays reaches the application.
    int64_t load(double scale)
    {
        store::ChannelArray ramp(256);
        for (uint32_t i = 0; i < 256; ++i)
            ramp[i] = static_cast<uint32_t>(i * scale);
        // At scale 0.5 this entry would be 127; at 1.0 it is 255 already.
        ramp[255] = 255;  // the full scale of the table
        return store::DeviceSupport::SetLUT(m_displays, m_id, ramp, ramp, ramp, 256, false);
    }
    display::DisplayServices& m_displays;
    display::DisplayId m_id;
};

class RefusedLoadTest : public AppFixture {
protected:
    SimulatedRig rig;
    // Wraps the rig's displays and so has to be declared after rig.
    RefusingDisplays displays{rig.displays()};
};

TEST_F(RefusedLoadTest, ARefusedLutKeepsTheOldStateAndReturnsItsCode)
{
    const display::DisplayId id = rig.display().id;
    LutGamma lutGamma(displays, id);
    app::AppEnvironment env = environment();
    env.gamma = &lutGamma;
    app::App app(env);
    // Starts from a loaded correction, so there is a state that the refused switch has to keep.
    ASSERT_EQ(app.ToolsCorrectionEnable(true), 0);
    const display::TransferTables corrected = rig.displays().transferTables(id).value();
    ASSERT_NE(corrected, display::TransferTables::identity(corrected.size()));

    displays.refuse = true;
    const int64_t code = app.ToolsCorrectionEnable(false);
    EXPECT_NE(code, 0);
    // The flags follow the hardware, not the request: they change only once the load has
    // succeeded.
    EXPECT_TRUE(app.isCalibrationOn) << "the correction is still in the video card";
    EXPECT_TRUE(lutGamma.gammaOn);
    // Read from the rig directly, past the refusing wrapper.
    EXPECT_EQ(rig.displays().transferTables(id).value(), corrected);

    displays.refuse = false;
    // The same call succeeds once writes are accepted, so the refusal left nothing behind that
    // blocks a retry.
    EXPECT_EQ(app.ToolsCorrectionEnable(false), 0);
    EXPECT_FALSE(app.isCalibrationOn);
    EXPECT_EQ(rig.displays().transferTables(id).value(), display::TransferTables::identity(corrected.size()));
}

}  // namespace
