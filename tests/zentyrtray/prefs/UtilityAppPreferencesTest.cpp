// The preferences dialog bound to the utility's application object: its store, its status
// texts and its status-menu icon states.
#include "zentyrtray/prefs/UtilityAppPreferences.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrtray/dialogs/UtilityFixture.h"
#include "zentyrtray/prefs/PreferencesDialog.h"
#include "zentyrtray/prefs/RoundRectangle.h"

#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QComboBox>
#include <QPushButton>

namespace zentyr::tray {
namespace {

// Starts the application with non-empty status texts and non-zero icon states, so that clearing
// them and leaving them alone give different results.
class BoundPreferences : public testing::Test {
protected:
    BoundPreferences()
    {
        registerPreferencesKinds(world.kinds);
        app.globals().gPrefs =
            std::make_shared<store::Kwx_Prefs>(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
        UtilityState& state = app.state();
        state.fStatusAmbient = "dim room";
        state.fStatusCertified = "lapsed";
        state.fStatusCalibration = "due";
        // The second argument is the LUT state. Its value of 1 must survive OK while the three 2s
        // go to 0.
        app.DoSetMenuIcon(2, 1, 2, 2);
    }
    UtilityServices services()
    {
        UtilityServices s;
        s.clock = world.clock;
        return s;
    }

    // Members are built in the order of declaration, so the comma expression sets the application
    // name before the home, the world and the application exist. The world must also come before
    // app, because services() hands over its clock.
    bool m_named = (QCoreApplication::setApplicationName(QStringLiteral("ZentyrTray")), true);
    test::TempHome home;
    test::UtilityWorld world;
    UtilityApp app{services()};
    UtilityAppPreferences preferences{app};
};

TEST_F(BoundPreferences, OkClearsTheApplicationsStatusAndIconStatesAndStoresInItsStore)
{
    PreferencesDialog dialog(world.context, world.app, preferences);
    dialog.show();
    // Row 10 is the two-hour choice, stored as 7200.
    dialog.popup("mDismissDialogs")->setCurrentIndex(10);
    dialog.OKButton()->click();
    const UtilityState& state = app.state();
    EXPECT_TRUE(state.fStatusAmbient.isEmpty());
    EXPECT_TRUE(state.fStatusCertified.isEmpty());
    EXPECT_TRUE(state.fStatusCalibration.isEmpty());
    EXPECT_EQ(state.fMenuIconAmbient, 0);
    EXPECT_EQ(state.fMenuIconCertified, 0);
    EXPECT_EQ(state.fMenuIconRecal, 0);
    EXPECT_EQ(state.fMenuIconLUT, 1) << "the LUT state is not the dialog's";
    EXPECT_EQ(app.globals().gPrefs->GetValue(QStringLiteral("DismissDialogs")), "7200");
    // The cast relies on the binding handing out recording timers here; one call means that OK
    // restarted the task once.
    EXPECT_EQ(static_cast<const RecordingTaskTimer&>(preferences.taskTimer(TrayTask::RoomLight)).calls().size(), 1u);
}

TEST_F(BoundPreferences, CancelLeavesTheApplicationAsItWas)
{
    PreferencesDialog dialog(world.context, world.app, preferences);
    dialog.show();
    dialog.CancelButton()->click();
    EXPECT_EQ(app.state().fStatusAmbient, "dim room");
    // Still the 2 left by the constructor's DoSetMenuIcon call, so Cancel did not recompute the
    // icon from cleared states.
    EXPECT_EQ(app.state().fMenuIconCode, 2);
}

}  // namespace
}  // namespace zentyr::tray
