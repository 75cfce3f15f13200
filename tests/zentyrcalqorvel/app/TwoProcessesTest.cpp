// The real program as the first instance, a scripted second start beside it, one home.
#include "platform/process/NamedMutex.h"
#include "tests/support/MutexHolder.h"
#include "tests/support/TempHome.h"
#include "zentyrcalqorvel/app/App.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace zentyr::qorvel {
namespace {

const QString kMutex = QString::fromLatin1(kQorvelMutexName);

// Every file under the folder with its size and time of change.
QMap<QString, QString> filesUnder(const QString& folder)
{
    QMap<QString, QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files.insert(info.filePath(),
                     QString::number(info.size()) + u' ' + info.lastModified().toString(Qt::ISODateWithMs));
    }
    return files;
}

// Polls `done` until it holds or the time is up.
template <typename Done>
bool within(int ms, Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (done())
            return true;
        QThread::msleep(20);
    }
    return done();
}

// The first start's hold, read from its lock file: probing by entering could turn it away.
bool heldByWithin(qint64 pid, int ms)
{
    return within(ms, [pid] { return test::mutexHolder(kMutex) == pid; });
}

// The process's state letter as the kernel shows it ('T' once a SIGSTOP has taken hold).
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')');
    return name >= 0 && name + 2 < line.size() ? line.at(name + 2) : char(0);
}

TEST(QorvelTwoProcesses, TheSecondStartSaysSoOnceAndLeavesTheFirstAndTheFilesAlone)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(config);
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZENTYR_SIMULATE"), QStringLiteral("1"));
    first.setProcessEnvironment(env);
    first.start(test::binPath(QStringLiteral("Support/zentyrcalqorvel")), {});
    ASSERT_TRUE(first.waitForStarted());
    // Generous: on a loaded machine the first start (both libraries, the records) can take long.
    ASSERT_TRUE(heldByWithin(first.processId(), 60000)) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(within(60000, [&] { return !filesUnder(config).isEmpty(); })) << "the first wrote the shared files";
    // The first is held still while the second starts: whatever it was still writing of its own
    // start stays as it is, so every change seen is the second's.
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);
    ASSERT_TRUE(within(10000, [&] { return processState(first.processId()) == 'T'; }));
    const QMap<QString, QString> before = filesUnder(config);

    QProcess second;
    second.start(test::binPath(QStringLiteral("qorvel_second_start")), {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()),
              "The application is already running in another window\nstopped\n");
    EXPECT_EQ(filesUnder(config), before);
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGCONT), 0);

    // This test is a third process: the first still holds the mutex.
    EXPECT_TRUE(process::NamedMutex::isHeldElsewhere(kMutex).value());
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_FALSE(process::NamedMutex::isHeldElsewhere(kMutex).value());
}

}  // namespace
}  // namespace zentyr::qorvel
