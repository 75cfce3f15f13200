// The copies that writers killed before their rename leave: removed at start where they are
// ours, and nothing else (a user's file of a like name, a folder, a link, a live writer's copy).
#include "common/base/WriterLeftovers.h"
#include "common/base/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zentyr::base;

namespace {

enum class Kind { File, Folder, Link };
// Picks the folder a row is planted in, and with it the function that judges the row:
// removeWriterLeftoversBeside for Preferences, removeProfileLeftoversIn for Profiles.
enum class Where { Preferences, Profiles };

constexpr int kKilledLongAgo = 3600;  // seconds

// Puts one item at path. The age applies to files only; a negative one dates the file ahead, so
// -3600 means one hour from now. A link gets a real file of the same age as its target, named path
// plus "-target". A failed ASSERT here leaves this helper only, and the calling test runs on.
void plant(const QString& path, Kind kind, int ageSeconds)
{
    switch (kind) {
    case Kind::Folder: ASSERT_TRUE(QDir().mkpath(path)); return;
    case Kind::Link: {
        const QString target = path + "-target";
        plant(target, Kind::File, ageSeconds);
        ASSERT_TRUE(QFile::link(target, path));
        return;
    }
    case Kind::File: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'p'));
        // Closing flushes the buffered bytes first, since a later flush would stamp the file with
        // the current time again. setFileTime needs an open file, and ReadWrite reopens it without
        // truncating.
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        return;
    }
    }
}

}  // namespace

TEST(WriterLeftovers, KilledWritersCopiesAreRemovedAndNothingElse)
{
    // A name counts as a writer's copy when a known file name is followed by ".zentyr-writing-"
    // and exactly six letters or digits, as in "Preferences.xml.zentyr-writing-Ab12Cd". The rows
    // that are kept miss a part of that name, or have it but are a folder, a link, locked or
    // fresh. A date in the future does not count as fresh.
    const struct {
        const char* name;
        Where where;
        const char* fileName;
        Kind kind;
        int ageSeconds;
        bool held;  // a live writer holds it
        bool removed;
    } rows[] = {
        {"the writer's copy beside the preferences", Where::Preferences, "Preferences.xml.zentyr-writing-Ab12Cd",
         Kind::File, kKilledLongAgo, false, true},
        {"the writer's copy of a profile", Where::Profiles, "Display 1.icc.zentyr-writing-xY9z0Q", Kind::File,
         kKilledLongAgo, false, true},
        {"the writer's copy of a profile named .ICM", Where::Profiles, "Printer.ICM.zentyr-writing-QQQQQQ", Kind::File,
         kKilledLongAgo, false, true},
        {"a copy dated an hour ahead of the clock", Where::Profiles, "Display 4.icc.zentyr-writing-Ahead0", Kind::File,
         -3600, false, true},
        {"a user's backup of a profile", Where::Profiles, "MyPanel.icc.backup", Kind::File, kKilledLongAgo, false,
         false},
        {"any six letters after a profile's name", Where::Profiles, "MyPanel.icc.2024v2", Kind::File, kKilledLongAgo,
         false, false},
        {"six letters after the preferences' name", Where::Preferences, "Preferences.xml.Ab12Cd", Kind::File,
         kKilledLongAgo, false, false},
        {"five letters", Where::Preferences, "Preferences.xml.zentyr-writing-Ab12C", Kind::File, kKilledLongAgo, false,
         false},
        {"seven letters", Where::Preferences, "Preferences.xml.zentyr-writing-Ab12Cde", Kind::File, kKilledLongAgo,
         false, false},
        {"not a letter or digit", Where::Preferences, "Preferences.xml.zentyr-writing-Ab-2Cd", Kind::File,
         kKilledLongAgo, false, false},
        {"beside a file no program of ours writes", Where::Preferences, "notes.txt.zentyr-writing-Ab12Cd", Kind::File,
         kKilledLongAgo, false, false},
        {"beside no profile", Where::Profiles, "readme.txt.zentyr-writing-Ab12Cd", Kind::File, kKilledLongAgo, false,
         false},
        {"the profile itself", Where::Profiles, "Display 1.icc", Kind::File, kKilledLongAgo, false, false},
        {"a folder", Where::Preferences, "Preferences.xml.zentyr-writing-F0lder", Kind::Folder, kKilledLongAgo, false,
         false},
        {"a link", Where::Profiles, "Display 2.icc.zentyr-writing-L1nk00", Kind::Link, kKilledLongAgo, false, false},
        {"a running writer's copy", Where::Preferences, "Preferences.xml.zentyr-writing-Held00", Kind::File,
         kKilledLongAgo, true, false},
        {"a fresh copy", Where::Profiles, "Display 3.icc.zentyr-writing-Fresh0", Kind::File, 0, false, false},
    };
    QTemporaryDir home;
    const QString prefs = home.filePath("ZentyrTray");
    const QString profiles = home.filePath("icc");
    ASSERT_TRUE(QDir().mkpath(prefs) && QDir().mkpath(profiles));
    // These descriptors must stay open until the removal has run, because closing one releases its
    // lock.
    std::vector<int> writers;
    for (const auto& row : rows) {
        const QString path = QDir(row.where == Where::Preferences ? prefs : profiles).filePath(row.fileName);
        plant(path, row.kind, row.ageSeconds);
        if (row.held) {
            // flock belongs to the open file description, so a lock taken here also conflicts with
            // another open of the same file in this process. That lets the test itself play the
            // live writer, and a read-only descriptor is enough.
            writers.push_back(::open(QFile::encodeName(path).constData(), O_RDONLY));
            ASSERT_EQ(::flock(writers.back(), LOCK_EX | LOCK_NB), 0);
        }
    }
    // One copy goes beside the preferences and three among the profiles: Display 1, Printer.ICM
    // and Display 4.
    EXPECT_EQ(
        removeWriterLeftoversBeside({QDir(prefs).filePath("Preferences.xml")}) + removeProfileLeftoversIn(profiles), 4);
    for (const int writer : writers)
        ::close(writer);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QFileInfo item(QDir(row.where == Where::Preferences ? prefs : profiles).filePath(row.fileName));
        // exists() follows links and is false for a dangling one, so isSymLink is needed to tell a
        // link that remains from one that was removed.
        EXPECT_EQ(!item.exists() && !item.isSymLink(), row.removed);
        if (row.kind == Kind::Link) {
            EXPECT_TRUE(QFileInfo::exists(item.filePath() + "-target")) << "what a link leads to stays";
        }
    }
}

// A link is written through to the file it leads to, so its writers' copies are found there.
TEST(WriterLeftovers, CopiesBesideTheFileALinkLeadsToAreRemovedToo)
{
    QTemporaryDir home;
    const QString dotfiles = home.filePath("dotfiles");
    ASSERT_TRUE(QDir().mkpath(dotfiles) && QDir().mkpath(home.filePath("ZentyrCal")));
    plant(dotfiles + "/prefs.xml", Kind::File, 0);
    ASSERT_TRUE(QFile::link(dotfiles + "/prefs.xml", home.filePath("ZentyrCal/Preferences.xml")));
    plant(dotfiles + "/prefs.xml.zentyr-writing-k1lled", Kind::File, kKilledLongAgo);
    // The path passed in is the link, but the leftover carries the name of the target, prefs.xml,
    // and lies in the target's folder. Both have to come from resolving the link.
    EXPECT_EQ(removeWriterLeftoversBeside({home.filePath("ZentyrCal/Preferences.xml")}), 1);
    EXPECT_FALSE(QFileInfo::exists(dotfiles + "/prefs.xml.zentyr-writing-k1lled"));
    EXPECT_TRUE(QFileInfo::exists(dotfiles + "/prefs.xml"));
}

// Sets the modification time one hour back and leaves the content alone. It also works on a copy
// that another process has locked, as flock is only advisory.
void backdate(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-kKilledLongAgo), QFileDevice::FileModificationTime));
}

// A real writer, stopped mid-write and then killed: its copy is kept while it lives (even when
// old), and removed once it is dead.
TEST(WriterLeftovers, ARealWritersCopyIsKeptWhileItLivesAndRemovedOnceKilled)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("Preferences.xml");
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The 256 MiB keep the child busy long enough to be caught before its rename. It must end
    // here: running on into the rest of the test, it would destroy its own QTemporaryDir and
    // delete the folder the parent still uses.
    if (writer == 0) {
        (void)replaceFileWhole(target, QByteArray(256 * 1024 * 1024, 'w'));
        ::_exit(0);
    }
    // Stopped once it holds the lock on its copy: between its open and its lock only the copy's
    // age keeps it, and the test makes the copy old.
    const auto lockedByWriter = [](const QString& path) {
        // A shared lock is refused while someone else holds an exclusive one, so a failing flock
        // means that the writer has its lock. If the probe does get the lock, the close gives it
        // back at once. A file that cannot be opened counts as not locked.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
        return locked;
    };
    QString copy;
    // Gives up after 20000 tries with a pause of 100 microseconds, so at least two seconds if no
    // locked copy shows up.
    for (int tries = 0; copy.isEmpty() && tries < 20000; ++tries) {
        const QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        if (!names.isEmpty() && lockedByWriter(folder.filePath(names[0])))
            copy = folder.filePath(names[0]);
        else
            ::usleep(100);
    }
    ::kill(writer, SIGSTOP);
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_NE(QFileInfo(copy).fileName(), "Preferences.xml") << "the writer finished before it could be stopped";
    // Ties the name a real writer picks to the pattern the removal recognises; the other tests
    // plant names written by hand.
    EXPECT_EQ(writerTemporaryOf(QFileInfo(copy).fileName()), "Preferences.xml") << copy.toStdString();
    // With the age no longer protecting the copy, only the lock can. A stopped process keeps its
    // locks.
    backdate(copy);
    EXPECT_EQ(removeWriterLeftoversBeside({target}), 0);
    EXPECT_TRUE(QFileInfo::exists(copy)) << "a live writer's copy";

    ::kill(writer, SIGKILL);
    // Waiting does more than reap the child: once it returns, the child's descriptors are closed
    // and its lock is gone. Without it the removal could still find the copy locked.
    ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
    // Done again in case a write that was under way stamped a newer time after the first call.
    backdate(copy);
    EXPECT_EQ(removeWriterLeftoversBeside({target}), 1);
    // Not even Preferences.xml is there, as the writer died before it could rename its copy.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
