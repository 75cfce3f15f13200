// The tray's own windows as a user sees them under a window manager (openbox on Xorg with the
// dummy driver): About ZentyrTray... and Profile Management... opened from the panel's menu, a
// profile selected there with the mouse, and the screen grabbed at each. The shots are kept in
// build/test-shots/tray-windows/<pid>/.
#include "common/net/NetSettings.h"
#include "common/net/WhatsNewCheck.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/records/DisplayFacts.h"
#include "common/texts/DallowStrings.h"
#include "common/ui/RoutedApplication.h"
#include "common/ui/builder/Canvas.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "platform/plugin/PluginHost.h"
#include "platform/system/ManualClock.h"
#include "tests/e2e/DrawnShare.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/DialogAnswerer.h"
#include "tests/e2e/harness/RunLog.h"
#include "tests/e2e/harness/Watchdog.h"
#include "tests/e2e/tray/TrayDesktop.h"
#include "tests/e2e/tray/TrayRunFixtures.h"
#include "tests/e2e/tray/TrayStart.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TlsTestServer.h"
#include "tests/support/VcgtShapes.h"
#include "tests/zentyrtray/tasks/ReloadChecks.h"
#include "zentyrtray/TrayProgram.h"
#include "zentyrtray/app/UtilityProgram.h"
#include "zentyrtray/core/FlagsAndLog.h"
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/dialogs/SplashScreen.h"
#include "zentyrtray/dialogs/TrayDialogService.h"
#include "zentyrtray/profiles/ProfileManagement.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// Serves as the profile's description and as its file name: the window's list shows it as the
// row's text, and the line under the list ends in it plus ".icc".
const QString kSpareName = QStringLiteral("E2E Spare Profile");
// Compared word for word with the window's text while no row is selected, so a change of that text
// must be made here as well.
const QString kNoSelection = QStringLiteral("Select a profile in the list to see more options.");

// An sRGB display profile with a name of its own, in the user's profile folder.
QString writeNamedProfile(const QString& folder, const QString& name)
{
    const QString path = folder + "/" + name + ".icc";
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    // The name goes through Latin-1 into an ASCII entry, so it has to be plain ASCII. cmsWriteTag
    // keeps its own copy of the text, which is why the description can be freed before the profile
    // is saved.
    cmsMLUsetASCII(description, "en", "US", name.toLatin1().constData());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

// The first visible top-level widget of the type, or null. Polling steps look the window up again
// each time, so a window that has closed in between reads as null and not as a stale pointer.
template <typename Window>
Window* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QString shotsFolder() { return test::keptRunFolder("tray-windows"); }

// The whole screen as the X server shows it, once `shows` holds for it (or after 10 s, so that
// the test's checks see what was there), kept under `name`.
QImage grabScreen(const QString& folder, const QString& name, const std::function<bool(const QImage&)>& shows)
{
    // The body runs before the first check, so there is a shot even when the limit passes at once.
    // A timeout returns the last shot like a success does; callers that depend on the picture must
    // check it again.
    const QDeadlineTimer deadline(10s);
    QImage shot;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Window 0 is the root window, so the shot has the window manager's frames and the desktop
        // in it, not just this program's widgets.
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    } while (!shows(shot) && !deadline.hasExpired());
    shot.save(QDir(folder).filePath(name));
    return shot;
}

// The share of a rectangle's pixels that differ between two shots.
double changedShare(const QImage& before, const QImage& after, const QRect& area)
{
    // Clipped to both shots so that pixel() is never asked for a point outside an image. In a 100
    // by 20 area, 500 differing pixels give 500 / 2000 = 0.25; an area wholly off the shots gives
    // 0 and not a division by zero.
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    double changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return inside.isEmpty() ? 0 : changed / (inside.width() * inside.height());
}

// A window's frame on the screen, in the shot's pixels.
QRect onScreen(const QWidget& window)
{
    // Maps the widget's own corner, so the title bar is left out; frameGeometry(), used further
    // down, includes it.
    return QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
}

// Runs the tray on the main thread against a panel host and web server that belong to TrayDesktop
// and are reached through its call(). Each test brings up the desktop, writes the home, starts the
// tray, and ends through quitTray; stage() puts every phase under the watchdog. Two times run side
// by side: the tray's manual clock, moved by advance(), and wall time, which limits the waits.
class TrayWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZENTYR_REQUIRE_SESSION(traySession());
        log.line("session on " + traySession().display() + ", home " + QDir::homePath());
    }
    void TearDown() override
    {
        // Disarmed first so that slow cleanup is not taken for a hang. The tray goes before the
        // desktop whose host and server it uses. The programs it started are ended here too,
        // because a failed ASSERT can leave the test before quitTray has run.
        watchdog.disarm();
        program.reset();
        desktop.reset();
        for (const char* name : {"zentyrcal", "zentyrengage"})
            (void)endRunProcesses(test::binPath(name), traySession().sessionBus());
        if (HasFailure())
            std::fprintf(stderr, "the run's log:\n%s\n", qPrintable(log.lines().join('\n')));
    }

    static bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s)
    {
        return handleEventsUntil(done, limit);
    }
    void stage(const QString& name, std::chrono::milliseconds limit = 90s)
    {
        // Logged before arming, so the log of a run that hangs already names the stage it was in.
        log.line("== " + name);
        watchdog.arm(name, limit);
    }
    void advance(std::chrono::milliseconds by)
    {
        // Moves the tray's clock, then handles the events pending at that moment once. It does not
        // wait for anything, so a result that takes longer needs a waitFor after it.
        clock->advance(by);
        QCoreApplication::processEvents();
    }
    bool clickInMenu(const QString& label)
    {
        // The menu is opened and its layout read in one call, and the click then uses the id from
        // that layout. A disabled entry counts as missing: the result is false for it, as for an
        // unknown label.
        const auto entries = desktop->call([this] {
            (void)desktop->host().openMenu();
            return desktop->host().menuLayout();
        });
        for (const auto& entry : entries)
            if (entry.label == label && entry.enabled)
                return desktop->call([&] { return desktop->host().click(entry.id); });
        return false;
    }
    // Runs `step` every 50 ms on the main thread, also inside the modal loops the tray opens,
    // until it returns true.
    void whenReady(std::function<bool()> step)
    {
        // The timer belongs to the application and goes on firing until the step returns true, so
        // whatever the step captures by reference must live that long.
        auto* timer = new QTimer(qApp);
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, step = std::move(step)] {
            if (step()) {
                timer->stop();
                // The timer is still emitting the signal that runs this lambda; deleting it
                // directly would destroy both in the middle of the call.
                timer->deleteLater();
            }
        });
        timer->start();
    }

    void writeHome();
    void startTray();
    void quitTray();
    // The desktop's tray host up, the home written, the second output on where asked, and the
    // tray started with its item registered.
    void startOnTheDesktop(bool secondOutput);

    // The declaration order matters: the answerer and the watchdog's handler refer to the log, so
    // it is made before them and destroyed after them. The program likewise comes after the
    // desktop and the clock, and goes before them.
    RunLog log{freshRunLogPath(QStringLiteral("e2e-tray-windows.log"))};
    DialogAnswerer answerer{log};
    Watchdog watchdog{endHungTrayRun(log)};
    std::unique_ptr<TrayDesktop> desktop;
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    // One origin for both sides: writeHome dates the calibration one day before it, and the tray's
    // "now" is counted from it, so the record's age does not depend on how long the setup takes.
    QDateTime start = QDateTime::currentDateTime();
    std::unique_ptr<tray::TrayProgram> program;
    QString displayProfile, spare;
};

// The order is needed. The host is registered before the tray starts, so that there is one to
// register with; the home is written while a single output is on, because writeHome waits for
// exactly one display, and the second output follows it.
void TrayWindowsTest::startOnTheDesktop(bool secondOutput)
{
    desktop = std::make_unique<TrayDesktop>(traySession().sessionBus(), traySession().systemBus());
    ASSERT_TRUE(desktop->call([this] { return desktop->host().registered(); }));
    stage("home");
    ASSERT_NO_FATAL_FAILURE(writeHome());
    if (secondOutput) {
        ASSERT_TRUE(switchDummy1On(traySession().xorg()));
        ASSERT_TRUE(waitFor([] { return QGuiApplication::screens().size() == 2; }, 10s)) << "the second output";
    }
    stage("start");
    ASSERT_NO_FATAL_FAILURE(startTray());
    // The tray having opened does not yet mean that the host knows its item, and clickInMenu
    // depends on that item's menu.
    ASSERT_TRUE(waitFor([this] {
        return !desktop->call([this] { return desktop->host().RegisteredStatusNotifierItems(); }).isEmpty();
    })) << "the item registered with the host";
}

// A display calibrated yesterday with its profile assigned, a second profile beside it, every
// server the programs ask local.
void TrayWindowsTest::writeHome()
{
    const QString binaries = test::binPath();
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc";
    ASSERT_TRUE(QDir().mkpath(userFolder));
    displayProfile = userFolder + "/Left.icc";
    // The runs share one home.
    QFile::remove(displayProfile);
    // QFile::rename does not replace an existing file, so a Left.icc kept from an earlier run
    // would make this step fail without the removal above.
    ASSERT_TRUE(QFile::rename(test::writeVcgtProfile("Left.icc", 1.25, 1.1, 0.9), displayProfile));
    spare = writeNamedProfile(userFolder, kSpareName);
    // The display list can lag behind the server. The code below takes the front entry, which
    // needs a list that is not empty, and ties the records and the profile to that one display.
    ASSERT_TRUE(waitFor([] { return display::displayServices().activeDisplays().size() == 1; }, 10s));
    {
        // The plugin host and the device live in this block alone, so they are gone before the
        // tray is started.
        display::DisplayServices& displays = display::displayServices();
        const display::DisplayInfo shown = displays.activeDisplays().front();
        plugin::PluginHost host;
        const base::Status loaded = host.loadSuiteModules(binaries.toStdString());
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        tray::HostPlugins plugins(host);
        store::SystemDisplayFacts facts(displays);
        test::writeRecords(plugins, facts, {{shown.id, 1, "Left"}});
        // Dated one day before `start`. The tray's clock moves by half seconds in these tests, so
        // the calibration stays about a day old, against the 30 set for RecalDays below.
        test::writeRecordDates(plugins, facts,
                               {{shown.id, start.addDays(-1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}});
        colordevice::ColorDevice device(displays);
        ASSERT_TRUE(device.setCustomProfile(shown.uuid, displayProfile).ok());
    }
    store::Kwx_Prefs tray(QStringLiteral("Orvanta"), QStringLiteral("ZentyrTray"), QStringLiteral("Preferences"));
    tray.SetValue(QStringLiteral("RecalDays"), QStringLiteral("30"), false);
    tray.SetValue(QStringLiteral("MeasureAmbient"), QStringLiteral("0"), false);
    // The values are handed over through the file, so it has to be written before startTray.
    tray.WriteFile();
    // Routes are set through call(), like every use of the desktop's parts here. Both paths answer
    // 404, so the programs get a prompt reply from a local server, and the address comes back as a
    // string for the settings below.
    const QString web = desktop->call([this] {
        desktop->web().route(QString::fromLatin1(net::kWhatsNewPath), test::respond(404));
        desktop->web().route("/v1/config", test::respond(404));
        return desktop->web().url().toString();
    });
    // The local server's certificate comes from the test authority, so its file is preset together
    // with the address; the notifier's settings below carry the same file.
    E2eSession::presetServers(
        {{QStringLiteral("firstRun"), QStringLiteral("False")},
         {QString::fromLatin1(net::NetSettings::kSoftwareUpdateServerSetting), web},
         {QString::fromLatin1(net::NetSettings::kTrustedCertificatesSetting), test::TlsTestServer::testCaFile()}});
    // The notifier the tray starts asks the local server, which has no configuration for it.
    const QString folder = QDir::home().filePath(".config/Orvanta/ZentyrEngage");
    ASSERT_TRUE(QDir().mkpath(folder));
    QSettings environments(folder + "/Environments.ini", QSettings::IniFormat);
    // Both groups get the same values, so the notifier stays on local addresses whichever of the
    // two it reads.
    for (const char* group : {"production", "staging"}) {
        environments.beginGroup(group);
        environments.setValue("configEndpointUrl", web + "/v1/config");
        environments.setValue("pushBrokerUrl", QStringLiteral("mqtts://127.0.0.1:9"));
        environments.setValue("trustedCertificates", test::TlsTestServer::testCaFile());
        environments.endGroup();
    }
}

void TrayWindowsTest::startTray() { startTrayProgram(program, clock, start, answerer); }

// Quit from the panel's menu, and the notifier the tray started ended.
void TrayWindowsTest::quitTray()
{
    stage("quit");
    // Announced before the click, since the question can open while the click is still being
    // handled.
    answerer.expect({"quit", "Are you sure that you want to quit?", "OK"});
    ASSERT_TRUE(clickInMenu("Quit"));
    // exec() blocks, so the clock cannot be moved after it on this thread. The zero timer fires
    // once the loop is running and moves it from inside.
    QTimer::singleShot(0, qApp, [this] { clock->advance(500ms); });
    EXPECT_EQ(QApplication::exec(), 0);
    program->close();
    program.reset();
    // Sent without waiting for a reply: a notifier that is not on the bus yet, or has just gone,
    // does not hold up the loop.
    const auto askNotifierToQuit = [this] {
        desktop->call([] {
            QDBusMessage quit = QDBusMessage::createMethodCall("org.orvanta.ZentyrEngage", "/org/orvanta/ZentyrEngage",
                                                               "org.orvanta.ZentyrEngage", "Quit");
            (void)QDBusConnection::sessionBus().call(quit, QDBus::NoBlock);
        });
    };
    // A notifier the tray started a moment ago may not have its name on the bus yet, and a Quit
    // sent before then is lost: ask again until it has gone.
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    askNotifierToQuit();
    EXPECT_TRUE(waitFor(
        [&] {
            // Asked again after more than 500 ms, so about 40 times at most in the 20 s. What ends
            // the wait is that no notifier process is left on this session's bus, not an answer to
            // the message.
            if (sinceAsked.elapsed() > 500) {
                askNotifierToQuit();
                sinceAsked.restart();
            }
            return runProcesses(test::binPath("zentyrengage"), traySession().sessionBus()).empty();
        },
        20s));
    watchdog.disarm();
}

TEST_F(TrayWindowsTest, AboutAndProfileManagementShowTheirPicturesTextsAndTheSelectedProfilesActions)
{
    const QString shots = shotsFolder();
    ASSERT_NO_FATAL_FAILURE(startOnTheDesktop(false));

    stage("about");
    ASSERT_TRUE(clickInMenu("About ZentyrTray..."));
    advance(500ms);
    tray::SplashScreen* about = nullptr;
    ASSERT_TRUE(waitFor([&] {
        about = shownWindow<tray::SplashScreen>();
        return about != nullptr;
    })) << "the about window is shown";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    const QRect aboutFrame = onScreen(*about);
    // An exposed window need not be painted yet, so the grab is repeated until the share passes
    // 0.3. The same limit is checked again below, because grabScreen also returns when its time is
    // up.
    const QImage aboutShot =
        grabScreen(shots, "about.png", [&](const QImage& shot) { return drawnShare(shot, aboutFrame) > 0.3; });
    log.line(QStringLiteral("about window \"%1\" at %2,%3 %4x%5")
                 .arg(about->windowTitle())
                 .arg(aboutFrame.x())
                 .arg(aboutFrame.y())
                 .arg(aboutFrame.width())
                 .arg(aboutFrame.height()));
    EXPECT_TRUE(about->windowTitle().startsWith("ZentyrTray")) << about->windowTitle().toStdString();
    EXPECT_FALSE(about->backdrop().isNull()) << "its picture";
    EXPECT_GT(drawnShare(aboutShot, aboutFrame), 0.3) << "the picture stands out from the desktop";
    EXPECT_FALSE(about->CopyrightText()->text().isEmpty());
    EXPECT_TRUE(about->CopyrightText()->isVisible());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(aboutFrame)) << "on the screen";
    EXPECT_GT(aboutFrame.top(), 0) << "placed, not at the screen's corner";
    // Delivered straight to the widget; the X pointer is not moved. The clicks in the profile list
    // below go through the server instead.
    QTest::mouseClick(about, Qt::LeftButton, {}, about->rect().center());
    EXPECT_TRUE(waitFor([&] { return !about->isVisible(); }, 10s)) << "a click hides it";

    stage("profile management");
    // Filled by the timed steps while the window is open and read after it has closed. It
    // therefore holds copies of texts, rectangles and shots, not pointers to widgets.
    struct Seen {
        bool opened = false, selected = false, finished = false, displayRowBold = false;
        QString title, info, hoverLine, prompt;
        QStringList rows;
        QMap<QString, bool> enabled;
        QRect frame, listRow, picture;
        QImage before, after;
    } seen;
    const QString server = traySession().display();
    // Clicks with the server's real pointer, so the click takes the way a user's does and the
    // pointer stays where it was put, which the hover line needs. --sync lets the move finish
    // before the button is pressed.
    const auto clickAt = [server](const QPoint& at) {
        return xdotool(server, {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    };
    // Set up before the menu click: the window can run a loop of its own, and the lines after the
    // click might then wait until it closes. The timer also fires inside such a loop.
    whenReady([&] {
        auto* window = shownWindow<tray::ProfileManagement>();
        if (!window || window->ProfilesListBox()->count() < 2 || !QTest::qWaitForWindowExposed(window))
            return false;
        QListWidget* list = window->ProfilesListBox();
        // Each row other than the spare one overwrites displayRowBold, so the value is the display
        // profile's just when the list has two rows, which is checked afterwards.
        for (int row = 0; row < list->count(); ++row) {
            seen.rows << list->item(row)->text();
            if (list->item(row)->text() != kSpareName)
                seen.displayRowBold = list->item(row)->font().bold();
        }
        seen.opened = true;
        seen.title = window->windowTitle();
        seen.prompt = window->InfoText()->text();
        seen.frame = window->frameGeometry();
        const QRect content = onScreen(*window);
        // The inset leaves out 8 px on every side, so the window's edge does not count as drawn
        // content: 1000 by 600 is measured as 984 by 584.
        seen.before = grabScreen(shots, "profile-management.png", [&](const QImage& shot) {
            return drawnShare(shot, content.adjusted(8, 8, -8, -8)) > 0.05;
        });
        const QList<QListWidgetItem*> found = list->findItems(kSpareName, Qt::MatchExactly);
        // Without the row there is nothing to select. The window is closed all the same, so the
        // wait below ends and the check on `selected` fails with the rows that were listed.
        if (found.isEmpty()) {
            QTest::mouseClick(window->FinishedButton(), Qt::LeftButton);
            return true;
        }
        // The rectangle is in the viewport's coordinates, so it is mapped through the viewport;
        // mapping it through the list would be off by the list's border.
        const QRect rect = list->visualItemRect(found.front());
        seen.listRow = QRect(list->viewport()->mapToGlobal(rect.topLeft()), rect.size());
        // The pointer stays on the row: the line under the list names its file.
        (void)clickAt(seen.listRow.center());
        // The click's effect arrives with later events, so a second timer watches for it while
        // this one ends. `window` is copied because it is local to the outer step, which has
        // returned by then; the other captures belong to the test's body.
        whenReady([&, window] {
            // Two separate effects are awaited: the changed text shows the selection, and the path
            // line shows that the pointer rests on the row.
            if (window->InfoText()->text() == seen.prompt || !window->FullPathName()->text().contains(".icc"))
                return false;
            seen.selected = true;
            seen.info = window->InfoText()->text();
            seen.hoverLine = window->FullPathName()->text();
            for (QPushButton* button :
                 {window->SetButton(), window->ShowOnDiskButton(), window->RenameButton(), window->DuplicateButton(),
                  window->DeleteButton()})
                seen.enabled[button->text()] = button->isVisible() && button->isEnabled();
            seen.picture = QRect(window->IconCanvas()->mapToGlobal(QPoint(0, 0)), window->IconCanvas()->size());
            // Taken once more than a fifth of the row's pixels differ from the first shot, so the
            // highlight is on the screen and not just in the widget's state.
            seen.after = grabScreen(shots, "profile-management-selected.png", [&](const QImage& shot) {
                return changedShare(seen.before, shot, seen.listRow) > 0.2;
            });
            QPushButton* close = window->FinishedButton();
            (void)clickAt(close->mapToGlobal(close->rect().center()));
            seen.finished = true;
            return true;
        });
        return true;
    });
    ASSERT_TRUE(clickInMenu("Profile Management..."));
    advance(500ms);
    // `opened` is needed as well: before the window appears there is none shown either, and the
    // wait would end at once.
    ASSERT_TRUE(waitFor([&] { return seen.opened && !shownWindow<tray::ProfileManagement>(); }))
        << "the window opened, a row was clicked and Close pressed";
    log.line("profile management \"" + seen.title + "\", rows: " + seen.rows.join(" | "));
    log.line("selected: " + seen.info.simplified() + " / " + seen.hoverLine);
    ASSERT_TRUE(seen.selected) << "the spare profile is listed: " << seen.rows.join(" | ").toStdString();
    EXPECT_TRUE(seen.title.startsWith("Orvanta Profile Management [")) << seen.title.toStdString();
    EXPECT_EQ(seen.rows.size(), 2) << "each profile once: " << seen.rows.join(" | ").toStdString();
    EXPECT_TRUE(seen.displayRowBold) << "the display's profile in bold";
    EXPECT_EQ(seen.prompt, kNoSelection);
    EXPECT_TRUE(seen.info.startsWith(kSpareName)) << seen.info.toStdString();
    EXPECT_TRUE(seen.info.contains("Has matrix")) << seen.info.toStdString();
    EXPECT_TRUE(seen.hoverLine.endsWith(kSpareName + ".icc")) << seen.hoverLine.toStdString();
    for (auto it = seen.enabled.cbegin(); it != seen.enabled.cend(); ++it)
        EXPECT_TRUE(it.value()) << it.key().toStdString() << " shown and enabled";
    // The loop above passes on an empty map, so the count is checked too. The map is keyed by
    // label, so five entries also mean five different labels.
    EXPECT_EQ(seen.enabled.size(), 5);
    EXPECT_GT(drawnShare(seen.after, seen.picture), 0.05) << "the window's picture is drawn";
    // Under the window manager the window has its frame: a title bar above the content.
    EXPECT_GT(seen.frame.height(), 592) << "framed";
    EXPECT_GT(changedShare(seen.before, seen.after, seen.listRow), 0.2) << "the selected row is highlighted";
    EXPECT_TRUE(answerer.unexpected().isEmpty()) << answerer.unexpected().join('\n').toStdString();

    quitTray();
}

// A laptop undocked under Profile Management, twice (docked again in between): the window moved
// onto the second output, that output taken away; each time the window then stands wholly on the
// remaining screen (after the second removal it was left at 1822,320 with 98 of its 1000 px on
// the screen).
TEST_F(TrayWindowsTest, AnOutputTakenAwayBringsProfileManagementWhollyOntoTheRemainingScreen)
{
    ASSERT_NO_FATAL_FAILURE(startOnTheDesktop(true));

    // Longer than the 90 s wait below, so a window that never settles normally fails the checks
    // with its positions logged before the watchdog ends the process.
    stage("profile management on the output taken away", 120s);
    constexpr int kRemovals = 2;
    // Each removal: where the frame stood on the second output, then on the remaining screen.
    struct Removal {
        QRect before, after, area;
        bool whole = false;
    };
    std::vector<Removal> removals;
    // The second output is on already, so the steps begin at Move: Move, OnSecond, Away, Dock,
    // then Move, OnSecond, Away, Done. Each call of the polling step does at most one of them and
    // leaves events to run in between.
    enum class Step { Dock, Move, OnSecond, Away, Done } step = Step::Move;
    // The frame unmoved through ten looks in a row: a window manager moves a window of a screen
    // taken away in steps.
    QRect last;
    int polls = 0;
    // A new position sets the count to 0 and each equal look after it adds one, so the eleventh
    // look at the same frame succeeds, about half a second on. A look where `where` is false
    // starts the count again.
    const auto held = [&](const QRect& frame, bool where) {
        polls = where && frame == last ? polls + 1 : 0;
        last = frame;
        return polls >= 10;
    };
    // Null while one screen is left. The cast gives both returns the same type, which the lambda's
    // deduced return type requires.
    const auto second = [] {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen != QGuiApplication::primaryScreen())
                return screen;
        return static_cast<QScreen*>(nullptr);
    };
    whenReady([&] {
        auto* window = shownWindow<tray::ProfileManagement>();
        if (!window || !window->windowHandle()->isExposed())
            return false;
        const QRect frame = window->frameGeometry();
        switch (step) {
        case Step::Dock:
            // The step moves on after a failure too; Move then waits for a second screen, and the
            // missing removal shows in the final count.
            if (!switchDummy1On(traySession().xorg()))
                log.line("DUMMY1 could not be switched on again");
            step = Step::Move;
            return false;
        case Step::Move:
            if (!second())
                return false;
            // Shifts the window by the distance between the two centres. A 1000 by 600 frame at
            // 100,100 has its centre at 599,399; for a screen centre of 2879,539 it moves by
            // 2280,140 to 2380,240.
            window->move(window->pos() + second()->availableGeometry().center() - frame.center());
            step = Step::OnSecond;
            return false;
        case Step::OnSecond:
            if (!held(frame, second() && second()->geometry().contains(frame.center())))
                return false;
            // Recorded before the output goes, while the frame still stands on it; Away fills in
            // the rest of this entry.
            removals.push_back({frame, {}, {}, false});
            log.line(QStringLiteral("on the second output at %1,%2; taken away").arg(frame.x()).arg(frame.y()));
            if (!traySession().xorg().xrandr({"--output", "DUMMY1", "--off"}))
                log.line("xrandr could not take DUMMY1 away");
            step = Step::Away;
            return false;
        case Step::Away: {
            const QList<QScreen*> screens = QGuiApplication::screens();
            Removal& removal = removals.back();
            // Written at every look, so a window that never comes to rest leaves its last position
            // for the failure message.
            removal.after = frame;
            // While the screen list does not have exactly one entry the area is a null rectangle,
            // which contains no frame, so the window cannot count as settled too early.
            removal.area = screens.size() == 1 ? screens.first()->availableGeometry() : QRect();
            if (!held(frame, removal.area.contains(frame)))
                return false;
            removal.whole = true;
            // After the first removal the size is 1, below 2, so the output is docked again; after
            // the second it is Done.
            step = int(removals.size()) < kRemovals ? Step::Dock : Step::Done;
            if (step == Step::Dock)
                return false;
            QTest::mouseClick(window->FinishedButton(), Qt::LeftButton);
            return true;
        }
        case Step::Done: return true;
        }
        return true;
    });
    ASSERT_TRUE(clickInMenu("Profile Management..."));
    advance(500ms);
    (void)waitFor([&] { return step == Step::Done && !shownWindow<tray::ProfileManagement>(); }, 90s);
    // The wait above may run out without failing the test itself; this count and the checks on
    // each removal tell how far the steps came.
    EXPECT_EQ(int(removals.size()), kRemovals) << "the window stood on the second output each time";
    for (const Removal& removal : removals) {
        log.line(QStringLiteral("before %1,%2 %3x%4, after %5,%6 %7x%8 on %9x%10")
                     .arg(removal.before.x()).arg(removal.before.y()).arg(removal.before.width())
                     .arg(removal.before.height()).arg(removal.after.x()).arg(removal.after.y())
                     .arg(removal.after.width()).arg(removal.after.height()).arg(removal.area.width())
                     .arg(removal.area.height()));
        EXPECT_TRUE(removal.whole) << "not wholly on the remaining screen: frame " << removal.after.x() << ","
                                   << removal.after.y() << " " << removal.after.width() << "x"
                                   << removal.after.height();
    }
    // If the steps stopped halfway the window is still open, and it has to be closed before the
    // tray is asked to quit.
    if (auto* window = shownWindow<tray::ProfileManagement>())
        QTest::mouseClick(window->FinishedButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !shownWindow<tray::ProfileManagement>(); }, 10s));
    quitTray();
}

// The first output taken away under Profile Management: the window comes onto the one left,
// which now has the first place in the list of screens, and its title and display are that
// one's (the tracking went by the screen's place and kept naming the display that had gone).
TEST_F(TrayWindowsTest, AnOutputTakenAwayLeavesProfileManagementNamingTheRemainingDisplay)
{
    ASSERT_NO_FATAL_FAILURE(startOnTheDesktop(true));

    stage("profile management on the first output, taken away", 90s);
    struct Seen {
        uint32_t before = 0, after = 0;
        QString titleBefore, titleAfter;
        QString promptBefore, promptAfter;
        QRect frame, area;
        bool done = false;
    } seen;
    bool away = false;
    QRect last;
    int polls = 0;
    whenReady([&] {
        auto* window = shownWindow<tray::ProfileManagement>();
        if (!window || !window->windowHandle()->isExposed())
            return false;
        const QRect frame = window->frameGeometry();
        // The count grows just when the frame equals the last one, and a moved frame resets it
        // below. Unlike the test above, where the window stands is checked separately.
        const bool held = frame == last && ++polls >= 10;
        if (frame != last)
            polls = 0;
        last = frame;
        if (!away) {
            // The whole frame must be on the primary screen, so the display and title noted next
            // are those of the output about to go.
            if (!held || !QGuiApplication::primaryScreen()->geometry().contains(frame))
                return false;
            seen.before = window->fDisplayID;
            seen.titleBefore = window->windowTitle();
            seen.promptBefore = window->PromptText()->text();
            log.line(QStringLiteral("on the first output at %1,%2, display %3; taken away")
                         .arg(frame.x()).arg(frame.y()).arg(seen.before));
            if (!traySession().xorg().xrandr({"--output", "DUMMY0", "--off"}))
                log.line("xrandr could not take DUMMY0 away");
            away = true;
            // Without this the looks from before the removal would count, and the window could
            // pass as settled before it had reacted.
            polls = 0;
            return false;
        }
        const QList<QScreen*> screens = QGuiApplication::screens();
        seen.frame = frame;
        seen.area = screens.size() == 1 ? screens.first()->availableGeometry() : QRect();
        // Held on the remaining screen, and the tracking's look after it done.
        if (!held || !seen.area.contains(frame) || window->fWindowMovedTimer())
            return false;
        // Read after the move has settled, from the same three sources as before the removal, so
        // that each pair can be compared.
        seen.after = window->fDisplayID;
        seen.titleAfter = window->windowTitle();
        seen.promptAfter = window->PromptText()->text();
        seen.done = true;
        QTest::mouseClick(window->FinishedButton(), Qt::LeftButton);
        return true;
    });
    ASSERT_TRUE(clickInMenu("Profile Management..."));
    advance(500ms);
    (void)waitFor([&] { return seen.done && !shownWindow<tray::ProfileManagement>(); }, 60s);
    log.line(QStringLiteral("display %1 \"%2\" before, %3 \"%4\" after, frame %5,%6 on %7x%8")
                 .arg(seen.before).arg(seen.titleBefore).arg(seen.after).arg(seen.titleAfter)
                 .arg(seen.frame.x()).arg(seen.frame.y()).arg(seen.area.width()).arg(seen.area.height()));
    EXPECT_TRUE(seen.done) << "not held wholly on the remaining screen: frame " << seen.frame.x() << ","
                           << seen.frame.y();
    // A changed title alone would not do: the id shows that the window tracks another display, and
    // the title that the user is told so.
    EXPECT_NE(seen.after, seen.before) << "still names the display taken away";
    EXPECT_NE(seen.titleAfter, seen.titleBefore) << seen.titleAfter.toStdString();
    // One screen left: no other screen to drag the window to.
    EXPECT_TRUE(seen.promptBefore.contains(texts::DallowStrings::kProfileManagerPrompt2())) << seen.promptBefore.toStdString();
    EXPECT_FALSE(seen.promptAfter.contains(texts::DallowStrings::kProfileManagerPrompt2())) << seen.promptAfter.toStdString();
    if (auto* window = shownWindow<tray::ProfileManagement>())
        QTest::mouseClick(window->FinishedButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !shownWindow<tray::ProfileManagement>(); }, 10s));
    quitTray();
    // The next runs' outputs: DUMMY0 alone.
    EXPECT_TRUE(traySession().xorg().enableOutput(0, QStringLiteral("1920x1080"), 0, 0, true)) << "DUMMY0 back";
    // Switched off after DUMMY0 is on again, so the server has an output throughout.
    EXPECT_TRUE(traySession().xorg().disableOutput(1));
}

// The tray's start on a display whose profile's vcgt leaves no picture (black below half, white
// from it): the ramp the server holds stays as it was, the identity, and the status says the
// calibration was not loaded.
TEST_F(TrayWindowsTest, TheStartLeavesTheRampAsItWasWhenTheProfilesCurvesLeaveNoPicture)
{
    // Done step by step and not with startOnTheDesktop, because the profile must be replaced
    // between writing the home and starting the tray.
    desktop = std::make_unique<TrayDesktop>(traySession().sessionBus(), traySession().systemBus());
    ASSERT_TRUE(desktop->call([this] { return desktop->host().registered(); }));
    stage("home");
    // Entry 127 gives 0 and entry 128 gives 65535. The first argument is ignored, so every channel
    // has the same step.
    const QByteArray oneBit = test::vcgtTable(3, 256, 2, [](int, int i) { return i < 128 ? 0u : 65535u; });
    ASSERT_NO_FATAL_FAILURE(writeHome());
    // The display's profile replaced since it was assigned (by another program, or a version
    // that loaded such curves).
    ASSERT_TRUE(QFile::remove(displayProfile));
    // The display was assigned this path, so the new content takes effect without another
    // assignment. QFile::copy does not overwrite, hence the removal before it.
    ASSERT_TRUE(QFile::copy(test::writeProfile("OneBit.icc", {{"vcgt", oneBit}}), displayProfile));
    const std::optional<Ramp16> before = outputRamp(traySession().display(), 0);
    ASSERT_TRUE(before && before->size() > 1);
    // Sets a known starting point, so a ramp left by an earlier run cannot decide the result. The
    // length is taken from the ramp just read, as it depends on the server's output.
    ASSERT_TRUE(setOutputRamp(traySession().display(), 0, identityRamp(int(before->size()))));
    answerer.expect({"refused", "vcgt", "OK", {}, Qt::Key_Return, true});
    stage("start");
    ASSERT_NO_FATAL_FAILURE(startTray());
    const auto status = [this] { return test::statusEntries(program->app()); };
    // Waits for either line, so a wrongly loaded calibration ends the wait early and is reported
    // by the check below, not by a timeout.
    ASSERT_TRUE(waitFor([&] { return status().contains(test::kNotLoadedLine) || status().contains(test::kLoadedLine); }))
        << status().join('\n').toStdString();
    // Gives the tray another half second of its own time, so a load that comes later would still
    // be seen by the checks.
    advance(500ms);
    EXPECT_TRUE(status().contains(test::kNotLoadedLine)) << status().join('\n').toStdString();
    // Read back from the server, because the status text alone would not show what reached the
    // display.
    const std::optional<Ramp16> after = outputRamp(traySession().display(), 0);
    ASSERT_TRUE(after);
    EXPECT_TRUE(isIdentity(*after)) << "the one-bit curve reached the display";
    log.line("answered: " + answerer.answered().join(", "));
    EXPECT_TRUE(answerer.unexpected().isEmpty()) << answerer.unexpected().join('\n').toStdString();
    quitTray();
}

}  // namespace
}  // namespace zentyr::e2e
