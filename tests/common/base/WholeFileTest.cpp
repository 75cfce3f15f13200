/*
 * Drives replaceFileWhole against real files in temporary folders and looks at what is left on
 * disk afterwards. The call returns nothing on success and otherwise a failure with a stage, a
 * code and a reason, so ASSERT_FALSE around it means that the write worked. Most checks compare
 * the state after the call with the one before it: content, folder listing, permissions, links, or
 * the special item standing at the path. A refused or broken write must leave the old state intact
 * and add no file.
 */
#include "common/base/WholeFile.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace zentyr::base;

using zentyr::test::readFile;

TEST(WholeFile, ReplacesTheContentAndLeavesNoTemporaryBehind)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("state.json");
    // The first content is longer than the second, so writing over it in place without truncating
    // would leave a tail behind "new".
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

TEST(WholeFile, AWriteStoppedByASizeLimitKeepsTheOldFileByteForByte)
{
    // A document small enough for any write buffer: the limit strikes only when it is flushed.
    QTemporaryDir folder;
    const QString path = folder.filePath("Preferences.xml");
    // Written before any limit applies: these 3000 bytes are themselves above the 1000 allowed
    // below.
    const QByteArray old(3000, 'o');
    ASSERT_FALSE(replaceFileWhole(path, old));
    const std::optional<bool> failed = zentyr::test::inChildUnderSizeLimit(1000, [&] {
        const auto failure = replaceFileWhole(path, QByteArray(1599, 'n'));
        // The stage matters: a failure at Open would also leave the old file intact, but would not
        // show that a half-done write does. With 1599 bytes against a limit of 1000, opening works
        // and the data does not fit.
        return failure && failure->stage == WriteStage::Write && !failure->reason.isEmpty();
    });
    // Asserted on its own because the next line dereferences the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(*failed);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Preferences.xml"});
}

TEST(WholeFile, AReplacedFileKeepsItsPermissions)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("record.xml");
    ASSERT_FALSE(replaceFileWhole(path, "old"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_FALSE(replaceFileWhole(path, "new"));
    // QFile::permissions also reports the rights of the current user as separate User flags. This
    // mask drops them, so that only the owner, group and other bits are compared.
    const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & everyone, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(WholeFile, AFollowedLinkIsWrittenThroughAndKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("dotfiles"));
    const QString target = folder.filePath("dotfiles/Preferences.xml");
    const QString path = folder.filePath("Preferences.xml");
    ASSERT_FALSE(replaceFileWhole(target, "old"));
    // Relative, and through a second link, as dotfile managers make them.
    ASSERT_TRUE(QFile::link("dotfiles/Preferences.xml", folder.filePath("middle.xml")));
    // The chain is now Preferences.xml to middle.xml to dotfiles/Preferences.xml. A relative
    // target counts from the folder of the link, not from the working directory.
    ASSERT_TRUE(QFile::link("middle.xml", path));
    ASSERT_FALSE(replaceFileWhole(path, "new"));
    // A rename onto the given path would turn the link into a regular file and leave "old" in the
    // target, so both links and the target's content are checked.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(QFileInfo(folder.filePath("middle.xml")).isSymLink());
    EXPECT_EQ(readFile(target), "new");
}

TEST(WholeFile, NothingButARegularFileIsEverReplaced)
{
    using zentyr::test::SpecialFile;
    struct Row {
        const char* name;
        std::function<bool(const QString& special)> make;  // what stands at "special"
        bool isFolder;
        // Read only when isFolder is false, so the Fifo in the folder row has no effect.
        SpecialFile kind;
    };
    const Row rows[] = {
        {"fifo", [](const QString& p) { return zentyr::test::makeSpecialFile(p, SpecialFile::Fifo).has_value(); },
         false, SpecialFile::Fifo},
        {"device",
         [](const QString& p) { return zentyr::test::makeSpecialFile(p, SpecialFile::Device) == SpecialFile::Device; },
         false, SpecialFile::Device},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }, true, SpecialFile::Fifo},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        const QString special = folder.filePath("special");
        // Making a fifo takes no privilege, so failing at that row is a test failure and not a
        // reason to skip it.
        if (!row.make(special)) {
            EXPECT_NE(std::string(row.name), "fifo");
            continue;  // no device here without root
        }
        // isDir follows links, so a link to a folder would pass for the folder itself without the
        // isSymLink check.
        const auto unchanged = [&] {
            return row.isFolder ? QFileInfo(special).isDir() && !QFileInfo(special).isSymLink()
                                : zentyr::test::isSpecialFile(special, row.kind);
        };
        // Under its own name, and at the end of a link that is followed.
        const auto direct = replaceFileWhole(special, "bytes");
        ASSERT_TRUE(direct);
        EXPECT_EQ(direct->stage, WriteStage::Open);
        EXPECT_TRUE(direct->reason.contains(special)) << direct->reason.toStdString();
        EXPECT_TRUE(unchanged());

        const QString link = folder.filePath("Preferences.xml");
        ASSERT_TRUE(QFile::link(special, link));
        const auto followed = replaceFileWhole(link, "bytes");
        ASSERT_TRUE(followed);
        // Through a link the reason has to name both paths: the one the caller passed and the one
        // that could not be replaced.
        EXPECT_TRUE(followed->reason.contains(link) && followed->reason.contains(special))
            << followed->reason.toStdString();
        EXPECT_TRUE(unchanged());
        EXPECT_TRUE(QFileInfo(link).isSymLink());

        // The program's own file: the link goes, what it led to stays.
        const QString own = folder.filePath("own.icc");
        ASSERT_TRUE(QFile::link(special, own));
        EXPECT_FALSE(replaceFileWhole(own, "bytes", LinkPolicy::ReplaceLink));
        EXPECT_FALSE(QFileInfo(own).isSymLink());
        EXPECT_EQ(readFile(own), "bytes");
        EXPECT_TRUE(unchanged());
        // No temporary file left behind by the refusals.
        QStringList names =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        // QDir sorts without regard to case by default, which would put own.icc first. This sort
        // is case-sensitive, so the capital P leads as in the expected list. The System filter
        // above is what makes fifos and devices show up at all.
        names.sort();
        EXPECT_EQ(names, (QStringList{"Preferences.xml", "own.icc", "special"}));
    }
}
