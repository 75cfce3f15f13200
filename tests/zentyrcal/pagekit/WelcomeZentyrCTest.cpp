// The welcome window offscreen in a temporary home and help folder: which start-ups show it,
// what its close stores (read back with an XML parser), a page that fails to load, its keys,
// the routing of the page's links (a recording link opener stands for the desktop) and the
// Edit menu on its viewer.
#include "zentyrcal/pagekit/WelcomeZentyrC.h"
#include "common/base/AppFolders.h"
#include "common/base/Utils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/system/LinkOpener.h"
#include "tests/support/ModalRun.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/pagekit/StoredPreference.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/AppUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace zentyr::pages::test {
namespace {

using zentyr::test::onModalRun;

// The preference the window writes when it closes and that start-up looks at before showing it.
constexpr char kKey[] = "dontShowAgain_FirstTimeVideo";

// Keeps a help folder and a preferences object for the welcome window and offers two ways in:
// startUp() goes through the decision whether to show it, while DoModal called directly skips that
// decision. SetUp can run more than once on the same fixture, and the table of start-ups relies on
// this.
class WelcomeTest : public testing::Test {
public:  // the rows of the tables prepare through it
    void SetUp() override
    {
        services.context = &world.context;
        // A plain pointer into the shared object. Whoever replaces preferences has to run SetUp
        // again, or the services keep pointing at the old one.
        services.preferences = preferences.get();
        services.links = &links;
        // The link and the anchor are used by the tests of links and keyboard; the heading is what
        // tells this page from page2.htm.
        writePage("Welcome.htm",
                  "<html><body><h1>Welcome</h1><p><a href=\"page2.htm\">Second page</a></p>"
                  "<p><a name=\"anchor\">Anchored</a></p></body></html>");
        writePage("page2.htm", "<html><body><h1>Page two</h1></body></html>");
    }
    void writePage(const QString& name, const QByteArray& html)
    {
        // Creates the missing folders on the way and does no harm when they exist, so it can run
        // for each page.
        QDir().mkpath(languageFolder());
        QFile file(languageFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    }
    // Has to agree with what startUp() passes on: the folders located from help.path() and the
    // language "ENU". Otherwise the page would not be found and no window would come.
    QString languageFolder() const { return help.filePath("Support/Help Files/ENU"); }
    QString page(const QString& name) const { return languageFolder() + "/" + name; }
    QString stored() const { return storedPreference(preferences->filePath(), kKey); }

    // Start-up's call: the page looked up, then the window when it is to come.
    void startUp()
    {
        const base::AppFolders folders = base::AppFolders::locate(help.path());
        const base::HelpLocation location{folders.supportFolder, folders.helpFolder, "ENU"};
        app::Globals globals(app::GlobalsServices{});
        // Shares the fixture's preferences with start-up, so the key a test sets is the one the
        // decision reads.
        globals.gNewPrefs = preferences;
        // Runs just when start-up decides to show the window. The count tells "not called" from
        // "called, but the window closed by itself".
        app::Utils::DisplayWelcomeWagon(globals, location, "Welcome.htm", [this](const QString& file) {
            ++calls;
            WelcomeZentyrC::DoModal(services, file);
        });
    }

    zentyr::test::DialogWorld world;
    QTemporaryDir help;
    // Created with the fixture, before SetUp takes its address.
    std::shared_ptr<store::XmlPreferences> preferences = std::make_shared<store::XmlPreferences>(
        store::kCompanyFolder, app::kApplicationName, store::kPreferencesFileName);
    system::RecordingLinkOpener links;
    WelcomeServices services;
    int calls = 0;
};

// The window is held back by a stored true in either case of letters, or by a page that is not a
// readable file; a missing key, "False" and "0" let it come.
TEST_F(WelcomeTest, StartUpsThatShowTheWindowAndThoseThatDoNot)
{
    const struct {
        const char* name;
        std::function<void(WelcomeTest&)> prepare;
        bool shown;
    } rows[] = {
        {"the key missing", [](WelcomeTest&) {}, true},
        {"the key \"False\"", [](WelcomeTest& t) { t.preferences->SetValue(kKey, false); }, true},
        {"the key \"0\" (the reset of the preferences dialog)",
         [](WelcomeTest& t) { t.preferences->SetValue(kKey, int64_t{0}); }, true},
        {"the key \"TRUE\"", [](WelcomeTest& t) { t.preferences->SetValue(kKey, QString("TRUE"), true); }, false},
        {"the key \"true\"", [](WelcomeTest& t) { t.preferences->SetValue(kKey, QString("true"), true); }, false},
        {"no page", [](WelcomeTest& t) { QFile::remove(t.page("Welcome.htm")); }, false},
        {"a folder in the page's place",
         [](WelcomeTest& t) {
             // The file has to go first, as a folder cannot be made under a name that is taken.
             QFile::remove(t.page("Welcome.htm"));
             QDir().mkpath(t.page("Welcome.htm"));
         },
         false},
        {"no help folder", [](WelcomeTest& t) { QDir(t.help.filePath("Support")).removeRecursively(); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts the row back to a first start. The file is deleted and a new preferences object
        // made, so no value from the row before survives on disk or in memory.
        QFile::remove(preferences->filePath());
        preferences = std::make_shared<store::XmlPreferences>(store::kCompanyFolder, app::kApplicationName,
                                                              store::kPreferencesFileName);
        // Also clears away the folder that one row leaves in the place of Welcome.htm, where SetUp
        // could not write the page again.
        QDir(help.filePath("Support")).removeRecursively();
        // Writes the pages anew and points the services at the new preferences object.
        SetUp();
        calls = 0;
        row.prepare(*this);
        // Taken after the row's preparation, so that a start-up without a window can be shown to
        // leave the key exactly as it was, even when it was missing.
        const QString before = stored();
        bool sawWindow = false;
        if (row.shown)
            onModalRun<WelcomeZentyrC>([&](WelcomeZentyrC& window) {
                // Checked besides calls, since the callback could run without a window ever
                // becoming visible.
                sawWindow = true;
                EXPECT_EQ(window.size(), QSize(659, 455));
                EXPECT_EQ(window.windowTitle(),
                          base::Utils::GetApplicationName(false) + " " + base::Utils::GetApplicationVersion());
                EXPECT_FALSE(window.m_DontShowAgain()->isChecked());
                EXPECT_EQ(window.mDontShowAgainIndex, kKey);
                EXPECT_TRUE(window.HTMLViewer1()->toPlainText().contains("Welcome"));
                QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
            });
        startUp();  // returns only once the window has closed
        EXPECT_EQ(calls, row.shown ? 1 : 0);
        EXPECT_EQ(sawWindow, row.shown);
        // Closing with the box unticked writes "False" even where the key was missing or "0".
        // Where no window came, the earlier value has to stand.
        EXPECT_EQ(stored(), row.shown ? QString("False") : before);
    }
}

TEST_F(WelcomeTest, TheBoxTickedOrItsWordsPressedStoresTrue)
{
    const struct {
        const char* name;
        std::function<void(WelcomeZentyrC&)> act;
        const char* stored;
    } rows[] = {
        {"the box ticked", [](WelcomeZentyrC& w) { QTest::mouseClick(w.m_DontShowAgain(), Qt::LeftButton); }, "True"},
        {"a press on the words",
         [](WelcomeZentyrC& w) { QTest::mouseClick(w.m_DontShowAgainLabel(), Qt::LeftButton, {}, QPoint(4, 10)); },
         "True"},
        {"the words pressed twice",
         [](WelcomeZentyrC& w) {
             // Two presses tick and untick the box, so the result is "False" again: the words
             // toggle it and do not merely set it.
             QTest::mouseClick(w.m_DontShowAgainLabel(), Qt::LeftButton, {}, QPoint(4, 10));
             QTest::mouseClick(w.m_DontShowAgainLabel(), Qt::LeftButton, {}, QPoint(4, 10));
         },
         "False"},
        {"a press right of the words",
         [](WelcomeZentyrC& w) { QTest::mouseClick(w.m_DontShowAgainLabel(), Qt::LeftButton, {}, QPoint(490, 10)); },
         "False"},
        {"OK alone", [](WelcomeZentyrC&) {}, "False"},
    };
    // The preferences are not reset between rows, so the second row opens with "True" stored.
    // DoModal is called directly because start-up would not show the window then.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool untickedAtOpen = false;
        onModalRun<WelcomeZentyrC>([&](WelcomeZentyrC& window) {
            // The box opens unticked whatever is stored. If it took over the "True" of the row
            // before, a press on the words would untick it and store "False".
            untickedAtOpen = !window.m_DontShowAgain()->isChecked();
            row.act(window);
            QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
        });
        WelcomeZentyrC::DoModal(services, page("Welcome.htm"));
        EXPECT_TRUE(untickedAtOpen) << "also after an earlier tick";
        EXPECT_EQ(stored(), row.stored);
    }
}

TEST_F(WelcomeTest, APageThatFailsToLoadClosesTheWindowUnshownAndStoresFalse)
{
    preferences->SetValue(kKey, QString("maybe"), true);
    // A folder of that name exists but cannot be loaded as a page, which is a different failure
    // from a missing file.
    QDir().mkpath(page("Folder.htm"));
    for (const QString& file : {page("Missing.htm"), page("Folder.htm")}) {
        SCOPED_TRACE(file.toStdString());
        // Set again for each file to a value the window never writes itself, so that "False"
        // afterwards can only come from this call.
        preferences->SetValue(kKey, QString("maybe"), true);
        // Has to return by itself: no callback is registered that would press OK.
        WelcomeZentyrC::DoModal(services, file);  // no modal run: nothing to answer
        EXPECT_EQ(stored(), "False");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(WelcomeTest, OKAnswersNeitherReturnNorEscape)
{
    bool stayedOpen = false;
    onModalRun<WelcomeZentyrC>([&](WelcomeZentyrC& window) {
        EXPECT_FALSE(window.PB_OK1()->isDefault());
        // With the focus on OK the keys have their best chance of pressing it. They are sent to
        // the viewer as well, since a key it leaves unused passes on to its parents.
        window.PB_OK1()->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(window.PB_OK1(), key);
            QTest::keyClick(window.HTMLViewer1(), key);
        }
        stayedOpen = window.isVisible();
        QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
    });
    WelcomeZentyrC::DoModal(services, page("Welcome.htm"));
    EXPECT_TRUE(stayedOpen);
}

// Web, ftp and mail addresses go to the opener and leave the viewer where it was; pages and
// anchors of the help open in the viewer; a local file with a web address in its query goes
// nowhere at all.
TEST_F(WelcomeTest, ThePagesLinksGoToTheCheckedOpenerOrStayInTheViewer)
{
    const QUrl welcome = QUrl::fromLocalFile(page("Welcome.htm"));
    const struct {
        const char* name;
        const char* url;
        const char* opened;  // what the opener was handed; none: nothing
        QUrl viewerOn;       // the viewer's page afterwards
    } rows[] = {
        {"https", "https://example.org/a", "https://example.org/a", welcome},
        {"http in capitals", "HTTP://example.org", "HTTP://example.org", welcome},
        {"ftp", "ftp://example.org/f", "ftp://example.org/f", welcome},
        {"a mail address", "mailto:help@example.org", "mailto:help@example.org", welcome},
        {"a page of the help", "page2.htm", nullptr, QUrl::fromLocalFile(page("page2.htm"))},
        {"an anchor", "#anchor", nullptr, QUrl(welcome.toString() + "#anchor")},
        {"mail only in the query", "page2.htm?x=mailto:a", nullptr,
         QUrl(QUrl::fromLocalFile(page("page2.htm")).toString() + "?x=mailto:a")},
        {"a local file naming a web address", "file:///x.html?u=http://y", nullptr, welcome},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One recorder serves all the rows, so it is emptied before the count of exactly one
        // opened link is checked.
        links.opened.clear();
        QUrl viewerOn;
        QString text;
        onModalRun<WelcomeZentyrC>([&](WelcomeZentyrC& window) {
            // As the viewer hands on a link: resolved against its page.
            emit window.HTMLViewer1()->anchorClicked(window.HTMLViewer1()->source().resolved(QUrl(row.url)));
            // Read while the window is still open, as the viewer goes with it.
            viewerOn = window.HTMLViewer1()->source();
            text = window.HTMLViewer1()->toPlainText();
            QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
        });
        WelcomeZentyrC::DoModal(services, page("Welcome.htm"));
        // Compared as text, so the fragment or query counts too: a jump to "#anchor" has to show
        // in the viewer's address.
        EXPECT_EQ(viewerOn.toString(), row.viewerOn.toString());
        if (row.opened) {
            ASSERT_EQ(links.opened.size(), 1u);
            EXPECT_EQ(links.opened[0].toString(), QUrl(row.opened).toString());
        } else {
            EXPECT_TRUE(links.opened.empty());
        }
        // The address alone could change without the page being loaded, so the content is checked
        // too: "Page two" is there exactly for the two rows whose link begins with page2.
        EXPECT_EQ(text.contains("Page two"), QString(row.url).startsWith("page2"));
    }
}

TEST_F(WelcomeTest, ThePageTakesNoTypingAndItsLinkAnswersTheKeyboard)
{
    QString typed;
    QUrl viewerOn;
    onModalRun<WelcomeZentyrC>([&](WelcomeZentyrC& window) {
        QTextBrowser* viewer = window.HTMLViewer1();
        // Keyboard focus works only in the active window, and offscreen nothing else makes this
        // one active.
        QApplication::setActiveWindow(&window);
        viewer->setFocus();
        const QString before = viewer->toPlainText();
        QTest::keyClicks(viewer, "typed");
        // Empty when the text is unchanged, otherwise the whole altered text, so that a failure
        // prints what the page has become.
        typed = viewer->toPlainText() == before ? QString() : viewer->toPlainText();
        // Tab reaches the page's first link, Return follows it.
        QTest::keyClick(viewer, Qt::Key_Tab);
        QTest::keyClick(viewer, Qt::Key_Return);
        // Read before OK is pressed; it is page2.htm only if Tab selected the link and Return
        // followed it.
        viewerOn = viewer->source();
        QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
    });
    WelcomeZentyrC::DoModal(services, page("Welcome.htm"));
    EXPECT_EQ(typed, "") << "the page took the keys";
    EXPECT_EQ(viewerOn.toString(), QUrl::fromLocalFile(page("page2.htm")).toString());
}

// At 640 x 360 (1920 x 1080 at 3) the window scrolls: it opens at its top, the heading in view,
// and Tab leaves the page's text for the box and OK, each brought into view, where Space ends it.
TEST_F(WelcomeTest, OnASmallScreenItOpensAtItsTopAndTabLeavesTheTextForTheBoxAndOK)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    // At 659 x 455 the window exceeds 640 x 360 both ways, which is what makes it scroll. On a
    // larger screen there would be no scroll area to look at, so the test is skipped.
    if (primary->geometry().size() != QSize(640, 360))
        GTEST_SKIP() << "run on the small screens, not " << primary->geometry().width() << "x" << primary->geometry().height();
    int verticalAtOpening = -1;
    // By name: the window and its controls are gone once the modal run has ended.
    std::vector<QString> reached;
    bool okInView = false;
    onModalRun<WelcomeZentyrC>([&](WelcomeZentyrC& window) {
        // Lets pending layout and focus events take effect first, as they could still move the
        // scroll bar that is read below.
        QCoreApplication::processEvents();
        QWidget* page = ui::builder::scrolledPage(window);
        ASSERT_NE(page, nullptr) << "the window does not scroll";
        // The page's parent is the scroll area's viewport, and the viewport's parent is the area
        // itself.
        auto* area = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
        verticalAtOpening = area->verticalScrollBar()->value();
        QApplication::setActiveWindow(&window);
        window.HTMLViewer1()->setFocus(Qt::MouseFocusReason);
        // At most six presses, so a focus caught in the page's text ends the loop and fails the
        // checks below instead of hanging the test.
        for (int i = 0; i < 6 && QApplication::focusWidget() != window.PB_OK1(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QWidget* focused = QApplication::focusWidget();
            reached.push_back(focused ? focused->objectName() : QStringLiteral("none"));
        }
        // Both rectangles are in screen coordinates, because the button and the viewport have
        // different parents. OK has to lie wholly inside, not just overlap.
        const QRect view(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
        okInView = view.contains(QRect(window.PB_OK1()->mapToGlobal(QPoint()), window.PB_OK1()->size()));
        QTest::keyClick(window.PB_OK1(), Qt::Key_Space);
    });
    WelcomeZentyrC::DoModal(services, page("Welcome.htm"));
    EXPECT_EQ(verticalAtOpening, 0) << "opened scrolled down";
    // Guards the call of back() that follows.
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.back().toStdString(), "PB_OK1") << "Tab never reached OK";
    const bool boxReached = std::find(reached.begin(), reached.end(), QStringLiteral("m_DontShowAgain")) != reached.end();
    EXPECT_TRUE(boxReached) << "Tab never left the page's text for the box";
    EXPECT_TRUE(okInView) << "Tab never brought OK into view";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Space on OK left the window up";
}

// Calls the handler directly on a window that is never shown; true means that the viewer must not
// load the address. A web address counts even behind a "?", while "mailto:" in a query does not.
TEST_F(WelcomeTest, TheHandlerAnswersThePartsTestInItsOrder)
{
    WelcomeZentyrC window(services);
    const struct {
        const char* url;
        bool cancelled;
    } rows[] = {
        {"https://example.org", true},       {"x?https://example.org", true},
        {"FTP://example.org", true},         {"Mailto:help@example.org", true},
        {"page.htm?mailto:a", false},        {"page.htm", false},
        {"file:///x.html?u=http://y", true}, {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(window.HTMLViewer1_CancelLoad(row.url), row.cancelled) << row.url;
    ASSERT_EQ(links.opened.size(), 3u) << "only the addresses of the opener's own schemes";
    // The opener is handed the links in the order of the rows, so the mail address comes third.
    EXPECT_EQ(links.opened[2].scheme().toLower(), "mailto");
}

TEST_F(WelcomeTest, TheViewerAnswersTheEditMenu)
{
    WelcomeZentyrC window(services);
    // Loaded by hand, because this window does not go through DoModal.
    ASSERT_TRUE(ui::LoadHelpPage(window.HTMLViewer1(), page("Welcome.htm")));
    // Has to come before EditCopy, which takes the selection to the clipboard.
    EXPECT_TRUE(window.menuCommand("EditSelectAll"));
    EXPECT_TRUE(window.HTMLViewer1()->textCursor().hasSelection());
    EXPECT_TRUE(window.menuCommand("EditCopy"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Welcome"));
    const QString before = window.HTMLViewer1()->toPlainText();
    // The commands that would change text are answered as handled and yet do nothing to the page;
    // FileQuit, which is no editing command, is refused.
    for (const char* item : {"EditCut", "EditPaste", "EditClear"})
        EXPECT_TRUE(window.menuCommand(item)) << item;
    EXPECT_EQ(window.HTMLViewer1()->toPlainText(), before) << "the page is read-only";
    EXPECT_FALSE(window.menuCommand("FileQuit"));
}

}  // namespace
}  // namespace zentyr::pages::test
