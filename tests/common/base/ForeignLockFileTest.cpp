// Lock files that are no lock files (a folder, a pipe, a link to a device, an unreadable file)
// are moved aside and the lock is taken at once, instead of hanging or waiting out the minute.
#include "common/base/AbandonedLock.h"
#include "common/base/SharedFile.h"
#include "tests/support/AnotherUser.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zentyr::base;

namespace {

enum class Kind { Folder, Pipe, LinkToZero, Oversized };

void plant(Kind kind, const QString& path)
{
    switch (kind) {
    case Kind::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
    case Kind::Pipe: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Kind::LinkToZero: ASSERT_TRUE(QFile::link("/dev/zero", path)); break;
    case Kind::Oversized: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64 * 1024, '7'));  // no line end: the owner's line never ends
        break;
    }
    }
}

mode_t typeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

const struct {
    const char* name;
    Kind kind;
    mode_t type;
} kRows[] = {
    {"folder", Kind::Folder, S_IFDIR},
    {"pipe", Kind::Pipe, S_IFIFO},
    {"link to /dev/zero", Kind::LinkToZero, S_IFLNK},
    {"file with no end to its first line", Kind::Oversized, S_IFREG},
};

}  // namespace

TEST(ForeignLockFile, IsMovedAsideAndTheLockTakenAtOnce)
{
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        const QString file = folder.filePath("Preferences.xml");
        const QString lockPath = SharedFileLock::lockPathFor(file);
        plant(row.kind, lockPath);
        QElapsedTimer took;
        took.start();
        {
            const SharedFileLock lock(file);
            EXPECT_TRUE(lock.isLocked());
            EXPECT_EQ(typeOf(lockPath), mode_t(S_IFREG)) << "a lock file of our own";
        }
        EXPECT_LT(took.elapsed(), 2000);
        // What stood there is kept, as it was, beside it.
        EXPECT_EQ(typeOf(lockPath + ".BAD"), row.type);
        EXPECT_FALSE(QFileInfo::exists(lockPath)) << "the lock is given back";
    }
}

TEST(ForeignLockFile, EarlierCopiesAreKeptAndARegularLockIsLeftAlone)
{
    QTemporaryDir folder;
    const QString lockPath = folder.filePath("a.lock");
    ASSERT_TRUE(QDir().mkpath(lockPath + ".BAD"));
    ASSERT_TRUE(QDir().mkpath(lockPath));
    EXPECT_TRUE(setAsideForeignLockFile(lockPath));
    EXPECT_TRUE(QFileInfo(lockPath + ".2.BAD").isDir());
    EXPECT_TRUE(QFileInfo(lockPath + ".BAD").isDir());

    // A live owner's lock is a small regular file: never touched.
    QFile owner(lockPath);
    ASSERT_TRUE(owner.open(QIODevice::WriteOnly));
    owner.write("1234\nZentyrCal\nhost\n");
    owner.close();
    EXPECT_TRUE(setAsideForeignLockFile(lockPath));
    EXPECT_TRUE(QFileInfo(lockPath).isFile());
    EXPECT_TRUE(setAsideForeignLockFile(folder.filePath("none.lock")));
}

TEST(ForeignLockFile, ThatCannotBeMovedFailsAtOnceAndSaysWhy)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Preferences.xml");
    ASSERT_TRUE(QDir().mkpath(SharedFileLock::lockPathFor(file)));
    QElapsedTimer took;
    Status status;
    {
        const zentyr::test::ReadOnlyFolder readOnly(folder.path());
        ASSERT_TRUE(readOnly.ok());
        took.start();
        status = updateUnderLock(file, Error{7, "stuck"}, [] { return Status{}; });
    }
    EXPECT_LT(took.elapsed(), 2000);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.code(), 7);
    EXPECT_NE(status.error().message.find("a folder"), std::string::npos) << status.error().message;
}

namespace {

// A lock written by a live owner on another machine sharing the home, or before a crash and
// a new name for this one: nothing here can ask its process.
constexpr char kOtherMachinesLock[] = "4242\nzentyrcal\nanother-machine\n";

void writeLock(const QString& lockPath, const QByteArray& content, int ageSeconds)
{
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.close();
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    lock.close();
}

}  // namespace

// Old, or dated ahead of the clock (clock skew, a home on a file server): neither waits out the minute.
class UnheldLockFileOfAnotherMachine : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Ages, UnheldLockFileOfAnotherMachine, ::testing::Values(60, -3600),
                         [](const auto& info) { return info.param > 0 ? "AMinuteOld" : "AnHourAheadOfTheClock"; });

TEST_P(UnheldLockFileOfAnotherMachine, IsSetAsideAndTheLockTakenAtOnce)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Preferences.xml");
    const QString lockPath = SharedFileLock::lockPathFor(file);
    writeLock(lockPath, kOtherMachinesLock, GetParam());
    QElapsedTimer took;
    took.start();
    {
        const SharedFileLock lock(file);
        EXPECT_TRUE(lock.isLocked());
    }
    EXPECT_LT(took.elapsed(), 2000);
    QFile aside(lockPath + ".BAD");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), kOtherMachinesLock) << "kept as it was";
    EXPECT_FALSE(QFileInfo::exists(lockPath)) << "the lock is given back, and the next start finds none";
}

TEST(UnheldLockFile, IsKeptWhileSomeoneHoldsItOrItIsYounger)
{
    const struct {
        const char* name;
        int ageSeconds;
        bool held;
        bool setAside;
    } rows[] = {
        {"a minute old, held by no process", 60, false, true},
        {"a minute old, held by a live owner", 60, true, false},
        {"just taken", 0, false, false},
        {"an hour ahead of the clock, held by no process", -3600, false, true},
        {"an hour ahead of the clock, held by a live owner", -3600, true, false},
        {"a second ahead of the clock, within the skew a file server's clock may have", -1, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        const QString lockPath = folder.filePath("Preferences.xml.lock");
        writeLock(lockPath, kOtherMachinesLock, row.ageSeconds);
        // Every live owner keeps this lock on its lock file.
        const int owner = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY);
        ASSERT_GE(owner, 0);
        if (row.held) {
            ASSERT_EQ(::flock(owner, LOCK_EX | LOCK_NB), 0);
        }
        const std::optional<QString> aside = setAsideUnheldLockFile(lockPath);
        ::close(owner);
        EXPECT_EQ(aside.has_value(), row.setAside);
        EXPECT_EQ(QFileInfo::exists(lockPath), !row.setAside);
        if (aside) {
            EXPECT_EQ(*aside, lockPath + ".BAD");
        }
    }
}

// What the rule stands on: a live QLockFile owner keeps the file lock on its lock file, so its
// lock is never taken, however old.
TEST(UnheldLockFile, ALiveOwnersLockIsNeverTakenHoweverOld)
{
    QTemporaryDir folder;
    const QString lockPath = folder.filePath("Preferences.xml.lock");
    QLockFile owner(lockPath);
    ASSERT_TRUE(owner.tryLock(0));
    QFile file(lockPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(setAsideUnheldLockFile(lockPath), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(lockPath));
    owner.unlock();
}

namespace {

QStringList futureStampNotes;

}  // namespace

// A live owner's lock that QLockFile takes for stale (its process id names no process here:
// another pid namespace sharing the home) and dated ahead of the clock: QLockFile says so at
// each ask, and the wait says it once, then takes the lock as soon as the owner lets go.
TEST(LiveLockDatedAhead, TheWaitSaysItOnceAndTakesTheLockWhenItsOwnerLetsGo)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Preferences.xml");
    const QString lockPath = SharedFileLock::lockPathFor(file);
    QLockFile owner(lockPath);
    ASSERT_TRUE(owner.tryLock(0));
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    {
        QFile stamp(lockPath);
        ASSERT_TRUE(stamp.open(QIODevice::ReadWrite));
        QByteArray content = stamp.readAll();
        content = QByteArray::number(gone) + content.mid(content.indexOf('\n'));
        ASSERT_TRUE(stamp.resize(0));
        stamp.write(content);
        ASSERT_TRUE(stamp.flush());
        ASSERT_TRUE(stamp.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    }

    futureStampNotes.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains("modification time in the future"))
            futureStampNotes << text;
    });
    std::thread letGo([&owner] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        owner.unlock();
    });
    QElapsedTimer took;
    took.start();
    bool locked = false;
    {
        const SharedFileLock lock(file);
        locked = lock.isLocked();
    }
    const qint64 waited = took.elapsed();
    letGo.join();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(locked);
    EXPECT_GE(waited, 700) << "the owner's lock held until it let go";
    EXPECT_LT(waited, 5000);
    EXPECT_EQ(futureStampNotes.size(), 1) << futureStampNotes.value(0).toStdString();
}
