// The interactive help: docking into the main window's viewer, the page help and the
// control help behind the help router, the blank page and the hints.
#include "common/ui/HelpViewer.h"
#include "tests/zentyrcal/wizard/WizardFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zentyr::app::test {
namespace {

// Builds a small help folder on disk and checks which file the docked viewer shows as pages
// change, as help is asked for a button and as Control is held. SetUp writes the files and makes
// the engine, makeHelp wires the help to the fixture, and openWithHelp installs the dialog on top.
// The wired lambdas read window and control and fill hints, so a test steers the help by changing
// those members between requests.
class HelpOnPages : public Wizard {
protected:
    void SetUp() override
    {
        Wizard::SetUp();
        const QString language = root.path() + "/Help Files/ENU";
        // A page's file lies beside a folder of the same name that holds the help of its own
        // controls, so this one path creates every folder the three files below need.
        QDir().mkpath(language + "/Interactive/INF_Welcome");
        write(language + "/Interactive/INF_Welcome.htm", "<p>welcome page</p>");
        write(language + "/Interactive/INF_Welcome/NextButton.htm", "<p>next on welcome</p>");
        // The INF_Welcome folder has no BackButton file, so a request made on that page has to
        // fall back to this shared one.
        write(language + "/Interactive/BackButton.htm", "<p>back anywhere</p>");
        location = {root.path(), root.path() + "/Help Files", "ENU"};
        engine = std::make_unique<ui::HelpEngine>(location, "ZentyrCal", "5.4", ui::ShowMessage{});
    }
    static void write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    InteractiveHelp& makeHelp()
    {
        // The lambdas look at window and control when they are called; window may still be null
        // then, which counts as inactive.
        interactive = std::make_unique<InteractiveHelp>(
            InteractiveHelp::Wiring{location, engine.get(), [this] { return window && window->IsActiveWindow; },
                                    [this] { return control; }, [this](const QString& hint) { hints.append(hint); }});
        return *interactive;
    }
    AppDialog& openWithHelp()
    {
        makeHelp();
        router = interactive->router([this] { return window ? window->PagePanel1()->CurrentPage() : nullptr; });
        world.context.build.help = &router;
        AppDialog::install({world.context.build, &app, interactive.get(), stubPageFactory(), {}, &order, {}});
        window = &AppDialog::instance();
        return *window;
    }
    QString viewerText() const { return window->HelpViewer()->toPlainText(); }

    QTemporaryDir root;
    base::HelpLocation location;
    std::unique_ptr<ui::HelpEngine> engine;
    std::unique_ptr<InteractiveHelp> interactive;
    ui::builder::HelpRouter router;
    bool control = false;
    QStringList hints;
};

TEST_F(HelpOnPages, DocksAndShowsThePageHelp)
{
    AppDialog& w = openWithHelp();
    EXPECT_TRUE(interactive->mDocked);
    EXPECT_EQ(interactive->Viewer(), w.HelpViewer());
    EXPECT_EQ(w.content()->width(), 1280);
    EXPECT_EQ(viewerText(), "welcome page");
    EXPECT_FALSE(interactive->mBlank);

    stub(12).WP_Go(21);  // no help file for the calibration settings
    EXPECT_TRUE(interactive->mBlank);
    EXPECT_EQ(viewerText(), "");
    EXPECT_TRUE(hints.isEmpty()) << "hints only while Control is held";

    control = true;
    stub(21).WP_Back();
    EXPECT_EQ(viewerText(), "welcome page");
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints[0].startsWith("Help file found:\n")) << hints[0].toStdString();

    interactive->mEnabled = false;
    stub(12).WP_Go(21);
    EXPECT_EQ(viewerText(), "welcome page") << "help off: nothing changes";
}

TEST_F(HelpOnPages, ControlHelpOnlyWhileTheWindowIsActive)
{
    AppDialog& w = openWithHelp();
    // Docking has already shown the welcome page; clearing it lets the empty text below prove that
    // the refused request loaded nothing.
    w.HelpViewer()->clear();
    ui::HelpPushButton* next = w.NextButton();
    router.askHelpFor(*next);
    EXPECT_EQ(viewerText(), "") << "inactive window";

    w.IsActiveWindow = true;
    router.askHelpFor(*next);
    EXPECT_EQ(viewerText(), "next on welcome") << "the page's own file";
    router.askHelpFor(*w.BackButton());
    EXPECT_EQ(viewerText(), "back anywhere") << "the shared file";
    control = true;
    // The second argument asks for the variant whose name ends in _Orrin. Neither folder holds it,
    // so the viewer goes blank instead of keeping the Back button's help.
    router.askHelpFor(*next, true);
    EXPECT_TRUE(interactive->mBlank) << "no NextButton_Orrin file";
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_TRUE(hints.back().startsWith("Help file missing:\n"));
    EXPECT_TRUE(hints.back().endsWith("NextButton_Orrin.htm")) << hints.back().toStdString();
}

TEST_F(HelpOnPages, DockingHidesTheSeparateViewerAndKeepsItsFile)
{
    makeHelp();
    // The file is opened in the engine's own window first, so that docking has a visible viewer to
    // hide and a file to take over.
    engine->Run(root.path() + "/Help Files/ENU/Interactive/INF_Welcome.htm");
    ASSERT_NE(engine->viewer(), nullptr);
    ASSERT_TRUE(engine->viewer()->isVisible());
    interactive->DisplayWizardPageHelp(nullptr);  // no page: nothing
    AppDialog::install({world.context.build, &app, interactive.get(), stubPageFactory(), {}, &order, {}});
    window = &AppDialog::instance();
    EXPECT_FALSE(engine->viewer()->isVisible());
    EXPECT_EQ(viewerText(), "welcome page");
    engine->viewer()->close();
}

}  // namespace
}  // namespace zentyr::app::test
