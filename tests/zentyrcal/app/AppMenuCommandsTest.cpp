// The menu commands of the application object after a start over the real libraries: the
// singleton tool windows, renaming the current display, the preferences and the help items.
#include "common/net/NetSettings.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "tests/support/TlsTestServer.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/CommandFixture.h"
#include "tests/zentyrcal/tools/CurveWindowWorld.h"

#include <QDir>
#include <QPushButton>
#include <QXmlStreamReader>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Adds ways to look at the display records on disk, independent of the code that writes them.
class MenuCommandTest : public CommandFixture {
protected:
    // Lists the folder afresh on each call, so a test can compare before and after a command.
    QStringList recordFiles() const
    {
        const QDir folder(globals->displayInfo()->recordFolder());
        QStringList paths;
        for (const QString& name : folder.entryList({"*_Information.xml"}, QDir::Files))
            paths << folder.filePath(name);
        return paths;
    }
    // The DisplayNameUser element of a record file, read with an XML parser.
    static std::optional<QString> storedUserName(const QString& file)
    {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            return std::nullopt;
        QXmlStreamReader xml(&input);
        std::optional<QString> found;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"DisplayNameUser")
                found = xml.readElementText();
        if (xml.hasError())
            return std::nullopt;
        return found;
    }
};

TEST_F(MenuCommandTest, ToolWindowsAreSingletonsBroughtBackToTheMainWindowsDisplay)
{
    // The main window on the second display; the curves window, once made, dragged away.
    const QVector<display::DisplayInfo> active = world->activeDisplays();
    // The test needs a second display to tell the main window's display from the one the tool
    // window was dragged to.
    ASSERT_EQ(active.size(), 2);
    const QRect second = layout->activeDisplays().at(1).rect;
    mainWindow.window->move(second.center() - QPoint(100, 100));

    EXPECT_TRUE(application->menuCommand("MenuItemCurves"));
    QPointer<QWidget> curves = globals->gCurves;
    ASSERT_TRUE(curves);
    // Moved to the first display, so that the position checked below can only come from the second
    // command.
    curves->move(layout->activeDisplays().at(0).rect.topLeft() + QPoint(10, 10));
    EXPECT_TRUE(application->menuCommand("MenuItemCurves"));
    EXPECT_EQ(shell.toolWindowsMade, 1) << "never a second one";
    EXPECT_EQ(globals->gCurves, curves);
    EXPECT_TRUE(curves->isVisible());
    EXPECT_TRUE(placement->WindowIsOnThisDevice(curves, layout->activeDisplays().at(1).id));

    // Closed, its global is empty and the next command makes a new one.
    curves->close();
    // Closing only posts the deletion. Deferred deletes are not handled without an event loop, so
    // this one is delivered by hand; the global empties when the window is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(globals->gCurves);
    EXPECT_TRUE(application->menuCommand("MenuItemCurves"));
    EXPECT_EQ(shell.toolWindowsMade, 2);
    // The second window is still open, and the test deletes it itself.
    delete globals->gCurves.data();
}

TEST_F(MenuCommandTest, TheCurveViewIsMovedToPlacementSixAndNotRedrawn)
{
    CurveWindowWorld curveWindows;
    // Makes a real curve view in place of the shell's own window, so its draws can be counted. The
    // window uses curveWindows, which therefore has to live until the delete at the end.
    shell.toolWindow = [&curveWindows](tools::ToolWindow kind) -> QWidget* {
        return kind == tools::ToolWindow::Curves ? tools::newCurves(curveWindows.kit) : nullptr;
    };
    EXPECT_TRUE(application->menuCommand("MenuItemCurves"));
    auto* curves = qobject_cast<tools::Curves*>(globals->gCurves.data());
    ASSERT_NE(curves, nullptr);
    const int draws = curves->draws();
    // Puts the window off its placement, so that the next command has something to correct.
    curves->move(5, 5);
    EXPECT_TRUE(application->menuCommand("MenuItemCurves"));
    EXPECT_EQ(curves->draws(), draws) << "brought forward, not redrawn";
    // One eighth of the free space from the screen's corner, at least 45.
    const QRect screen = layout->activeDisplays().at(0).rect;
    // On a 1920 x 1080 screen this is (160, 72) from the corner; on 800 x 600 the eighths are only
    // 20 and 12, so both become 45.
    const QPoint expected =
        screen.topLeft() + QPoint(std::max(45, (screen.width() - 634) / 8), std::max(45, (screen.height() - 504) / 8));
    EXPECT_EQ(curves->pos(), expected);
    delete curves;
}

// A window that could not be made still counts as a handled command, but its global stays empty,
// so the next command tries again. The count of 2 includes the failed attempt.
TEST_F(MenuCommandTest, AFailingColorimeterWindowLeavesNothingBehind)
{
    shell.failToolWindow = true;
    EXPECT_TRUE(application->menuCommand("MenuItemColorimeter"));
    EXPECT_FALSE(globals->gColorimeter);
    shell.failToolWindow = false;
    EXPECT_TRUE(application->menuCommand("MenuItemColorimeter"));
    EXPECT_EQ(shell.toolWindowsMade, 2);
    ASSERT_TRUE(globals->gColorimeter);
    delete globals->gColorimeter.data();
}

TEST_F(MenuCommandTest, RenameWritesTheRecordOnOkEvenUnchanged)
{
    const QString before = globals->displayInfo()->GetValue(globals->gammaObject(), "DisplayNameUser", {});
    ASSERT_FALSE(before.isEmpty());
    // With the old records gone, a file found later must have been written by the command under
    // test.
    for (const QString& file : recordFiles())
        ASSERT_TRUE(QFile::remove(file));

    // Scripted answers are queued before the command, as the dialog takes its answer while the
    // command runs.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    EXPECT_TRUE(application->menuCommand("MenuItemRenameDisplay"));
    EXPECT_TRUE(recordFiles().isEmpty()) << "Cancel writes nothing";

    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_TRUE(application->menuCommand("MenuItemRenameDisplay"));
    // The dialog offers the stored name as its default text, so OK without typing gives the same
    // name back.
    EXPECT_EQ(dialogs.shown().back().defaultText, before);
    const QStringList written = recordFiles();
    ASSERT_EQ(written.size(), 1) << "OK with the name as it was still writes the current display's record";
    const QString file = written.first();
    EXPECT_EQ(storedUserName(file), before);

    // The angle brackets and the ampersand have to be escaped in XML; the name must come back from
    // the file exactly as typed.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("Studio <Left> & \"Right\""));
    EXPECT_TRUE(application->menuCommand("MenuItemRenameDisplay"));
    EXPECT_EQ(storedUserName(file), QString("Studio <Left> & \"Right\""));
}

TEST_F(MenuCommandTest, ThePaletteFollowsThePreferenceWhenThePreferencesClose)
{
    DialogWorld windows;
    app::AppEnvironment env = application->environment();
    env.dialogContext = &windows.context;
    // A second application over the same globals, differing only in its dialog context. It is
    // declared after windows and so is destroyed before the context it points to.
    app::App withPalette(env);
    withPalette.AppDialogExists = true;

    // Plays the user's change: the shell runs this when the preferences are shown, so the new
    // value is in place by the time the command goes on to the palette.
    shell.onPreferences = [this] { prefs().SetValue(QString(ui::kNetbookControlsKey), true); };
    EXPECT_TRUE(withPalette.menuCommand("MenuItemPreferences"));
    ASSERT_TRUE(withPalette.mNetbookWind);
    EXPECT_TRUE(withPalette.mNetbookWind->isVisible());

    shell.onPreferences = [this] { prefs().SetValue(QString(ui::kNetbookControlsKey), false); };
    EXPECT_TRUE(withPalette.menuCommand("MenuItemPreferences"));
    // Switching the preference off removes the palette object itself, not just its visibility.
    EXPECT_FALSE(withPalette.mNetbookWind) << "hidden, and made anew when shown again";
    EXPECT_EQ(shell.calls.count("preferences"), 2);
}

// The answer says whether the item counts as handled, not whether something happened: Help and
// About reach the shell and still answer false. A null call in a row means that the shell's calls
// are not compared.
TEST_F(MenuCommandTest, HandlersAnswerWhetherTheyHandledTheItem)
{
    const struct {
        const char* item;
        bool handled;
        const char* call;
    } rows[] = {
        {"MenuItemHelp", false, "help INF_Welcome.htm"},
        {"MenuItemAbout", false, "about"},
        {"MenuItemWhatsNew", true, nullptr},       // asked for: tells that there is nothing to show
        {"MenuItemSaveTargetAs", false, nullptr},  // its save dialog cancelled
        {"MenuItemSoftwareUpdate", false, nullptr},
        {"MenuItemGoFullCalibration", false, nullptr},  // the wizard's pages serve it
        {"NoSuchItem", false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        // Calls of the previous row would otherwise be compared with this one.
        shell.calls.clear();
        if (QString(row.item) == "MenuItemWhatsNew")
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        if (QString(row.item) == "MenuItemSaveTargetAs")
            dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
        if (QString(row.item) == "MenuItemSoftwareUpdate") {
            // A manual check on a host that does not answer: it says so, in the catalogue's words.
            texts::installCatalogue(&texts::textForKey);
            // Nothing listens on this port, so the check fails at once and needs no outside
            // network.
            prefs().SetValue(net::NetSettings::kSoftwareUpdateServerSetting, TlsTestServer::closedPortUrl().toString(),
                             true);
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        }
        EXPECT_EQ(application->menuCommand(row.item), row.handled);
        if (row.call) {
            EXPECT_EQ(shell.calls, QStringList{row.call});
        }
        if (QString(row.item) == "MenuItemSoftwareUpdate") {
            // Fatal on purpose: back() on an empty list would be undefined.
            ASSERT_FALSE(dialogs.shown().empty());
            EXPECT_TRUE(dialogs.shown().back().message.startsWith("There was a problem retrieving information"))
                << dialogs.shown().back().message.toStdString();
        }
    }
}

TEST_F(MenuCommandTest, TheVideoHelpOpensItsWebAddress)
{
    EXPECT_TRUE(application->menuCommand("MenuItemVideoHelp"));
    EXPECT_EQ(system.calls, QStringList{"openWebLink"});
}

TEST_F(MenuCommandTest, QuitIsTheOneQuitPath)
{
    shell.calls.clear();
    // Answers false although the quit was carried out; the flag and the single shell call with
    // code 0 are the proof.
    EXPECT_FALSE(application->menuCommand("FileQuit"));
    EXPECT_TRUE(application->fQuitting);
    EXPECT_EQ(shell.calls, QStringList{"quit 0"});
}

}  // namespace
