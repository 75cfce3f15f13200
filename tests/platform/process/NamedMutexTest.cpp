/*
 * Makes this process and helper child processes compete for the same named locks and checks who is
 * refused, what happens to the lock file and which names are accepted. A Holder starts the helper,
 * its answer() tells when the child has tried the lock, and closing its stdin or killing it ends
 * the hold. Several tests reuse a name, so what one test takes is given up when its objects go out
 * of scope.
 */
#include "platform/process/NamedMutex.h"
#include "tests/support/TempHome.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace zentyr::process {
namespace {

constexpr int kBusy = static_cast<int>(ProcessError::Busy);

// A child process that takes a mutex and keeps it until its stdin closes or it is killed.
class Holder {
public:
    // Only starts the child; whether it has the lock is unknown until answer() returns.
    explicit Holder(const QString& name) { m_process.start(test::binPath("zentyr_process_helper"), {"hold", name}); }
    ~Holder()
    {
        // End of input lets the child leave its read loop and destroy its mutex normally; the kill
        // is for a child that has not ended after 30 seconds. The last wait then reaps a killed
        // child and returns at once if it has already ended.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(30000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }
    // "held" or "busy", or empty when the child said nothing.
    QString answer()
    {
        // One deadline covers the whole answer: output without a line end wakes the loop again,
        // and each new wait gets only the time that is left.
        const QDeadlineTimer deadline(60000);
        while (!m_process.canReadLine() && !deadline.hasExpired())
            if (!m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                break;
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // SIGKILL cannot be caught, so the child's mutex is not destroyed and its lock file stays.
    void killHard()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        // Reaped, so that its process id is really gone and not a zombie's.
        m_process.waitForFinished();
    }
    void release()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

QString lockFilePath(const QString& name) { return NamedMutex::lockFolder().value() + "/" + name + ".lock"; }

TEST(NamedMutexTest, LockOfAHolderKilledWithSignal9CanBeTaken)
{
    Holder holder("ZentyrABusy");
    ASSERT_EQ(holder.answer(), "held");
    NamedMutex mine("ZentyrABusy");
    EXPECT_EQ(mine.tryLock().code(), kBusy);
    EXPECT_TRUE(NamedMutex::isHeldElsewhere("ZentyrABusy").value());

    holder.killHard();
    // A normal exit would have released the lock and proved nothing about dead holders.
    ASSERT_EQ(holder.process().exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(QFile::exists(lockFilePath("ZentyrABusy"))) << "the dead holder leaves its lock file";
    EXPECT_FALSE(NamedMutex::isHeldElsewhere("ZentyrABusy").value()) << "a dead holder holds nothing";

    ASSERT_TRUE(mine.tryLock()) << mine.tryLock().error().message;
    EXPECT_TRUE(mine.isLocked());
    EXPECT_EQ(Holder("ZentyrABusy").answer(), "busy");
}

TEST(NamedMutexTest, AnEmptyLockFileLeftByAHolderThatDiedWhileWritingIsTakenOnceOld)
{
    QFile empty(lockFilePath("ZentyrAUtility"));
    // Opening for reading and writing creates the file if it is missing and leaves it empty; the
    // offset then sets its age, so -60 makes it a minute old.
    const auto touch = [&](int secondsFromNow) {
        ASSERT_TRUE(empty.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            empty.setFileTime(QDateTime::currentDateTime().addSecs(secondsFromNow), QFileDevice::FileModificationTime));
        empty.close();
    };
    // Not yet older than a write in progress, whatever the machine's load: a few seconds ahead
    // of the clock, as a file server's may be (further ahead counts as stale).
    touch(3);
    NamedMutex mutex("ZentyrAUtility");
    EXPECT_EQ(mutex.tryLock().code(), kBusy) << "a fresh file may be a holder still writing it";
    EXPECT_TRUE(NamedMutex::isHeldElsewhere("ZentyrAUtility").value());

    touch(-60);
    EXPECT_FALSE(NamedMutex::isHeldElsewhere("ZentyrAUtility").value());
    ASSERT_TRUE(mutex.tryLock());
    EXPECT_EQ(Holder("ZentyrAUtility").answer(), "busy");
}

TEST(NamedMutexTest, TwoHoldersExcludeEachOtherAcrossProcesses)
{
    NamedMutex mine("ZentyrAQorvel");
    ASSERT_TRUE(mine.tryLock());
    {
        Holder other("ZentyrAQorvel");
        EXPECT_EQ(other.answer(), "busy");
    }
    mine.unlock();
    // Leaving the mutex removes its file, unlike the killed holder above, which leaves it.
    EXPECT_FALSE(QFile::exists(lockFilePath("ZentyrAQorvel")));

    Holder other("ZentyrAQorvel");
    ASSERT_EQ(other.answer(), "held");
    EXPECT_EQ(mine.tryLock().code(), kBusy);
    // Waits for the child's exit, so the next attempt meets no live holder.
    other.release();
    EXPECT_TRUE(mine.tryLock());
}

TEST(NamedMutexTest, TwoObjectsOfOneProcessExcludeEachOther)
{
    // Held by pointer so that the test can destroy the first mutex while the second still exists.
    auto first = std::make_unique<NamedMutex>("ZentyrA");
    NamedMutex second("ZentyrA");
    ASSERT_TRUE(first->tryLock());
    EXPECT_TRUE(first->tryLock()) << "entering again what this object holds succeeds";
    EXPECT_EQ(second.tryLock().code(), kBusy);
    EXPECT_FALSE(second.isLocked());
    first.reset();  // leaving by destruction
    EXPECT_TRUE(second.tryLock());
}

TEST(NamedMutexTest, TheTestOfAMutexNeverKeepsIt)
{
    EXPECT_FALSE(NamedMutex::isHeldElsewhere("ProfileManagement").value());
    // Asking about a free name must not create its lock file.
    EXPECT_FALSE(QFile::exists(lockFilePath("ProfileManagement")));
    NamedMutex window("ProfileManagement");
    ASSERT_TRUE(window.tryLock());
    EXPECT_TRUE(NamedMutex::isHeldElsewhere("ProfileManagement").value());
    EXPECT_TRUE(window.isLocked()) << "testing leaves the holder's mutex untouched";
    window.unlock();
    EXPECT_FALSE(NamedMutex::isHeldElsewhere("ProfileManagement").value());
}

// Another process tests the mutex over and over while it is entered and left: an entry is never
// refused for the test's sake (the entry of a program starting beside a program that asks
// whether it runs), whether the entries are this process's or programs starting one by one.
TEST(NamedMutexTest, TestingAMutexNeverMakesAnEntryBusy)
{
    const struct {
        const char* name;
        int entries;
        bool ownProcess;
    } rows[] = {
        {"entries in this process", 2000, true},
        {"programs starting", 20, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QProcess prober;
        prober.start(test::binPath("zentyr_process_helper"), {"probe", "ZentyrAQorvel"});
        ASSERT_TRUE(prober.waitForReadyRead(30000));
        // The entries start once the child has reported that it is probing, so that the two
        // overlap.
        ASSERT_EQ(prober.readLine().trimmed(), "probing");
        int busy = 0;
        for (int i = 0; i < row.entries; ++i) {
            if (row.ownProcess) {
                NamedMutex mutex("ZentyrAQorvel");
                busy += mutex.tryLock().code() == kBusy;
            } else {
                Holder program("ZentyrAQorvel");
                // Stricter than the branch above: a child that gives no answer counts as busy too.
                busy += program.answer() != "held";
            }
        }
        prober.closeWriteChannel();
        ASSERT_TRUE(prober.waitForFinished(30000));
        // The "probing" line has been read already, which leaves two numbers: "5000 40" would mean
        // 5000 tests, 40 of which found the mutex held.
        const QList<QByteArray> counts = prober.readAll().trimmed().split(' ');
        ASSERT_EQ(counts.size(), 2);
        EXPECT_GT(counts[0].toLong(), 100) << "the tests ran beside the entries";
        EXPECT_EQ(busy, 0) << "of " << row.entries << " entries, beside " << counts[0].toStdString() << " tests";
    }
}

TEST(NamedMutexTest, LockFolderIsAPrivateFolderInTheRuntimeFolder)
{
    const auto folder = NamedMutex::lockFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(QFileInfo(folder.value()).canonicalFilePath(),
              QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/Orvanta").canonicalFilePath());
    // Qt reports the current user's rights beside the owner's, so those bits are masked out. What
    // remains must be exactly owner read, write and execute, mode 0700; a group or other bit fails
    // the test.
    EXPECT_EQ(QFile::permissions(folder.value()) &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(NamedMutexTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    const struct {
        const char* name;
        bool valid;
    } rows[] = {
        {"ZentyrA", true},
        {"ZentyrAUtility", true},
        {"Profile-Management_2.x", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../ZentyrA", false},
        {"a/b", false},
        {"/tmp/x", false},
        {".hidden", false},
        {"two words", false},
        {"back\\slash", false},
        {"Zentyr\xc3\xa4", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromUtf8(row.name);
        EXPECT_EQ(NamedMutex::isValidName(name), row.valid);
        NamedMutex mutex(name);
        if (!row.valid) {
            EXPECT_EQ(mutex.tryLock().code(), static_cast<int>(ProcessError::BadName));
            EXPECT_EQ(NamedMutex::isHeldElsewhere(name).code(), static_cast<int>(ProcessError::BadName));
        }
    }
    // 64 characters is the longest accepted name.
    EXPECT_TRUE(NamedMutex::isValidName(QString(64, 'a')));
    EXPECT_FALSE(NamedMutex::isValidName(QString(65, 'a')));
    // Built from parts because a C string in the table would end at its zero.
    EXPECT_FALSE(NamedMutex::isValidName(QStringLiteral("nul") + QChar(0) + "byte"));
}

}  // namespace
}  // namespace zentyr::process

namespace zentyr::process {
namespace {

// A lock file that cannot be written (a full runtime folder; here a file size limit of 0) is
// not another copy running: the program says what stops it, naming the lock file.
TEST(NamedMutexTest, ALockThatCannotBeWrittenIsNotAnotherCopyRunning)
{
    NamedMutex mutex("ZentyrA");
    // The default action of SIGXFSZ ends the process; ignored, it lets the write fail with an
    // error that tryLock() can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit none = saved;
    // Only the soft limit drops, so the process can raise it again afterwards. It applies to every
    // file this process writes, so the result is stored and checked only after the limit is back.
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const base::Status entered = mutex.tryLock();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_FALSE(entered.ok());
    EXPECT_NE(entered.code(), static_cast<int>(ProcessError::Busy));
    // The text passed in speaks of a running copy and must not be used for this failure.
    const QString text = NamedMutex::refusalText(entered, "The application is already running in another window");
    EXPECT_TRUE(text.startsWith("The application cannot start: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("ZentyrA.lock")) << text.toStdString();
    EXPECT_TRUE(mutex.tryLock().ok()) << "taken once the file can be written";
}

}  // namespace
}  // namespace zentyr::process
