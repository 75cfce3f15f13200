// The interactive help through the real main window's pane: the page and control look-ups on a
// help tree of our own, the blank page, help off and on, docking, the hint window, and what the
// two viewers refuse to load or follow.
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/HelpBrowser.h"
#include "common/ui/HelpHintWindow.h"
#include "common/ui/HelpOnHover.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/system/KeyState.h"
#include "tests/zentyrcal/app/HelpPaneFixture.h"
#include "zentyrcal/app/AdvancedSettings.h"
#include "zentyrcal/app/ICC_Settings.h"
#include "zentyrcal/app/PreferencesDialog.h"
#include "zentyrcal/tools/CurveEditor.h"
#include "zentyrcal/tools/Curves.h"
#include "zentyrcal/tools/Information.h"
#include "zentyrcal/wizard/HelpViewerWindow.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QDir>
#include <QDirIterator>
#include <QEnterEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <climits>

namespace zentyr::app::test {
namespace {

// Exercises the help look-ups, the docked pane, the hint window and the limits on what a page may
// load, then examines the help pages shipped in the source tree. The HelpPane tests open the main
// window over a small help tree, trigger a look-up and compare the pane's text together with
// CurrentFile and mBlank, which record the last look-up. The ShippedHelpPages tests need no
// window: they map page numbers to file names with TranslateHelpIndex and read the files, sharing
// one check for a page being whole.
TEST_F(HelpPane, LookUpsByTable)
{
    enum class Ask { Page, Control };
    // The state of the help tree for one case: complete, without its blank page, with no help
    // folder set, or with a language that has no folder.
    enum class Tree { Whole, NoBlank, NoHelpFolder, French };
    struct Case {
        const char* name;
        Tree tree;
        Ask ask;
        const char* pageHelp;
        const char* helpName;
        const char* pane;     // nullptr: the page shown before
        const char* current;  // nullptr: unchanged
        bool blank;
    };
    // A control is looked for in the folder named after its page first and among the shared files
    // second, so Rectangle5 is found in the page's folder and OnlyShared as a shared file. The
    // folder name is the page's file name up to its last dot: A.B.htm gives A.B, and NoDot stays
    // as it is. A failed look-up leaves current at nullptr, because CurrentFile must keep the
    // older path.
    const Case cases[] = {
        {"page with its file", Tree::Whole, Ask::Page, "TGT_SelectCurve.htm", "", "select curve page",
         "TGT_SelectCurve.htm", false},
        {"page without a file", Tree::Whole, Ask::Page, "TGT_Nothing.htm", "", "blank", nullptr, true},
        {"control in both places", Tree::Whole, Ask::Control, "TGT_SelectCurve.htm", "Rectangle5",
         "page folder rectangle", "TGT_SelectCurve/Rectangle5.htm", false},
        {"control only shared", Tree::Whole, Ask::Control, "TGT_SelectCurve.htm", "OnlyShared", "only shared",
         "OnlyShared.htm", false},
        {"control in neither", Tree::Whole, Ask::Control, "TGT_SelectCurve.htm", "Nowhere", "blank", nullptr, true},
        {"two dots cut the last", Tree::Whole, Ask::Control, "A.B.htm", "Rectangle5", "A.B rectangle",
         "A.B/Rectangle5.htm", false},
        {"no dot stays whole", Tree::Whole, Ask::Control, "NoDot", "Rectangle5", "NoDot rectangle",
         "NoDot/Rectangle5.htm", false},
        {"blank page missing", Tree::NoBlank, Ask::Page, "TGT_Nothing.htm", "", nullptr, nullptr, true},
        {"help folder unset", Tree::NoHelpFolder, Ask::Page, "TGT_SelectCurve.htm", "", nullptr, nullptr, true},
        {"language folder missing", Tree::French, Ask::Page, "TGT_SelectCurve.htm", "", "blank", nullptr, true},
    };
    AppDialog& w = openWithHelp();
    w.IsActiveWindow = true;
    const QString previous = file("INF_Welcome.htm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so that a change for one case does not reach the next.
        base::HelpLocation where = location;
        if (c.tree == Tree::NoHelpFolder)
            where.helpFolder.reset();
        if (c.tree == Tree::French)
            where.language = "FRA";
        if (c.tree == Tree::NoBlank) {
            ASSERT_TRUE(QFile::rename(helpFolder + "/Blank.htm", helpFolder + "/Blank.off"));
        }
        browser().confineTo(helpFolder, {});
        // Puts a known page in the pane, so a look-up that loads nothing can be recognised by the
        // welcome text still being there.
        ASSERT_TRUE(ui::LoadHelpPage(w.HelpViewer(), previous).ok());
        // A fresh object for each case, since mBlank and CurrentFile would otherwise carry over
        // from the case before.
        help = InteractiveHelp(wiring(where));
        help.Dock(*w.content(), *w.HelpViewer());  // keeps the page: no look-up yet
        // Gives CurrentFile a known value, so that leaving it unchanged can be told from clearing
        // it.
        help.CurrentFile = previous;

        stub(kProbePage).fHelpFileName = c.pageHelp;
        if (c.ask == Ask::Page)
            help.DisplayWizardPageHelp(&stub(kProbePage));
        else
            help.DisplayControlHelp(&stub(kProbePage), QString(c.helpName));

        EXPECT_EQ(pane(), c.pane ? QString(c.pane) : QString("welcome page"));
        EXPECT_EQ(help.CurrentFile, c.current ? file(c.current) : previous);
        // mBlank reports that the look-up failed, not that the blank page is on show: it is also
        // true where Blank.htm could not be loaded.
        EXPECT_EQ(help.mBlank, c.blank);
        if (c.tree == Tree::NoBlank) {
            // Put back at once, because the later cases expect to see the blank page.
            ASSERT_TRUE(QFile::rename(helpFolder + "/Blank.off", helpFolder + "/Blank.htm"));
        }
    }
}

TEST(HelpNames, NameIndexThenVariant)
{
    QObject rectangle, slider0, slider2, unindexed;
    rectangle.setObjectName("Rectangle5");
    slider0.setObjectName("m_Slider");
    // 0 is a real index and is appended like any other, giving m_Slider0; only the mark set below
    // counts as having none.
    slider0.setProperty("controlIndex", 0);
    slider2.setObjectName("m_Slider");
    slider2.setProperty("controlIndex", 2);
    unindexed.setObjectName("Rectangle5");
    unindexed.setProperty("controlIndex", INT_MIN);  // the framework's mark of no index
    EXPECT_EQ(InteractiveHelp::controlHelpName(rectangle, false), "Rectangle5");
    EXPECT_EQ(InteractiveHelp::controlHelpName(slider0, false), "m_Slider0");
    // Name, index and variant are joined in that order: m_Slider, 2, _Orrin.
    EXPECT_EQ(InteractiveHelp::controlHelpName(slider2, true), "m_Slider2_Orrin");
    EXPECT_EQ(InteractiveHelp::controlHelpName(unindexed, true), "Rectangle5_Orrin");
}

TEST_F(HelpPane, OffOnAndEveryLookUpReadsItsFileAgain)
{
    openWithHelp();
    help.Disable();
    EXPECT_FALSE(help.IsEnabled());
    // The wizard does move to the other page; only the pane stays behind. That is why a new
    // look-up is needed after Enable.
    wizardPage(12).WP_Go(kSelectCurvePage);
    EXPECT_EQ(pane(), "welcome page") << "help off: the pane keeps its page";
    help.Enable();
    EXPECT_EQ(pane(), "welcome page") << "Enable alone reloads nothing";

    help.DisplayWizardPageHelp(&stub(kSelectCurvePage));
    EXPECT_EQ(pane(), "select curve page");
    // The file changes between two look-ups of the same page, so a result kept in memory would
    // still show the old text.
    write(file("TGT_SelectCurve.htm"), "select curve page, edited");
    help.DisplayWizardPageHelp(&stub(kSelectCurvePage));
    EXPECT_EQ(pane(), "select curve page, edited") << "the same page asked twice is loaded twice";
}

TEST_F(HelpPane, DockShowsTheLastLookUpAndHidesTheViewerWindow)
{
    // Before docking nothing is loaded, but the look-up is kept for the dock.
    StubPage early(kSelectCurvePage);
    early.fHelpFileName = "TGT_SelectCurve.htm";
    // With no viewer docked, the look-up still sets CurrentFile and mBlank, and those are what a
    // later Dock goes by.
    help.DisplayWizardPageHelp(&early);
    EXPECT_EQ(help.CurrentFile, file("TGT_SelectCurve.htm"));
    EXPECT_FALSE(help.mBlank);
    EXPECT_EQ(help.Viewer(), nullptr);

    AppDialog& w = openWithHelp();
    EXPECT_EQ(w.content()->width(), 1280);
    EXPECT_EQ(help.Viewer(), w.HelpViewer());
    ASSERT_NE(help.viewerWindow(), nullptr);
    EXPECT_FALSE(help.viewerWindow()->isVisible());
    HelpViewerWindow* made = help.viewerWindow();

    help.DisplayWizardPageHelp(&stub(kSelectCurvePage));
    // Emptied, so the text seen after Dock can only have come from Dock.
    w.HelpViewer()->clear();
    help.Dock(*w.content(), *w.HelpViewer());
    EXPECT_EQ(pane(), "select curve page") << "after a found page: that page";
    stub(kProbePage).fHelpFileName = "TGT_Nothing.htm";
    help.DisplayWizardPageHelp(&stub(kProbePage));
    // Loads a page past the help object. CurrentFile still names the select curve page at this
    // point, so the blank page below shows that Dock goes by mBlank before the file.
    ASSERT_TRUE(ui::LoadHelpPage(w.HelpViewer(), file("INF_Welcome.htm")).ok());
    help.Dock(*w.content(), *w.HelpViewer());
    EXPECT_EQ(pane(), "blank") << "after a blank look-up: the blank page, not the older file";
    EXPECT_EQ(help.viewerWindow(), made) << "made once";
}

TEST_F(HelpPane, HintWindowOnlyWhileControlIsDown)
{
    auto keys = std::make_shared<system::ManualKeyState>();
    // Installed before the window opens, so that the first look-ups already see Control as up. The
    // test keeps its own pointer to change the state later.
    system::installProcessKeyState(keys);
    openWithHelp();
    EXPECT_EQ(help.hintWindow(), nullptr) << "Control up: no hint window";

    keys->setDown(system::Key::Control, true);
    // Control is read at the look-up: the hint window is made by this call and not by the key
    // going down.
    help.DisplayWizardPageHelp(&stub(kSelectCurvePage));
    ASSERT_NE(help.hintWindow(), nullptr);
    EXPECT_TRUE(help.hintWindow()->isVisible());
    EXPECT_EQ(help.hintWindow()->windowTitle(), "Help");
    EXPECT_EQ(help.hintWindow()->Log()->toPlainText(),
              "Help file found:\n" + QDir::cleanPath(support) + "/Help Files/ENU/Interactive/TGT_SelectCurve.htm");

    stub(kProbePage).fHelpFileName = "TGT_Nothing.htm";
    help.DisplayWizardPageHelp(&stub(kProbePage));
    EXPECT_TRUE(help.hintWindow()->Log()->toPlainText().startsWith("Help file missing:\n"));
}

TEST_F(HelpPane, PagesLoadNothingRemoteAndFollowOnlyOurLinks)
{
    // A local server on a free port stands in for the web: any attempt to fetch something shows up
    // as a connection, without leaving the machine.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int requests = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        ++requests;
        delete server.nextPendingConnection();
    });
    const QString remote = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    // Three ways for a page to pull something in: a picture, a script and a style sheet.
    write(file("Remote.htm"),
          ("<p>remote</p><img src=\"" + remote + "picture.png\"><script src=\"" + remote +
           "code.js\"></script><link rel=\"stylesheet\" href=\"" + remote + "style.css\">")
              .toUtf8());
    QTemporaryDir outside;
    write(outside.path() + "/secret.htm", "secret");
    // The link's own path lies inside the help folder while its target lies outside, so a check on
    // the path as written would let it pass.
    ASSERT_TRUE(QFile::link(outside.path() + "/secret.htm", file("Linked.htm")));

    AppDialog& w = openWithHelp();
    ASSERT_TRUE(ui::LoadHelpPage(w.HelpViewer(), file("Remote.htm")).ok());
    // Lets the event loop run for a while, because a fetch would start after the load has
    // returned.
    QTest::qWait(200);
    EXPECT_EQ(pane(), "remote");
    EXPECT_EQ(requests, 0);

    // Emitting the signal takes the same path as a click on a link, without having to find the
    // link on screen.
    emit browser().anchorClicked(QUrl("OnlyShared.htm"));
    EXPECT_EQ(pane(), "only shared") << "a relative link opens inside the help folder";
    emit browser().anchorClicked(QUrl("https://example.org/more"));
    EXPECT_EQ(webLinks, QList<QUrl>{QUrl("https://example.org/more")});
    EXPECT_EQ(pane(), "only shared");
    // Another scheme, a file outside, the link that leads outside, a relative path climbing out of
    // the folder and inline data: each must leave the page as it is.
    for (const QUrl& refused : {QUrl("javascript:alert(1)"), QUrl::fromLocalFile(outside.path() + "/secret.htm"),
                                QUrl("Linked.htm"), QUrl("../../../Blank.htm"), QUrl("data:text/html,<p>data</p>")}) {
        SCOPED_TRACE(refused.toString().toStdString());
        emit browser().anchorClicked(refused);
        EXPECT_EQ(pane(), "only shared");
    }
    // Still the one web link from above, so the refused addresses were not handed on to the
    // browser either.
    EXPECT_EQ(webLinks.size(), 1);
    // Asks the viewer directly for a resource outside the folder, a path that does not go through
    // a click.
    EXPECT_TRUE(w.HelpViewer()
                    ->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(outside.path() + "/secret.htm"))
                    .toByteArray()
                    .isEmpty());
}

TEST_F(HelpPane, TheTwoWindowsByTable)
{
    HelpViewerWindow viewer(world.context.build);
    ui::HelpHintWindow hint(world.context.build, "Help");
    // Both windows go through the same checks; they differ in size, smallest size and whether they
    // have a close box.
    const struct {
        const char* name;
        QWidget* window;
        QWidget* control;
        QSize size, minimum;
        bool closeBox;
    } rows[] = {
        {"viewer", &viewer, viewer.HelpViewer(), {280, 677}, {64, 64}, false},
        {"hint", &hint, hint.Log(), {800, 200}, {1, 1}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget& w = *row.window;
        EXPECT_TRUE(w.isVisible()) << "visible as it is made";
        EXPECT_EQ(w.windowTitle(), "Help");
        EXPECT_EQ(w.size(), row.size);
        EXPECT_EQ(w.minimumSize(), row.minimum);
        EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
        EXPECT_EQ(w.windowType(), Qt::Tool);
        EXPECT_EQ(bool(w.windowFlags() & Qt::WindowCloseButtonHint), row.closeBox);
        EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(row.control->geometry(), QRect(QPoint(0, 0), row.size));
        // Growing the window by 40 by 30 must grow the control by the same amount.
        w.resize(row.size + QSize(40, 30));
        EXPECT_EQ(row.control->size(), row.size + QSize(40, 30)) << "locked to all four edges";
    }
    EXPECT_FALSE(hint.Log()->isReadOnly());
    EXPECT_TRUE(hint.Log()->acceptRichText());
    EXPECT_EQ(hint.Log()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(hint.Log()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    viewer.HelpViewer()->setPlainText("copy me");
    EXPECT_TRUE(viewer.handleMenuItem("EditSelectAll"));
    EXPECT_TRUE(viewer.HelpViewer()->textCursor().hasSelection());
    // False tells the caller that the window did not handle the item.
    EXPECT_FALSE(viewer.handleMenuItem("FileQuit"));

    // The check reports on all declared windows, so just the problems naming these two windows or
    // the help browser are kept.
    QStringList ours;
    for (const QString& problem : ui::builder::checkDeclaredWindows(world.kinds, world.context.build.texts))
        if (problem.startsWith("HelpViewerWindow:") || problem.startsWith("HelpHintWindow:") ||
            problem.contains("\"HelpBrowser\""))
            ours << problem;
    EXPECT_TRUE(ours.isEmpty()) << ours.join("\n").toStdString();
}

// Our own pages load nothing remote, and every relative link or picture stays in the tree.
TEST(ShippedHelpPages, NoRemoteResourceAndEveryRelativeLinkResolvesInside)
{
    const QString tree = QDir::cleanPath(QStringLiteral(ZENTYR_SOURCE_DIR) + "/resources/Support/Help Files");
    // Group 1 is the attribute and group 2 its value, in single or double quotes.
    const QRegularExpression reference(R"re(\b(src|href)\s*=\s*["']([^"']*)["'])re",
                                       QRegularExpression::CaseInsensitiveOption);
    // Elements that load something by themselves. The a element is left out on purpose: a web
    // address there is allowed, as it is followed only on a click.
    const QRegularExpression resourceTag(R"re(<\s*(img|script|link|iframe|embed|object|source)\b[^>]*>)re",
                                         QRegularExpression::CaseInsensitiveOption);
    QDirIterator pages(tree, {"*.htm", "*.html"}, QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (pages.hasNext()) {
        const QString page = pages.next();
        ++seen;
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto tags = resourceTag.globalMatch(text); tags.hasNext();) {
            const QString tag = tags.next().captured(0);
            const auto ref = reference.match(tag);
            if (ref.hasMatch()) {
                // An address such as //host/picture.png has no scheme and counts as relative for
                // QUrl, so the leading slashes are tested separately.
                EXPECT_TRUE(QUrl(ref.captured(2)).isRelative() && !ref.captured(2).startsWith("//"))
                    << page.toStdString() << ": " << tag.toStdString();
            }
        }
        for (auto refs = reference.globalMatch(text); refs.hasNext();) {
            const QUrl url(refs.next().captured(2));
            if (!url.isRelative() || url.path().isEmpty())
                continue;  // a web link, or a place on the same page
            // cleanPath resolves the ".." parts first; otherwise a path climbing out of the tree
            // would still begin with the tree's name. The slash added in the next line keeps a
            // neighbouring folder with a longer name from matching.
            const QString target = QDir::cleanPath(QFileInfo(page).dir().filePath(url.path()));
            EXPECT_TRUE(target.startsWith(tree + "/") && QFileInfo::exists(target))
                << page.toStdString() << " -> " << url.toString().toStdString();
        }
    }
    // If the folder were missing, the loop would find no page and the test would pass without
    // having checked anything.
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(QFileInfo::exists(tree + "/Blank.htm"));
    EXPECT_TRUE(QFileInfo::exists(tree + "/ENU/Interactive/HelpButton.htm"));
}

// What keeps a help page from being whole: none for a page with a title, the same heading, a
// paragraph of some length and every element closed in order.
QString helpPageProblem(const QString& page)
{
    static const QRegularExpression title(R"re(<title>([^<]+)</title>)re");
    static const QRegularExpression heading(R"re(<h2>([^<]+)</h2>)re");
    // Group 1 is the slash of a closing tag, group 2 the element's name, group 3 the slash of an
    // element that closes itself.
    static const QRegularExpression tag(R"re(<(/?)([a-zA-Z][a-zA-Z0-9]*)\b[^>]*?(/?)>)re");
    // These have no closing tag, so they must not be put on the stack of open elements.
    const QStringList voidElements{"meta", "br", "img", "hr", "link"};
    // Without a match the capture is empty, so a missing title and a title of spaces are both
    // caught by the test for an empty name.
    const QString named = title.match(page).captured(1).trimmed();
    if (!page.trimmed().startsWith("<html>") || !page.trimmed().endsWith("</html>"))
        return "not one html element";
    if (named.isEmpty() || heading.match(page).captured(1).trimmed() != named)
        return "no title, or a heading other than the title";
    // The elements still open, innermost last. A closing tag must name the last one: in
    // <p>text</b> the last is p, so </b> is reported.
    QStringList open;
    for (auto found = tag.globalMatch(page); found.hasNext();) {
        const QRegularExpressionMatch one = found.next();
        const QString name = one.captured(2).toLower();
        if (voidElements.contains(name) || !one.captured(3).isEmpty())
            continue;
        if (one.captured(1).isEmpty())
            open << name;
        else if (open.isEmpty() || open.takeLast() != name)
            return "</" + name + "> closes what it did not open";
    }
    if (!open.isEmpty())
        return "<" + open.join("> <") + "> left open";
    QString body = page;
    // Title and heading are taken out with their text before the other tags are stripped, so they
    // do not count towards the 80 characters.
    body.remove(title).remove(heading).remove(QRegularExpression("<[^>]*>"));
    if (!page.contains("<p>") || body.simplified().size() < 80)
        return "no paragraph that says anything";
    return {};
}

void expectWholeHelpPage(const QString& name)
{
    QFile file(QDir::cleanPath(QStringLiteral(ZENTYR_SOURCE_DIR) + "/resources/Support/Help Files/ENU/" + name));
    // Ends this helper and not the calling test, so a loop over many pages goes on and reports
    // each missing one.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing";
    const QString problem = helpPageProblem(QString::fromUtf8(file.readAll()));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

// The Help button of every page the program makes opens a whole page, and so does every other
// help name a page opens: the tuning tab's, the soft-proof instructions, the introduction's link.
TEST(ShippedHelpPages, EveryPageTheProgramMakesHasAWholeHelpPage)
{
    const QString language = QDir::cleanPath(QStringLiteral(ZENTYR_SOURCE_DIR) + "/resources/Support/Help Files/ENU");
    QStringList names;
    for (const int page : kWizardPageNumbers)
        names << WizardPage::TranslateHelpIndex(page, [](const QString&) {});
    names << "INF_ZentyrTune.htm" << "HLP_Softproof.htm" << "INF_LearnCM.htm";
    // Several page numbers may lead to the same file, which then needs just one check.
    names.removeDuplicates();
    for (const QString& name : std::as_const(names)) {
        SCOPED_TRACE(name.toStdString());
        // An empty name would make the path below end at the folder itself.
        ASSERT_FALSE(name.isEmpty());
        expectWholeHelpPage(name);
    }
    // The check itself tells a page from a stub.
    EXPECT_FALSE(helpPageProblem("<html><head><title>A</title></head><body><h2>A</h2><p>Help.</p></body></html>")
                     .isEmpty());
    // 90 characters are enough text, so the stray </b> is what must be found here.
    EXPECT_FALSE(helpPageProblem("<html><head><title>A</title></head><body><h2>A</h2><p>" + QString(90, 'x') +
                                 "</b></p></body></html>")
                     .isEmpty());
    // meta and br stay unclosed, and the page must still count as whole.
    EXPECT_TRUE(helpPageProblem("<html><head><meta charset=\"utf-8\"><title>A</title></head><body><h2>A</h2><p>" +
                                QString(90, 'x') + "<br></p></body></html>")
                    .isEmpty());
}

// The Help buttons of the windows beside the wizard open whole pages too: the settings windows,
// the tool windows.
TEST(ShippedHelpPages, EveryWindowsHelpButtonOpensAWholeHelpPage)
{
    // The names come from the constants of the window classes, so renaming a page in one of them
    // without moving its file fails here.
    const struct {
        const char* window;
        const char* page;
    } rows[] = {
        {"Preferences", PreferencesDialog::kHelpPage},
        {"Advanced Settings", AdvancedSettings::kHelpPage},
        {"ICC Settings", ICC_Settings::kHelpPage},
        {"Information", tools::Information::kHelpPage},
        {"Curves", tools::Curves::kHelpPage},
        {"Edit Curve", tools::CurveEditor::kHelpPage},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        expectWholeHelpPage(QString::fromLatin1(row.page));
    }
}

// The interactive help shows a page's own help on entry: without the file it is a blank page.
TEST(ShippedHelpPages, TheIdentificationAndSoftProofPagesHaveTheirOwnPage)
{
    const QString interactive =
        QDir::cleanPath(QStringLiteral(ZENTYR_SOURCE_DIR) + "/resources/Support/Help Files/ENU/Interactive");
    const auto message = [](const QString&) {};
    for (const int page : {15, 21, 25, 55}) {
        SCOPED_TRACE(page);
        const QString name = WizardPage::TranslateHelpIndex(page, message);
        QFile file(interactive + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // A weaker test than the one for whole pages: the file must be there and hold a paragraph.
        EXPECT_TRUE(file.readAll().contains("<p>"));
    }
}

// A page's help speaks of what the page shows: the captions it names are the page's own, and
// it says nothing the page does not do.
TEST(ShippedHelpPages, APagesHelpNamesWhatThePageShows)
{
    const QString language = QDir::cleanPath(QStringLiteral(ZENTYR_SOURCE_DIR) + "/resources/Support/Help Files/ENU");
    const auto message = [](const QString&) {};
    // Taken from the program's own texts, so a changed caption fails the test until the help page
    // is changed with it.
    const QString switchCaption = texts::Vosk3_10_WizardStrings::IDS_CAL_BeforeAfter_Switch();
    const struct {
        const char* name;
        int page;
        bool interactive;  // the help pane's page, else the help viewer's
        QStringList says, neverSays;
    } rows[] = {
        {"view calibration pane", 0, true, {"Click " + switchCaption}, {"Before or After"}},
        {"checklist pane", 12, true, {"without check boxes"}, {"appears only until"}},
        {"checklist viewer", 12, false, {"without check boxes"}, {"appears only until"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = WizardPage::TranslateHelpIndex(row.page, message);
        // The same file name is used in two folders: the pane's page lies under Interactive, the
        // viewer's directly in the language folder.
        QFile file(language + (row.interactive ? "/Interactive/" : "/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // Runs of white space become single spaces, so a phrase broken over two lines of the file
        // is still found.
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        for (const QString& words : row.says)
            EXPECT_TRUE(text.contains(words, Qt::CaseInsensitive)) << words.toStdString();
        for (const QString& words : row.neverSays)
            EXPECT_FALSE(text.contains(words, Qt::CaseInsensitive)) << words.toStdString();
    }
}

// The welcome window's links stay among pages written for it: none is a wizard page's help
// (those speak of "this page" and its Next button), and each leads back to the welcome page.
TEST(ShippedHelpPages, TheWelcomePagesLinksLeadToPagesThatLeadBack)
{
    const QString language = QDir::cleanPath(QStringLiteral(ZENTYR_SOURCE_DIR) + "/resources/Support/Help Files/ENU");
    // The character class leaves out ':' and '#', so addresses with a scheme and links to a place
    // within a page do not match.
    const QRegularExpression link(R"re(\bhref\s*=\s*["']([^"'#:]+\.htm)["'])re", QRegularExpression::CaseInsensitiveOption);
    const auto linksOf = [&](const QString& page) {
        QFile file(language + "/" + page);
        // The lambda returns a value, so it cannot use ASSERT; a file that does not open gives an
        // empty list, and the check for the way back then fails as well.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        QStringList targets;
        for (auto found = link.globalMatch(QString::fromUtf8(file.readAll())); found.hasNext();)
            targets << found.next().captured(1);
        return targets;
    };
    QStringList pagesHelp;
    // Asks for every number from 0 to 110 and not only for the pages in kWizardPageNumbers, so
    // that a name given for another number is ruled out too.
    for (int page = 0; page <= 110; ++page)
        pagesHelp << WizardPage::TranslateHelpIndex(page, [](const QString&) {});
    const QStringList targets = linksOf("Welcome.htm");
    // Without any link the loop below would have nothing to check and the test would pass.
    ASSERT_FALSE(targets.isEmpty());
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_FALSE(pagesHelp.contains(target, Qt::CaseInsensitive));
        EXPECT_TRUE(linksOf(target).contains("Welcome.htm"));
    }
}

}  // namespace
}  // namespace zentyr::app::test
