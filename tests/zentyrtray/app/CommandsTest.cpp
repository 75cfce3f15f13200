// The status-menu commands through the scripted dialogs on a ManualClock, the one-click
// hand-off and the status report.
#include "tests/zentyrtray/app/ProgramFixture.h"
#include "zentyrtray/app/OneClick.h"
#include "zentyrtray/app/StatusReport.h"

#include <QProcess>

namespace zentyr::test {
namespace {

// Sends menu commands to the application, by tag or by triggering an entry, and checks what
// reaches the dialogs, windows, launcher and quit list. A scripted answer has to be queued before
// the command that shows its dialog. The one-click tests follow a display name from its record
// through the menu into the hand-off file, and on into a second process that reads the file back.
class CommandsTest : public ProgramFixture {
protected:
    // The 1 marks the display as used and the date as calibrated, which together give it an
    // enabled one-click row. Call it before open, since the start builds the menu from these
    // records.
    void withDisplay(const QString& name)
    {
        const auto id = displays.add(name, QRect(0, 0, 800, 600));
        writeRecordsWithDates({{{id, 1, name}, "2026-01-02 10:00:00"}});
    }
    // A fresh start with that one display.
    void reopenWithOnly(const QString& name)
    {
        // The program was built on a reference to the application, so it goes first. The display
        // list is emptied only when neither is left to look at it.
        program.reset();
        app.reset();
        displays.list.clear();
        withDisplay(name);
        open();
    }
    QStringList handOffLines() const
    {
        QFile file(tray::oneClickFilePath());
        // A file that cannot be opened gives an empty list. A final line break gives an extra
        // empty last element, so three written lines come back as four.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n') : QStringList();
    }
};

TEST_F(CommandsTest, EachTagRunsItsCommand)
{
    open();
    argumentLauncher.launches.clear();
    // The start has already shown the flags box, so the tests compare with a count taken here
    // instead of with zero.
    const size_t before = dialogs.shown().size();

    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->DoHandleZentyrAMenu(2360, "Explain Status...");
    ASSERT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_EQ(dialogs.shown().back().buttons.size(), 1) << "OK only";
    EXPECT_EQ(dialogs.shown().back().dismissAfterMs, 0);

    app->DoHandleZentyrAMenu(2361, "Launch ZentyrCal");
    ASSERT_EQ(argumentLauncher.launches.size(), 1u);
    EXPECT_EQ(argumentLauncher.launches[0].program, QDir(folder).filePath("zentyrcal"));
    EXPECT_TRUE(argumentLauncher.launches[0].arguments.isEmpty());

    app->DoHandleZentyrAMenu(2366, "Preferences...");
    EXPECT_EQ(windows.preferences, 1);

    app->DoHandleZentyrAMenu(2368, "About ZentyrTray...");
    ASSERT_EQ(aboutWindows.log.made.size(), 1u);
    EXPECT_EQ(aboutWindows.log.waited, 0) << "not waited for";

    bool openDuring = false;
    // The hook runs inside showModal, the one moment at which the flag can be seen set; it has to
    // be false again once the command returns.
    windows.whileProfileOpen = [&] { openDuring = app->state().fDoingProfileManagement; };
    app->DoHandleZentyrAMenu(2370, "Profile Management...");
    EXPECT_TRUE(openDuring);
    EXPECT_FALSE(app->state().fDoingProfileManagement);
    EXPECT_EQ(windows.profileClosed, 1);

    // What's new with nothing stored: the nothing-to-show alert.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->DoHandleZentyrAMenu(2371, "What's New...");
    EXPECT_TRUE(dialogs.shown().back().message.startsWith("There isn't any What's New information to show."));

    const size_t shown = dialogs.shown().size();
    // With DEBUG_ off both tags pass without a dialog; with it on, 2399 is reported by number.
    app->DoHandleZentyrAMenu(2600, "");
    app->DoHandleZentyrAMenu(2399, "");
    EXPECT_EQ(dialogs.shown().size(), shown);
    app->globals().DEBUG_ = true;
    app->DoHandleZentyrAMenu(2399, "");
    ASSERT_EQ(dialogs.shown().size(), shown + 1);
    EXPECT_EQ(dialogs.shown().back().message, "UtilityApp.DoHandleZentyrAMenu-unknown command 2399");
    EXPECT_TRUE(quits.empty());
}

TEST_F(CommandsTest, QuitConfirmation)
{
    open();
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    app->DoHandleZentyrAMenu(2372, "Quit");
    EXPECT_TRUE(quits.empty());
    EXPECT_FALSE(app->state().fQuitting);
    // The preference is text in seconds and the dialog takes milliseconds: "10" becomes 10000.
    app->globals().gPrefs->SetValue("DismissDialogs", QStringLiteral("10"), true);
    dialogs.enqueue(ui::ScriptedAnswer::closeWithoutButton());
    app->DoHandleZentyrAMenu(2372, "Quit");
    EXPECT_EQ(dialogs.shown().back().dismissAfterMs, 10000) << "nobody answers: it ends itself at 10 s";
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->DoHandleZentyrAMenu(2372, "Quit");
    // A single entry also proves that the dialog closed without a button did not quit, as that run
    // would have added one of its own.
    EXPECT_EQ(quits, std::vector<int>{0});
}

// Display names and the line 2 the calibration program is handed.
struct OneClickName {
    const char* name;
    QString display;
    QString handedOver;
};
const OneClickName kOneClickNames[] = {
    {"plain", "Office Left", "Office Left"},
    {"name holding the title's texts", "Calibrate... Studio...", "Calibrate... Studio..."},
    {"line break", "Desk\nTop", "Desk Top"},
    {"beyond ASCII", QString::fromUtf8("B\u00fcro \u00e9cran"), QString::fromUtf8("B\u00fcro \u00e9cran")},
};

TEST_F(CommandsTest, OneClickWritesTheHandOffThenLaunches)
{
    for (const OneClickName& c : kOneClickNames) {
        SCOPED_TRACE(c.name);
        reopenWithOnly(c.display);
        argumentLauncher.launches.clear();
        ASSERT_NE(entry(2500), nullptr);
        entry(2500)->trigger();
        // Triggering an entry only arms the command timer; the command runs when its 500 ms have
        // passed.
        advanceMs(500);
        // The empty last element comes from the line break that ends the third line.
        EXPECT_EQ(handOffLines(), (QStringList{"1", c.handedOver, "True", ""}));
        ASSERT_EQ(argumentLauncher.launches.size(), 1u);
        EXPECT_EQ(argumentLauncher.launches[0].program, QDir(folder).filePath("zentyrcal"));
    }
}

TEST_F(CommandsTest, TheCalibrationProgramsOwnReaderTakesTheHandOffWhole)
{
    for (const OneClickName& c : kOneClickNames) {
        SCOPED_TRACE(c.name);
        reopenWithOnly(c.display);
        // Called directly with index 0, the only display, so neither the menu nor the command
        // timer takes part.
        ASSERT_TRUE(tray::DoOneClickCalibration(*app, 0));
        QProcess reader;
        reader.start(binPath("zentyrcal_oneclick_reader"), {});
        ASSERT_TRUE(reader.waitForFinished(30000));
        EXPECT_EQ(reader.exitCode(), 0) << "a one-click request" << reader.readAllStandardError().toStdString();
        // The reader prints prompt:1 when it took the request to prompt for a name, and left:0
        // when the file is gone after reading.
        EXPECT_EQ(reader.readAllStandardOutput(), "name:" + c.handedOver.toUtf8() + "\nprompt:1\nleft:0\n");
        EXPECT_FALSE(QFileInfo::exists(tray::oneClickFilePath())) << "taken once";
    }
}

TEST_F(CommandsTest, OneClickWithoutACalibrationProgramWritesTheFileOnly)
{
    withDisplay("Office Left");
    open();
    // Gone after the menu was built: the records were still found.
    app->globals().gMainApp.clear();
    argumentLauncher.launches.clear();
    app->DoHandleZentyrAMenu(2500, "Calibrate Office Left...");
    // value(1) gives an empty string for a missing file or line, so the comparison fails without
    // an out-of-range access.
    EXPECT_EQ(handOffLines().value(1), "Office Left");
    EXPECT_TRUE(argumentLauncher.launches.empty());
}

TEST_F(CommandsTest, OnlyDisplaysWithARecordAndUseThisDisplayAreOffered)
{
    const auto used = displays.add("Used", QRect(0, 0, 800, 600));
    const auto unused = displays.add("Unused", QRect(800, 0, 800, 600));
    displays.add("NoRecord", QRect(1600, 0, 800, 600));
    // The middle field is the "use this display" mark: 1 for Used, 0 for Unused. The date is the
    // same for both, so only the mark can separate them.
    writeRecordsWithDates({{{used, 1, "Used"}, "2026-01-02 10:00:00"}, {{unused, 0, "Unused"}, "2026-01-02 10:00:00"}});
    open();
    EXPECT_EQ(app->state().fOneClickNames, QStringList{"Used"});
}

TEST_F(CommandsTest, StatusReportByState)
{
    open();
    // With all four texts empty the report falls back to its checking line, which gives a known
    // base for the cases below.
    app->state().fStatusLog.clear();
    app->state().fStatusCalibration.clear();
    app->state().fStatusCertified.clear();
    app->state().fStatusAmbient.clear();
    EXPECT_EQ(tray::statusReport(*app), "-- Checking Status --");
    app->state().fStatusLog = "line\n";
    EXPECT_EQ(tray::statusReport(*app), "Log Information:  \nline\n");
    {
        // The holder stands for the running main application until the end of this block. The log
        // text is still set, yet the suspended message takes its place in the report.
        Holder holder("ZentyrA");
        EXPECT_EQ(tray::statusReport(*app),
                  "Utility functions are suspended while the main Zentyr application is running\n\n");
        // Both the remembered path and the executable go, so that looking in the folder again
        // finds nothing either. The missing-application text then comes before the suspended one.
        app->globals().gMainApp.clear();
        QFile::remove(QDir(folder).filePath("zentyrcal"));
        EXPECT_EQ(tray::statusReport(*app),
                  "Unable to find main application\n\nUtility functions are suspended while "
                  "the main Zentyr application is running\n\n");
    }
}

}  // namespace
}  // namespace zentyr::test
