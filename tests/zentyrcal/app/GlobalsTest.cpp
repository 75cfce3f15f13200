#include "tests/zentyrcal/app/GlobalsFixture.h"

#include <QMenuBar>
#include <QPushButton>

using namespace zentyr;
using namespace zentyr::test;
using app::Globals;

class GlobalsTest : public GlobalsFixture {};

TEST_F(GlobalsTest, StartUpBindsTheCallbackBeforeAnyPlugInObjectExists)
{
    Globals globals(services());
    globals.LoadPreferences();
    EXPECT_EQ(preferences.opened, (QStringList{"Orvanta/ZentyrCal/Preferences.xml", "Orvanta/ZentyrTray/Preferences.xml"}));
    globals.gReplay = globals.gRealCRT = globals.gAlwaysRestore = 1;
    globals.gPlatform = 7;

    const base::Status started = globals.Constructor();
    ASSERT_TRUE(started.ok()) << started.error().message;
    EXPECT_TRUE(globals.gRBA);
    EXPECT_EQ(global<int32_t (*)()>("FakeLutorixEarlyObjects() As Integer")(), 0);
    EXPECT_EQ(global<int32_t (*)()>("FakePhotrixEarlyObjects() As Integer")(), 0);
    EXPECT_EQ(className(globals.gGamma), "CCalGB");
    EXPECT_EQ(globals.currentDisplayId(), 0x4242u);
    EXPECT_EQ(className(globals.gSensor), "CZentyrC");  // the store's default "sensorType" is 1
    EXPECT_EQ(globals.gPlatform, 1);
    EXPECT_EQ(globals.gReplay + globals.gRealCRT + globals.gAlwaysRestore, 0);
    EXPECT_EQ(databaseWrites, QStringList{"Orvanta/ZentyrCal"});
    EXPECT_TRUE(messages.isEmpty());

    // A tracker that exists is not rebuilt.
    ASSERT_TRUE(globals.Constructor().ok());
    EXPECT_EQ(global<int32_t (*)()>("FakeLutorixInitializeCalls() As Integer")(), 1);
}

TEST_F(GlobalsTest, NoDisplayEndsTheApplicationWithTheMessage)
{
    setDisplays(0);
    Globals globals(services());
    globals.LoadPreferences();
    const base::Status started = globals.Constructor();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.code(), app::kNoMonitors);
    EXPECT_EQ(messages, QStringList{"No monitors found -- exiting application"});
    EXPECT_EQ(quitRequests, 1);
    EXPECT_FALSE(globals.gSensor);  // no later step ran
    EXPECT_TRUE(databaseWrites.isEmpty());
}

TEST_F(GlobalsTest, StartUpStopsAtAStepThatCannotRun)
{
    Globals withoutPreferences(services());
    const base::Status started = withoutPreferences.Constructor();
    EXPECT_EQ(started.code(), app::kNoPreferences);
    EXPECT_TRUE(withoutPreferences.gGamma);  // the steps before it keep what they assigned
    EXPECT_FALSE(withoutPreferences.gSensor);

    plugin::PluginHost bare;  // neither library loaded
    app::GlobalsServices s = services();
    s.host = &bare;
    Globals unbound(s);
    unbound.LoadPreferences();
    EXPECT_EQ(unbound.Constructor().code(), app::kMissingMember);
    EXPECT_FALSE(unbound.gGammaTracker);
    EXPECT_EQ(unbound.RefreshGammaObject().code(), app::kNoTracker);
}

TEST_F(GlobalsTest, SensorObjectsByTypeAndByName)
{
    Globals globals(services());
    const struct {
        int type;
        const char* expected;
    } types[] = {{0, "Photrix"}, {1, "CZentyrC"}, {2, "Photrix"}, {3, "Photrix"}, {-1, "Photrix"}};
    for (const auto& row : types) {
        SCOPED_TRACE(row.type);
        ASSERT_TRUE(globals.OpenSensor(row.type).ok());
        EXPECT_EQ(className(globals.gSensor), row.expected);
        EXPECT_EQ(liveSensors(), 1);  // the object replaced is released
    }
    const struct {
        const char* name;
        const char* expected;
    } names[] = {{"zentyrc", "CZentyrC"}, {"ZentyrC", "CZentyrC"}, {"ZentyrD", "Photrix"}, {"", "Photrix"}};
    for (const auto& row : names) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(globals.OpenSensor(QString(row.name)).ok());
        EXPECT_EQ(className(globals.gSensor), row.expected);
    }
    globals.CloseSensor();
    EXPECT_FALSE(globals.gSensor);
    EXPECT_EQ(liveSensors(), 0);
}

TEST_F(GlobalsTest, DestructorReleasesSensorTrayPreferencesAndTracker)
{
    Globals globals(services());
    globals.LoadPreferences();
    ASSERT_TRUE(globals.Constructor().ok());
    const int liveBefore = host.liveObjects();
    globals.Destructor();
    EXPECT_FALSE(globals.gSensor);
    EXPECT_FALSE(globals.gKwx_Prefs);
    EXPECT_FALSE(globals.gGammaTracker);
    EXPECT_EQ(liveSensors(), 0);
    // The current display object, the application's store and the callback object remain.
    EXPECT_EQ(className(globals.gGamma), "CCalGB");
    EXPECT_EQ(globals.currentDisplayId(), 0x4242u);
    EXPECT_TRUE(globals.gNewPrefs);
    EXPECT_TRUE(globals.gRBA);
    // Sensor, tracker and the second display object are gone.
    EXPECT_EQ(host.liveObjects(), liveBefore - 3);
}

TEST_F(GlobalsTest, CallbackObjectAnswersTheLibraries)
{
    preferences.application_->integers["sensorType"] = 3;
    preferences.application_->integers["CAM_Mode"] = 2;
    Globals globals(services());
    globals.LoadPreferences();
    ASSERT_TRUE(globals.Constructor().ok());
    auto ask = global<int32_t (*)(int32_t)>("FakeAskPreference( id As Integer ) As Integer");
    EXPECT_EQ(ask(0), 2);
    EXPECT_EQ(ask(3), 3);
    EXPECT_EQ(ask(2), -888);
    auto integer = global<int32_t (*)(int32_t)>("FakeAskInteger( id As Integer ) As Integer");
    EXPECT_EQ(integer(0), app::applicationVersion().number());
    EXPECT_EQ(integer(0), 5040000);
    EXPECT_EQ(integer(1), -777);
    global<void (*)(int32_t)>("FakeReportError( code As Integer )")(-1333);
    EXPECT_EQ(errors, QStringList{"Sorry, there was a problem creating the profile.|-1333|/src/lutorix/Gamma.cpp|812|1"});
}

TEST_F(GlobalsTest, MenusAreBoundByName)
{
    QMenuBar bar;
    QMenu* go = bar.addMenu("Go");
    go->setObjectName("MenuGo");
    go->addAction("Select display")->setObjectName("MenuItemGoSelectDisplay");
    QMenu* help = bar.addMenu("Help");
    help->setObjectName("MenuHelp");
    Globals globals(services());
    globals.bindMenus(&bar);
    EXPECT_EQ(globals.MenuGo, go);
    EXPECT_EQ(globals.MenuHelp, help);
    EXPECT_EQ(globals.MenuAction, nullptr);
    ASSERT_NE(globals.MenuItemGoSelectDisplay, nullptr);
    EXPECT_EQ(globals.MenuItemGoSelectDisplay->text(), "Select display");
    EXPECT_EQ(globals.MenuItemHelp, nullptr);
    EXPECT_EQ(globals.MenuItemAssistant, nullptr);
}

namespace {

struct Dialog {
    QWidget window;
    QStringList pushed;
    QPushButton* add(const QString& name, bool isDefault, bool cancel, bool enabled)
    {
        auto* button = new QPushButton(name, &window);
        button->setDefault(isDefault);
        button->setProperty("cancel", cancel);
        button->setEnabled(enabled);
        QObject::connect(button, &QPushButton::clicked, [this, name] { pushed << name; });
        return button;
    }
};

}  // namespace

TEST(GlobalsKeys, ReturnEnterAndEscapePushTheirButtons)
{
    const struct {
        const char* name;
        QString key;
        bool result;
        const char* pushed;
    } rows[] = {
        {"Return", QString(QChar(13)), true, "OK"},
        {"Enter", QString(QChar(3)), true, "OK"},
        {"Escape", QString(QChar(27)), true, "Cancel"},
        {"Tab", QString(QChar(9)), false, ""},
        {"a letter", "x", false, ""},
        {"empty key text", QString(), false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Dialog dialog;
        dialog.add("Other", false, false, true);
        dialog.add("OK", true, false, true);
        dialog.add("Cancel", false, true, true);
        EXPECT_EQ(Globals::ProcessKeyDown(&dialog.window, row.key), row.result);
        EXPECT_EQ(dialog.pushed.join(","), row.pushed);
    }
}

TEST(GlobalsKeys, OnlyEnabledButtonsOfTheRoleAndTheFirstOfThem)
{
    Dialog disabled;
    disabled.add("OK", true, false, false);
    disabled.add("Other", false, false, true);
    EXPECT_FALSE(Globals::PushNormalButton(&disabled.window, 0));

    Dialog twoDefaults;
    twoDefaults.add("First", true, false, true);
    twoDefaults.add("Second", true, false, true)->setVisible(false);  // visibility is not tested
    EXPECT_TRUE(Globals::PushNormalButton(&twoDefaults.window, 0));
    EXPECT_EQ(twoDefaults.pushed, QStringList{"First"});

    Dialog hidden;
    hidden.add("Hidden cancel", false, true, true)->setVisible(false);
    EXPECT_TRUE(Globals::PushNormalButton(&hidden.window, 1));
    EXPECT_FALSE(Globals::PushNormalButton(&hidden.window, 2));
    EXPECT_FALSE(Globals::PushNormalButton(nullptr, 0));
}
