// Page 2 over the program's side on the simulated rig: the built liblutorix.so writes the
// profile into the test home's ~/.local/share/icc and makes it the display's, read back with
// lcms2; a profile folder that cannot be made gives the library's 8989, a file place it cannot
// write another code.
#include "tests/zentyrcal/pages/OpeningPagesFixture.h"

#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/ProfileReadBack.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/pages/CAL_ProfileName.h"
#include "zentyrcal/pages/HostProfileSaveWorld.h"

#include <QDir>
#include <QFile>

namespace zentyr::pages::test {
namespace {

class ProfileSaveRig : public OpeningPages {
protected:
    void SetUp() override
    {
        OpeningPages::SetUp();
        const base::Status started = calibration.start({});
        ASSERT_TRUE(started.ok()) << started.error().message;
        application = std::make_unique<app::App>(
            app::AppEnvironment{*calibration.globals, calibration.rig.dialogs(), calibration.rig.clock()});
        world = std::make_unique<HostProfileSaveWorld>(*application);
        openAt(2, "True", {.profileSave = world.get()});
        app.g.gKwx_Prefs =
            std::make_shared<store::Kwx_Prefs>(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
        app::WizardState::shared().setTrack(0);
        sheet().setCurrentNumber(1);
        stub(1).WP_Next();
        ASSERT_EQ(shown(), 2);
    }
    CAL_ProfileName& page() { return *static_cast<CAL_ProfileName*>(sheet().page(2)); }
    void saveAs(const QString& name)
    {
        page().ProfileSaveControl1()->m_ProfileName()->setText(name);
        page().ProfileSaveControl1()->SaveButton()->click();
    }
    static QString folder() { return QDir::homePath() + "/.local/share/icc"; }

    zentyr::test::CalibrationRig calibration;
    std::unique_ptr<app::App> application;
    std::unique_ptr<HostProfileSaveWorld> world;
};

TEST_F(ProfileSaveRig, TheLibraryWritesTheProfileAndTheDisplayUsesIt)
{
    saveAs("Office");
    const QString path = folder() + "/Office.icc";
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(zentyr::test::lcmsHasTag(path, "vcgt"));
    const QByteArray qv02 = zentyr::test::lcmsRawTag(path, "QV02");
    EXPECT_TRUE(qv02.contains("<R>")) << qv02.left(80).toStdString();
    EXPECT_TRUE(qv02.contains("<W>"));
    EXPECT_TRUE(world->profilePath().endsWith("/Office.icc")) << world->profilePath().toStdString();
    EXPECT_TRUE(window->NextButton()->isEnabled());
    EXPECT_TRUE(page().ProfileCreatedControl1()->m_Path()->text().contains(
        "Your profile (Office.icc) has been saved to " + QFileInfo(world->profilePath()).path()));
}

TEST_F(ProfileSaveRig, AProfileFolderThatCannotBeMadeGives8989AndASecondTryWorks)
{
    // A file where the folder should be stops its creation also for a user whom permissions
    // do not stop.
    QDir(folder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder()).path()));
    {
        QFile blocking(folder());
        ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
        blocking.write("not a folder");
    }
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    saveAs("Office");
    QFile::remove(folder());
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].request.message, "Sorry, there was a problem creating the profile.");
    EXPECT_TRUE(dialogs.records()[0].request.details.join('\n').contains("8989 (0x231D)"));
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(page().CongratulationsRectangle()->isHidden());

    saveAs("Office");
    EXPECT_TRUE(QFile::exists(folder() + "/Office.icc"));
    EXPECT_TRUE(window->NextButton()->isEnabled());
}

TEST_F(ProfileSaveRig, AFolderThatRefusesTheWriteGivesTheLibrarysCode)
{
    // A folder standing under the profile's file name: the library cannot put the file there.
    ASSERT_TRUE(QDir().mkpath(folder() + "/Office.icc/kept"));
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    saveAs("Office");
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].request.message, "Sorry, there was a problem creating the profile.");
    const QString details = dialogs.records()[0].request.details.join('\n');
    EXPECT_TRUE(details.contains("ProfileSaveControl SaveProfile")) << details.toStdString();
    EXPECT_FALSE(details.contains("8989")) << details.toStdString();
    EXPECT_TRUE(QFileInfo(folder() + "/Office.icc/kept").isDir());
    EXPECT_FALSE(window->NextButton()->isEnabled());
}

}  // namespace
}  // namespace zentyr::pages::test
