// Rename and Duplicate that cannot write their profile, or are given a name that makes no file:
// what they say, through the real window; nothing written, the list as it was; their boxes
// end by Escape too.
#include "common/base/AppFolders.h"
#include "tests/support/RigTools.h"
#include "tests/support/TestFiles.h"
#include "tests/zentyrtray/profiles/ProfileActionsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace zentyr;
using namespace zentyr::test;
using ui::ScriptedAnswer;

namespace {

// A rename or duplicate that cannot be written says so and why, the folder at fault named; a
// name of dots alone, which makes no file name, is refused with a word. A drafts folder that is
// no private folder of the user's own is not used, and the profile is written all the same.
TEST_F(ProfileActionsTest, ARenameOrDuplicateThatCannotBeWrittenSaysWhy)
{
    const QString drafts = QDir::cleanPath(base::dataFolder("ProfileDrafts"));
    const QString notAFolder = QDir(QDir::tempPath()).filePath("not-a-folder");
    std::optional<zentyr::test::NoTemporaryFolder> noTemporary;
    const auto draftsMode = [&](mode_t mode) {
        return QDir().mkpath(drafts) && ::chmod(QFile::encodeName(drafts).constData(), mode) == 0;
    };
    enum class Action { Rename, Duplicate };
    const struct {
        const char* name;
        std::function<bool()> setUp;
        Action action;
        const char* reply;
        QString said;  // empty: written, nothing said
    } cases[] = {
        {"rename to dots alone", [] { return true; }, Action::Rename, "..",
         "A profile cannot be named \"..\": dots alone make no file name."},
        {"duplicate to dots alone", [] { return true; }, Action::Duplicate, "...",
         "A profile cannot be named \"...\": dots alone make no file name."},
        {"drafts folder of mode 000: a private folder of the draft's own", [&] { return draftsMode(0); },
         Action::Rename, "Renamed", {}},
        {"drafts folder of another owner", [&] {
             return draftsMode(0700) && (::geteuid() != 0 || ::chown(QFile::encodeName(drafts).constData(), 65534, 65534) == 0);
         }, Action::Duplicate, "Copied", {}},
        {"drafts folder of mode 000 and no temporary folder", [&] {
             noTemporary.emplace();
             return draftsMode(0);
         }, Action::Rename, "Nowhere",
         "Error: couldn't save the profile as \"Nowhere\".\nNo folder takes the profile's draft: \"" + drafts +
             "\": its mode is 0000, not 0700; \"" + notAFolder + "\": Not a directory"},
    };
    const auto window = openWindow();
    QString selected = "Office";  // a rename takes the row's name with it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::chmod(QFile::encodeName(drafts).constData(), 0700);
        QDir(drafts).removeRecursively();
        ASSERT_TRUE(c.setUp());
        const int rows = window->ProfilesListBox()->count();
        const QStringList files = QDir(panovex.user).entryList(QDir::Files);
        select(*window, selected);
        const size_t shown = dialogs.shown().size();
        dialogs.enqueue(ScriptedAnswer::pressDefault().typing(c.reply));
        if (!c.said.isEmpty())
            dialogs.enqueue(ScriptedAnswer::pressDefault());
        (c.action == Action::Rename ? window->RenameButton() : window->DuplicateButton())->click();
        noTemporary.reset();
        ASSERT_EQ(dialogs.shown().size(), shown + (c.said.isEmpty() ? 1 : 2));
        if (c.said.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(panovex.user + "/" + c.reply + ".icc"));
            if (c.action == Action::Rename)
                selected = c.reply;
            continue;
        }
        const ui::DialogRequest& box = dialogs.shown().back();
        EXPECT_EQ(box.message, c.said);
        EXPECT_EQ(box.buttons.size(), 1);
        EXPECT_EQ(box.defaultButton, 0) << "Return presses OK";
        EXPECT_EQ(QDir(panovex.user).entryList(QDir::Files), files);
        EXPECT_EQ(window->ProfilesListBox()->count(), rows);
        EXPECT_GE(rowOf(*window, selected), 0);
    }
    ::chmod(QFile::encodeName(drafts).constData(), 0700);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    window->Event_Close();
}

// A full disk under the drafts folder: the system's own words, the drafts folder named.
TEST_F(ProfileActionsTest, ARenameOnAFullDiskSaysSo)
{
    const QString drafts = QDir::cleanPath(base::dataFolder("ProfileDrafts"));
    const auto window = openWindow();
    select(*window, "Office");
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Full"));
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    const zentyr::test::FullFolderRun run = zentyr::test::inChildOnFullFolder(drafts, [&] {
        window->RenameButton()->click();
        const QString expected = "Error: couldn't save the profile as \"Full\".\nThe profile's draft could not be "
                                 "written in \"" + drafts + "\": No space left on device";
        const QString said = dialogs.shown().empty() ? QString() : dialogs.shown().back().message;
        if (said != expected)
            std::fprintf(stderr, "said: %s\n", qPrintable(said));
        return said == expected && QFileInfo::exists(office) && !QFileInfo::exists(panovex.user + "/Full.icc");
    });
    if (run == zentyr::test::FullFolderRun::Unavailable) {
        if (zentyr::test::rigRequired())
            FAIL() << "no full filesystem of the test's own could be mounted [ZENTYR_REQUIRE_RIG]";
        GTEST_SKIP() << "no full filesystem of the test's own could be mounted";
    }
    EXPECT_EQ(run, zentyr::test::FullFolderRun::Passed);
    window->Event_Close();
}

// Rename's and Duplicate's error boxes have OK alone: Escape ends them as OK does.
TEST_F(ProfileActionsTest, EscapeEndsTheRenameAndDuplicateErrorBoxes)
{
    profile(panovex.user, "Bar.icc", displayProfile("Bar"));
    const auto window = openWindow();
    // The box shown `back` dialogs before the last.
    const auto escapedBox = [this](size_t back) {
        ASSERT_GT(dialogs.shown().size(), back);
        const ui::DialogRequest& box = dialogs.shown()[dialogs.shown().size() - 1 - back];
        EXPECT_EQ(box.message, "That profile already exists; please choose another name.");
        EXPECT_EQ(box.buttons, QStringList({"OK"}));
        EXPECT_EQ(box.cancelButton, box.defaultButton) << "Escape presses OK";
    };
    select(*window, "Bar");
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Office"));
    dialogs.enqueue(ScriptedAnswer::pressCancel());
    window->RenameButton()->click();
    escapedBox(0);
    select(*window, "Office");
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Office"));
    dialogs.enqueue(ScriptedAnswer::pressCancel());
    dialogs.enqueue(ScriptedAnswer::press("Cancel"));
    window->DuplicateButton()->click();
    EXPECT_EQ(dialogs.shown().back().message, "Duplicate to a new profile named:") << "asked again after the box";
    escapedBox(1);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(office));
    window->Event_Close();
}

}  // namespace
