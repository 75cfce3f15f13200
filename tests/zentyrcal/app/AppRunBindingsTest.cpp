// The program's run windows over the calibration rig: each engine window is made over a run's
// services with the display tracker bound, runs modally and ends with its code.
#include "zentyrcal/app/AppRunBindings.h"
#include "common/ui/Cursor.h"
#include "common/ui/MeasurementKinds.h"
#include "tests/support/CalibrationRig.h"
#include "tests/common/ui/DialogFixture.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/engine/CoreSampleDialog.h"

#include <QApplication>
#include <QTimer>

using namespace zentyr;
using namespace zentyr::test;
using Kind = app::RunWindowKind;

namespace {

// Cancels the run window once it is up, as its Cancel button does.
void cancelOnceShown()
{
    // The zero timer fires only once an event loop runs, which is the window's own modal loop.
    // That is why this must be called before the blocking run; calling it afterwards would leave
    // the run without an end.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* run = qobject_cast<engine::CoreSampleDialog*>(window); run && run->isVisible()) {
                // The flag is set before OnCancel, so the handler already finds the run marked as
                // being cancelled.
                run->m_isCanceling = true;
                run->OnCancel();
            }
    });
}

class AppRunBindingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences an
        // application that was not made. The rig must be started first, because the App is built
        // from its globals.
        const base::Status started = calibration.start({});
        ASSERT_TRUE(started.ok()) << started.error().message;
        ui::registerMeasurementKinds(dialogWorld.kinds, &cursor, nullptr);
        application = std::make_unique<app::App>(
            app::AppEnvironment{*calibration.globals, calibration.rig.dialogs(), calibration.rig.clock()});
        parts.host = &calibration.host;
        parts.dialogContext = &dialogWorld.context;
        parts.services.clock = calibration.rig.sharedClock();
        parts.services.cursor = &cursor;
    }

    // Members are destroyed in reverse order: the application goes before the calibration rig
    // whose globals, dialogs and clock it was given.
    CalibrationRig calibration;
    DialogWorld dialogWorld;
    ui::CursorControl cursor;
    std::unique_ptr<app::App> application;
    app::EngineRunParts parts;
};

TEST_F(AppRunBindingsTest, EachEngineWindowRunsOverTheProgramsServicesAndEndsWithItsCode)
{
    const struct {
        const char* name;
        Kind kind;
        int64_t selector;
    } rows[] = {
        {"pre-calibration", Kind::PreCalibrate, 0}, {"profiling", Kind::Profile, 1}, {"validation", Kind::Validate, 1}};
    app::EngineRunWindows windows(*application, parts);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cancelOnceShown();
        // 2 is the code of a cancelled run. The cancel is queued anew for each row, since a timer
        // serves one window.
        EXPECT_EQ(windows.run(row.kind, row.selector), 2);
        // The window made the display object one of a calibration kind through the bound tracker.
        EXPECT_NE(calibration.globals->gammaObject().kind(), plugins::GammaKind::Lutorix);
    }
    EXPECT_TRUE(calibration.rig.dialogs().problems().isEmpty())
        << calibration.rig.dialogs().problems().join("\n").toStdString();
}

TEST_F(AppRunBindingsTest, AProgramsOwnCalibrationWindowGetsTheRunsContextAndSelector)
{
    int64_t selector = -1;
    bool tracked = false, sensed = false;
    // The callback stands in for the calibration window, so no cancel has to be queued. It notes
    // what it was given and returns 7, a code that shows the result is passed through unchanged.
    parts.calibrate = [&](const ui::DialogContext&, const engine::EngineContext& engine, int64_t list) {
        selector = list;
        tracked = engine.tracker != nullptr;
        // The pointer is tested first, so a missing sensor gives a plain failed expectation below.
        sensed = engine.sensor && engine.Sensor().GetSensorType() == 1;
        return int64_t(7);
    };
    app::EngineRunWindows windows(*application, parts);
    EXPECT_EQ(windows.run(Kind::Calibrate, 99), 7);
    EXPECT_EQ(selector, 99);
    EXPECT_TRUE(tracked);
    EXPECT_TRUE(sensed);
}

TEST_F(AppRunBindingsTest, TheHostWorldOpensDetachesAndKeepsAwakeThroughTheLibraries)
{
    app::HostRunWorld world(*calibration.globals, calibration.host);
    EXPECT_EQ(world.Initialize(1, 0), 0);
    EXPECT_TRUE(world.DeviceIsPresent());
    world.SetAttached(0);
    world.TargetHasChanged();
    EXPECT_EQ(world.GetTargetKelvin(), calibration.globals->gammaObject().GetTargetKelvin());
    world.GoBackToSleep(world.StayAwake());  // a refused hold (0) is let go of as well

    // These globals are built but not started, so there is no gamma or sensor object behind them.
    // Asking whether a device is present answers false, while the calls that need an object raise.
    app::GlobalsServices unstarted;
    unstarted.host = &calibration.host;
    app::Globals none{unstarted};
    app::HostRunWorld empty(none, calibration.host);
    EXPECT_THROW(empty.Initialize(1, 0), app::RuntimeException);
    EXPECT_FALSE(empty.DeviceIsPresent());
    EXPECT_THROW(empty.TargetHasChanged(), app::RuntimeException);
    EXPECT_THROW(empty.SaveProfileToDisk("x", 0, false), app::RuntimeException);
}

}  // namespace
