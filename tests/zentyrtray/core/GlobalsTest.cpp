// The utility's globals object and the application object's state and bounds.
#include "tests/zentyrtray/core/TrayFixture.h"

using namespace zentyr;
using namespace zentyr::test;

// Checks small rules and fixed values of the tray's globals, its state before and after the start
// values, and the room light bounds. Most tests need no application object, just a plain Globals,
// permit or state; a recorder stands behind the one that speaks.
TEST(GlobalsTest, LineFeeds)
{
    EXPECT_EQ(tray::Globals::LineFeed(0), "");
    EXPECT_EQ(tray::Globals::LineFeed(-3), "");
    EXPECT_EQ(tray::Globals::LineFeed(1), "\n");
    EXPECT_EQ(tray::Globals::LineFeed(3), "\n\n\n");
    EXPECT_EQ(tray::Globals::quoteChar(), "\"");
}

TEST(GlobalsTest, ZentyrCGenerationNames)
{
    tray::Globals globals;
    // The names that count all begin with ZentyrC, ZentyrCal among them; an empty name does not
    // count.
    for (const char* name : {"ZentyrCKestel", "ZentyrCBrann", "ZentyrCal"}) {
        globals.gMainAppName = name;
        EXPECT_TRUE(globals.IsZentyrC()) << name;
    }
    for (const char* name : {"ZentyrAVantri", ""}) {
        globals.gMainAppName = name;
        EXPECT_FALSE(globals.IsZentyrC()) << name;
    }
}

TEST(GlobalsTest, BugSpeakSpeaksOnlyInDebugModeAndNothingIsSpoken)
{
    RecordingSystemServices system;
    tray::Globals globals(&system);
    globals.BugSpeak("Command");
    EXPECT_TRUE(system.spoken.isEmpty());
    globals.DEBUG_ = true;
    globals.BugSpeak("Command");
    // Spoken once: the call made before debug mode was on is not made up for.
    EXPECT_EQ(system.spoken, QStringList({"Command"}));
}

TEST(GlobalsTest, TheOnePermitIsOnlyTried)
{
    tray::OnePermit permit;
    EXPECT_TRUE(permit.tryAcquire());
    // Fails at once instead of waiting; a wait here would never end, as the release comes later on
    // the same thread.
    EXPECT_FALSE(permit.tryAcquire());
    permit.release();
    EXPECT_TRUE(permit.tryAcquire());
}

TEST(GlobalsTest, StateBeforeAndAfterTheStartValues)
{
    tray::UtilityState state;
    EXPECT_EQ(state.fAppName, "");
    EXPECT_EQ(state.fMenuIconCode, 0);
    state.SetStartValues("/opt/zentyr");
    EXPECT_EQ(state.fAppName, "ZentyrTray");
    EXPECT_EQ(state.fAppFolder, "/opt/zentyr");
    EXPECT_EQ(state.fMyModuleNumber, 1);
    // The icon code is 0 in a fresh state and -1 once the start values are set, so the two stages
    // can be told apart.
    EXPECT_EQ(state.fMenuIconCode, -1);
    EXPECT_EQ(state.fCurrentAmbientAverageVal, -1);
    EXPECT_EQ(state.fFirstOneClickCommand, 2500);
    EXPECT_EQ(state.fLastOneClickCommand, 2500);
    EXPECT_EQ(state.fFirstOneClickRecalCommand, 2600);
    EXPECT_TRUE(state.fIsActive);
    EXPECT_FALSE(state.fPSN.has_value());
}

TEST(GlobalsTest, RoomLightBoundsInSinglePrecision)
{
    // Checked at compile time, since comparing a double of 65.0 with 65.0f would pass as well.
    static_assert(std::is_same_v<decltype(tray::UtilityApp::AmbientHighLevel()), float>);
    EXPECT_EQ(tray::UtilityApp::AmbientVeryLowLevel(), 3.0f);
    EXPECT_EQ(tray::UtilityApp::AmbientModeratelyLowLevel(), 13.0f);
    EXPECT_EQ(tray::UtilityApp::AmbientMediumLevel(), 30.0f);
    EXPECT_EQ(tray::UtilityApp::AmbientHighLevel(), 65.0f);
}
