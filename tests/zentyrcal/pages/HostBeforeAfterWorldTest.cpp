// The program's side of the before/after page over the real libraries on two simulated
// displays: the display objects of the tracker (the current one among them, by address), the
// identity LUT of SetLinear, the correction switch, ZentyrTune's loads, the profile tests and
// the display bounds.
#include "zentyrcal/app/HostBeforeAfterWorld.h"

#include "tests/support/CalibrationRig.h"
#include "tests/support/ProfileReadBack.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zentyr::pages::test {
namespace {

// Compares each red entry with i / (size - 1), so entry 51 of 256 should be 0.2, within 1e-4. The
// final size check turns down empty and one-entry tables; with one entry the division is 0/0, and
// the NaN would pass the comparison in the loop.
bool isIdentity(const display::TransferTables& tables)
{
    const int size = tables.size();
    for (int i = 0; i < size; ++i)
        if (std::abs(tables.red[i] - float(i) / float(size - 1)) > 1e-4f)
            return false;
    return size > 1;
}

TEST(HostBeforeAfterWorld, AnswersFromTheApplicationObjectAndTheLibraries)
{
    zentyr::test::CalibrationRig calibration;
    const base::Status started = calibration.start({2});
    ASSERT_TRUE(started.ok()) << started.error().message;
    ASSERT_TRUE(calibration.rig.isOverSimulatedDisplays());
    app::AppEnvironment environment{*calibration.globals, calibration.rig.dialogs(), calibration.rig.clock()};
    // Displays and colour device are set before the App is built from this environment.
    environment.displays = &calibration.rig.displays();
    environment.colorDevice = &calibration.rig.colorDevice();
    app::App application(environment);
    HostBeforeAfterWorld world(application);

    const std::vector<store::RecordGamma*> objects = world.displayObjects();
    ASSERT_EQ(objects.size(), 2u);
    store::RecordGamma* current = world.currentGamma();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current == objects[0] || current == objects[1]) << "the same proxy, compared by address";
    // Comparing the vectors compares addresses, so a second call has to return the same proxies
    // and not equal copies.
    EXPECT_EQ(world.displayObjects(), objects) << "kept while the program runs";
    EXPECT_NE(objects[0]->GetMonitorHandle(), objects[1]->GetMonitorHandle());

    // The display that is not current is used from here on, so the calls must act on the object
    // they are given.
    store::RecordGamma& other = *(current == objects[0] ? objects[1] : objects[0]);
    const display::DisplayId otherId = other.GetMonitorHandle();
    (void)calibration.rig.displays().setTransferTables(
        otherId,
        display::TransferTables::identity(256).resampled(
            calibration.rig.displays().display(otherId).value().gammaCapacity));
    world.GammaOff(other);
    world.SetLinear(other);
    EXPECT_TRUE(isIdentity(calibration.rig.displays().transferTables(otherId).value()));
    world.GammaOn(other);

    // The profile carries both a vcgt and a QV00 tag, yet the two tests below must still answer
    // no: the presence of these tags is not enough.
    QMap<QString, QByteArray> tags{{"vcgt", zentyr::test::vcgtTag(256, 1)}, {"QV00", zentyr::test::vcgtTag(256, 1)}};
    const QString foreign = zentyr::test::writeProfile("foreign.icc", tags);
    ASSERT_TRUE(calibration.rig.colorDevice().setProfile(otherId, foreign).ok());
    EXPECT_FALSE(world.profileHasOurTag(other));
    EXPECT_FALSE(world.IsZentyrTuneableProfile(other));
    EXPECT_EQ(world.viewerServices().displayProfile(other), foreign);

    std::unique_ptr<BeforeAfterTuner> tuner = world.newTuner();
    // The tuner is initialised from the profile before it adjusts anything. AdjustLUT writes to
    // the display, which is why the result can be read back from the simulated table straight
    // away.
    tuner->InitFromProfile(other);
    tuner->AdjustLUT(other, {0.5, 0, 1, 1, 1});
    const display::TransferTables dimmed = calibration.rig.displays().transferTables(otherId).value();
    EXPECT_NEAR(dimmed.red.back(), 0.5f, 0.01f) << "half brightness at the top";

    EXPECT_EQ(world.displayBounds(otherId), calibration.rig.displays().display(otherId).value().bounds);
    EXPECT_EQ(world.preferences(), calibration.globals->gNewPrefs.get());
    EXPECT_EQ(world.AppFlavor(), app::Utils::AppFlavor(*calibration.globals));

    // The full-screen view's instructions: centred on the display asked for, the don't-show box
    // unticked and no Cancel; the answer is the box as left.
    ui::ScriptedDialogService& dialogs = calibration.rig.dialogs();
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "left");
        // The records pile up over the whole test, so each pass counts from here.
        const size_t before = dialogs.records().size();
        // The answer has to be waiting, since the dialog is answered inside the call.
        dialogs.enqueue(ui::ScriptedAnswer::press("OK").ticking(ticked));
        EXPECT_EQ(world.viewerServices().fullScreenInstructions("Press the space bar", otherId), ticked);
        ASSERT_EQ(dialogs.records().size(), before + 1);
        const ui::DialogRequest& alert = dialogs.records().back().request;
        EXPECT_EQ(alert.message, "Press the space bar");
        EXPECT_EQ(alert.display, otherId);
        EXPECT_FALSE(alert.checkBoxText.isEmpty());
        // This is the box as requested, not as answered. It must be clear in the second pass too,
        // after an answer that ticked it.
        EXPECT_FALSE(alert.checkBoxChecked);
        EXPECT_EQ(alert.buttons.size(), 1) << "no Cancel";
    }

    // Comes last because it takes the current display object away; the world must then answer with
    // null.
    calibration.globals->gGamma = {};
    EXPECT_EQ(world.currentGamma(), nullptr);
}

}  // namespace
}  // namespace zentyr::pages::test
