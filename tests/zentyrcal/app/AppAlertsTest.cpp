/*
 * Drives the application object's alerts, prompts, window centring, stored "don't show again" keys
 * and folder deletion with no user at the screen. An alert test queues a scripted answer, makes
 * the call, then compares the return value, the flags left on the App and the request the dialog
 * double recorded. The answer has to be queued first, because the call uses it up before
 * returning. The folder tests work on a real temporary tree and, where a failure is wanted, on an
 * App whose remover hook refuses one name and logs each name it was given.
 */
#include "tests/zentyrcal/app/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

using AppAlertsTest = AppFixture;

TEST_F(AppAlertsTest, PlainAlertOnTheMainScreenKeepsTheBoxAnswer)
{
    app::App& app = makeApp();
    // Starts as true so that a write of false would show; starting from false, an untouched flag
    // and an overwritten one would look alike.
    app.fDSA = true;
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(app.DoAlert("Hello", false, false, true));
    EXPECT_TRUE(app.fDSA) << "an alert without the box leaves the last box answer";
    EXPECT_FALSE(app.fUserCancel);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::DialogRequest& shown = dialogs.shown().back();
    EXPECT_EQ(shown.buttons, QStringList({"OK"}));
    EXPECT_TRUE(shown.checkBoxText.isEmpty());
    EXPECT_EQ(shown.display, 0u);
}

TEST_F(AppAlertsTest, CancelIsRememberedUntilTheNextAlert)
{
    app::App& app = makeApp();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    // A true result means cancelled, and fUserCancel holds the same answer; the OK that follows
    // has to reset it.
    EXPECT_TRUE(app.DoAlert("Go on?", false, true, true));
    EXPECT_TRUE(app.fUserCancel);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(app.DoAlert("Go on?", false, true, true));
    EXPECT_FALSE(app.fUserCancel);
}

TEST_F(AppAlertsTest, TickedBoxIsStoredWhicheverButtonClosedIt)
{
    app::App& app = makeApp();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel").ticking());
    EXPECT_TRUE(app.DoAlert("Instructions", true, true, true));
    EXPECT_TRUE(app.fDSA);
    // fDSA is still true from the first alert, so only a real write of the unticked box can turn
    // it false.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(app.DoAlert("Instructions", true, false, true));
    EXPECT_FALSE(app.fDSA) << "the box starts unticked and is recorded as left";
}

TEST_F(AppAlertsTest, AlertsPlacedOnTheirDisplay)
{
    // Each row passes display 9, so the results cannot be confused: only a box without kept
    // placement may answer 9.
    const struct {
        const char* name;
        bool box;
        bool keepPlacement;
        uint32_t expectedDisplay;
    } rows[] = {
        {"kept placement: the main screen", false, true, 0},
        {"no box: the current display, not the given one", false, false, 7},
        {"box: the given display", true, false, 9},
    };
    app::App& app = makeApp();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        app.DoScreenCenteredAlert("Look", 9, row.box, false, row.keepPlacement);
        EXPECT_EQ(dialogs.shown().back().display, row.expectedDisplay);
    }
}

TEST_F(AppAlertsTest, TextPromptCutsToSixtyFourAndCancelEmptiesTheReply)
{
    app::App& app = makeApp();
    // Eighty characters exceed the limit of 64: the prompt opens with the first 64, and Cancel
    // still empties the whole reply.
    QString reply(80, QLatin1Char('x'));
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    EXPECT_TRUE(app.DoTextPrompt("Name", "Profile name:", "", reply));
    EXPECT_EQ(dialogs.shown().back().defaultText, QString(64, QLatin1Char('x')));
    EXPECT_EQ(dialogs.shown().back().maxTextLength, 64);
    EXPECT_TRUE(app.fUserCancel);
    EXPECT_TRUE(reply.isEmpty());

    reply = "Old";
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("New name"));
    EXPECT_FALSE(app.DoTextPrompt("Name", "Profile name:", "", reply));
    EXPECT_FALSE(app.fUserCancel);
    EXPECT_EQ(reply, "New name");
    EXPECT_EQ(dialogs.shown().back().title, "Name");
    EXPECT_EQ(dialogs.shown().back().message, "Profile name:");
}

TEST_F(AppAlertsTest, BeepActivateAndTheProjectorInstructions)
{
    int activations = 0;
    app::AppEnvironment env = environment();
    // The hook goes into the environment before the App is built from it.
    env.activate = [&] { ++activations; };
    app::App app(env);
    app.DoBeep();
    EXPECT_EQ(system.calls, QStringList({"beep"}));
    app.DoActivate();
    EXPECT_EQ(activations, 1);
    app::App::DoShowProjectorCalibrationInstructions();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppAlertsTest, CentredOnTheMainScreen)
{
    app::App& app = makeApp();
    QWidget window;
    window.resize(400, 300);
    // False leaves a quarter of the spare height above the window and true leaves half, so 195
    // doubles to 390 while the horizontal place stays the same.
    app.DoCenterOnMainScreen(&window, false);
    EXPECT_EQ(window.pos(), QPoint(760, 195));
    app.DoCenterOnMainScreen(&window, true);
    EXPECT_EQ(window.pos(), QPoint(760, 390));
    // Across, (1001 - 400) / 2 = 300.5 is cut to 300; down, (801 - 300) / 4 = 125.25 is cut to
    // 125. The screen's own corner, 100 and 50, is then added.
    layout.main = QRect(100, 50, 1001, 801);  // halves cut toward zero
    app.DoCenterOnMainScreen(&window, false);
    EXPECT_EQ(window.pos(), QPoint(100 + 300, 50 + 125));
}

TEST_F(AppAlertsTest, DontShowAgainKeysAreWrittenOnlyWhenNotYetTrue)
{
    app::App& app = makeApp();
    app.DisableDontShowAgain();
    for (const QString& key : app::kDontShowAgainKeys)
        EXPECT_TRUE(globals.gNewPrefs->GetValueBoolean(key)) << key.toStdString();

    const QString file = globals.gNewPrefs->filePath();
    ASSERT_TRUE(QFile::remove(file));  // a second run that wrote anything would bring it back
    app.DisableDontShowAgain();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Builds a tree with files on three levels and a link to a folder outside it. In name order
// locked.txt falls between a.txt and z.txt, so a refusal there leaves work both before and after
// the failure.
class DeleteEntireFolderTest : public AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        top = root.filePath("top");
        ASSERT_TRUE(QDir().mkpath(top + "/sub/inner"));
        ASSERT_TRUE(QDir().mkpath(outside()));
        for (const QString& file : {top + "/a.txt", top + "/locked.txt", top + "/z.txt", top + "/sub/b.txt",
                                    top + "/sub/inner/c.txt", outside() + "/keep.txt"})
            writeFile(file);
        ASSERT_TRUE(QFile::link(outside(), top + "/link-out"));
    }
    static void writeFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QString outside() const { return root.filePath("outside"); }
    // The file system's removal, refusing one name as a locked file would.
    app::App& appRefusing(const QString& name)
    {
        app::AppEnvironment env = environment();
        // The name is captured by value because the lambda outlives the caller's temporary string.
        // Each request is logged before the refusal, so the refused name appears in the list too.
        env.remover = [this, name](const QString& path) -> int64_t {
            removed << QFileInfo(path).fileName();
            if (QFileInfo(path).fileName() == name)
                return 13;
            // isDir() follows links and is true for link-out, so the isSymLink() test is what
            // sends it to QFile::remove, which takes away the link itself. rmdir takes only empty
            // folders, so contents must go first. Other failures give 5, distinct from the
            // refusal's 13.
            const QFileInfo info(path);
            const bool ok = info.isDir() && !info.isSymLink() ? QDir().rmdir(path) : QFile::remove(path);
            return ok ? 0 : 5;
        };
        // The fixture owns this App; the returned reference lasts until the next call or the end
        // of the test.
        m_app = std::make_unique<app::App>(env);
        return *m_app;
    }

    QTemporaryDir root;
    QString top;
    QStringList removed;

private:
    std::unique_ptr<app::App> m_app;
};

TEST_F(DeleteEntireFolderTest, MissingFolderIsNothingToDo)
{
    app::App& app = makeApp();
    EXPECT_EQ(app.DeleteEntireFolder(root.filePath("missing"), false), 0);
    EXPECT_EQ(app.DeleteEntireFolder(std::nullopt, true), 0);
}

TEST_F(DeleteEntireFolderTest, EverythingGoesAndALinkOutIsRemovedNotFollowed)
{
    app::App& app = makeApp();
    EXPECT_EQ(app.DeleteEntireFolder(top, false), 0);
    EXPECT_FALSE(QFileInfo::exists(top));
    EXPECT_TRUE(QFileInfo::exists(outside() + "/keep.txt")) << "what the link points to stays";
}

TEST_F(DeleteEntireFolderTest, StopsAtTheFirstFailure)
{
    app::App& app = appRefusing("locked.txt");
    EXPECT_EQ(app.DeleteEntireFolder(top, false), 13);
    // Files go before sub-folders, in name order, and the link counts as a file although it points
    // to a folder.
    EXPECT_EQ(removed, QStringList({"a.txt", "link-out", "locked.txt"})) << "files in order, then stop";
    EXPECT_TRUE(QFileInfo::exists(top + "/z.txt"));
    EXPECT_TRUE(QFileInfo::exists(top + "/sub/inner/c.txt"));
}

TEST_F(DeleteEntireFolderTest, GoesOnAndKeepsOnlyWhatHoldsTheFailure)
{
    app::App& app = appRefusing("locked.txt");
    EXPECT_EQ(app.DeleteEntireFolder(top, true), 13);
    EXPECT_TRUE(QFileInfo::exists(top + "/locked.txt"));
    EXPECT_FALSE(QFileInfo::exists(top + "/z.txt"));
    EXPECT_FALSE(QFileInfo::exists(top + "/sub")) << "a sub-folder that could be emptied goes";
    EXPECT_TRUE(QFileInfo::exists(outside() + "/keep.txt"));
    EXPECT_FALSE(removed.contains("top")) << "the folder stays while something in it does";
}

}  // namespace
