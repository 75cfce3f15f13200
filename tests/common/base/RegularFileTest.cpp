/*
 * Checks the readers that accept regular files only: one for a whole file under a size limit, one
 * for a file's first bytes, and one for the program's own files, which also refuses links and can
 * demand the user as owner. Each test builds its files in a temporary folder and compares the
 * result's code with a table, where 0 means the read succeeded and other values are a FileRefusal.
 */
#include "common/base/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zentyr::base;

namespace {

// A failed ASSERT here ends only this helper, not the test that called it. The file is closed, and
// so flushed, when the QFile goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(RegularFile, ReadsOnlyRegularFilesUnderTheLimitWithoutWaiting)
{
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    writeBytes(at("profile.icc"), "twelve bytes");
    QFile::link(at("profile.icc"), at("link.icc"));
    QFile::link(at("gone.icc"), at("dangling.icc"));
    QDir(folder.path()).mkdir("folder.icc");
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would wait
    // forever. The pipe rows therefore also prove that the reader refuses without waiting; a
    // regression shows as a hanging test.
    ASSERT_EQ(mkfifo(QFile::encodeName(at("pipe.icc")).constData(), 0600), 0);
    QFile::link(at("pipe.icc"), at("link-to-pipe.icc"));
    struct Row {
        const char* name;
        QString path;
        qint64 limit;
        int code;  // 0: read
    };
    // The content is 12 bytes long, so limits of 12 and 11 pin the limit as inclusive. Links are
    // followed here and judged by what they lead to: a dangling one counts as missing, one to a
    // pipe as not regular.
    const Row rows[] = {
        {"regular file", at("profile.icc"), kNoSizeLimit, 0},
        {"exactly at the limit", at("profile.icc"), 12, 0},
        {"one byte over the limit", at("profile.icc"), 11, int(FileRefusal::TooLarge)},
        {"link to a regular file", at("link.icc"), kMaxProfileBytes, 0},
        {"missing", at("nothing.icc"), kNoSizeLimit, int(FileRefusal::Missing)},
        {"dangling link", at("dangling.icc"), kNoSizeLimit, int(FileRefusal::Missing)},
        {"folder", at("folder.icc"), kNoSizeLimit, int(FileRefusal::NotRegular)},
        {"pipe", at("pipe.icc"), kNoSizeLimit, int(FileRefusal::NotRegular)},
        {"link to a pipe", at("link-to-pipe.icc"), kNoSizeLimit, int(FileRefusal::NotRegular)},
        {"endless device", "/dev/zero", kMaxProfileBytes, int(FileRefusal::NotRegular)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = readRegularFile(row.path, row.limit);
        EXPECT_EQ(read.code(), row.code);
        if (read)
            EXPECT_EQ(read.value(), "twelve bytes");
        else
            EXPECT_NE(read.error().message.find(row.path.toStdString()), std::string::npos);
    }
}

// The byte count is an upper bound, not a demand: asking for 40 bytes of a 12-byte file succeeds
// and returns all 12.
TEST(RegularFile, TheStartOfAFileUnderTheSameRefusals)
{
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    writeBytes(at("profile.icc"), "twelve bytes");
    ASSERT_EQ(mkfifo(QFile::encodeName(at("pipe")).constData(), 0600), 0);
    const struct {
        const char* name;
        QString path;
        qint64 bytes;
        int code;
        QByteArray start;
    } rows[] = {
        {"the first bytes", at("profile.icc"), 6, 0, "twelve"},
        {"a file shorter than asked", at("profile.icc"), 40, 0, "twelve bytes"},
        {"missing", at("nothing"), 4, int(FileRefusal::Missing), {}},
        {"pipe", at("pipe"), 4, int(FileRefusal::NotRegular), {}},
        {"folder", folder.path(), 4, int(FileRefusal::NotRegular), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = readRegularFileStart(row.path, row.bytes);
        EXPECT_EQ(read.code(), row.code);
        if (read) {
            EXPECT_EQ(read.value(), row.start);
        }
    }
}

// A file of the program's own is read under its name alone, and, where asked, only when it is the
// user's: another user's file that stands there is refused however readable it is.
TEST(RegularFile, AnOwnFileIsNoLinkAndWhereAskedTheUsersOwn)
{
    QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    writeBytes(at("note.json"), "twelve bytes");
    writeBytes(at("others.json"), "twelve bytes");
    QFile::link(at("note.json"), at("link.json"));
    // Giving a file away needs privilege. Without it the file stays the user's own, so the last
    // row then expects a successful read.
    const bool chowned = ::chown(QFile::encodeName(at("others.json")).constData(), 65534, 65534) == 0;
    struct Row {
        const char* name;
        QString path;
        FileOwner owner;
        int code;  // 0: read
    };
    const Row rows[] = {
        {"the user's file", at("note.json"), FileOwner::ThisUser, 0},
        {"a link to it", at("link.json"), FileOwner::Anyone, int(FileRefusal::NotRegular)},
        {"another user's file, anyone's asked", at("others.json"), FileOwner::Anyone, 0},
        {"another user's file, the user's asked", at("others.json"), FileOwner::ThisUser,
         chowned ? int(FileRefusal::NotRegular) : 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = readOwnRegularFile(row.path, kMaxSettingsBytes, row.owner);
        EXPECT_EQ(read.code(), row.code) << (read ? std::string() : read.error().message);
    }
    // Skipping only now lets the rows above run and count first; the skip just records that the
    // foreign owner was not covered.
    if (!chowned)
        GTEST_SKIP() << "another user's file needs root to be made";
}
