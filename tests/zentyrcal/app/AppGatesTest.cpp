#include "tests/zentyrcal/app/AppFixture.h"

#include <QAction>

using namespace zentyr;
using namespace zentyr::test;

namespace {

using AppGatesTest = AppFixture;

TEST_F(AppGatesTest, GatesFollowTheLevelAtEveryQuestion)
{
    // The defaulted comparison covers all the gates at once, so a failure names the row but not
    // the gate. The braces in the rows and the later calls must keep this field order.
    struct Gates {
        bool kestel, brann, vantri, oneClick, profileManagement, roomLight, softProof, topLevel;
        bool operator==(const Gates&) const = default;
    };
    // Levels 0, 1 and 2 each select one of kestel, brann and vantri. A level outside that range is
    // not clamped: 3 and -1 select none and also shut the permissions, so level 3 does not act as
    // level 2.
    const struct {
        const char* name;
        int64_t level;
        Gates expected;
    } rows[] = {
        {"level 0", 0, {true, false, false, false, false, false, false, false}},
        {"level 1", 1, {false, true, false, true, true, true, false, false}},
        {"level 2", 2, {false, false, true, true, true, true, true, true}},
        {"level 3", 3, {false, false, false, false, false, false, false, false}},
        {"negative", -1, {false, false, false, false, false, false, false, false}},
    };
    app::App& app = makeApp();  // one object: a changed level needs no restart
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setLevel(row.level);
        const Gates gates{app.IsRunningAsKestel(),          app.IsRunningAsBrann(),
                          app.IsRunningAsVantri(),          app.IsOneClickCalibrationAllowed(),
                          app.IsProfileManagementAllowed(), app.IsRoomLightSwitchingAllowed(),
                          app.IsSoftProofAllowed(),         app.IsTopLevelFeatures()};
        EXPECT_TRUE(gates == row.expected);
    }
    // These are called on the class, without an object, so the level set by the last row has no
    // part in the answers.
    EXPECT_FALSE(app::App::IsRunningAsZentyr());
    EXPECT_FALSE(app::App::IsRunningAsZentyrBrann());
    EXPECT_FALSE(app::App::IsRunningAsZarkel());
    EXPECT_FALSE(app::App::UseCustomCursors());
}

// No level is set here. The two gates checked are both true only in the level 2 row of the table
// above.
TEST_F(AppGatesTest, TheLevelDefaultsToTheFullInterface)
{
    app::App& app = makeApp();
    EXPECT_TRUE(app.IsRunningAsVantri());
    EXPECT_TRUE(app.IsSoftProofAllowed());
}

// 0x2F is 47 and the single-number constructor gives an opaque colour, so QColor(0x2F2F2F) equals
// QColor(47, 47, 47).
TEST(AppColours, FixedColoursOfTheDarkStyle)
{
    EXPECT_EQ(app::App::GetCustomBackColor(), QColor(47, 47, 47));
    EXPECT_EQ(app::App::GetCustomLinkColor(), QColor(111, 205, 228));
    EXPECT_EQ(app::App::GetCustomTextColor(), QColor(255, 254, 254));
    EXPECT_EQ(app::App::GetCustomLighterRectColor(), QColor(0x2F2F2F));
    EXPECT_EQ(app::App::GetCustomLighterUIBackColor(), QColor(0x2F2F2F));
    EXPECT_EQ(app::App::GetCustomRectColor(), QColor(0x2F2F2F));
}

TEST_F(AppGatesTest, CorrectionSwitchRecordsOnlyALoadThatSucceeded)
{
    // The globals hold plain addresses of these two actions, so both must stay alive for as long
    // as the switch is used.
    QAction on, off;
    globals.MenuItemCalibrationOn = &on;
    globals.MenuItemCalibrationOff = &off;
    app::App& app = makeApp();

    EXPECT_EQ(app.ToolsCorrectionEnable(true), 0);
    EXPECT_EQ(gamma.calls, QStringList({"GammaOn", "ApplyCorrection(1,0)"}));
    EXPECT_TRUE(app.isCalibrationOn);
    EXPECT_TRUE(on.isChecked());
    EXPECT_FALSE(off.isChecked());

    gamma.calls.clear();
    gamma.loadCode = -42;  // the identity LUT is refused
    EXPECT_EQ(app.ToolsCorrectionEnable(false), -42);
    // Switching off lowers the flag and then loads the linear table. When that load is refused the
    // flag is raised again, the code -42 is passed back as it came, and the state and menu ticks
    // stay at "on".
    EXPECT_EQ(gamma.calls, QStringList({"GammaOff", "SetLinear", "GammaOn"}));
    EXPECT_TRUE(gamma.gammaOn) << "the display object's flag says what the video card holds";
    EXPECT_TRUE(app.isCalibrationOn);
    EXPECT_TRUE(on.isChecked());
    EXPECT_FALSE(off.isChecked());

    gamma.loadCode = 0;
    EXPECT_EQ(app.ToolsCorrectionEnable(false), 0);
    EXPECT_FALSE(app.isCalibrationOn);
    EXPECT_FALSE(on.isChecked());
    EXPECT_TRUE(off.isChecked());
}

TEST_F(AppGatesTest, CorrectionSwitchWithoutMenuItemsOrDisplayObject)
{
    app::App& app = makeApp();
    EXPECT_EQ(app.ToolsCorrectionEnable(true), 0);  // the menu bars hold neither item
    EXPECT_TRUE(app.isCalibrationOn);
    gamma.present = false;
    gamma.calls.clear();
    // Without a display object the switch returns before making a gamma call, so the state keeps
    // the "on" of the earlier success.
    EXPECT_EQ(app.ToolsCorrectionEnable(false), app::AppGates::kNoDisplayObject);
    EXPECT_TRUE(gamma.calls.isEmpty());
    EXPECT_TRUE(app.isCalibrationOn);
}

TEST_F(AppGatesTest, SwitchToModeByNameInAnyCase)
{
    app::App& app = makeApp();
    app.AppDialogExists = true;
    // The window is shown first so that its hiding by console mode is a real change.
    mainWindow.instance().show();

    app.SwitchToMode("expert CONSOLE");
    EXPECT_TRUE(app.fIsConsole);
    EXPECT_FALSE(app.fIsWizard);
    EXPECT_FALSE(mainWindow.window->isVisible());

    // An unknown name is ignored. It does not fall back to the wizard.
    app.SwitchToMode("Something else");
    EXPECT_TRUE(app.fIsConsole);

    app.SwitchToMode("calibration assistant");
    EXPECT_TRUE(app.fIsWizard);
    EXPECT_FALSE(app.fIsConsole);
    EXPECT_TRUE(mainWindow.window->isVisible());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppGatesTest, ConsoleOnAnotherDisplayAsksFirst)
{
    // The question comes only when the display choice has changed and the current display is not
    // the first. Cancel then leaves the wizard active.
    const struct {
        const char* name;
        bool monitorChanged;
        bool currentIsFirst;
        std::optional<const char*> answer;  // none: no dialog
        bool console;
    } rows[] = {
        {"unchanged choice", false, false, {}, true},
        {"changed, on the first display", true, true, {}, true},
        {"changed, OK", true, false, "OK", true},
        {"changed, Cancel", true, false, "Cancel", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row keeps the mode reached in one row from passing for the result
        // of the next.
        app::App app(environment());
        app.AppDialogExists = true;
        mainWindow.monitorChanged = row.monitorChanged;
        gamma.first = row.currentIsFirst;
        // The dialog record is shared by the rows, so each row counts only what it added.
        const size_t before = dialogs.shown().size();
        if (row.answer)
            dialogs.enqueue(ui::ScriptedAnswer::press(*row.answer));
        app.SwitchToMode("Expert Console");
        EXPECT_EQ(app.fIsConsole, row.console);
        EXPECT_EQ(app.fIsWizard, !row.console);
        ASSERT_EQ(dialogs.shown().size() - before, row.answer ? 1u : 0u);
        if (row.answer) {
            const ui::DialogRequest& asked = dialogs.shown().back();
            EXPECT_TRUE(asked.message.startsWith("The application window will be moved to the display \""));
            // A remaining "%1" would mean that the display's name was not filled in.
            EXPECT_FALSE(asked.message.contains("%1"));
            EXPECT_EQ(asked.buttons, QStringList({"Cancel", "OK"}));
            EXPECT_EQ(asked.placement, 1);
        }
    }
}

}  // namespace
