// The sample output profiles copied into the user's profile folder after asking.
#include "platform/colordevice/ColorDevice.h"
#include "tests/zentyrcal/app/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

class AppSoftProofTest : public AppFixture {
protected:
    AppSoftProofTest()
    {
        QDir().mkpath(userFolder);
        for (const char* name : {"Orvanta Gloss.icc", "Orvanta Matte.ICC", "Orvanta Press.icm", "notes.txt"})
            write(samples.filePath(QString::fromUtf8(name)), "profile");
        QDir(samples.path()).mkdir("Orvanta Folder.icc");
    }
    app::App& appWithSamples()
    {
        app::App& app = makeApp();
        app.fSampleProfilesFolder = samples.path();
        return app;
    }
    app::App& appCopyingWith(app::FileCopier copier)
    {
        app::AppEnvironment env = environment();
        env.copier = std::move(copier);
        m_own = std::make_unique<app::App>(env);
        m_own->fSampleProfilesFolder = samples.path();
        return *m_own;
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList installed() const { return QDir(userFolder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name); }
    static QString firstLine(const ui::DialogRequest& request) { return request.message.section('\r', 0, 0); }

    QTemporaryDir samples;
    const QString userFolder = colordevice::profileFolders().user;
    std::unique_ptr<app::App> m_own;
};

TEST_F(AppSoftProofTest, AsksThenCopiesWhatIsMissing)
{
    write(userFolder + "/Orvanta Press.icm", "the user's own");
    app::App& app = appWithSamples();
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app.DoTestAndInstallDefaultSoftProofProfiles();

    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(firstLine(dialogs.shown()[0]).startsWith("There are 2 sample profiles, included with the "));
    EXPECT_EQ(dialogs.shown()[0].buttons.size(), 2);
    EXPECT_EQ(firstLine(dialogs.shown()[1]), "2 sample profiles were installed.");
    EXPECT_TRUE(dialogs.shown()[1].message.endsWith("their names will start with \"Orvanta\"."));
    EXPECT_EQ(dialogs.shown()[1].buttons, QStringList{"OK"});
    EXPECT_EQ(installed(), QStringList({"Orvanta Gloss.icc", "Orvanta Matte.ICC", "Orvanta Press.icm"}));
    QFile own(userFolder + "/Orvanta Press.icm");
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "the user's own");

    // All present now: nothing asked.
    app.DoTestAndInstallDefaultSoftProofProfiles();
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(AppSoftProofTest, CancelCopiesNothingAndAsksAgain)
{
    app::App& app = appWithSamples();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    app.DoTestAndInstallDefaultSoftProofProfiles();
    EXPECT_TRUE(installed().isEmpty());
    EXPECT_EQ(dialogs.shown().size(), 1u);

    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    app.DoTestAndInstallDefaultSoftProofProfiles();
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(AppSoftProofTest, TheRememberedBoxCopiesWithoutAskingAndStillReports)
{
    app::App& app = appWithSamples();
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").ticking());
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app.DoTestAndInstallDefaultSoftProofProfiles();
    ASSERT_EQ(dialogs.shown().size(), 2u);

    QDir(userFolder).removeRecursively();
    QDir().mkpath(userFolder);
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app.DoTestAndInstallDefaultSoftProofProfiles();
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(firstLine(dialogs.shown()[2]), "3 sample profiles were installed.");
    EXPECT_EQ(installed().size(), 3);
}

TEST_F(AppSoftProofTest, AFailedCopyIsLeftOutOfTheCount)
{
    app::App& app = appCopyingWith(
        [](const QString& from, const QString& to) { return !from.endsWith("Matte.ICC") && QFile::copy(from, to); });
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app.DoTestAndInstallDefaultSoftProofProfiles();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(firstLine(dialogs.shown()[0]).startsWith("There are 3 sample profiles"));
    EXPECT_EQ(firstLine(dialogs.shown()[1]), "2 sample profiles were installed.");
}

TEST_F(AppSoftProofTest, NoFolderOrALinkInTheWaySaysNothing)
{
    // A dangling link under a profile's name in the user's folder is something there: never written through.
    ASSERT_TRUE(QFile::link(samples.filePath("elsewhere.icc"), userFolder + "/Orvanta Gloss.icc"));
    write(userFolder + "/Orvanta Matte.ICC", "x");
    write(userFolder + "/Orvanta Press.icm", "x");
    app::App& app = appWithSamples();
    app.DoTestAndInstallDefaultSoftProofProfiles();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(QFileInfo::exists(samples.filePath("elsewhere.icc")));

    app.fSampleProfilesFolder = samples.filePath("missing");
    app.DoTestAndInstallDefaultSoftProofProfiles();
    app.fSampleProfilesFolder.reset();
    app.DoTestAndInstallDefaultSoftProofProfiles();
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
