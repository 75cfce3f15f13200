/*
 * Checks how the application finds its folders, reads its flag file and looks up its resources
 * folder, each in a temporary program folder. FoldersInit derives the folder members from the
 * program folder, and FlagsInit then sets three global flags from the words in xyzzy.txt and names
 * them in one message. The resources folder is cached but checked again when asked for. The last
 * test keeps written files out of the program's own folder.
 */
#include "tests/zentyrcal/app/AppFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

class AppFoldersFlagsTest : public AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appDir.isValid());
        // Only Support/Resources is made. Data, Proof and Test Image stay away, so that a test can
        // add the one it is about.
        ASSERT_TRUE(QDir().mkpath(appDir.filePath("Support/Resources")));
    }
    app::App& makeAppIn(const QString& dir)
    {
        app::AppEnvironment env = environment();
        env.applicationDir = dir;
        // Replaces the application made before, so a reference from an earlier call must not be
        // used any more.
        m_app = std::make_unique<app::App>(env);
        return *m_app;
    }
    void writeFlags(const QByteArray& contents)
    {
        // Opening for writing empties the file, so each row of the flag test starts afresh. The
        // file is closed when the function ends, which puts the contents on disk before they are
        // read.
        QFile file(appDir.filePath("xyzzy.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QString path(const char* relative) const { return appDir.filePath(relative); }

    QTemporaryDir appDir;

private:
    std::unique_ptr<app::App> m_app;
};

TEST_F(AppFoldersFlagsTest, FoldersWithoutTheTestImage)
{
    app::App& app = makeAppIn(appDir.path());
    app.FoldersInit();
    EXPECT_EQ(app.fAppFolder, QDir(appDir.path()).absolutePath());
    EXPECT_EQ(app.fSupportFolder, path("Support"));
    EXPECT_EQ(app.fHelpFolder, path("Support/Help Files")) << "taken as named, whether there or not";
    EXPECT_EQ(app.fResourcesFolder, path("Support/Resources"));
    EXPECT_EQ(app.fWorkingSpacesFolder, path("Support/Resources/Defs"));
    EXPECT_EQ(app.fDataFolder, path("Data"));
    EXPECT_FALSE(app.fProofFolder) << "no child of a Data folder that is not there";
    // Without the test image the item is whatever the proof folder is, here unset.
    EXPECT_EQ(app.fSoftProofFolderItem, app.fProofFolder);
    EXPECT_EQ(app.fSampleProfilesFolder, path("Sample Profiles"));

    ASSERT_TRUE(QDir().mkpath(path("Data/Proof")));
    // Run again on the same object: the members are worked out anew and pick up the folder just
    // made.
    app.FoldersInit();
    EXPECT_EQ(app.fProofFolder, path("Data/Proof"));
    EXPECT_EQ(app.fSoftProofFolderItem, path("Data/Proof"));
}

TEST_F(AppFoldersFlagsTest, FoldersWithTheTestImage)
{
    ASSERT_TRUE(QDir().mkpath(path("Test Image")));
    QFile image(path("Test Image/MatrixLarge.jpg"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    // The file stays empty, as its being there is enough for it to be chosen.
    image.close();
    app::App& app = makeAppIn(appDir.path());
    app.FoldersInit();
    EXPECT_EQ(app.fSoftProofFolderItem, path("Test Image/MatrixLarge.jpg"));
}

// A folder is formed when its parent is on disk, whether or not it is there itself. So Support is
// still named after its removal, but nothing is named below a program folder that does not exist.
TEST_F(AppFoldersFlagsTest, WithoutSupportTheRestStaysUnset)
{
    ASSERT_TRUE(QDir(path("Support")).removeRecursively());
    app::App& app = makeAppIn(appDir.path());
    app.FoldersInit();
    EXPECT_TRUE(app.fAppFolder);
    EXPECT_EQ(app.fSupportFolder, path("Support"));  // formed, though not on disk
    app::App& missing = makeAppIn(path("no-such-folder"));
    missing.FoldersInit();
    EXPECT_FALSE(missing.fSupportFolder);
    EXPECT_FALSE(missing.fHelpFolder);
    EXPECT_FALSE(missing.fSampleProfilesFolder);
}

// A line counts only when all of it is the word, in capitals or not, so a leading blank or a
// further word spoils it. The message has its own order: "realcrt" before "Replay" in the file
// still gives "Replay RealCRT ".
TEST_F(AppFoldersFlagsTest, FlagFileCases)
{
    const struct {
        const char* name;
        QByteArray contents;
        int replay, realCRT, alwaysRestore;
        const char* message;  // nullptr: no message
    } rows[] = {
        {"two words in capitals", "REPLAY\nREALCRT\n", 1, 1, 0, "Replay RealCRT "},
        {"always restore alone", "alwaysrestore", 0, 0, 1, "AlwaysRestore"},
        {"Windows line ends", "realcrt\r\nReplay\r\n", 1, 1, 0, "Replay RealCRT "},
        {"a blank before the word", " replay\n", 0, 0, 0, nullptr},
        {"a further word", "replay x\n", 0, 0, 0, nullptr},
        {"empty file", "", 0, 0, 0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeFlags(row.contents);
        // The globals outlive each row's application, so flags set by one row would otherwise show
        // up in the next.
        globals.gReplay = globals.gRealCRT = globals.gAlwaysRestore = 0;  // as Globals.Constructor leaves them
        // The service keeps its boxes for the whole test, so a row has to count only those added
        // since.
        const size_t before = dialogs.shown().size();
        if (row.message)
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        app::App& app = makeAppIn(appDir.path());
        app.FoldersInit();
        app.FlagsInit();
        EXPECT_EQ(globals.gReplay, row.replay);
        EXPECT_EQ(globals.gRealCRT, row.realCRT);
        EXPECT_EQ(globals.gAlwaysRestore, row.alwaysRestore);
        ASSERT_EQ(dialogs.shown().size() - before, row.message ? 1u : 0u);
        if (row.message) {
            EXPECT_EQ(dialogs.shown().back().message, row.message);
        }
    }
}

TEST_F(AppFoldersFlagsTest, NoFlagFileAndAFlagFileThatIsNoFile)
{
    app::App& app = makeAppIn(appDir.path());
    app.FoldersInit();
    app.FlagsInit();
    ASSERT_TRUE(QDir().mkpath(path("xyzzy.txt")));  // a folder under the name
    // A folder of that name has to be passed over like a missing file, with no flag set and no
    // message.
    app.FlagsInit();
    EXPECT_EQ(globals.gReplay + globals.gRealCRT + globals.gAlwaysRestore, 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(AppFoldersFlagsTest, ResourcesFolderIsCachedAndLookedUpAgainOnceGone)
{
    QTemporaryDir other;
    app::App& app = makeAppIn(other.path());
    const base::Folder first = app.resourcesFolder();
    ASSERT_TRUE(first);
    EXPECT_EQ(app.resourcesFolder(), first);
    ASSERT_TRUE(other.remove());
    EXPECT_FALSE(app.resourcesFolder()) << "gone, and not there when looked up again";
    // Making the empty folder again is enough to get the first answer back, so having once found
    // nothing must not be remembered.
    ASSERT_TRUE(QDir().mkpath(other.path()));
    EXPECT_EQ(app.resourcesFolder(), first);
}

TEST(AppFolders, FilesMeantBesideTheProgramGoToItsDataFolder)
{
    EXPECT_EQ(app::App::writableAppFolder(), base::dataFolder("ZentyrCal"));
    // The program's folder may not be writable for the user, so the path must not lie within it.
    EXPECT_FALSE(app::App::writableAppFolder().startsWith(QCoreApplication::applicationDirPath()));
}

}  // namespace
