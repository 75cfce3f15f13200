// The start-up wiring: the store's reports, the libraries' errors and the globals' dialogs all
// reach the one dialog service, on the display being worked on.
#include "zentyrcal/app/AppServices.h"
#include "common/store/prefs/StoreMessages.h"
#include "platform/plugin/CallbackDeclarations.h"
#include "platform/usb/ScriptedTransport.h"
#include "platform/usb/TransportFactory.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Each test builds its own AppServices over the host, world and dialogs of the base fixture, calls
// start(), and then reports something through one of the wired paths. The helpers hold what
// several tests need first: globals that are up, and a current display that is not the first, so
// that a request opened on the first display by default would be noticed.
class AppServicesTest : public GlobalsFixture {
protected:
    // Preferences are loaded before the globals' Constructor runs. The ASSERT needs a function
    // that returns void, which is why the outcome is checked here and not returned.
    void start(app::AppServices& services)
    {
        services.globals().LoadPreferences();
        const base::Status started = services.globals().Constructor();
        ASSERT_TRUE(started.ok()) << started.error().message;
    }
    // Display indexes count from zero, so 1 stands for displays[1], the id the tests then expect
    // in the requests.
    void makeSecondDisplayCurrent(app::Globals& globals)
    {
        // findMethod gives an untyped address. The cast must match the declared method exactly,
        // with the object itself as the first argument, or the call is undefined.
        reinterpret_cast<void (*)(ZPObject*, int32_t)>(host.findMethod(
            globals.gGammaTracker.get(), plugins::declarations::kSetCurrentGammaIndex))(globals.gGammaTracker.get(), 1);
        // The index was changed in the tracker behind the globals' back; the refresh comes after
        // it so that the globals take up the new current display.
        ASSERT_TRUE(globals.RefreshGammaObject().ok());
    }
};

}  // namespace

TEST_F(AppServicesTest, StoreReportsGoToTheDialogServiceAndDebugBlocksNowhere)
{
    {
        // The inner block ends the services before the last check, which needs the wiring undone
        // while the dialogs object still lives.
        app::AppServices services(host, *world, &dialogs);
        start(services);
        makeSecondDisplayCurrent(services.globals());
        // Later counts and indexes are relative to this number, so the test doesn't depend on how
        // many reports the start makes.
        const size_t first = dialogs.shown().size();  // after the libraries' start-up reports

        store::debugMessage(store::blockOf({"err=-43", "what=open", "where=ReadDatabase"}));
        EXPECT_EQ(dialogs.shown().size(), first);  // Utils.DebugMsgBox shows nothing

        // One answer is queued ahead of each dialog. The debug block above had none, and the check
        // for zero pending answers at the end shows that the three dialogs used up all three.
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        store::userMessage("The display records could not be saved.", "Records");
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        // With code 0 the request carries no details at all, although a module and a method are
        // named; the next call, with code -1, gets them as "CMSSupportMac GetColorDirectory_Mac".
        store::errorDialog("XML Exception", 0, "MonitorList", "Lookup", 6);
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        store::errorDialog("Couldn't locate the ColorSync profiles folder", -1, "CMSSupportMac",
                           "GetColorDirectory_Mac", 6);
        ASSERT_EQ(dialogs.shown().size(), first + 3);
        const ui::DialogRequest& plain = dialogs.shown()[first];
        EXPECT_EQ(plain.kind, ui::DialogKind::Message);
        EXPECT_EQ(plain.title, "Records");
        EXPECT_EQ(plain.message, "The display records could not be saved.");
        EXPECT_EQ(plain.display, displays[1].id);
        const ui::DialogRequest& noCode = dialogs.shown()[first + 1];
        EXPECT_EQ(noCode.kind, ui::DialogKind::Error);
        EXPECT_TRUE(noCode.details.isEmpty());
        EXPECT_EQ(noCode.buttons, QStringList{"OK"});
        const ui::DialogRequest& withCode = dialogs.shown()[first + 2];
        // value(0) gives an empty string when the list is empty, so missing details fail the
        // comparison instead of reading past the end.
        EXPECT_EQ(withCode.details.value(0), "CMSSupportMac GetColorDirectory_Mac");
        EXPECT_EQ(withCode.display, displays[1].id);
        EXPECT_EQ(withCode.placement, 6);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
    // Gone with the services: the store's previous sinks are back.
    const size_t before = dialogs.shown().size();
    // No answer is queued here: with the services gone the message must not reach the dialogs, and
    // their count stays as it was.
    store::userMessage("after the run");
    EXPECT_EQ(dialogs.shown().size(), before);
}

TEST_F(AppServicesTest, TheLibrariesErrorsOpenOnTheCurrentDisplay)
{
    app::AppServices services(host, *world, &dialogs);
    start(services);
    makeSecondDisplayCurrent(services.globals());
    ZPObject* rba = services.globals().gRBA.get();
    const size_t first = dialogs.shown().size();  // after the libraries' start-up reports

    // As the libraries report: through the callback object they were handed at start.
    using Report = void (*)(ZPObject*, ZPString*, int32_t, ZPString*, int32_t, int32_t, int32_t);
    // The method is looked up by its declaration on the library object. The alias has to list the
    // parameters in the declared order, and the null check comes before the call because calling a
    // null pointer would crash.
    auto report = reinterpret_cast<Report>(host.findMethod(rba, plugin::callbacks::kDisplayError));
    ASSERT_NE(report, nullptr);
    // The strings are named locals, so the raw pointers taken from them stay good through both
    // reports.
    plugin::StringRef message("Sorry, there was a problem creating the profile.");
    plugin::StringRef file("/src/lutorix/Gamma.cpp");
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    // The arguments carry through as follows: the file and 812 become the detail "Gamma.cpp 812",
    // with the folders dropped, and -1333 becomes the second detail, in decimal and then in
    // hexadecimal.
    report(rba, message.get(), -1333, file.get(), 812, 1, 0);
    using StrReport = void (*)(ZPObject*, int32_t, int32_t, ZPString*, int32_t, int32_t, int32_t);
    auto strReport = reinterpret_cast<StrReport>(host.findMethod(rba, plugin::callbacks::kDisplayStrError));
    ASSERT_NE(strReport, nullptr);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    strReport(rba, 17, 5, file.get(), 90, 0, 0);

    ASSERT_EQ(dialogs.shown().size(), first + 2);
    const ui::DialogRequest& shown = dialogs.shown()[first];
    EXPECT_EQ(shown.kind, ui::DialogKind::Error);
    EXPECT_EQ(shown.message, "Sorry, there was a problem creating the profile.");
    EXPECT_EQ(shown.details.value(0), "Gamma.cpp 812");
    EXPECT_TRUE(shown.details.value(1).startsWith("-1333 (0x"));
    EXPECT_EQ(shown.display, displays[1].id);
    EXPECT_EQ(shown.placement, 6);
    EXPECT_EQ(dialogs.shown()[first + 1].message, "Curves");
    EXPECT_EQ(dialogs.shown()[first + 1].details.value(0), "Gamma.cpp 90");
}

TEST_F(AppServicesTest, TheSensorLibrarysReportReachesTheErrorDialog)
{
    app::AppServices services(host, *world, &dialogs);
    start(services);
    app::Globals& globals = services.globals();
    ASSERT_EQ(className(globals.gSensor), "CZentyrC");
    const size_t first = dialogs.shown().size();

    // No colorimeter is attached (and none of the machine's is reached): the library reports it
    // by text id through the callback object.
    usb::installTransport(std::make_shared<usb::ScriptedTransport>());
    // A shared_ptr runs its deleter even for a null pointer, so this works as a scope guard:
    // however the test ends, the scripted transport is taken out again. Declared after the
    // services, it goes before them.
    const std::shared_ptr<void> restoreTransport(nullptr, [](void*) { usb::installTransport(nullptr); });
    auto initialize = method<int32_t (*)(ZPObject*, int32_t, int32_t)>(
        globals.gSensor, "Initialize( zentyrVersion As Integer, reportErrors As Integer ) As Integer");
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    // The last argument asks for reports. A result other than 0 is the failure, which comes back
    // with or without a report, as the second call below shows.
    EXPECT_NE(initialize(globals.gSensor.get(), 0, 1), 0);
    ASSERT_EQ(dialogs.shown().size(), first + 1);
    const ui::DialogRequest& shown = dialogs.shown()[first];
    EXPECT_EQ(shown.kind, ui::DialogKind::Error);
    EXPECT_EQ(
        shown.message,
        "Sorry, but no sensor was detected. Please check that your device is selected in the Preferences dialog.");
    // The second display was not made current in this test, so the first one is expected.
    EXPECT_EQ(shown.display, displays[0].id);
    EXPECT_EQ(shown.placement, 6);

    // Without reports asked for, nothing is shown.
    EXPECT_NE(initialize(globals.gSensor.get(), 0, 0), 0);
    EXPECT_EQ(dialogs.shown().size(), first + 1);
}

TEST_F(AppServicesTest, TheApplicationObjectStandsOnTheWiredServices)
{
    app::AppServices services(host, *world, &dialogs);
    start(services);
    app::App& app = services.app();
    // Addresses are compared, not values: the application object must work on the very globals and
    // dialogs of the services, not on copies.
    EXPECT_EQ(&app.environment().globals, &services.globals());
    EXPECT_EQ(&app.environment().dialogs, &dialogs);
    ASSERT_NE(app.environment().gamma, nullptr);
    EXPECT_EQ(app.environment().gamma->GetMonitorHandle(), services.globals().currentDisplayId());
    // Its clock is the process's as it is now, after the start-up attached the simulation.
    const auto before = system::processClock()->now();
    EXPECT_GE(app.environment().clock.now(), before);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(app.DoAlert("Through the wiring", false, false, false));
    EXPECT_EQ(dialogs.shown().back().display, services.globals().currentDisplayId());
}

// The dialogs that go over the main window find it through the context once it is made, and
// asking never makes it.
TEST_F(AppServicesTest, TheDialogsFindTheMainWindowOnceItIsMade)
{
    // Declared before the services, which hold its address, so that it outlives them.
    FakeMainWindow main;
    app::AppServices services(host, *world, &dialogs, nullptr, {.mainWindow = &main});
    const ui::DialogContext& context = services.context();
    // The callback itself must be set before it can be called; what it returns is null until the
    // window is made.
    ASSERT_TRUE(context.existingMainWindow);
    EXPECT_EQ(context.existingMainWindow(), nullptr);
    EXPECT_FALSE(main.exists());
    QWidget& made = main.instance();
    EXPECT_EQ(context.existingMainWindow(), &made);
}

TEST_F(AppServicesTest, ControlsBuiltFromTheContextAskTheRouterSetLater)
{
    app::AppServices services(host, *world, &dialogs);
    // The pointer is taken before a router is set and is used again afterwards. setHelpRouter must
    // therefore change the router in place, since controls built earlier keep this address.
    const ui::builder::HelpRouter* router = services.context().build.help;
    ASSERT_NE(router, nullptr);
    QObject control, page;
    control.setObjectName(QStringLiteral("RectangleText"));
    EXPECT_FALSE(router->askHelpFor(control)) << "nothing to ask before the interactive help exists";

    QStringList asked;
    // The callbacks answer yes to both questions and name a page, so the request goes through; the
    // name recorded is the control's object name.
    services.setHelpRouter(
        ui::builder::HelpRouter({.helpOn = [] { return true; },
                                 .mainWindowActive = [] { return true; },
                                 .currentPage = [&page]() -> QObject* { return &page; },
                                 .showControlHelp = [&](QObject&, const QString& name) { asked << name; }}));
    EXPECT_TRUE(router->askHelpFor(control)) << "the context's pointer reaches the new router";
    EXPECT_EQ(asked, QStringList{QStringLiteral("RectangleText")});
}
