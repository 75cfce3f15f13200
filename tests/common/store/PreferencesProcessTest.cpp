// Two programs over one preferences file.
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "tests/common/store/StoreTestSupport.h"
#include "tests/support/TempHome.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

using namespace zentyr::store;
using namespace zentyr::store::test;
using zentyr::test::binPath;

namespace {

std::unique_ptr<QProcess> startWriter(const QStringList& arguments)
{
    auto writer = std::make_unique<QProcess>();
    writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer->start(binPath("store_prefs_writer"), arguments);
    return writer;
}

}  // namespace

TEST(PreferencesProcesses, TwoWritersOfDifferentKeysLoseNoUpdate)
{
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    auto a = startWriter({"keys", "A", "200"});
    auto b = startWriter({"keys", "B", "200"});
    ASSERT_TRUE(a->waitForFinished(240000));
    ASSERT_TRUE(b->waitForFinished(240000));
    ASSERT_EQ(a->exitCode(), 0);
    ASSERT_EQ(b->exitCode(), 0);
    const DomFile file = readWithDom(trayPreferencesPath());
    ASSERT_TRUE(file.wellFormed);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(file.childText.value(QString("A_%1").arg(i)), QString::number(i)) << i;
        EXPECT_EQ(file.childText.value(QString("B_%1").arg(i)), QString::number(i)) << i;
    }
    // And this program's store sees the others' writes at its next access.
    EXPECT_EQ(prefs.GetValueInteger("A_199"), 199);
    EXPECT_EQ(file.childNames.size(), 19 + 400);
}

TEST(PreferencesProcesses, KilledWriterLeavesTheOldOrTheNewFile)
{
    constexpr int kPayload = 4 << 20;  // large enough that a kill usually lands inside a write
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto writer = startWriter({"churn", QString::number(kPayload)});
        ASSERT_TRUE(writer->waitForStarted());
        // Let it finish a few whole writes, then kill it wherever it is.
        int written = 0;
        while (written < 3 + round && writer->waitForReadyRead(60000)) {
            while (writer->canReadLine())
                if (writer->readLine().startsWith("wrote "))
                    ++written;
        }
        ASSERT_GE(written, 3 + round);
        ::kill(static_cast<pid_t>(writer->processId()), SIGKILL);
        ASSERT_TRUE(writer->waitForFinished(60000));

        MessageRecorder messages;
        Kwx_Prefs reader(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        EXPECT_TRUE(messages.debugBlocks.isEmpty()) << messages.debugBlocks.value(0).toStdString();
        const QString payload = readWithDom(trayPreferencesPath()).childText.value("Payload");
        ASSERT_EQ(payload.size(), kPayload);
        EXPECT_TRUE(payload == QString(kPayload, u'a') || payload == QString(kPayload, u'b'));
        // The dead writer's lock does not hold up the next one.
        reader.SetValue("RecalDays", int64_t{2});
        EXPECT_EQ(readWithDom(trayPreferencesPath()).childText.value("RecalDays"), "2");
    }
}

TEST(PreferencesProcesses, EmptyLockLeftByAWriterKilledBeforeItsIdIsTakenOver)
{
    Kwx_Prefs first(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    // What a writer killed between creating the lock file and writing its id leaves behind.
    const QString lockPath = trayPreferencesPath() + ".lock";
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    lock.close();

    first.SetValue("RecalDays", int64_t{7});
    EXPECT_EQ(readWithDom(trayPreferencesPath()).childText.value("RecalDays"), "7");
    EXPECT_FALSE(QFile::exists(lockPath));
}
