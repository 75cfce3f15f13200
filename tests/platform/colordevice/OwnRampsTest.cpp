// The note of the displays whose ramp is ours, as the tray's start and the programs read and
// write it: who holds an entry (a run that still lives, whatever has its pid now), a note or its
// folder that is a link, a note of many entries rewritten, a note whose lock another process
// holds.
#include "platform/colordevice/OwnRamps.h"

#include "common/base/SharedFile.h"
#include "tests/platform/colordevice/ProcessOfOurs.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using zentyr::colordevice::OwnRamps;
using zentyr::colordevice::RampHolder;

namespace {

const QString kDisplay = QStringLiteral("5C1B2F00-0000-4000-8000-0000000000D0");
const QString kChildVariable = QStringLiteral("ZENTYR_OWN_RAMPS_CHILD");
// A run's name that no lock file bears.
const QString kGoneRun = QStringLiteral("00000000deadbeef");

QString note() { return OwnRamps::defaultFile(); }

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void writeNote(const QByteArray& bytes) { writeBytes(note(), bytes); }

QJsonObject noteAsWritten()
{
    QFile file(note());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject{};
}

// A program of ours holding what it is told in this test's note: a display's ramp taken, or
// the note's lock.
struct ProcessOfOurs : zentyr::colordtest::ProcessOfOurs {
    explicit ProcessOfOurs(const QString& what)
        : zentyr::colordtest::ProcessOfOurs("OwnRampsChild.*", {{kChildVariable, what + ":" + note()}})
    {
    }
};

}  // namespace

// The program of ours the tests start.
TEST(OwnRampsChild, HoldsUntilItsInputCloses)
{
    const QString asked = qEnvironmentVariable(qPrintable(kChildVariable));
    if (asked.isEmpty())
        GTEST_SKIP() << "run in a process of its own by the OwnRamps tests";
    const QString what = asked.section(':', 0, 0), file = asked.section(':', 1);
    OwnRamps ramps(file);
    std::unique_ptr<zentyr::base::SharedFileLock> lock;
    if (what == QLatin1String("take")) {
        ramps.take(kDisplay);
    } else {
        QDir().mkpath(QFileInfo(file).absolutePath());
        lock = std::make_unique<zentyr::base::SharedFileLock>(file);
        ASSERT_TRUE(lock->isLocked());
    }
    zentyr::colordtest::holdUntilInputCloses();
}

// An entry whose run is gone is abandoned whatever process has its pid now: a pid is reused
// within minutes, another user's process answers kill(pid, 0) with EPERM, a run in a pid
// namespace of its own noted its own number, and a pid of 32 bits or more was cut to 0 or -1.
// A run of ours that still lives keeps its entry; once it has ended, the entry is abandoned.
TEST(OwnRamps, AnEntryIsHeldOnlyByARunThatStillLives)
{
    zentyr::test::TempHome home;
    QProcess stranger;
    stranger.start("sleep", {"60"});
    ASSERT_TRUE(stranger.waitForStarted());
    const struct {
        const char* name;
        qint64 pid;
    } gone[] = {
        {"a pid a live process has now", stranger.processId()},
        {"another user's process", 1},
        {"a pid counted in a namespace of its own", 3},
        {"a pid of 2^32", qint64(1) << 32},
        {"a pid of 2^32 - 1", (qint64(1) << 32) - 1},
        {"this process's pid, noted by a run before it", QCoreApplication::applicationPid()},
    };
    for (const auto& row : gone) {
        SCOPED_TRACE(row.name);
        const QJsonObject entry{{"pid", row.pid}, {"run", kGoneRun}};
        writeNote(QJsonDocument(QJsonObject{{kDisplay, entry}}).toJson());
        EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Abandoned);
    }
    stranger.kill();
    stranger.waitForFinished();

    QFile::remove(note());
    ProcessOfOurs measuring("take");
    ASSERT_TRUE(measuring.holding()) << measuring.output();
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Running) << "a program of ours that still measures";
    measuring.end();
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Abandoned) << "once it has ended";

    OwnRamps mine;
    mine.take(kDisplay);
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::This);
    mine.release(kDisplay);
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Nobody);
    EXPECT_EQ(QDir(QFileInfo(note()).absolutePath()).entryList({"*.run-*"}, QDir::Files | QDir::Hidden), QStringList{})
        << "no run lock left once its entries are gone";
}

// A link under the note's name, or a link for its folder, never leads the note's write
// elsewhere: the linked letter stays as it was and the linked folder empty.
TEST(OwnRamps, ANoteOrItsFolderThatIsALinkIsNeverWrittenThrough)
{
    for (const bool folderLinked : {false, true}) {
        SCOPED_TRACE(folderLinked ? "the note's folder a link" : "the note a link to the user's letter");
        zentyr::test::TempHome home;
        const QString folder = QFileInfo(note()).absolutePath();
        const QString letter = QDir::homePath() + "/letter.txt";
        const QByteArray text = "Dear Ann, the calibration went well.\n";
        writeBytes(letter, text);
        const QString elsewhere = QDir::homePath() + "/elsewhere";
        if (folderLinked) {
            ASSERT_TRUE(QDir().mkpath(elsewhere));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
            ASSERT_TRUE(QFile::link(elsewhere, folder));
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QFile::link(letter, note()));
        }

        OwnRamps ramps;
        ramps.take(kDisplay);
        ramps.release(kDisplay);
        ramps.take(kDisplay);

        EXPECT_EQ(zentyr::test::readFile(letter), text) << "the letter became the note";
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
        if (!folderLinked) {
            EXPECT_FALSE(QFileInfo(note()).isSymLink()) << "the note is a file of its own now";
            EXPECT_TRUE(noteAsWritten().contains(kDisplay));
        }
    }
}

// Nor is a note read through a link under its name: the file it leads to, shaped as a note of a
// run that is gone, names no ramp of ours to hand back.
TEST(OwnRamps, ANoteThatIsALinkIsNotReadThrough)
{
    zentyr::test::TempHome home;
    const QString elsewhere = QDir::homePath() + "/elsewhere.json";
    const QJsonObject entry{{"pid", 1}, {"run", kGoneRun}};
    writeBytes(elsewhere, QJsonDocument(QJsonObject{{kDisplay, entry}}).toJson());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(note()).absolutePath()));
    ASSERT_TRUE(QFile::link(elsewhere, note()));
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Nobody);
}

// The note is rewritten compact, so one near the read limit stays below it and the next start
// still reads every entry.
TEST(OwnRamps, ANoteOfManyEntriesIsRewrittenCompactAndStaysReadable)
{
    zentyr::test::TempHome home;
    constexpr int kEntries = 180000;  // 14.4 MB
    QByteArray bytes = "{";
    for (int i = 0; i < kEntries; ++i)
        bytes += QStringLiteral("%1\"5C1B2F00-0000-4000-8000-%2\":{\"pid\":99999999,\"run\":\"%3\"}")
                     .arg(i ? "," : "")
                     .arg(i, 12, 10, QChar('0'))
                     .arg(kGoneRun)
                     .toLatin1();
    bytes += "}";
    writeNote(bytes);
    const QString listed = QStringLiteral("5C1B2F00-0000-4000-8000-%1").arg(kEntries - 1, 12, 10, QChar('0'));
    ASSERT_EQ(OwnRamps().holder(listed), RampHolder::Abandoned);

    OwnRamps().take(kDisplay);
    EXPECT_LE(QFileInfo(note()).size(), bytes.size() + 1024) << "of " << bytes.size() << " bytes";
    OwnRamps nextStart;
    EXPECT_EQ(nextStart.holder(listed), RampHolder::Abandoned);
    EXPECT_EQ(nextStart.holder(kDisplay), RampHolder::This);
}

// With the note's lock held by another live process, a change does not wait for it on the
// caller's thread (the tray's start runs it on its window's): it is written once the lock is free.
TEST(OwnRamps, ANoteLockedByAnotherProcessIsWrittenOnceItIsFree)
{
    zentyr::test::TempHome home;
    ProcessOfOurs locker("lock");
    ASSERT_TRUE(locker.holding()) << locker.output();

    OwnRamps ramps;
    QElapsedTimer took;
    took.start();
    ramps.take(kDisplay);
    EXPECT_LT(took.elapsed(), 10000) << "ms the take waited for the lock";
    EXPECT_EQ(ramps.holder(kDisplay), RampHolder::This);

    locker.end();
    QElapsedTimer waited;
    waited.start();
    while (!noteAsWritten().contains(kDisplay) && waited.elapsed() < 20000)
        QThread::msleep(20);
    EXPECT_TRUE(noteAsWritten().contains(kDisplay)) << "written once the lock was free";
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::This);
}

// An entry of another version is read for what this one knows of it and kept whole: one with a
// field this version does not write is held by its run as any other and keeps that field through
// another display's write; one of an earlier version that gives its pid alone is left to that
// process while it runs, and abandoned once it has ended or where the pid's process started after
// the note was last written (the pid reused since).
TEST(OwnRamps, AnotherVersionsEntryIsReadForWhatIsKnownAndKeptWhole)
{
    zentyr::test::TempHome home;
    const QString other = QStringLiteral("5C1B2F00-0000-4000-8000-0000000000D1");
    const QJsonObject newer{{"pid", 1}, {"run", kGoneRun}, {"ramp", "measuring"}};
    writeNote(QJsonDocument(QJsonObject{{kDisplay, newer}}).toJson());
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Abandoned) << "a newer version's entry";
    EXPECT_EQ(OwnRamps().abandoned(), QStringList{kDisplay});
    OwnRamps().take(other);
    EXPECT_EQ(noteAsWritten().value(kDisplay).toObject(), newer) << "lost at another display's write";

    QProcess older;
    older.start("sleep", {"60"});
    ASSERT_TRUE(older.waitForStarted());
    writeNote(QJsonDocument(QJsonObject{{kDisplay, QJsonObject{{"pid", older.processId()}}}}).toJson());
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Running) << "an earlier version's process that still runs";
    EXPECT_EQ(OwnRamps().abandoned(), QStringList{});
    // The note last written an hour before that process started: its pid was reused since.
    const QDateTime hourBefore = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(note());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(hourBefore, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Abandoned) << "a pid reused since the note was written";
    writeNote(QJsonDocument(QJsonObject{{kDisplay, QJsonObject{{"pid", older.processId()}}}}).toJson());
    older.kill();
    older.waitForFinished();
    EXPECT_EQ(OwnRamps().holder(kDisplay), RampHolder::Abandoned) << "once that process has ended";
}
