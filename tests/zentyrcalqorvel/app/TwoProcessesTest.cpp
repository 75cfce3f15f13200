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

// The first start's hold, read from its lock file: probing by entering could turn it away.
bool heldByWithin(qint64 pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (test::mutexHolder(kMutex) == pid)
            return true;
        QThread::msleep(20);
    }
    return false;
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
    QThread::msleep(300);  // let the first finish its writes
    const QMap<QString, QString> before = filesUnder(config);
    ASSERT_FALSE(before.isEmpty());  // the first wrote the shared files

    QProcess second;
    second.start(test::binPath(QStringLiteral("qorvel_second_start")), {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()),
              "The application is already running in another window\nstopped\n");
    EXPECT_EQ(filesUnder(config), before);

    // This test is a third process: the first still holds the mutex.
    EXPECT_TRUE(process::NamedMutex::isHeldElsewhere(kMutex).value());
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_FALSE(process::NamedMutex::isHeldElsewhere(kMutex).value());
}

}  // namespace
}  // namespace zentyr::qorvel
