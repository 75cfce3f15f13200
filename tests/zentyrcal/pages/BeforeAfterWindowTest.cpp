// The before/after page in the real main window through the sheet (the pages around it stubs):
// the Go menu's items, the program's own interactive help on arrival, and screenshots of both
// tabs on an X server.
#include "tests/zentyrcal/pages/BeforeAfterFixture.h"
#include "tests/zentyrcal/pages/ShippedControlHelp.h"

#include "tests/support/RigTools.h"
#include "tests/support/TestFiles.h"
#include "tests/support/XvfbSession.h"
#include "tests/zentyrcal/app/WizardFixture.h"

#include <QEnterEvent>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>

namespace zentyr::pages::test {
namespace {

class BeforeAfterInMainWindow : public app::test::Wizard {
protected:
    app::AppDialog& openWithPage()
    {
        auto& s = viewer.services;
        s.proofFolder = QDir(binFolder()).filePath("Data/Proof");
        s.workingSpacesFolder = QDir(binFolder()).filePath("Support/Resources/Defs");
        s.displayProfile = [this](const store::RecordGamma& g) { return viewer.profileOf(g); };
        (void)rig.colorDevice().setProfile(gamma.GetMonitorHandle(),
                                           zentyr::test::writeProfile("display.icc", systemProfileTags()));
        viewer.displays = &rig.displays();
        viewer.device = &rig.colorDevice();
        viewer.current = &gamma;
        viewer.objects = {&gamma};
        PageWorlds worlds;
        worlds.beforeAfter = &viewer;
        app::AppDialog::install({world.context.build,
                                 &app,
                                 &help,
                                 wizardPageFactory(world.context.build, dialogs, worlds),
                                 {},
                                 &order,
                                 [this]() -> std::optional<bool> { return buttonDown; },
                                 &displayWorld});
        window = &app::AppDialog::instance();
        return *window;
    }
    CAL_BeforeAfter& page() { return *static_cast<CAL_BeforeAfter*>(sheet().page(0)); }

    ui::ScriptedDialogService dialogs{&beforeAfterText};
    MessageCatcher storeMessages;
    zentyr::test::SimulatedRig rig;
    DisplayOnlyGamma gamma{rig.display(0).id};
    BeforeAfterWorldDouble viewer;
};

TEST_F(BeforeAfterInMainWindow, TheGoMenuLeadsToThePageAfterTheShownPageAgreed)
{
    openWithPage();
    ASSERT_NE(dynamic_cast<CAL_BeforeAfter*>(sheet().page(0)), nullptr) << "the real page 0";
    ASSERT_TRUE(sheet().CurrentPage()->WP_Go(43));  // a stand-in page here: no target-save world
    const int from = shown();
    app::StubPage& before = stub(from);
    const int asked = before.asked;
    before.leaves = false;
    EXPECT_TRUE(sheet().CurrentPage()->handleMenuItem("MenuItemGoBeforeAfter")) << "the item is handled";
    EXPECT_EQ(shown(), from) << "the shown page refused";
    EXPECT_EQ(before.asked, asked + 1);
    before.leaves = true;
    EXPECT_TRUE(sheet().CurrentPage()->handleMenuItem("MenuItemGoBeforeAfter"));
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(before.asked, asked + 2);
    EXPECT_TRUE(window->ActionButton()->isHidden()) << "entry hides the Action button";
    window->ActionButton()->show();
    window->NextButton()->setText("Continue");
    EXPECT_TRUE(page().OnKillActive());
    EXPECT_TRUE(window->ActionButton()->isHidden());
    EXPECT_EQ(window->ActionButton()->x(), 1000);
    EXPECT_EQ(window->NextButton()->text(), "Next");
    for (const char* item : CAL_BeforeAfter::kMenuItems)
        EXPECT_TRUE(QString::fromLatin1(item).startsWith("MenuItem"));
    EXPECT_FALSE(page().AddMenuHandlers("MenuItemNoSuchThing"));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
}

// Reached by its two shortcuts under a pointer that rests where the page shows one of its
// controls, the page shows its own help from the program's help folder on either tab, also
// once the closing popup uncovers the control.
TEST_F(BeforeAfterInMainWindow, ShowsItsOwnHelpOnArrivalOnBothTabs)
{
    struct Case {
        const char* name;
        int tab;
        const char* under;
    };
    const Case cases[] = {
        {"proof tab, over the picture", 0, "BeforeAfterCanvas"},
        {"proof tab, over Switch", 0, "ActionButtonSwitch"},
        {"tuning tab, over the picture", 1, "BeforeAfterCanvas"},
        {"tuning tab, over Switch", 1, "m_ZentyrTuneSwitch"},
        {"tuning tab, over the brightness", 1, "BrightnessSlider"},
    };
    const QString support = QDir(binFolder()).filePath("Support");
    QPoint pointer(500, 400);
    app::InteractiveHelp::Wiring wiring;
    wiring.location = {support, QDir(support).filePath("Help Files"), "ENU"};
    wiring.mainWindowActive = [] { return true; };
    wiring.pointer = [&pointer] { return pointer; };
    help = app::InteractiveHelp(wiring);
    ui::builder::HelpRouter router =
        help.router([this]() -> app::WizardPage* { return window ? sheet().CurrentPage() : nullptr; });
    world.context.build.help = &router;
    openWithPage().show();
    const auto paneText = [this] { return window->HelpViewer()->toPlainText(); };
    ASSERT_FALSE(paneText().isEmpty()) << "the first page's own help";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sheet().CurrentPage()->WP_Go(12));
        pointer += QPoint(3, 2);  // moved, and at rest again before the shortcut
        app::WizardState::shared().beforeAfterInitialTab = c.tab;
        ASSERT_TRUE(sheet().CurrentPage()->WP_Go(0));
        ASSERT_EQ(page().m_TabPanel()->currentIndex(), c.tab);
        auto* under = page().findChild<QWidget*>(c.under);
        ASSERT_NE(under, nullptr);
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(under, &enter);
        EXPECT_TRUE(paneText().startsWith("View Calibration")) << paneText().toStdString();
    }
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
}

// Every control of View Calibration and of the main window around it that asks for help as the
// pointer enters it, on both tabs and on the display-matching track too (the slider groups' own
// help there), finds a page of the shipped help: none leaves the pane blank.
TEST_F(BeforeAfterInMainWindow, EveryControlsHelpIsShipped)
{
    QStringList asked;
    int track = app::kTrackNormal;
    ui::builder::HelpRouter router(
        {[] { return true; }, [] { return true; },
         [this]() -> QObject* { return window ? sheet().CurrentPage() : nullptr; },
         [&asked](QObject&, const QString& name) { asked << name; }},
        {[&track] { return track; }, {}});
    world.context.build.help = &router;
    openWithPage().show();
    ASSERT_TRUE(sheet().CurrentPage()->WP_Go(0));
    for (const int tab : {0, 1}) {
        page().m_TabPanel()->setCurrentIndex(tab);
        for (const int on : {int(app::kTrackNormal), 1}) {
            track = on;
            enterEveryControl(*window, sheet(), page());
        }
    }
    for (const char* name : {"ActionButtonSwitch", "m_ZentyrTuneSave", "ProofModePopup", "GammaSlider",
                             "GammaSlider_Orrin", "NextButton", "ShortcutsCombo"})
        EXPECT_TRUE(asked.contains(name)) << name;
    EXPECT_EQ(withoutShippedHelp(page().fHelpFileName, asked), "");
}

// Each control of the tuning tab the pointer comes to shows its own help in the pane, never the
// text the control before it left: a slider its group's, the view buttons the page's own.
TEST_F(BeforeAfterInMainWindow, EachControlPointedAtShowsItsOwnHelp)
{
    ShippedHelp shipped;
    help = shipped.help();
    ui::builder::HelpRouter router =
        help.router([this]() -> app::WizardPage* { return window ? sheet().CurrentPage() : nullptr; });
    world.context.build.help = &router;
    openWithPage().show();
    ASSERT_TRUE(sheet().CurrentPage()->WP_Go(0));
    QTest::mouseClick(page().ZentyrTuneButton(), Qt::LeftButton);
    ASSERT_EQ(page().m_TabPanel()->currentIndex(), 1);
    const HelpCase cases[] = {
        {"the brightness slider", page().m_Slider(0), "Brightness"},
        {"the gamma slider", page().m_Slider(1), "Gamma"},
        {"the blue to red slider", page().m_Slider(2), "White Point"},
        {"the purple to green slider", page().m_Slider(3), "White Point"},
        {"the ZentyrProof tab", page().ZentyrProofButton(), "View Calibration"},
        {"the ZentyrTune tab", page().ZentyrTuneButton(), "View Calibration"},
    };
    expectHelpHeadings(shipped, *window->HelpViewer(), *page().m_ZentyrTuneSave(), "Save", cases);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
}

// Run by the next test in its own process on Xvfb: page 0 through the sheet, both tabs saved.
TEST_F(BeforeAfterInMainWindow, SavesBothTabs)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("ZENTYR_BEFORE_AFTER_SHOTS"));
    if (folder.isEmpty())
        GTEST_SKIP() << "run on Xvfb by ShowsTheLayoutOnAnXServer";
    openWithPage().show();
    ASSERT_TRUE(sheet().CurrentPage()->WP_Go(0));
    QTest::qWait(200);
    page().SetTitles();
    for (int tab : {0, 1}) {
        page().m_TabPanel()->setCurrentIndex(tab);
        QTest::qWait(200);
        ASSERT_TRUE(window->grab().save(QDir(folder).filePath(QString("tab%1.png").arg(tab))));
        ASSERT_TRUE(page().grab().save(QDir(folder).filePath(QString("page%1.png").arg(tab))));
    }
}

TEST(BeforeAfterScreenshots, ShowsTheLayoutOnAnXServer)
{
    zentyr::test::XvfbSession xvfb("1600x1000x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    QTemporaryDir shots;
    qputenv("ZENTYR_BEFORE_AFTER_SHOTS", QFile::encodeName(shots.path()));
    QByteArray output;
    const int code = xvfb.run(QCoreApplication::applicationFilePath(),
                              {"--gtest_filter=BeforeAfterInMainWindow.SavesBothTabs"}, 120000, &output);
    qunsetenv("ZENTYR_BEFORE_AFTER_SHOTS");
    ASSERT_EQ(code, 0) << output.constData();
    const QImage proofTab(shots.filePath("page0.png"));
    const QImage tuningTab(shots.filePath("page1.png"));
    ASSERT_FALSE(proofTab.isNull());
    ASSERT_FALSE(tuningTab.isNull());
    EXPECT_GE(proofTab.width(), 999);
    // The side panel differs between the tabs; the canvas with its picture does not.
    const QRect panel(756, 191, 216, 429);
    EXPECT_NE(proofTab.copy(panel), tuningTab.copy(panel));
    EXPECT_EQ(proofTab.copy(174, 170, 574, 450), tuningTab.copy(174, 170, 574, 450));
    if (const QByteArray keep = qgetenv("ZENTYR_KEEP_SCREENSHOTS"); !keep.isEmpty())
        for (const char* name : {"tab0.png", "tab1.png", "page0.png", "page1.png"})
            QFile::copy(shots.filePath(name), QDir(QString::fromLocal8Bit(keep)).filePath(name));
}

}  // namespace
}  // namespace zentyr::pages::test
