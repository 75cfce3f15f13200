// The sample output profiles copied into the user's profile folder after asking.
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <lcms2.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Two folders play against each other: samples stands for the profiles that come with the program,
// and userFolder is where they are copied. The constructor fills the first, the tests put into the
// second what should count as already installed, and the scripted dialogs show how many profiles
// were found missing.
class AppSoftProofTest : public AppFixture {
protected:
    // Files are made through write(), because an ASSERT can't stand in a constructor, which has no
    // return type.
    AppSoftProofTest()
    {
        QDir().mkpath(userFolder);
        // Three of the four count as profiles, the upper-case ending and .icm included; notes.txt
        // does not. A full set is therefore 3 in the messages below.
        for (const char* name : {"Orvanta Gloss.icc", "Orvanta Matte.ICC", "Orvanta Press.icm", "notes.txt"})
            write(samples.filePath(QString::fromUtf8(name)), "profile");
        // A folder with a profile's ending must not be counted: with it the numbers below would be
        // 4 and not 3.
        QDir(samples.path()).mkdir("Orvanta Folder.icc");
    }
    app::App& appWithSamples()
    {
        app::App& app = makeApp();
        app.fSampleProfilesFolder = samples.path();
        return app;
    }
    // The copier belongs to the environment, so it has to be set before the App is built. The
    // fixture keeps the App, and the reference stays good until the test ends.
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
    // Only files are listed, sorted by name, so that the result can be compared with a fixed list.
    QStringList installed() const { return QDir(userFolder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name); }
    // The messages separate their lines with a carriage return: "a\rb" gives "a", and a text
    // without one comes back whole.
    static QString firstLine(const ui::DialogRequest& request) { return request.message.section('\r', 0, 0); }

    QTemporaryDir samples;
    // Set after the base fixture is built and before the constructor's body, which creates this
    // folder.
    const QString userFolder = colordevice::profileFolders().user;
    std::unique_ptr<app::App> m_own;
};

TEST_F(AppSoftProofTest, AsksThenCopiesWhatIsMissing)
{
    // One of the three names is taken, which leaves 2 for the question and for the report. Its
    // differing content shows at the end whether it was overwritten.
    write(userFolder + "/Orvanta Press.icm", "the user's own");
    app::App& app = appWithSamples();
    // The first answer is for the question, the second for the report after copying.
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
    // No answer was queued for this second call, and the count stays at 2: with nothing missing,
    // neither the question nor the report opens.
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(AppSoftProofTest, CancelCopiesNothingAndAsksAgain)
{
    app::App& app = appWithSamples();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    app.DoTestAndInstallDefaultSoftProofProfiles();
    EXPECT_TRUE(installed().isEmpty());
    EXPECT_EQ(dialogs.shown().size(), 1u);

    // The refusal is not remembered, so the same question needs another answer on the next call.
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

    // Emptying the folder makes all three profiles missing again. Only one answer is queued this
    // time, because the ticked box skips the question and leaves the report: 2 dialogs before and
    // 3 after.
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
    // The name is tested first, so for the Matte profile nothing is copied and false is returned;
    // the other two are really copied. The question still names 3, the report only 2.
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
    // Together with the link, these two files occupy all three sample names, so nothing is left to
    // ask about.
    write(userFolder + "/Orvanta Matte.ICC", "x");
    write(userFolder + "/Orvanta Press.icm", "x");
    app::App& app = appWithSamples();
    app.DoTestAndInstallDefaultSoftProofProfiles();
    EXPECT_TRUE(dialogs.shown().empty());
    // A copy written through the link would have created this file.
    EXPECT_FALSE(QFileInfo::exists(samples.filePath("elsewhere.icc")));

    // A folder that doesn't exist and, below, no folder set at all both end without a dialog.
    app.fSampleProfilesFolder = samples.filePath("missing");
    app.DoTestAndInstallDefaultSoftProofProfiles();
    app.fSampleProfilesFolder.reset();
    app.DoTestAndInstallDefaultSoftProofProfiles();
    EXPECT_TRUE(dialogs.shown().empty());
}

// The device preview, run by a runner that records what it was handed and closes it.
class ViewSoftProofTest : public AppFixture {
protected:
    app::App& appRecordingPreviews()
    {
        app::AppEnvironment env = environment();
        // The runner returns at once, which to the application means a closed preview. It reads
        // m_app, which is set only after the environment is handed over; that works because the
        // runner is first called when a preview opens.
        env.runModal = [this](QWidget& window) {
            shown << &window;
            // Has to be read in here, since the application drops its pointer once the runner
            // returns.
            heldWhileShown = m_app->fSoftProofDialog == &window;
            for (const proof::SoftProofItemRecord& entry :
                 qobject_cast<proof::SoftProofDialog*>(&window)->fAllRecordArray)
                imagesListed << QFileInfo(entry.imageFileFolderItem.value_or(QString())).fileName();
        };
        env.applicationDir = test::binPath();  // the shipped working spaces beside the program
        m_app = std::make_unique<app::App>(env);
        // These tests don't go through the application's start-up, so its folders are set up by
        // hand.
        m_app->FoldersInit();
        return *m_app;
    }

    // Only the number of windows is used later; the windows themselves may be gone once their
    // preview has closed.
    QList<QWidget*> shown;
    bool heldWhileShown = false;
    QStringList imagesListed;
    std::unique_ptr<app::App> m_app;
};

TEST_F(ViewSoftProofTest, LevelsZeroAndOneOpenNothing)
{
    app::App& app = appRecordingPreviews();
    mainWindow.instance();
    // Page 55 is the one from which a preview steps the wizard back, so no step back here shows
    // that the low levels stop before that as well.
    mainWindow.pageNumber = 55;
    for (int64_t level : {0, 1}) {
        setLevel(level);
        app.DoViewSoftProof(true);
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(mainWindow.backs, 0);
}

TEST_F(ViewSoftProofTest, ThePreviewIsHeldWhileShownAndFromTheStartPageTheWizardStepsBack)
{
    QTemporaryDir images;
    for (const char* name : {"b.png", "a.JPG", "notes.txt"})
        QFile(images.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);
    app::App& app = appRecordingPreviews();
    // Points the preview at the folder made above. The two images are empty files, so it is their
    // endings, in either case, that get them listed, and notes.txt is left out.
    globals.gNewPrefs->SetValue("defaultSPContentPath", images.path(), true);
    setLevel(2);
    mainWindow.instance();

    mainWindow.pageNumber = 55;
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());  // the first image, empty, is selected and cannot be read
    app.DoViewSoftProof(true);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(heldWhileShown);
    // The order in which the dialog lists its images is not part of this test.
    imagesListed.sort();
    EXPECT_EQ(imagesListed, QStringList({"a.JPG", "b.png"}));
    EXPECT_EQ(app.fSoftProofDialog, nullptr);
    // One step back was made from page 55. The second opening, from page 12, shows a window too
    // but leaves this count at 1.
    EXPECT_EQ(mainWindow.backs, 1);

    mainWindow.pageNumber = 12;  // from any other page the wizard stays
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app.DoViewSoftProof(true);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(mainWindow.backs, 1);
}

// The profiles shipped beside the program (scripts/make-sample-profiles.py): printer profiles
// of ours that a soft proof can use.
TEST(SampleProfiles, ShippedProfilesAreOurPrinterProfilesAndProofOnADisplay)
{
    const QDir folder(QCoreApplication::applicationDirPath() + "/Sample Profiles");
    const QStringList profiles = folder.entryList({"*.icc", "*.icm"}, QDir::Files);
    // Without this check an empty folder would pass, as the loop would have nothing to look at.
    ASSERT_GE(profiles.size(), 1) << folder.path().toStdString();
    cmsHPROFILE display = cmsCreate_sRGBProfile();
    for (const QString& name : profiles) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.startsWith("Orvanta "));
        cmsHPROFILE printer = cmsOpenProfileFromFile(folder.filePath(name).toUtf8().constData(), "r");
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(cmsGetDeviceClass(printer), cmsSigOutputClass);
        char description[128] = {};
        cmsGetProfileInfoASCII(printer, cmsInfoDescription, "en", "US", description, sizeof description);
        // The file must be named after the description inside it, with the ending .icc in lower
        // case.
        EXPECT_EQ(QString::fromLatin1(description) + ".icc", name);
        // The colours go from the display through the printer and back to the display. The flag is
        // needed, or lcms ignores the printer profile; the absolute intent for the last step keeps
        // the tint of the paper and the weakness of its black, which the comparisons below rely
        // on.
        cmsHTRANSFORM proof =
            cmsCreateProofingTransform(display, TYPE_RGB_8, display, TYPE_RGB_8, printer, INTENT_RELATIVE_COLORIMETRIC,
                                       INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING);
        ASSERT_NE(proof, nullptr);
        // Simulated paper: darker than the display's white, its black lighter than the display's.
        const uint8_t in[6] = {255, 255, 255, 0, 0, 0};
        // Two pixels of three bytes each, and cmsDoTransform counts pixels, not bytes. out[1] is
        // the green of the white pixel and out[4] the green of the black one.
        uint8_t out[6] = {};
        cmsDoTransform(proof, in, out, 2);
        EXPECT_LT(out[1], 255);
        EXPECT_GT(out[4], 0);
        cmsDeleteTransform(proof);
        cmsCloseProfile(printer);
    }
    cmsCloseProfile(display);
}

}  // namespace
