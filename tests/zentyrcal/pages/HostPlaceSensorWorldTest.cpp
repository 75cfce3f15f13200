// The program's side of the place-the-sensor page over the real libraries on the simulated
// rig: the current display object through its proxy, the run entries' world, the records,
// the clock and the reports of the application object.
#include "zentyrcal/app/HostPlaceSensorWorld.h"

#include "common/net/ShareInfo.h"
#include "tests/support/CalibrationRig.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppRunBindings.h"
#include "zentyrcal/wizard/WizardAppAnswers.h"

#include <gtest/gtest.h>

namespace zentyr::pages::test {
namespace {

TEST(HostPlaceSensorWorld, AnswersFromTheApplicationObjectAndTheLibraries)
{
    zentyr::test::CalibrationRig calibration;
    const base::Status started = calibration.start({});
    ASSERT_TRUE(started.ok()) << started.error().message;
    app::App application(app::AppEnvironment{*calibration.globals, calibration.rig.dialogs(), calibration.rig.clock()});
    app::HostRunWorld runs(*calibration.globals, calibration.host);
    HostPlaceSensorWorld world(application, runs);

    plugins::IGamma* gamma = world.gamma();
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->GetMonitorHandle(), calibration.globals->gammaObject().GetMonitorHandle());
    EXPECT_EQ(&world.runWorld(), &runs);
    EXPECT_EQ(&world.clock(), &application.environment().clock);
    // Without the program's reports nothing is written or sent.
    EXPECT_FALSE(world.shareInfo().FindXML().has_value());
    // The page's records are the application's, over the same globals.
    app::test::AppDouble wizard;
    wizard.realGlobals = calibration.globals.get();
    if (calibration.globals->displayInfo())
        EXPECT_EQ(&app::requireDisplayRecords(wizard), calibration.globals->displayInfo());
    else
        EXPECT_THROW(app::requireDisplayRecords(wizard), app::RuntimeException);

    calibration.globals->gGamma = {};
    EXPECT_EQ(world.gamma(), nullptr);
}

}  // namespace
}  // namespace zentyr::pages::test
