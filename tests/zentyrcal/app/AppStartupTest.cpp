// The application object's start-up, quit and Close over the real libraries on the simulated
// displays, seen through the recording shell host and the scripted dialogs.
#include "common/base/AppFolders.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/Progress.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/process/NamedMutex.h"
#include "platform/system/LinkOpener.h"
#include "tests/support/ModalRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TlsTestServer.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/MutexHolder.h"
#include "tests/zentyrcal/app/ShellFixture.h"
#include "zentyrcal/app/Utility.h"
#include "zentyrcal/pagekit/WelcomeZentyrC.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QXmlStreamReader>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The application's own folder, where its preferences and the display records are kept.
QString appFolder()
{
    return store::PreferencesUtils::GetFolderItemForPreferencesFolder(store::kCompanyFolder, "ZentyrCal").value();
}
// The tray utility has a separate folder, with a Preferences.xml of its own and the file that asks
// for a one-click start.
QString trayFolder()
{
    return store::PreferencesUtils::GetFolderItemForPreferencesFolder(store::kCompanyFolder, store::kTrayFolder)
        .value();
}

// The items of a menu that are not separators.
// A stored text as the advanced settings would leave it, or anything else found in the file.
void storeModeText(const QString& mode)
{
    // Goes straight to the file through a separate preferences object, so a text that is no
    // number, such as "abc", can be stored too. Call it before the start that should read it.
    store::XmlPreferences prefs(store::kCompanyFolder, app::kApplicationName, store::kPreferencesFileName);
    prefs.SetValue(QStringLiteral("programMode"), mode, true);
}

// Reports a holder within this process too: the second-instance test uses it to see the mutex of
// the first application.
bool heldElsewhere(const char* name) { return process::NamedMutex::isHeldElsewhere(name).value(); }

using StartupTest = ShellFixture;

TEST_F(StartupTest, ANormalFirstStartRunsEveryStepInOrder)
{
    ASSERT_TRUE(start());
    QList<int> all;
    for (int step = 1; step <= 28; ++step)
        all << step;
    // The whole list is compared, so a step that is missing, repeated or out of order fails here.
    EXPECT_EQ(shell.steps(), all);
    EXPECT_EQ(shell.during(5), QStringList{"startHelp"});
    EXPECT_EQ(shell.during(15), QStringList{"updateCheck"}) << "the first prompt was answered Yes";
    EXPECT_EQ(shell.during(20), QStringList{"pictureFactory"});
    EXPECT_EQ(shell.during(21), QStringList{"monitorListCheck"});
    EXPECT_EQ(shell.during(22), QStringList{"splash"});
    EXPECT_EQ(shell.during(24), QStringList{"closeSplash"});

    // The two prompts, in order, each storing its answer; then firstRun is false.
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[0], "Would you like the application to automatically check for software updates?");
    EXPECT_TRUE(prompts[1].startsWith("Are you willing to share calibration data")) << "the share prompt second";
    // One entry per prompt: no dialog had been shown before either of them.
    EXPECT_EQ(boxesBeforePrompt, (QList<int>{0, 0}));
    // The file was read after each prompt. Two times "True" means the first answer was already on
    // disk when the second prompt had closed.
    EXPECT_EQ(checkInFileAfterPrompt, (QStringList{"True", "True"})) << "written before the second prompt";
    // Only the entry after the second prompt matters, as the share question comes second.
    EXPECT_EQ(shareInFileAfterPrompt.last(), "False") << "written before the update check";
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(prefs().GetValueBoolean("SU_Check"));
    EXPECT_FALSE(prefs().GetValueBoolean("shareInformation"));
    EXPECT_FALSE(prefs().GetValueBoolean("firstRun"));
    EXPECT_EQ(prefs().GetValueInteger("startupCounter"), 1);

    EXPECT_TRUE(application->fMutexEntered);
    EXPECT_TRUE(application->AppDialogExists);
    EXPECT_TRUE(application->isCalibrationOn);
    EXPECT_EQ(application->mMainAppWindow, mainWindow.window.get());
    EXPECT_TRUE(mainWindow.window->isVisible());
    // Checked first because the optional is dereferenced on the next line.
    ASSERT_TRUE(application->fVMFolder.has_value());
    EXPECT_TRUE(QFileInfo(*application->fVMFolder).isDir());
}

// The help set's own welcome page, shown by the real window: start-up waits in step 9 until
// it is closed; its ticked box keeps it away from the next start.
TEST_F(StartupTest, TheWelcomeWindowHoldsTheStartUntilItIsClosed)
{
    zentyr::test::DialogWorld ui;
    system::RecordingLinkOpener links;
    QStringList callsWhileOpen;
    shell.onWelcome = [&](const QString& page) {
        // Built inside the callback because the preferences don't exist before the start has
        // loaded them.
        const pages::WelcomeServices services{&ui.context, globals->gNewPrefs.get(), &links};
        // The clicks are arranged before DoModal, which returns only when the window has closed.
        zentyr::test::onModalRun<pages::WelcomeZentyrC>([&](pages::WelcomeZentyrC& window) {
            // A copy taken while the window is open; the live list goes on growing once the start
            // continues.
            callsWhileOpen = shell.calls;
            EXPECT_TRUE(window.HTMLViewer1()->toPlainText().contains("Welcome to ZentyrCal"));
            QTest::mouseClick(window.m_DontShowAgain(), Qt::LeftButton);
            QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
        });
        pages::WelcomeZentyrC::DoModal(services, page);
    };
    ASSERT_TRUE(start());
    // Also guards the next line, since last() must not be called on an empty list.
    ASSERT_FALSE(callsWhileOpen.isEmpty()) << "the window came up";
    EXPECT_EQ(callsWhileOpen.last(), "welcome") << "nothing after step 9 ran while it was open";
    EXPECT_EQ(shell.during(9), QStringList{"welcome"});
    // Once the window is closed, the start runs on to its last step.
    EXPECT_EQ(shell.steps().last(), 28);
    EXPECT_EQ(prefs().GetValue("dontShowAgain_FirstTimeVideo"), "True");

    shell.calls.clear();
    // The tests pass false for a start that should not meet the first-run prompts.
    ASSERT_TRUE(start(false));
    EXPECT_FALSE(shell.calls.contains("welcome"));
}

// The diagnostic log the start makes first: in memory only, nothing written to it, and its
// key in no message of the start or the quit.
TEST_F(StartupTest, TheProgramsLogKeepsNothingAndItsKeyIsNeverLogged)
{
    // The message handler is a plain function pointer, so its lambda can't capture anything and
    // needs a static list. The list outlives the test, hence the clear() when the test is
    // repeated.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    // A key is put into the file before the start, so the search below covers a stored key as well
    // as the default one.
    store::XmlPreferences(store::kCompanyFolder, app::kApplicationName, store::kPreferencesFileName)
        .SetValue(net::kDiagnosticLogKeySetting, QStringLiteral("1234567890123456"), true);
    ASSERT_TRUE(start());
    ASSERT_TRUE(application->Logger);
    const net::IntroLog& log = *application->Logger;
    EXPECT_EQ(log.SaveType, 2);
    EXPECT_TRUE(log.LogFormat.isEmpty());
    EXPECT_TRUE(log.FilePath.isEmpty());
    EXPECT_FALSE(log.hasFile());
    EXPECT_TRUE(log.Entries.empty());
    // Quits while the handler is still in place, so the messages of the quit are searched too. The
    // reference to the log is not used after this.
    quit();
    // Put back before the checks, so that later messages go their normal way again.
    qInstallMessageHandler(previous);
    for (const QString& message : messages) {
        EXPECT_FALSE(message.contains("1234567890123456")) << message.toStdString();
        EXPECT_FALSE(message.contains(net::kDiagnosticLogKeyDefault)) << message.toStdString();
    }
}

TEST_F(StartupTest, LaterStartsCountOnAndAskNothing)
{
    ASSERT_TRUE(start());
    // The prompts were answered once: the second start asks nothing.
    ASSERT_TRUE(start(false));
    EXPECT_TRUE(dialogs.shown().empty());
    // The list grows over both starts: the 2 are those of the first.
    EXPECT_EQ(prompts.size(), 2) << "asked once only";
    EXPECT_EQ(prefs().GetValueInteger("startupCounter"), 2);
    EXPECT_TRUE(prefs().GetValueBoolean("SU_Check")) << "kept from the first start";
}

// A fresh account has no ~/.config and no ~/.local: the first start makes what it writes to,
// shows no box, and a quit leaves the settings and the display records on disk.
TEST_F(StartupTest, AHomeWithoutConfigurationFoldersStartsWithoutABoxAndKeepsItsSettings)
{
    const QString home = QDir::homePath();
    ASSERT_TRUE(QDir(home + "/.config").removeRecursively());
    ASSERT_TRUE(QDir(home + "/.local").removeRecursively());
    ASSERT_TRUE(start());
    EXPECT_TRUE(dialogs.shown().empty());
    quit();
    // A new object reads what is on disk after the quit, not what the program held in memory. The
    // values are compared as the texts stored there.
    store::XmlPreferences file(store::kCompanyFolder, app::kApplicationName, store::kPreferencesFileName);
    EXPECT_EQ(file.GetValue(QStringLiteral("startupCounter")), "1");
    EXPECT_EQ(file.GetValue(QStringLiteral("firstRun")), "False");
    EXPECT_TRUE(QFile::exists(trayFolder() + "/Preferences.xml"));
    EXPECT_FALSE(QDir(appFolder() + "/DisplayInformation").entryList({"*.xml"}, QDir::Files).isEmpty());
}

TEST_F(StartupTest, PromptsClosedWithoutAnswerStillEndTheFirstRun)
{
    // Built and opened directly, with no answers prepared, so both prompts close unanswered.
    makeApp();
    ASSERT_TRUE(application->Event_Open());
    EXPECT_EQ(prompts.size(), 2) << "both closed without an answer";
    EXPECT_FALSE(prefs().GetValueBoolean("shareInformation")) << "no answer: nothing shared";
    EXPECT_FALSE(prefs().GetValueBoolean("firstRun"));
    // The two defaults differ: without an answer the update check stays on while sharing stays
    // off. The check of this very start therefore runs as well.
    EXPECT_TRUE(prefs().GetValueBoolean("SU_Check")) << "no answer: the default, on";
    EXPECT_EQ(shell.during(15), QStringList{"updateCheck"});
}

TEST_F(StartupTest, NoToTheUpdatePromptKeepsTheCheckOfThatStartAway)
{
    makeApp();
    // Answers are used in the order of the prompts: No for the update check, Yes for sharing.
    promptAnswers << "No"
                  << "Yes";
    ASSERT_TRUE(application->Event_Open());
    // The update answer is "False" after the first prompt and must still be so after the second.
    EXPECT_EQ(checkInFileAfterPrompt, (QStringList{"False", "False"}));
    EXPECT_EQ(shareInFileAfterPrompt.last(), "True");
    EXPECT_TRUE(prefs().GetValueBoolean("shareInformation"));
    EXPECT_EQ(shell.during(15), QStringList{}) << "no automatic check";
}

// One item as the bar shows it: "name|text|role|shortcut", a separator "name|-".
QStringList rowsOf(const QMenu* menu)
{
    QStringList rows;
    // A menu that is not in the bar gives an empty list, which matches the empty braces in the
    // table below.
    if (!menu)
        return rows;
    for (const QAction* item : menu->actions()) {
        EXPECT_TRUE(item->isEnabled() && item->isVisible()) << item->objectName().toStdString();
        if (item->isSeparator()) {
            EXPECT_TRUE(item->shortcut().isEmpty());
            rows << item->objectName() + "|-";
            continue;
        }
        // Indexed by the number of Qt's MenuRole, from 0 to 6: AboutRole is 4, PreferencesRole 5
        // and QuitRole 6. The first four stay blank, so an item with one of those roles shows
        // nothing between its bars.
        const char* roles[] = {"", "", "", "", "About", "Preferences", "Quit"};
        // PortableText writes a shortcut the same way on every platform, for instance "Ctrl+S".
        rows << QStringList{item->objectName(), item->text(), roles[item->menuRole()],
                            item->shortcut().toString(QKeySequence::PortableText)}
                    .join("|");
    }
    return rows;
}

TEST_F(StartupTest, TheMenuBarFollowsTheInterfaceLevel)
{
    const QStringList largeFile = {"MenuItemSaveTargetAs|Save Target As...||Ctrl+S",
                                   "UntitledSeparator5|-",
                                   "MenuItemPreferences|Preferences...|Preferences|Ctrl+,",
                                   "MenuItemRenameDisplay|Rename Display...||",
                                   "UntitledItem|-",
                                   "FileQuit|Quit|Quit|Ctrl+Q"};
    const QStringList tools = {"MenuItemCurves|Curves||",
                               "MenuItemInformation|Information||",
                               "MenuItemColorimeter|Colorimeter||",
                               "MenuItemHistory|History||",
                               "UntitledSeparator0|-",
                               "MenuItemEditCurves|Edit Curves||"};
    const QStringList mediumFile = {"MenuItemPreferences|Preferences...|Preferences|Ctrl+,",
                                    "MenuItemRenameDisplay|Rename Display...||", "UntitledSeparator|-",
                                    "FileQuit|Quit|Quit|Ctrl+Q"};
    const QStringList go = {"MenuItemGoFullCalibration|Full Calibration...||", "UntitledSeparator3|-",
                            "MenuItemPreferences|Preferences...|Preferences|Ctrl+,",
                            "MenuItemRenameDisplay|Rename Display...||"};
    // ApplicationSpecificRole has no short name above: it is checked by itself below.
    const QStringList help = {"MenuItemHelp|ZentyrCal Help||", "MenuItemWhatsNew|What's New...||",
                              "MenuItemVideoHelp|Learn More About ZentyrC||", "MenuItemAbout|About|About|",
                              "MenuItemSoftwareUpdate|Software Update...||"};
    // Levels 2 and 1 have a bar of their own. Every other stored text tried here, a number out of
    // range or no number at all, gives the same bar as level 0.
    const struct {
        const char* mode;
        QStringList menus;
        QStringList file, tools, go;
    } rows[] = {
        {"2", {"FileMenu", "MenuTools", "MenuHelp"}, largeFile, tools, {}},
        {"1", {"FileMenu", "MenuHelp"}, mediumFile, {}, {}},
        {"0", {"MenuGo", "MenuHelp"}, {}, {}, go},
        {"3", {"MenuGo", "MenuHelp"}, {}, {}, go},
        {"-1", {"MenuGo", "MenuHelp"}, {}, {}, go},
        {"abc", {"MenuGo", "MenuHelp"}, {}, {}, go},
    };
    bool first = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        // Stored before the start, because the bar is built from the level found then.
        storeModeText(row.mode);
        // The rounds share one home folder, so only the first of them is a first start with
        // prompts.
        ASSERT_TRUE(start(first));
        first = false;
        const QMenuBar* bar = application->menuBar();
        ASSERT_NE(bar, nullptr) << "a plain window does not take the bar";
        QStringList menus, titles;
        for (const QAction* action : bar->actions()) {
            menus << action->menu()->objectName();
            titles << action->text();
            EXPECT_TRUE(action->menu()->isEnabled() && action->isVisible());
        }
        EXPECT_EQ(menus, row.menus);
        EXPECT_EQ(titles.last(), "Help") << "the Help menu's own title stays";
        EXPECT_EQ(rowsOf(globals->FileMenu), row.file);
        EXPECT_EQ(rowsOf(globals->MenuTools), row.tools);
        EXPECT_EQ(rowsOf(globals->MenuGo), row.go);
        EXPECT_EQ(rowsOf(globals->MenuHelp), help);
        EXPECT_EQ(globals->MenuHelp->actions().last()->menuRole(), QAction::ApplicationSpecificRole);
        EXPECT_EQ(globals->MenuAction, nullptr);
        // The pointer to this item must be null exactly when the bar has no Go menu, also after an
        // earlier round had one.
        EXPECT_EQ(globals->MenuItemGoFullCalibration.isNull(), row.go.isEmpty());
        ASSERT_NE(globals->MenuItemHelp, nullptr);
        EXPECT_EQ(globals->MenuItemHelp->text(), "ZentyrCal Help");
        // The names of one bar are unique.
        QStringList names = menus;
        for (const QMenu* menu :
             {globals->FileMenu.data(), globals->MenuTools.data(), globals->MenuGo.data(), globals->MenuHelp.data()})
            if (menu)
                for (const QAction* item : menu->actions())
                    names << item->objectName();
        // A set drops duplicates, so the two sizes agree only when no name occurs twice.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }
}

// The bar the main window takes is watched, so the shown page enables its items before a menu shows.
TEST_F(StartupTest, TheMainWindowWatchesTheMenuBarItTakes)
{
    // Makes the fixture use a QMainWindow, which has a place for the bar. With the plain window of
    // the other tests the bar stays with the application.
    mainWindow.mainWindowFrame = true;
    ASSERT_TRUE(start());
    auto* window = qobject_cast<QMainWindow*>(mainWindow.window.get());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->menuBar(), nullptr);
    EXPECT_EQ(mainWindow.watched, window->menuBar());
}

TEST_F(StartupTest, ANewProgramModeWaitsForTheNextStart)
{
    storeModeText("2");
    ASSERT_TRUE(start());
    const QMenuBar* installed = application->menuBar();
    ASSERT_NE(globals->MenuTools, nullptr);
    prefs().SetValue(QStringLiteral("programMode"), int64_t{0});  // as the advanced settings store it
    // Compares the object, not its content: a bar rebuilt while the program runs would fail here.
    EXPECT_EQ(application->menuBar(), installed);
    EXPECT_NE(globals->MenuTools, nullptr);
    EXPECT_EQ(globals->MenuGo, nullptr);
    // The new level is read by this start, which swaps the Tools menu for the Go menu.
    ASSERT_TRUE(start(false));
    EXPECT_EQ(globals->MenuTools, nullptr);
    EXPECT_NE(globals->MenuGo, nullptr);
}

TEST_F(StartupTest, TheSplashStaysAtLeastTwoSecondsInQuarterSecondPauses)
{
    ASSERT_TRUE(start());
    EXPECT_GE(shell.splashClosedAt - shell.splashShownAt, std::chrono::seconds(2));
    // The upper limit is the two seconds plus one pause of 250 milliseconds, as the end can only
    // be noticed after a pause.
    EXPECT_LE(shell.splashClosedAt - shell.splashShownAt, std::chrono::milliseconds(2250));
    // Two seconds in pauses of 250 milliseconds make 8, so at least 8 rounds of events are
    // expected.
    EXPECT_GT(shell.eventRounds, 7) << "events run between the pauses";
}

TEST_F(StartupTest, ALeftoverSoftProofFolderIsGone)
{
    const QString leftover = appFolder() + "/SoftProof VM";
    // A file in a nested folder: removing it takes a recursive delete, as a plain rmdir fails on a
    // folder that isn't empty.
    ASSERT_TRUE(QDir().mkpath(leftover + "/inner"));
    QFile file(leftover + "/inner/scratch.tif");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Closed before the start, so that the file is a real leftover and not one still in use.
    file.close();
    ASSERT_TRUE(start());
    EXPECT_FALSE(QFileInfo::exists(leftover));
}

// What writers killed before their rename left: beside both preferences files, among the
// user's profiles and among the profile drafts (a save killed halfway); a copy written a moment
// ago may be a live writer's and stays, and a user's own file of a like name is never taken for
// one.
TEST_F(StartupTest, KilledWritersCopiesAreGone)
{
    const QString profiles = colordevice::profileFolders().user;
    const QString drafts = QDir::cleanPath(base::dataFolder("ProfileDrafts"));
    ASSERT_TRUE(QDir().mkpath(profiles) && QDir().mkpath(drafts));
    ASSERT_TRUE(QFile::setPermissions(drafts, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The copies are known by their ending: ".zentyr-writing-" and six characters. Among the
    // drafts ".partial" counts as well, alone or with that ending after it.
    const QStringList stale = {appFolder() + "/Preferences.xml.zentyr-writing-Ab12Cd", trayFolder() + "/Preferences.xml.zentyr-writing-xY34zW",
                               profiles + "/Installed.icc.zentyr-writing-Qq0Rr9", drafts + "/a1b2c3d4e5f60718.partial",
                               drafts + "/a1b2c3d4e5f60718.partial.zentyr-writing-Mm5Nn4"};
    for (const QString& copy : stale)
        ASSERT_TRUE(plantStaleCopy(copy)) << copy.toStdString();
    // A whole profile the user kept beside their own, as old as the copies.
    const QString usersBackup = profiles + "/MyPanel.icc.backup";
    ASSERT_TRUE(plantStaleCopy(usersBackup));
    // Protected by its age only: the name has the same pattern as the stale copies.
    const QString fresh = appFolder() + "/Preferences.xml.zentyr-writing-Fresh1";
    QFile live(fresh);
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    live.close();
    ASSERT_TRUE(start());
    for (const QString& copy : stale)
        EXPECT_FALSE(QFileInfo::exists(copy)) << copy.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_TRUE(QFileInfo::exists(usersBackup)) << "a user's own file";
}

TEST_F(StartupTest, ControlHeldBeepsAndOpensMaintenanceBeforeThePreferences)
{
    shell.control = true;
    makeApp();
    // Starts as true, so the check below also fails if the window never opened and the callback
    // never ran.
    bool preferencesRead = true;
    shell.onMaintenance = [&] { preferencesRead = globals->gNewPrefs != nullptr; };
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    ASSERT_TRUE(application->Event_Open());
    EXPECT_EQ(shell.during(4), QStringList{"maintenance"});
    EXPECT_FALSE(preferencesRead);
    EXPECT_EQ(system.calls.count("beep"), 1);
}

// The bytes of every file below a folder, by path relative to it.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    // Hidden files and subfolders are included, so nothing in the folder escapes the comparison.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        // A file that can't be opened still gets its entry, with empty content, so it is not
        // mistaken for a missing one.
        contents[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return contents;
}

TEST_F(StartupTest, ControlKeyAtStartSetsTheFilesAsideBeforeTheStartReadsThem)
{
    ASSERT_TRUE(start());  // a first run leaves its preferences and display records
    EXPECT_FALSE(shell.calls.contains("maintenance")) << "without the key the window never opens";
    // Quit first, so that the bytes read next are the final ones on disk.
    quit();
    const QString folder = appFolder();
    const QByteArray oldPreferences = contentsOf(folder).value("Preferences.xml");
    const QMap<QString, QByteArray> oldRecords = contentsOf(folder + "/DisplayInformation");
    // Two empty results would be equal later on and prove nothing, so both must hold something
    // here.
    ASSERT_FALSE(oldPreferences.isEmpty());
    ASSERT_FALSE(oldRecords.isEmpty());

    // The key state is installed for the whole process, not just for this application object, and
    // is removed again below.
    auto keys = std::make_shared<system::ManualKeyState>();
    keys->setDown(system::Key::Control, true);
    system::installProcessKeyState(keys);
    bool globalsBuilt = true;
    shell.onMaintenance = [&] {
        // Read before the window does anything: at this point the start must not have loaded the
        // preferences.
        globalsBuilt = globals->gNewPrefs != nullptr;
        app::UtilityServices services;
        services.build = &ui.context.build;
        // A fixed clock makes the names of the files set aside predictable: 12:05:03 ends up as
        // 120503.
        services.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(12, 5, 3)); };
        app::Utility window(services);
        // Arranged before exec(), which blocks until the Done button closes the window.
        onModalRun<app::Utility>([](app::Utility& shown) {
            shown.m_DeletePrefs()->click();
            shown.m_DeleteDisplayInfo()->click();
            shown.m_DoneButton()->click();
        });
        window.exec();
    };
    // Forgets the calls of the first run, so that the one beep counted below belongs to this
    // start.
    system.calls.clear();
    // The result is kept and checked only after the key state is back. A failing ASSERT leaves the
    // test at once, and Control would then stay held for the tests that follow.
    const bool started = start();
    system::installProcessKeyState(nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(shell.calls.count("maintenance"), 1);
    EXPECT_FALSE(globalsBuilt) << "shown before the preferences are read";
    EXPECT_EQ(system.calls.count("beep"), 1);

    const QString stamp = " 2026-12-17 120503";
    // The files are renamed, not deleted: the stamp is added to the old name and the bytes are
    // unchanged. For the records it is the folder that gets the stamp.
    EXPECT_EQ(contentsOf(folder).value("Preferences.xml" + stamp), oldPreferences);
    EXPECT_EQ(contentsOf(folder + "/DisplayInformation" + stamp), oldRecords);
    EXPECT_FALSE(contentsOf(folder + "/DisplayInformation").isEmpty()) << "a new record folder";

    // A fresh file with the default keys, as an XML parser reads it.
    QFile fresh(folder + "/Preferences.xml");
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&fresh);
    QStringList keysRead;  // the root's child elements
    // Counts the open elements. In <a><b/></a> the root makes it 1 and b makes it 2, so b is
    // recorded, and its end takes the count back to 1. Deeper elements reach 3 or more and are
    // passed over.
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth == 2)
            keysRead << xml.name().toString();
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(keysRead.contains("firstRun")) << keysRead.join(",").toStdString();
    EXPECT_TRUE(keysRead.contains("startupCounter"));
    EXPECT_EQ(prefs().GetValueInteger("startupCounter"), 1) << "the count starts again";
}

TEST_F(StartupTest, TheProfileManagementWindowOfTheUtilityStopsTheStart)
{
    // Holds the utility's mutex for the length of the test. Its answer is awaited first, so that
    // the mutex is surely taken before the start looks for it.
    MutexHolder holder("ProfileManagement");
    ASSERT_EQ(holder.answer(), "held");
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_FALSE(start(false));
    // The start ends in its second step, before the step that takes the application's own mutex.
    EXPECT_EQ(shell.steps(), QList<int>({1, 2}));
    EXPECT_EQ(shell.during(2), QStringList{"quit 0"});
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message, "Please close ZentyrTray's Profile Management window and try again.");
    EXPECT_FALSE(application->fMutex) << "the single-instance mutex is not touched";
    EXPECT_FALSE(heldElsewhere("ZentyrA"));
}

TEST_F(StartupTest, ASecondInstanceQuitsAndLeavesTheFirstOneItsMutex)
{
    ASSERT_TRUE(start());
    // Moved out of the fixture, so that the next start() builds new objects while the first
    // application lives on and keeps its mutex.
    std::unique_ptr<app::App> first = std::move(application);
    std::unique_ptr<app::Globals> firstGlobals = std::move(globals);
    shell.calls.clear();

    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_FALSE(start(false));
    // One step further than with the utility's window: the third step is where the application's
    // own mutex is tried.
    EXPECT_EQ(shell.steps(), QList<int>({1, 2, 3}));
    EXPECT_EQ(shell.during(3), QStringList{"quit 0"});
    EXPECT_EQ(dialogs.shown().back().message, "The application is already running in another window");
    EXPECT_FALSE(application->fMutexEntered);
    application->DoQuit();  // leaves nothing: it never entered
    // Neither the quit nor the destruction of the second instance may release a lock that it never
    // held.
    application.reset();
    EXPECT_TRUE(first->fMutex->isLocked());
    EXPECT_TRUE(heldElsewhere("ZentyrA")) << "the first instance still holds it";
    // The first application is no longer the fixture's, so it is ended by hand. It has to be done
    // here, while its globals are alive: locals go in reverse order, the globals before the
    // application.
    first->DoQuit();
    first->Event_Close();
}

TEST_F(StartupTest, NoDisplayEndsTheStartWithItsMessage)
{
    // With no display the start gets as far as step 11, then shows its message and asks to quit
    // once.
    setDisplays(0);
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_FALSE(start(false));
    EXPECT_EQ(shell.steps().last(), 11);
    EXPECT_EQ(dialogs.shown().back().message, "No monitors found -- exiting application");
    EXPECT_EQ(quitRequests, 1);
}

TEST_F(StartupTest, DoQuitLeavesTheMutexOnceAndReloadsEveryLut)
{
    ASSERT_TRUE(start());
    // Every display's LUT changed behind the program's back.
    for (const display::DisplayInfo& info : world->activeDisplays()) {
        // Half the green of an identity table differs from both the original and the reloaded
        // table, so a display that was not reloaded is noticed.
        display::TransferTables darker = display::TransferTables::identity(info.gammaCapacity);
        for (float& value : darker.green)
            value *= 0.5f;
        ASSERT_TRUE(world->setTransferTables(info.id, darker).ok());
    }
    // Leaves only the calls of the two quits in the list.
    shell.calls.clear();
    application->DoQuit();
    application->DoQuit();
    EXPECT_EQ(shell.calls, QStringList{"quit 0"}) << "the second call does nothing";
    EXPECT_TRUE(application->fQuitting);
    EXPECT_FALSE(application->fMutex);
    EXPECT_FALSE(heldElsewhere("ZentyrA"));
    // None of the simulated displays has a profile of its own: its generated one has no vcgt.
    for (const display::DisplayInfo& info : world->activeDisplays())
        EXPECT_EQ(world->transferTables(info.id).value(), display::TransferTables::identity(info.gammaCapacity));
    // Runs after DoQuit and lets go of the sensor, the tracker and the main window, which DoQuit
    // has not been checked for.
    application->Event_Close();
    EXPECT_FALSE(globals->gSensor);
    EXPECT_FALSE(globals->gGammaTracker);
    EXPECT_EQ(application->mMainAppWindow, nullptr);
    application.reset();
}

TEST_F(StartupTest, ANewerMonitorListIsFetchedAndEveryRecordMarked)
{
    // Makes the shell host report a newer list, so the check in step 21 is followed by a download
    // in the same step.
    shell.newerMonitorList = true;
    ASSERT_TRUE(start());
    EXPECT_EQ(shell.during(21), QStringList({"monitorListCheck", "monitorListDownload"}));
    for (const plugins::GammaObject& object : plugins::GammaObject::trackerObjects(host, globals->gGammaTracker.get()))
        EXPECT_EQ(globals->displayInfo()->GetValue(object, "NewMonitorList", {}), "1");
}

// A monitor database of one display, padded with empty elements to at least `size` bytes.
QByteArray monitorDatabase(int sensorMode, qsizetype size = 0)
{
    QByteArray xml = QString("<m><Display><VID>5A01</VID><PID>0001</PID><Make>Lumera</Make><Model>L1</Model>"
                             "<Type>LCD</Type><SensorMode>%1</SensorMode></Display>")
                         .arg(sensorMode)
                         .toUtf8();
    // Grows by four bytes a round and can end up to three bytes above the size; the closing tag
    // adds four more.
    while (xml.size() < size)
        xml += "<p/>";
    // The 16 fixed bytes make the result the same on every run, so files can be compared byte by
    // byte.
    return store::encipherMonitorDatabase(xml + "</m>", store::MonitorDatabaseSettings::defaultCipherKey().toUtf8(),
                                          QByteArray(16, 'n'));
}

// The local server that announces and serves the database; the file stalls after its first bytes
// when asked to.
void serveMonitorDatabase(TlsTestServer& server, const QByteArray& database, bool stall = false)
{
    // The announcement is the MD5 of the enciphered file in 32 hexadecimal digits, a dash and its
    // length in bytes, so it always fits the file served below.
    server.route("/users/di_updates/version.php",
                 respond(200,
                         QCryptographicHash::hash(database, QCryptographicHash::Md5).toHex() + "-" +
                             QByteArray::number(database.size()),
                         "text/plain"));
    TestRoute file = respond(200, database, "application/octet-stream");
    file.stallMidAnswer = stall;
    server.route("/users/di_updates/spectrum", file);
    // The server's address and its certificate authority are stored in the preferences file, from
    // which the updater learns where to ask and whom to accept.
    store::XmlPreferences stored(store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName);
    stored.SetValue("MonitorDatabaseServer", server.url().toString(), true);
    stored.SetValue("TrustedCACertificates", TlsTestServer::testCaFile(), true);
}

void writeLocalMonitorDatabase(const QByteArray& database)
{
    // The folder may not exist before the first start, and opening a file does not create it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store::MonitorList::databasePath()).absolutePath()));
    QFile older(store::MonitorList::databasePath());
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(database);
}

QByteArray localMonitorDatabase()
{
    QFile file(store::MonitorList::databasePath());
    // A missing or unreadable file gives an empty result, which equals none of the databases used
    // here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(StartupTest, ANewerListOnALocalServerIsDownloadedAtStart)
{
    // The sensor mode, 4 here and 3 in the local file, makes the contents differ, so the check
    // finds a newer list.
    const QByteArray newer = monitorDatabase(4, 3000);
    TlsTestServer server;
    serveMonitorDatabase(server, newer);
    writeLocalMonitorDatabase(monitorDatabase(3));

    QNetworkAccessManager network;
    app::MonitorListRefresh refresh(network, clock);
    // Replaces the shell host's scripted answers with the real refresh, which asks the local
    // server.
    shell.monitorList = &refresh;
    ASSERT_TRUE(start());
    ASSERT_TRUE(shell.download);
    // Doubles as the mark for "not finished yet", which the wait below looks for.
    store::MonitorListUpdater::Outcome outcome = store::MonitorListUpdater::Outcome::Running;
    QObject::connect(shell.download, &store::MonitorListUpdater::finished,
                     [&](store::MonitorListUpdater::Outcome ended) { outcome = ended; });
    // The download goes on after the start has returned and needs the event loop, which qWaitFor
    // keeps running for up to 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome != store::MonitorListUpdater::Outcome::Running; }, 30000));
    EXPECT_EQ(outcome, store::MonitorListUpdater::Outcome::Swapped);
    EXPECT_EQ(localMonitorDatabase(), newer);
    for (const plugins::GammaObject& object : plugins::GammaObject::trackerObjects(host, globals->gGammaTracker.get()))
        EXPECT_EQ(globals->displayInfo()->GetValue(object, "NewMonitorList", {}), "1");
}

// Above 100 KiB the download shows the HTTP socket's own progress window; its Cancel closes the
// socket, which ends the download and keeps the old list. At 100 KiB none is shown.
TEST_F(StartupTest, ALargeMonitorListDownloadShowsTheSocketsProgressWindow)
{
    const QByteArray older = monitorDatabase(3);
    writeLocalMonitorDatabase(older);
    QNetworkAccessManager network;
    // The context is what lets the refresh show a window; the test above passes none.
    app::MonitorListRefresh refresh(network, clock, &ui.context);
    store::XmlPreferences preferences(store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName);
    using Outcome = store::MonitorListUpdater::Outcome;
    {
        TlsTestServer server;
        // Twice the limit of 100 KiB, so the window appears. The answer stalls after its first
        // bytes, so the download can't finish before Cancel is clicked.
        serveMonitorDatabase(server, monitorDatabase(4, 200 * 1024), true);
        // A QPointer turns null when the updater is deleted, so the waits below can ask whether it
        // is still there before using it.
        QPointer<store::MonitorListUpdater> updater = refresh.DownloadNewVersion(&preferences);
        ASSERT_TRUE(updater);
        Outcome outcome = Outcome::Running;
        QObject::connect(updater, &store::MonitorListUpdater::finished, [&](Outcome ended) { outcome = ended; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return updater && updater->socket().mProgress; }, 30000));
        QPointer<ui::Progress> window = qobject_cast<ui::Progress*>(updater->socket().mProgress.data());
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        // The first bytes did arrive, so the bar must move although the rest never comes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->m_Progress()->value() > 0; }, 30000));
        EXPECT_EQ(window->m_Status()->text(), "Update 0 / 100");
        window->m_Cancel()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome != Outcome::Running; }, 30000));
        EXPECT_EQ(outcome, Outcome::Cancelled);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 5000)) << "closed and released";
        // What had arrived by the time of the cancel must not touch the old list.
        EXPECT_EQ(localMonitorDatabase(), older);
    }
    {
        TlsTestServer server;
        // Chosen to stay within the limit after everything is added. 102400 - 16 - 4 - 3 is
        // 102377; the padding overshoots by at most 3, the closing tag takes 4, and 16 are left
        // for what the enciphering adds, which makes 102400 at most.
        const QByteArray small = monitorDatabase(5, 102400 - 16 - 4 - 3);
        ASSERT_LE(small.size(), 102400);
        serveMonitorDatabase(server, small);
        QPointer<store::MonitorListUpdater> updater = refresh.DownloadNewVersion(&preferences);
        Outcome outcome = Outcome::Running;
        // Starts as true, so that the check fails if the handler never runs.
        bool asked = true;
        QObject::connect(updater, &store::MonitorListUpdater::finished, [&](Outcome ended) {
            outcome = ended;
            // Read inside the handler, while the updater certainly still exists.
            asked = updater->socket().mShowProgress;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome != Outcome::Running; }, 30000));
        EXPECT_EQ(outcome, Outcome::Swapped);
        EXPECT_FALSE(asked) << "the socket is not asked for a window";
        EXPECT_EQ(localMonitorDatabase(), small);
    }
}

TEST_F(StartupTest, AOneClickStartSkipsTheExtrasAndOpensOnTheNamedDisplay)
{
    // A first start names the second display.
    storeBeforeStart("programMode", int64_t{2});
    ASSERT_TRUE(start());
    const std::vector<plugins::GammaObject> objects =
        plugins::GammaObject::trackerObjects(host, globals->gGammaTracker.get());
    // Checked first, because the second object is used below.
    ASSERT_EQ(objects.size(), 2u);
    globals->displayInfo()->SetValue(objects[1], "DisplayNameUser", "Studio Left");
    // Writes the new name to disk, where the next start has to find it.
    globals->displayInfo()->WriteRecord(objects[1]);
    // Taken before the quit, while the tracker's object can still be asked.
    const display::DisplayId named = objects[1].GetMonitorHandle();
    quit();

    // The utility asks for a one-click start on it; names compare without case, and the
    // first-run prompts still come.
    storeBeforeStart("firstRun", true);
    QFile request(trayFolder() + "/oneclickcalibration.txt");
    ASSERT_TRUE(request.open(QIODevice::WriteOnly));
    // The second line names the display. Its letters differ in case from the stored "Studio Left"
    // and must still match it.
    request.write("1\nstudio LEFT\nFalse\n");
    // Closed so that the text is really in the file when the start reads it.
    request.close();
    shell.calls.clear();
    ASSERT_TRUE(start());
    EXPECT_TRUE(application->IsOneClickCalibration());
    for (const char* extra : {"welcome", "updateCheck", "monitorListCheck", "splash", "closeSplash"})
        EXPECT_FALSE(shell.calls.contains(extra)) << extra;
    EXPECT_TRUE(dialogs.shown().empty());
    // The list still holds the 2 prompts of the first start, so 2 more make 4.
    EXPECT_EQ(prompts.size(), 4) << "both prompts again";
    // The current display and the place of the window are checked separately, since both have to
    // follow the name.
    EXPECT_EQ(globals->currentDisplayId(), named);
    EXPECT_TRUE(placement->WindowIsOnThisDevice(mainWindow.window.get(), named));
    EXPECT_FALSE(request.exists()) << "the request is taken";
}

TEST_F(StartupTest, LevelZeroLeavesTheOneClickRequest)
{
    // The same kind of request as above, but at level 0 it is neither followed nor removed, and
    // the start shows its splash as usual.
    storeBeforeStart("programMode", int64_t{0});
    QFile request(trayFolder() + "/oneclickcalibration.txt");
    ASSERT_TRUE(request.open(QIODevice::WriteOnly));
    request.write("1\nAnything\nFalse\n");
    request.close();
    ASSERT_TRUE(start());
    EXPECT_FALSE(application->IsOneClickCalibration());
    EXPECT_TRUE(request.exists());
    EXPECT_TRUE(shell.calls.contains("splash"));
}

}  // namespace
