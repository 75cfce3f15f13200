// The flags file, the log with its header and blank lines, and the status log.
#include "common/base/RegularFile.h"
#include "tests/support/AllocationWatch.h"
#include "tests/support/TestFiles.h"
#include "tests/zentyrtray/core/TrayFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Writes a flags file or switches logging on directly, calls the application and reads back its
// globals, its log file and the boxes it showed. The helpers work on the tray's folder under the
// home directory, and the expected stamps are made from the fixture's now in the system's short
// format. Status lines are kept in memory as well as in the log, which is why they survive when no
// file can be written. A box is answered only where one is expected.
class FlagsAndLogTest : public TrayFixture {
protected:
    std::unique_ptr<tray::UtilityApp> app = makeApp();
    static QString folder() { return QDir::homePath() + "/.config/Orvanta/ZentyrTray"; }
    static QString logPath() { return folder() + "/ZentyrTray.log"; }
    // An ASSERT in a helper leaves the helper alone, not the test calling it. Opening for writing
    // empties an earlier file, so no flag is carried over.
    static void writeFlags(const QByteArray& contents)
    {
        QDir().mkpath(folder());
        QFile file(folder() + "/ZentyrTray.config");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    static QStringList logLines()
    {
        QStringList lines = QString::fromUtf8(readFile(logPath())).split('\n');
        // Splitting after the final line feed leaves one empty piece, which is no line of the log.
        // Just that one goes: "a\n\n" splits into "a", "", "" and keeps its blank line as "a", "".
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QString d() const { return QLocale::system().toString(now.date(), QLocale::ShortFormat); }
    QString t() const { return QLocale::system().toString(now.time(), QLocale::ShortFormat); }
};

}  // namespace

TEST_F(FlagsAndLogTest, FlagsFileByTable)
{
    struct Row {
        const char* name;
        std::optional<QByteArray> file;
        bool log, debug, sound;
        const char* report;  // nullptr: no box
    };
    // Case does not count, but the whole line has to match: neither "log " with its trailing blank
    // nor "logging" sets the log flag. The box names the flags that were set, so without any there
    // is no box.
    const Row rows[] = {
        {"Log and SOUND", QByteArray("Log\nSOUND\n"), true, false, true, "LogFile PlaySounds "},
        {"debug alone", QByteArray("debug"), false, true, false, "DEBUG_  "},
        {"trailing blank and longer word", QByteArray("log \nlogging\n"), false, false, false, nullptr},
        {"empty file", QByteArray(), false, false, false, nullptr},
        {"missing file", std::nullopt, false, false, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Otherwise the missing-file row would find the file of the row before it.
        QFile::remove(folder() + "/ZentyrTray.config");
        if (row.file)
            writeFlags(*row.file);
        // A new application for each row, since flags set by one row would still stand in the
        // next.
        auto fresh = makeApp();
        const size_t before = dialogs.shown().size();
        if (row.report)
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        fresh->FlagsInit();
        EXPECT_EQ(fresh->globals().gLogFile, row.log);
        EXPECT_EQ(fresh->globals().DEBUG_, row.debug);
        EXPECT_EQ(fresh->globals().gPlaySounds, row.sound);
        if (!row.report) {
            EXPECT_EQ(dialogs.shown().size(), before);
            continue;
        }
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        EXPECT_EQ(dialogs.shown().back().message, row.report);
        EXPECT_EQ(dialogs.shown().back().title, boxTitle());
    }
}

TEST_F(FlagsAndLogTest, AFlagsFileOverItsBoundIsNotReadAndStandardErrorSaysSo)
{
    // "debug" and then a hole up to the size: made at once, read as zeros by whoever reads it.
    struct Row {
        const char* name;
        qint64 size;
        bool read;
    };
    const qint64 bound = base::kMaxFlagsFileBytes;
    // The limit itself is allowed: 65536 bytes are read and 65537 are not. The last row is 64 MiB,
    // big enough for a whole read to stand out in the allocation check.
    const Row rows[] = {
        {"at the bound", bound, true},
        {"one byte past", bound + 1, false},
        {"a thousand times past", bound * 1024, false},
    };
    const QString path = folder() + "/ZentyrTray.config";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeFlags("debug\n");
        ASSERT_TRUE(QFile::resize(path, row.size));
        auto fresh = makeApp();
        if (row.read)
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        // Started right before the call, so building the application is not counted. The largest
        // allocation has to stay under 4 x 65536 = 262144 bytes, for the refused files as well.
        const AllocationWatch watch;
        const QByteArray said = standardErrorOf([&] { fresh->FlagsInit(); });
        EXPECT_LT(watch.largest(), size_t(4 * bound));
        EXPECT_EQ(fresh->globals().DEBUG_, row.read);
        EXPECT_EQ(QString::fromUtf8(said),
                  row.read ? QString() : "ZentyrTray: " + path + ": larger than the limit (65536 bytes); no flag of it is set\n");
    }
}

TEST_F(FlagsAndLogTest, StartHeaderLineByLine)
{
    app->globals().gLogFile = true;
    app->LogInit();
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    const auto when = [](const QDateTime& moment) {
        return QLocale::system().toString(moment.date(), QLocale::ShortFormat) + ", " +
            QLocale::system().toString(moment.time(), QLocale::ShortFormat);
    };
    // Not every file system keeps a birth time; where it is invalid, the header's created date is
    // the modification time.
    const QDateTime created = executable.birthTime().isValid() ? executable.birthTime() : executable.lastModified();
    const QString stamp = "[" + t() + "] ";
    // The blank lines carry no stamp, while every line with text does.
    EXPECT_EQ(logLines(),
              QStringList({"", stamp + "------- Starting session, " + d() + ", " + t() + " -------",
                           stamp + "------- Linux version, build 5.2.1, created " + when(created) + ", modified " +
                               when(executable.lastModified()) + " -------",
                           "", stamp + ">>>> Starting application Open"}));
}

TEST_F(FlagsAndLogTest, BlankLinesOnlyFromOneToSeven)
{
    app->globals().gLogFile = true;
    // The values just outside the range write no blank lines at all; they are not moved to the
    // nearest bound, so 8 does not become 7.
    for (int count : {0, 8, -1}) {
        SCOPED_TRACE(count);
        QFile::remove(logPath());
        app->LogWrite("text", false, count, count);
        EXPECT_EQ(logLines(), QStringList({"text"}));
    }
    QFile::remove(logPath());
    // The third argument counts the blank lines before the text and the fourth those after it.
    app->LogWrite("text", false, 7, 0);
    EXPECT_EQ(logLines(), QStringList({"", "", "", "", "", "", "", "text"}));
}

TEST_F(FlagsAndLogTest, StatusLogGrowsWithLoggingOffAndNoFileAppears)
{
    app->StatusLogAdd("Application Launch");
    app->StatusLogAdd("Monitor Appeared");
    EXPECT_EQ(app->state().fStatusLog,
              d() + " " + t() + " - Application Launch\n" + d() + " " + t() + " - Monitor Appeared\n");
    EXPECT_FALSE(QFile::exists(logPath()));
    app->globals().gLogFile = true;
    app->StatusLogAdd("Application Exit");
    // Only the line added after logging was switched on is in the file; the two before it are not
    // written later.
    EXPECT_EQ(logLines(), QStringList({d() + " " + t() + " - Application Exit"}));
}

TEST_F(FlagsAndLogTest, ALogNameTakenByAFolderWarnsOnceAndDropsLines)
{
    // Makes a folder under the log file's own name, so the log can't be opened for writing.
    ASSERT_TRUE(QDir().mkpath(logPath()));
    app->globals().gLogFile = true;
    // One answer for two writes: the second has to drop its line without a box.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->LogWrite("first", true, 0, 0);
    app->LogWrite("second", true, 0, 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message, "ZentyrTray - can't write to log file! (2)");
    EXPECT_TRUE(dialogs.problems().isEmpty());
}

TEST_F(FlagsAndLogTest, AnUnusablePreferencesFolderDropsLinesWithoutABox)
{
    QDir().mkpath(QDir::homePath() + "/.config/Orvanta");
    // A plain file where the tray's folder belongs, so neither the folder nor a log in it can be
    // made.
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    app->globals().gLogFile = true;
    app->LogWrite("dropped", true, 0, 0);
    app->StatusLogAdd("kept in memory");
    // No answer was queued either: unlike a log that can't be opened, a missing folder is passed
    // over in silence.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(app->state().fStatusLog.endsWith("kept in memory\n"));
}
