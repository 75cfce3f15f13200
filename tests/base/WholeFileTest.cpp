/*
 * Checks replaceFileWhole from both sides: a replacement that works yields a false result, a
 * failed one carries the stage, a code and a reason.
 */
#include "common/base/WholeFile.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zentyr::base;

using zentyr::test::readFile;

TEST(WholeFile, ReplacesTheContentAndLeavesNoTemporaryBehind)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("state.json");
    // The longer content goes in first, so that a tail left over from it would show up in the read
    // below.
    ASSERT_FALSE(replaceFileWhole(path, "old, and longer than the new content"));
    ASSERT_FALSE(replaceFileWhole(path, "new"));
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"state.json"});
}

TEST(WholeFile, AFileInAMissingFolderFailsAtOpen)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("no-such-folder/state.json");
    const auto failure = replaceFileWhole(missing, "bytes");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->stage, WriteStage::Open);
    EXPECT_NE(failure->code, 0);
    EXPECT_FALSE(failure->reason.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}
