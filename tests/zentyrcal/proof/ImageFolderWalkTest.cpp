// The walk through added files and folders on a real file system: listing order, subfolders
// depth first or not at all, links, loops, pipes and items that vanish on the way.
#include "zentyrcal/proof/ImageFolderWalk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace proof = zentyr::proof;

namespace {

// The tests build small trees in a temporary folder, run the walk over them and compare the
// offered files as paths relative to that folder. Where order matters, the expected list is put
// together from the folder listing itself, so no particular listing order is assumed. This helper
// creates missing parent folders before it writes a one-byte file; a failed assertion in it ends
// the helper, not the calling test.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

class ImageFolderWalk : public ::testing::Test {
protected:
    QString at(const QString& relative) const { return m_root.filePath(relative); }
    // Collects the files in the order the walk offers them, cut down to relative paths so that
    // tests can compare them with literals.
    QStringList walk(const QString& relative, bool subfolders) const
    {
        QStringList offered;
        proof::walkImageItem(at(relative), subfolders,
                             [&](const QString& file) { offered << QDir(m_root.path()).relativeFilePath(file); });
        return offered;
    }
    // What the listing gives, relative to the root, subfolders expanded where they stand.
    QStringList listed(const QString& relative) const
    {
        QStringList names;
        for (const QString& item : proof::folderListing(at(relative))) {
            // isDir follows links, so the link check is what stops the recursion at a link to a
            // folder. Such a link fails the second condition as well and is dropped, while a link
            // to a file is kept.
            if (QFileInfo(item).isDir() && !QFileInfo(item).isSymLink())
                names << listed(QDir(m_root.path()).relativeFilePath(item));
            else if (!QFileInfo(item).isSymLink() || !QFileInfo(item).isDir())
                names << QDir(m_root.path()).relativeFilePath(item);
        }
        return names;
    }

    QTemporaryDir m_root;
};

TEST_F(ImageFolderWalk, SubfoldersDepthFirstInListingOrderOrNotAtAll)
{
    for (const char* name :
         {"top/b.jpg", "top/sub/c.jpg", "top/sub/deeper/d.png", "top/a.tif", "top/.hidden.jpg", "only/inner/x.jpg"})
        touch(at(QString::fromLatin1(name)));

    const QStringList all = walk(QStringLiteral("top"), true);
    EXPECT_EQ(all, listed(QStringLiteral("top")));
    // Five files lie under top, the hidden one included; the sixth belongs to the separate folder
    // only.
    EXPECT_EQ(all.size(), 5);
    EXPECT_TRUE(all.contains(QStringLiteral("top/.hidden.jpg")));
    // Depth first: a subfolder's files stand together where the subfolder was met.
    const qsizetype sub = all.indexOf(QStringLiteral("top/sub/c.jpg"));
    const qsizetype deeper = all.indexOf(QStringLiteral("top/sub/deeper/d.png"));
    ASSERT_GE(sub, 0);
    // The folder sub has just two entries, so its two files are neighbours whether the file or the
    // deeper folder is listed first.
    EXPECT_EQ(std::abs(sub - deeper), 1);

    QStringList direct = walk(QStringLiteral("top"), false);
    EXPECT_EQ(direct.size(), 3);
    for (const QString& file : direct)
        EXPECT_EQ(file.count(QLatin1Char('/')), 1) << file.toStdString();
    // A folder whose files all sit in a subfolder offers nothing when subfolders are off, whereas
    // a file named directly is offered whatever the flag.
    EXPECT_TRUE(walk(QStringLiteral("only"), false).isEmpty());
    EXPECT_EQ(walk(QStringLiteral("only/inner/x.jpg"), false), QStringList{QStringLiteral("only/inner/x.jpg")});
    EXPECT_TRUE(walk(QStringLiteral("missing"), true).isEmpty());
}

TEST_F(ImageFolderWalk, LinksToFoldersAreNotFollowedSoALoopEnds)
{
    touch(at(QStringLiteral("a/one.jpg")));
    touch(at(QStringLiteral("elsewhere/two.jpg")));
    // The link points back at its own parent, so a walk that followed it would enter the same
    // folder again and again.
    ASSERT_TRUE(QFile::link(at(QStringLiteral("a")), at(QStringLiteral("a/loop"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("elsewhere")), at(QStringLiteral("a/away"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("elsewhere/two.jpg")), at(QStringLiteral("a/linked.jpg"))));

    QStringList offered = walk(QStringLiteral("a"), true);
    // Sorted because this test is about which files are offered, not about their order.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("a/linked.jpg"), QStringLiteral("a/one.jpg")}));
    EXPECT_TRUE(proof::isRegularFile(at(QStringLiteral("a/linked.jpg"))));
}

TEST_F(ImageFolderWalk, OnlyRegularFilesCountAsFiles)
{
    touch(at(QStringLiteral("f/real.jpg")));
    // A pipe with an image's name: the type of the item decides, not its extension.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at(QStringLiteral("f/x.jpg"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(at(QStringLiteral("f/none.jpg")), at(QStringLiteral("f/dangling.jpg"))));

    const struct {
        const char* path;
        bool regular;
    } cases[] = {
        {"f/real.jpg", true}, {"f/x.jpg", false},   {"f/dangling.jpg", false},
        {"f", false},         {"/dev/null", false}, {"f/missing.jpg", false},
    };
    for (const auto& c : cases) {
        // Absolute paths such as /dev/null are used as they stand; the rest are taken relative to
        // the temporary folder.
        const QString path = QString::fromLatin1(c.path).startsWith(QLatin1Char('/')) ? QString::fromLatin1(c.path)
                                                                                      : at(QString::fromLatin1(c.path));
        EXPECT_EQ(proof::isRegularFile(path), c.regular) << c.path;
    }
}

TEST_F(ImageFolderWalk, AnItemThatVanishesOnTheWayIsPassedOver)
{
    touch(at(QStringLiteral("v/first/a.jpg")));
    touch(at(QStringLiteral("v/second/b.jpg")));
    touch(at(QStringLiteral("v/c.jpg")));
    QStringList offered;
    proof::walkImageItem(at(QStringLiteral("v")), true, [&](const QString& file) {
        offered << QFileInfo(file).fileName();
        // The removal runs once, during the first offer. A second offer is only recorded, and then
        // fails the count at the end.
        if (offered.size() > 1)
            return;
        // Everything but the item being offered goes away before its turn.
        for (const QString& item : proof::folderListing(at(QStringLiteral("v"))))
            if (!file.startsWith(item))
                QFileInfo(item).isDir() ? (void)QDir(item).removeRecursively() : (void)QFile::remove(item);
    });
    // Each of the three items holds one file, so one offer is right whichever of them the listing
    // puts first.
    EXPECT_EQ(offered.size(), 1);
}

}  // namespace
