// The wizard's view of the displays over the real libraries on two simulated displays: the
// tracker's objects in order, making one current, its record, the preference and the seams.
#include "zentyrcal/app/HostWizardWorld.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/app/App.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Runs the wizard's view of the displays against an application built over two simulated displays.
// SetUp starts the globals first and then the App that refers to them; each test makes its own
// HostWizardWorld over that App, so what the world changes can be read back through the globals,
// and a record written through the globals can be read through the world. The last test compares a
// world given no callbacks with one that has them.
class HostWizardWorldTest : public GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        globals = startGlobals();
        // A fatal failure here makes the framework skip the test body, so no test runs with a null
        // app.
        ASSERT_TRUE(globals->gGamma);
        app::AppEnvironment env{*globals, dialogs, rig.clock()};
        app = std::make_unique<app::App>(env);
    }

    std::unique_ptr<app::Globals> globals;
    // Declared after globals, so it is destroyed first, while the globals it was built over still
    // exist.
    std::unique_ptr<app::App> app;
};

TEST_F(HostWizardWorldTest, DisplaysInTheTrackersOrderAndTheCurrentOne)
{
    app::HostWizardWorld world({*app, host});
    ASSERT_EQ(world.displayCount(), 2);
    ASSERT_NE(world.display(1), nullptr);
    EXPECT_EQ(world.display(2), nullptr);
    EXPECT_EQ(world.display(-1), nullptr);
    EXPECT_NE(world.display(0)->GetMonitorHandle(), world.display(1)->GetMonitorHandle());
    EXPECT_EQ(world.currentDisplayIndex(), 0);
    EXPECT_EQ(world.currentDisplay()->GetMonitorHandle(), world.display(0)->GetMonitorHandle());

    world.makeDisplayCurrent(1);
    EXPECT_EQ(world.currentDisplayIndex(), 1);
    EXPECT_EQ(world.currentDisplay()->GetMonitorHandle(), world.display(1)->GetMonitorHandle());
    EXPECT_EQ(globals->currentDisplayId(), world.display(1)->GetMonitorHandle()) << "gGamma follows";

    // The records are the application's over the same globals.
    app::test::AppDouble wizard;
    wizard.realGlobals = globals.get();
    // Written while display 1 is current, so the value belongs to that display's record and must
    // be gone from view once display 0 is current again.
    globals->displayInfo()->SetValue(globals->gammaObject(), "DisplayNameUser", "-2");
    EXPECT_EQ(app::currentRecordValue(world, wizard, "DisplayNameUser"), "-2");
    world.makeDisplayCurrent(0);
    EXPECT_NE(app::currentRecordValue(world, wizard, "DisplayNameUser"), "-2") << "the other display's record";
}

TEST_F(HostWizardWorldTest, BrightnessCheckKeepsTheCurrentDisplay)
{
    app::HostWizardWorld world({*app, host});
    world.makeDisplayCurrent(1);
    // Either answer is accepted here; what counts is that nothing is thrown and that index 1 is
    // still current afterwards.
    EXPECT_NO_THROW(world.brightnessMeasurementNecessary({true, true, false, false, false, false}));
    EXPECT_EQ(world.currentDisplayIndex(), 1);
    EXPECT_FALSE(world.brightnessMeasurementNecessary({}));
}

TEST_F(HostWizardWorldTest, PreferenceOneClickAndSeams)
{
    int switches = 0, radio = -1;
    // No callbacks are given, so the two calls below must get by without them.
    app::HostWizardWorld bare({*app, host});
    EXPECT_FALSE(bare.softproofAtStartup());
    EXPECT_EQ(bare.lastProofImage(), -1) << "no proof images until the before/after page brings them";
    bare.DoRoomLightSwitch();
    bare.selectRecalibrationAction(0);

    app::HostWizardWorld wired(
        {*app, host, {}, [&] { ++switches; }, [&](int index) { radio = index; }, [] { return 30; }});
    globals->gNewPrefs->SetValue("SoftproofAtStartup", true);
    EXPECT_TRUE(wired.softproofAtStartup());
    wired.DoRoomLightSwitch();
    wired.selectRecalibrationAction(0);
    EXPECT_EQ(switches, 1);
    // radio starts at -1, so 0 shows that the callback ran and received the index.
    EXPECT_EQ(radio, 0);
    EXPECT_EQ(wired.lastProofImage(), 30);
}

}  // namespace
