// Appending to a history file that already exists: a good file grows by exactly the record, one
// with another ending is rebuilt without losing a record, anything else is kept aside under a
// new name and the user told; a writer killed at any moment leaves a whole file.
#include "common/base/RuntimeExceptions.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcal/tools/HistoryFixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <sys/stat.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

const QByteArray kGood = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DisplayHistory DisplayName=\"Studio 27\">"
                         "<Record DateTime=\"a\"><Version>3</Version></Record></DisplayHistory>";

class HistoryFileTest : public HistoryFixture {
protected:
    void writeExisting(const QByteArray& bytes)
    {
        QDir().mkpath(folder());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList recordDates(const QByteArray& bytes)
    {
        QStringList dates;
        const QDomElement root = parsed(bytes).documentElement();
        for (QDomElement r = root.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
            dates << r.attribute("DateTime");
        return dates;
    }
    QStringList entries() const { return QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden); }
};

TEST_F(HistoryFileTest, TwoRunsGiveTwoRecordsAndKeepTheFirstBytes)
{
    writeGray();
    const QByteArray first = fileBytes();
    now = now.addSecs(3600);
    writeGray();
    const QByteArray second = fileBytes();
    EXPECT_TRUE(second.startsWith(first.left(first.size() - 17))) << "the root and the first record as they were";
    EXPECT_TRUE(second.endsWith("</DisplayHistory>"));
    const QStringList dates = recordDates(second);
    ASSERT_EQ(dates.size(), 2);
    EXPECT_NE(dates[0], dates[1]);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(HistoryFileTest, AnExistingFileIsExtendedRebuiltOrKeptAside)
{
    struct Row {
        const char* name;
        QByteArray existing;
        int records;     ///< afterwards, the new one included
        bool keptAside;  ///< the old bytes kept under a new name
    };
    const Row rows[] = {
        {"empty", "", 1, false},
        {"good", kGood, 2, false},
        {"white space after the root", kGood + "\n  \n", 2, false},
        {"an empty root", "<DisplayHistory DisplayName=\"Studio 27\"/>", 1, false},
        {"cut inside a record", kGood.left(kGood.size() - 30), 1, true},
        {"not XML", "hello", 1, true},
        {"another root", "<Other><Record/></Other>", 1, true},
        {"a DTD", "<!DOCTYPE DisplayHistory [<!ENTITY x \"y\">]><DisplayHistory><Record>&x;</Record></DisplayHistory>",
         1, true},
        {"last 17 bytes not the tag", kGood.left(kGood.size() - 17) + "</DisplayHistory >", 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(folder()).removeRecursively();
        const size_t shownBefore = dialogs.shown().size();
        writeExisting(row.existing);
        writeGray();
        const QByteArray after = fileBytes();
        EXPECT_EQ(recordDates(after).size(), row.records);
        EXPECT_FALSE(after.endsWith('\n'));
        if (row.name == std::string("good")) {
            const qsizetype kept = kGood.size() - 17;
            EXPECT_EQ(after.left(kept), kGood.left(kept)) << "exactly the format's append";
            EXPECT_TRUE(after.mid(kept).startsWith("<Record DateTime="));
        }
        if (row.records == 2) {
            EXPECT_EQ(parsed(after).documentElement().firstChildElement().firstChildElement("Version").text(), "3");
        }
        const QStringList kept = entries().filter(".damaged-");
        ASSERT_EQ(kept.size(), row.keptAside ? 1 : 0);
        EXPECT_EQ(dialogs.shown().size() - shownBefore, row.keptAside ? 1u : 0u);
        if (row.keptAside) {
            EXPECT_EQ(kept[0], QString("lab-3_Studio 27_History.xml.damaged-20261219-103005"));
            QFile old(folder() + "/" + kept[0]);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), row.existing) << "kept byte for byte";
            EXPECT_EQ(dialogs.shown().back().message,
                      "Sorry, there was a problem reading the calibration history file. It was kept as \"" + kept[0] +
                          "\" and a new one was started.");
        }
    }
}

TEST_F(HistoryFileTest, APipeOrAnOversizedFileIsNeverOpenedOrWrittenOver)
{
    QDir().mkpath(folder());
    ASSERT_EQ(mkfifo(QFile::encodeName(filePath()).constData(), 0600), 0);
    writeGray();  // a read would block forever
    EXPECT_EQ(recordDates(fileBytes()).size(), 1);
    ASSERT_EQ(entries().filter(".damaged-").size(), 1);
    EXPECT_TRUE(QFileInfo(folder() + "/" + entries().filter(".damaged-")[0]).exists());

    QFile::remove(filePath());
    writeExisting(QByteArray());
    ASSERT_TRUE(QFile(filePath()).resize(tools::kMaxHistoryBytes + 1));
    now = now.addSecs(1);
    writeGray();
    EXPECT_EQ(entries().filter(".damaged-").size(), 2);
    EXPECT_EQ(recordDates(fileBytes()).size(), 1);
}

// A good history near its bound that this record would take past it: the record is refused and
// said so, and the file keeps its records byte for byte, never kept aside as damaged.
TEST_F(HistoryFileTest, ARecordThatWouldPassTheBoundIsRefusedAndTheFileKept)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DisplayHistory DisplayName=\"Studio 27\">"
                            "<Record DateTime=\"a\"><Notes>";
    const QByteArray tail = "</Notes></Record></DisplayHistory>";
    const QByteArray near = head + QByteArray(tools::kMaxHistoryBytes - 1000 - head.size() - tail.size(), 'n') + tail;
    writeExisting(near);
    for (int attempt = 0; attempt < 2; ++attempt) {
        now = now.addSecs(1);
        try {
            writeGray();
            ADD_FAILURE() << "the record was added";
        } catch (const zentyr::base::RuntimeException& refused) {
            EXPECT_TRUE(refused.message().contains(" is full: with this record it would hold ")) << refused.what();
            EXPECT_TRUE(refused.message().contains("more than the 64 MiB a history may hold. It keeps its records; "
                                                   "this one is not added."))
                << refused.what();
        }
        EXPECT_EQ(fileBytes(), near);
        EXPECT_EQ(entries(), QStringList{QFileInfo(filePath()).fileName()});
    }
}

TEST_F(HistoryFileTest, ATemporaryFileOfAKilledWriterIsRemovedByTheNextWrite)
{
    writeGray();
    QFile leftover(filePath() + ".zentyr-writing-Ab12Cd");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // The user's own, a backup among them (six letters, as the copies of earlier versions had).
    const QStringList usersOwn = {filePath() + ".notes", filePath() + ".backup"};
    for (const QString& name : usersOwn) {
        QFile unrelated(name);
        ASSERT_TRUE(unrelated.open(QIODevice::WriteOnly));
    }
    writeGray();
    EXPECT_FALSE(leftover.exists());
    for (const QString& name : usersOwn)
        EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
}

TEST_F(HistoryFileTest, AWriterKilledAtAnyMomentLeavesAWholeFile)
{
    const QString path = folder() + "/lab-3_Killed_History.xml";
    int lastCount = 0;
    for (int kill = 0; kill < 20; ++kill) {
        QProcess writer;
        writer.start(binPath("history_appender"), {path});
        ASSERT_TRUE(writer.waitForStarted(10000));
        // Killed at a random moment after the writer is up, every other time after it has
        // appended a record: so kills land both before the first record and among later ones,
        // however long the start takes on a loaded machine.
        const QByteArray awaited = kill % 2 ? "appended\n" : "ready\n";
        for (QByteArray said; !said.contains(awaited); said += writer.readAll())
            ASSERT_TRUE(writer.waitForReadyRead(30000)) << "kill " << kill << ": no " << awaited.constData();
        QThread::msleep(QRandomGenerator::global()->bounded(30));
        writer.kill();
        writer.waitForFinished(10000);
        QFile file(path);
        if (!file.exists())
            continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const int count = recordDates(bytes).size();
        EXPECT_GE(count, lastCount) << "kill " << kill;
        lastCount = count;
        for (const QString& name : entries())
            EXPECT_FALSE(name.endsWith(".xml", Qt::CaseInsensitive) && name != QFileInfo(path).fileName())
                << name.toStdString();
    }
    EXPECT_GT(lastCount, 0);
}

}  // namespace
