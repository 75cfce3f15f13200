// The real main window behind the application object: the console switch asks the shown
// page and hides and shows the window, so does the measurement engine, the palette pushes its
// buttons, and the wizard's requests reach the application object (beep, device preview,
// close, messages).
#include "zentyrcal/app/AppDialogAccess.h"
#include "tests/common/store/FakeDisplays.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/app/DisplayRecordSteps.h"
#include "zentyrcal/app/EngineBinding.h"

#include "common/base/AppFolders.h"
#include "common/texts/TextLookup.h"
#include "common/ui/HelpViewer.h"

#include <QTemporaryDir>

namespace zentyr::app::test {
namespace {

class OnTheApplication : public zentyr::test::AppFixture {
protected:
    void SetUp() override { WizardState::shared().reset(); }
    void TearDown() override
    {
        delete window;
        zentyr::test::AppFixture::TearDown();
    }
    App& start()
    {
        setLevel(0);  // the welcome page first
        application = std::make_unique<App>(environment());
        application->setMainWindow(&access);
        services = std::make_unique<AppWizardServices>(
            AppWizardServices::Wiring{*application, steps, nullptr, {}, [this] { ++quits; }, [] { return 1; }, {}});
        AppDialog::install({world.context.build, services.get(), &help, stubPageFactory(), {}, &order, {}});
        return *application;
    }
    StubPage& stub(int number) { return *static_cast<StubPage*>(window->PagePanel1()->page(number)); }
    WizardPage& wizardPage(int number) { return *window->PagePanel1()->page(number); }

    zentyr::test::DialogWorld world;
    InteractiveHelp help{{}};
    OrderDouble order;
    store::test::FakeFacts facts;
    store::DisplayInfo records{facts, "Orvanta", "ZentyrCal"};
    DisplayRecordSteps steps{records, [] { return nullptr; }, {}};
    AppDialogAccess access;
    std::unique_ptr<App> application;
    std::unique_ptr<AppWizardServices> services;
    QPointer<AppDialog> window;
    int quits = 0;
};

TEST_F(OnTheApplication, SwitchToModeReachesTheRealWindow)
{
    App& app = start();
    EXPECT_FALSE(access.exists()) << "asking never makes it";
    window = &AppDialog::instance();
    EXPECT_TRUE(access.exists());
    EXPECT_EQ(&access.instance(), window.data());
    app.AppDialogExists = true;
    window->show();

    EXPECT_FALSE(access.currentPageMonitorChanged());
    stub(12).monitorChanged = true;
    EXPECT_TRUE(access.currentPageMonitorChanged()) << "the shown page answers";
    stub(12).monitorChanged = false;
    app.SwitchToMode("Expert Console");
    EXPECT_TRUE(app.fIsConsole);
    EXPECT_FALSE(window->isVisible()) << "the console hides the wizard";
    app.SwitchToMode("Calibration Assistant");
    EXPECT_TRUE(window->isVisible());

    // The engine hides the main window while a run measures.
    MainWindowHost host(&access);
    host.hide();
    EXPECT_FALSE(window->isVisible());
    host.show();
    EXPECT_TRUE(window->isVisible());

    EXPECT_EQ(&access.wizardButtons(), static_cast<ui::WizardButtons*>(window.data()));
    access.wizardButtons().NextButton()->click();
    EXPECT_EQ(window->PagePanel1()->currentNumber(), 4);
}

TEST_F(OnTheApplication, TheWizardsRequestsReachTheApplication)
{
    App& app = start();
    window = &AppDialog::instance();
    app.mMainAppWindow = window.data();

    wizardPage(12).WP_Back();  // nothing to go back to
    EXPECT_TRUE(system.calls.contains("beep"));

    auto* preview = new QWidget;
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    app.fSoftProofDialog = preview;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.data(), &activate);
    EXPECT_TRUE(app.fSoftProofDialog.isNull());

    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    services->MsgBox("WizardPage.TranslateHelpIndex - unknown index 44");
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().message, "WizardPage.TranslateHelpIndex - unknown index 44");

    EXPECT_FALSE(services->oneClickPromptForName());
    app.fOneClickCalibrationPromptForName = true;
    EXPECT_TRUE(services->oneClickPromptForName());

    window->close();
    EXPECT_TRUE(app.mMainAppWindow.isNull());
    EXPECT_EQ(quits, 1);
}

// The introduction's "learn" link asks for INF_LearnCM.htm; with the help set missing that page
// the user is told which file, through the program's own dialog service.
TEST_F(OnTheApplication, AMissingHelpPageIsToldByName)
{
    texts::installCatalogue(&texts::textForKey);  // as the program does at start
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Support/Help Files/ENU"));
    const base::AppFolders folders = base::AppFolders::locate(dir.path());
    const base::HelpLocation location{folders.supportFolder, folders.helpFolder, "ENU"};
    ui::HelpEngine engine(location, "ZentyrCal", "5.4", {});
    App& app = start();
    AppWizardServices helpServices(
        AppWizardServices::Wiring{app, steps, &engine, location, [] {}, [] { return 1; }, {}});
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    helpServices.DisplayHelpFile("INF_LearnCM.htm");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().back().message, "Couldn't locate Help file named ENU/INF_LearnCM.htm.");
    EXPECT_EQ(engine.viewer(), nullptr);
}

}  // namespace
}  // namespace zentyr::app::test
