/*
 * Starts the helper program through DetachedLauncher and compares the arguments it wrote to a file
 * with those it was given, then checks which program paths are refused.
 */
#include "platform/process/ProgramLauncher.h"
#include "tests/support/TempHome.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace zentyr::process {
namespace {

// The detached child has no handle to wait on: wait for the file it writes.
QStringList readWhenWritten(const QString& path)
{
    const QDeadlineTimer deadline(60000);
    // The helper puts its file in place only when it is complete, so a file that exists can be
    // read in full.
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // Each argument ends with a line feed, so the split leaves one empty item too many. Removing
    // just that one keeps a real empty argument: "a\n\n" gives "a" and "".
    lines.removeLast();
    return lines;
}

TEST(ProgramLauncherTest, ArgumentsReachTheProgramUnchangedAndNoShellReadsThem)
{
    const QString out = QDir::home().filePath("args.txt");
    const QString marker = QDir::home().filePath("shell-ran");
    const QStringList arguments = {
        "productLine=Vantri", "two words", "$(touch " + marker + ")", "; touch " + marker, "`id`", "*", "",
        "\"quoted\""};
    DetachedLauncher launcher;
    const auto pid =
        launcher.launch(test::binPath("zentyr_process_helper"), QStringList{"write-args", out} + arguments);
    ASSERT_TRUE(pid) << pid.error().message;
    EXPECT_GT(pid.value(), 0);
    EXPECT_EQ(readWhenWritten(out), arguments);
    // A shell reading either touch argument would have created this file.
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ProgramLauncherTest, OnlyAnExecutableFileGivenByItsPathIsStarted)
{
    // Exists and is named by its full path, so the missing execute permission is what gets it
    // refused.
    QFile plain(QDir::home().filePath("not-a-program"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char* name;
        QString program;
    } rows[] = {
        {"missing", QDir::home().filePath("missing")},
        {"relative name looked up on PATH", "sh"},
        {"empty", ""},
        {"folder", QDir::homePath()},
        {"file without execute permission", plain.fileName()},
    };
    DetachedLauncher launcher;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(launcher.launch(row.program, {}).code(), static_cast<int>(ProcessError::NotFound));
    }
}

}  // namespace
}  // namespace zentyr::process
