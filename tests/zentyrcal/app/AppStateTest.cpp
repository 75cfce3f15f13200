/*
 * Checks the application object's state: which event names count as implemented, what a new object
 * holds, and how the current object is reached. The last two tests run on a shared fixture that
 * supplies the environment, a main window that counts touches, and makeApp(); the first needs no
 * application object.
 */
#include "tests/zentyrcal/app/AppFixture.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

using AppStateTest = AppFixture;

TEST(IsEventImplemented, ExactlyTheFourHandledEvents)
{
    // Near misses matter here: "open" differs from "Open" only in case and must be rejected, as
    // must the empty name.
    const struct {
        const char* event;
        bool handled;
    } rows[] = {{"Open", true},         {"Close", true},        {"EnableMenuItems", true}, {"UnhandledException", true},
                {"Activate", false},    {"Deactivate", false},  {"open", false},           {"", false},
                {"NewDocument", false}, {"OpenDocument", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        EXPECT_EQ(app::IsEventImplemented(QString::fromLatin1(row.event)), row.handled);
    }
}

TEST_F(AppStateTest, StartsWithTheInitialValuesAndLeavesTheMainWindowAlone)
{
    app::App& app = makeApp();
    for (int64_t position : {app.fIndexWideLED, app.fIndexStandardLED, app.fIndexGeneral, app.fIndexGBLED,
                             app.fIndexHighBrightness, app.fIndexOLED, app.fIndexMiniLED})
        EXPECT_EQ(position, -1);
    EXPECT_TRUE(app.fOneClickCalibrationDisplayName.isEmpty());
    EXPECT_FALSE(app.fOneClickCalibrationPromptForName);
    EXPECT_FALSE(app.fOneClickCalibrationFile);
    EXPECT_FALSE(app.AppDialogExists);
    EXPECT_TRUE(app.fIsWizard);
    EXPECT_FALSE(app.fIsConsole);
    EXPECT_FALSE(app.isCalibrationOn);
    EXPECT_FALSE(app.fDSA);
    EXPECT_FALSE(app.fUserCancel);
    EXPECT_FALSE(app.fQuitting);
    EXPECT_FALSE(app.fMutex);
    EXPECT_FALSE(app.fAppFolder);
    EXPECT_EQ(app.m_displayType, 0);
    EXPECT_FALSE(app.fPrintSetup);
    EXPECT_EQ(app.fPrinterWidth, 0);

    // Asking the gates and switching the console on before the main window exists.
    (void)app.IsSoftProofAllowed();
    // fIsConsole was checked false above, so the true value below comes from this call.
    app.SwitchToMode("Expert Console");
    EXPECT_TRUE(app.fIsConsole);
    EXPECT_EQ(mainWindow.touches, 0);
}

TEST_F(AppStateTest, OneAccessorReachesTheObjectTheProgramMadeCurrent)
{
    EXPECT_FALSE(app::App::exists());
    {
        // Built in an inner scope so that its destructor runs before the final exists() check.
        app::App app(environment());
        EXPECT_FALSE(app::App::exists()) << "making an application object does not make it current";
        app.makeCurrent();
        // ASSERT ends the test here on failure, so instance() is not called without a current
        // object.
        ASSERT_TRUE(app::App::exists());
        // Written through instance() and read through the local variable, which shows both are the
        // same object.
        app::App::instance().fDSA = true;
        EXPECT_TRUE(app.fDSA);
    }
    EXPECT_FALSE(app::App::exists()) << "a destroyed application object is no longer reached";
}

}  // namespace
