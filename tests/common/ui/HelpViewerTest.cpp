/*
 * Runs the help engine and its viewer window on a small set of help pages written to a temporary
 * folder. The fixture writes three pages, locates the folders from there and hands the result to
 * each engine, whose error messages go to a list the tests can read. Run opens a page in a viewer
 * that the engine exposes through viewer(), and the engine carries the window's place over to the
 * next one. Closed viewers are deleted later by Qt, so the fixture flushes those deletions itself
 * before it counts windows and at the end of each test.
 */
#include "common/ui/HelpViewer.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zentyr::ui;
using zentyr::base::AppFolders;
using zentyr::base::HelpLocation;

namespace {

class HelpViewerTest : public testing::Test {
protected:
    void SetUp() override
    {
        zentyr::texts::installCatalogue(&zentyr::texts::textForKey);  // as the program does at start
        write("Support/Help Files/ENU/INF_Welcome.htm", "<html><body><h1>Welcome</h1></body></html>");
        write("Support/Help Files/ENU/HLP_CurvesWindow.htm",
              "<html><body><h1>Curves</h1><p>gamma curve gamma</p></body></html>");
        write("Support/Help Files/ENU/HLP_Softproof.htm", "<html><body><h1>Soft proof</h1></body></html>");
        // The pages are written first, so the folders are located in a tree that already exists.
        const AppFolders folders = AppFolders::locate(m_dir.path());
        m_location = {folders.supportFolder, folders.helpFolder, "ENU"};
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        // Deferred deletes normally wait for an event loop, and none is running here. Without this
        // call, closed viewers could live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The path is relative to the temporary folder. QFile does not create missing folders, hence
    // mkpath before open. A failed ASSERT returns from this helper only, not from the test.
    void write(const QString& relative, const QByteArray& text)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Builds the path without looking at the disk, so it serves for missing pages too.
    QString page(const QString& name) const { return m_dir.filePath("Support/Help Files/ENU/" + name); }
    static int openViewers()
    {
        // Deletes viewers already given up before counting. Hidden ones are not counted in any
        // case, because of the isVisible test below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<HelpViewer*>(widget) && widget->isVisible();
        return count;
    }
    HelpEngine makeEngine()
    {
        // The callback captures the fixture, so an engine must not outlive its test body.
        return HelpEngine(m_location, "ZentyrCal", "5.4", [this](const QString& m) { messages << m; });
    }

    QTemporaryDir m_dir;
    HelpLocation m_location;
    QStringList messages;
};

}  // namespace

TEST_F(HelpViewerTest, EngineSettings)
{
    HelpEngine engine(m_location, "ZentyrCal", "5.4", {});
    const HelpSettings& s = engine.settings();
    EXPECT_EQ(s.HelpFolder, m_dir.filePath("Support/Help Files/ENU"));
    EXPECT_EQ(s.HomePage, "INF_Welcome.htm");
    // The title in the settings has a dash; the viewer's window title, checked in the next test,
    // is "ZentyrCal 5.4" without one.
    EXPECT_EQ(s.HelpTitle, "ZentyrCal - 5.4");
    EXPECT_EQ(s.FontName, "Arial");
    EXPECT_EQ(s.AltFont, "Helvetica");
    EXPECT_EQ(s.FontSize, 11);
    EXPECT_FALSE(s.AutoSet);
    EXPECT_TRUE(s.ShowPrintButton && s.ShowSearchHighlights && s.UseFullTextSearch);
    EXPECT_FALSE(s.UseVirtualVolume);
    EXPECT_EQ(engine.lastGeometry(), QRect(10, 50, 700, 500));
}

TEST_F(HelpViewerTest, OneWindowAtATimeWhereTheLastOneWas)
{
    HelpEngine engine = makeEngine();
    engine.Run(page("HLP_CurvesWindow.htm"));
    HelpViewer* first = engine.viewer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "ZentyrCal 5.4");
    EXPECT_EQ(first->geometry(), QRect(10, 50, 700, 500));
    EXPECT_EQ(first->browser()->source(), QUrl::fromLocalFile(page("HLP_CurvesWindow.htm")));
    EXPECT_TRUE(first->browser()->toPlainText().contains("Curves"));
    EXPECT_EQ(first->homePage(), page("INF_Welcome.htm"));

    // The user moves and resizes it and closes it: the next one opens there.
    first->setGeometry(200, 150, 640, 480);
    first->close();
    EXPECT_EQ(openViewers(), 0);
    // The expected place is the one set just before close(), so the engine has to take the
    // geometry from the closing window, not from the opening one.
    engine.Run(page("HLP_Softproof.htm"));
    ASSERT_NE(engine.viewer(), nullptr);
    EXPECT_EQ(engine.viewer()->geometry(), QRect(200, 150, 640, 480));

    // A second page while one is shown replaces that window.
    engine.viewer()->setGeometry(300, 250, 600, 400);
    // Here the old window is still open when its place is needed. Ask the engine for viewer()
    // again after each Run, since an earlier pointer may belong to the window that was replaced.
    engine.Run(page("HLP_CurvesWindow.htm"));
    EXPECT_EQ(openViewers(), 1);
    EXPECT_EQ(engine.viewer()->geometry(), QRect(300, 250, 600, 400));
    EXPECT_TRUE(engine.viewer()->browser()->toPlainText().contains("Curves"));

    // A new run starts again at the first place.
    HelpEngine fresh = makeEngine();
    // The place belongs to one engine: the other has 300, 250 by now, and this one still starts at
    // 10, 50.
    EXPECT_EQ(fresh.lastGeometry(), QRect(10, 50, 700, 500));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(HelpViewerTest, HomeSearchAndPagesGivenAsText)
{
    HelpEngine engine = makeEngine();
    engine.Run(page("HLP_CurvesWindow.htm"));
    HelpViewer* viewer = engine.viewer();
    ASSERT_NE(viewer, nullptr);
    viewer->findText("gamma");
    // The page holds "gamma curve gamma", so both matches are highlighted while the cursor selects
    // just one.
    EXPECT_EQ(viewer->browser()->extraSelections().size(), 2);
    EXPECT_EQ(viewer->browser()->textCursor().selectedText(), "gamma");
    viewer->OpenPage(viewer->homePage());
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("Welcome"));

    // Words the shown page lacks: the first page of the help set that holds them, or a note.
    viewer->findText("GAMMA curve");
    EXPECT_EQ(viewer->browser()->source(), QUrl::fromLocalFile(page("HLP_CurvesWindow.htm")));
    // The search ignores case, and the selection shows the page's own spelling, not the typed
    // "GAMMA".
    EXPECT_EQ(viewer->browser()->textCursor().selectedText(), "gamma curve");
    EXPECT_EQ(viewer->searchNote(), "");
    viewer->findText("vignette");
    EXPECT_EQ(viewer->browser()->source(), QUrl::fromLocalFile(page("HLP_CurvesWindow.htm"))) << "stays";
    EXPECT_EQ(viewer->searchNote(), "No help page holds \"vignette\".");
    // A search without a match also clears the highlights left by the one before, although the
    // page stays.
    EXPECT_TRUE(viewer->browser()->extraSelections().isEmpty());
    viewer->findText("Soft");
    EXPECT_EQ(viewer->browser()->source(), QUrl::fromLocalFile(page("HLP_Softproof.htm")));
    // The next search that succeeds takes the note away again.
    EXPECT_EQ(viewer->searchNote(), "");

    QTextBrowser browser;
    LoadHelpPage(&browser, "<p>text</p>", m_dir.filePath("Support/Help Files/ENU"));
    // The trailing slash is needed because a relative link replaces everything after the last
    // slash of the base. With it, "a.png" resolves inside ENU; without it, beside ENU.
    EXPECT_EQ(browser.document()->baseUrl(), QUrl::fromLocalFile(m_dir.filePath("Support/Help Files/ENU") + "/"));
    EXPECT_EQ(browser.toPlainText(), "text");
}

TEST_F(HelpViewerTest, APageThatCannotBeReadIsAnErrorAndTheViewerKeepsItsPage)
{
    QTextBrowser browser;
    // A good page is loaded first so that there is something for the failed loads to leave in
    // place.
    ASSERT_TRUE(LoadHelpPage(&browser, page("INF_Welcome.htm")));
    EXPECT_TRUE(browser.toPlainText().contains("Welcome"));
    // A folder with a page's name exists on disk, so an existence check alone would not reject it.
    QDir().mkpath(page("Folder.htm"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(page("Pipe.htm")).constData(), 0600), 0);  // would block a plain open
    const struct {
        const char* name;
        QString file;
    } rows[] = {{"missing", page("Missing.htm")}, {"a folder", page("Folder.htm")}, {"a pipe", page("Pipe.htm")}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(LoadHelpPage(&browser, row.file));
        EXPECT_EQ(browser.source(), QUrl::fromLocalFile(page("INF_Welcome.htm")));
    }
}

TEST_F(HelpViewerTest, MissingPagesAndFoldersAreTold)
{
    HelpEngine engine = makeEngine();
    DisplayHelpFile(engine, m_location, "HLP_Preferences.htm", [this](const QString& m) { messages << m; });
    // The message gives the page with its language folder, not the full path.
    EXPECT_EQ(messages, QStringList{"Couldn't locate Help file named ENU/HLP_Preferences.htm."});
    EXPECT_EQ(engine.viewer(), nullptr);
    DisplayHelpFile(engine, m_location, "HLP_Softproof.htm", [this](const QString& m) { messages << m; });
    ASSERT_NE(engine.viewer(), nullptr);
    EXPECT_TRUE(engine.viewer()->browser()->toPlainText().contains("Soft proof"));

    // Help folder missing on disk: the viewer's own message, and no window stays.
    messages.clear();
    HelpEngine noFolder(HelpLocation{m_location.supportFolder, m_location.helpFolder, "FRA"}, "ZentyrCal", "5.4",
                        [this](const QString& m) { messages << m; });
    // Either result is accepted: no folder set at all, or one that is not a directory.
    EXPECT_FALSE(noFolder.settings().HelpFolder.has_value() && QFileInfo(*noFolder.settings().HelpFolder).isDir());
    // The page itself exists under ENU, so the failure comes from the engine's missing FRA folder
    // and not from the page.
    noFolder.Run(page("HLP_Softproof.htm"));
    EXPECT_EQ(noFolder.viewer(), nullptr);
    EXPECT_EQ(messages.size(), 1);
}
