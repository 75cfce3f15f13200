// The About window, the menu bar, the interactive help over a temporary "Help Files" tree and
// the usage-report record of this program, read back with a real parser.
#include "common/net/ShareInfoReports.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/CustomColors.h"
#include "common/ui/DialogContext.h"
#include "common/ui/HelpHintWindow.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/support/RecordGammaDouble.h"
#include "tests/support/XmlReadBack.h"
#include "zentyrcalqorvel/app/About.h"
#include "zentyrcalqorvel/app/InteractiveHelp.h"
#include "zentyrcalqorvel/app/MenuBarMac.h"
#include "zentyrcalqorvel/app/QorvelShareInfo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

using test::childNames;

// A plain function whose address BuildContext can take as its text look-up.
std::optional<QString> catalogueText(QStringView key) { return texts::textForKey(key); }

// What the window and menu builders need in one object. The context holds the addresses of kinds
// and pictures, so both are declared before it, and a Builder has to stay where it was made: a
// copy's context would still point into the first one.
struct Builder {
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures;
    ui::builder::BuildContext context{&kinds, &catalogueText, &pictures, nullptr};
    // The shared kinds are added after the context was given the registry's address, and it sees
    // them because it points to the registry.
    Builder() { ui::registerSharedKinds(kinds); }
};

// Reports the given rectangle as the main screen and no active displays, which is enough for
// centring a window.
class ScreenAtOrigin : public ui::DisplayLayout {
public:
    explicit ScreenAtOrigin(QRect screen) : m_screen(screen) {}
    QVector<Display> activeDisplays() const override { return {}; }
    QRect mainScreen() const override { return m_screen; }

private:
    QRect m_screen;
};

TEST(QorvelAbout, OpensCentredFillsItselfAndClosesOnAPressAnywhere)
{
    Builder builder;
    ScreenAtOrigin screen({0, 0, 900, 600});
    for (const bool control : {true, false}) {
        // The outermost pixels of a window of 660 by 249: the last column is 659 and the last row
        // 248.
        const QPoint corners[] = {{0, 0}, {659, 0}, {0, 248}, {659, 248}};
        for (const QPoint corner : corners) {
            AboutWiring wiring;
            // The Control key is supplied as a callback, so both states can be tested without a
            // real keyboard.
            wiring.controlKeyDown = [control] { return control; };
            wiring.centreOnMainScreen = [&screen](QWidget& window) {
                ui::DoCenterOnMainScreen(screen, &window, false);
            };
            About about(builder.context, wiring);
            EXPECT_EQ(about.size(), QSize(660, 249));
            EXPECT_EQ(about.pos(), QPoint(120, 87)) << "a quarter of the free 351, cut";
            EXPECT_FALSE(about.backgroundOn());
            EXPECT_FALSE(about.backdrop().isNull());
            EXPECT_TRUE(about.windowTitle().startsWith("ZentyrCal ")) << about.windowTitle().toStdString();
            EXPECT_NE(about.windowTitle(), "Display Analysis");
            for (QLabel* label : {about.MBS_Version(), about.m_Copyright()})
                EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFF, 0xFE, 0xFE));
            EXPECT_FALSE(about.m_Copyright()->isHidden());
            // The version label shows only when Control is down as the window opens.
            EXPECT_EQ(about.MBS_Version()->isHidden(), !control);
            EXPECT_FALSE(about.MBS_Version()->isEnabled());
            EXPECT_TRUE(about.MBS_Version()->alignment().testFlag(Qt::AlignRight));
            if (control) {
                EXPECT_TRUE(about.MBS_Version()->text().contains("Qt ")) << about.MBS_Version()->text().toStdString();
            }
            about.show();
            // The window must really be on screen before the press, or the isVisible() check after
            // it would prove nothing.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
            // A press without a release, so the window must close on the press itself.
            QTest::mousePress(&about, Qt::LeftButton, {}, corner);
            EXPECT_FALSE(about.isVisible()) << "one press closes it";
        }
    }
    // Eight windows were opened in the loops above, two key states by four corners, and the
    // picture was still loaded once.
    EXPECT_EQ(aboutPictureLoads(), 1) << "the picture is made once";
}

// Returns the object names of the File menu's entries in menu order. Names don't change with the
// language as texts do. A bar without that menu gives an empty list.
QStringList itemNames(QMenuBar& bar)
{
    QStringList names;
    QMenu* file = bar.findChild<QMenu*>("FileMenu");
    for (QAction* action : file ? file->actions() : QList<QAction*>())
        names << action->objectName();
    return names;
}

TEST(QorvelMenuBar, FileHoldsAboutPageSetupAndQuitWithCtrlQOnly)
{
    Builder builder;
    QMenuBar bar;
    const auto table = MenuBarMac(bar, builder.context);
    // The lists are compared whole, so an extra entry or a changed order fails too.
    EXPECT_EQ(itemNames(bar), QStringList({"MenuItemAbout", "FilePageSetup", "FileQuit"}));
    EXPECT_EQ(bar.findChild<QMenu*>("FileMenu")->title(), "File");
    EXPECT_EQ(table.item("MenuItemAbout")->text(), "About");
    EXPECT_EQ(table.item("FilePageSetup")->text(), "Page Setup...");
    // The ampersand is Qt's mark for the underlined access key and is not shown as a character.
    EXPECT_EQ(table.item("FileQuit")->text(), "&Quit");
    EXPECT_EQ(table.item("FileQuit")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_TRUE(table.item("MenuItemAbout")->shortcut().isEmpty());
    EXPECT_TRUE(table.item("FilePageSetup")->shortcut().isEmpty());
}

TEST(QorvelMenuBar, QuitStaysUnderATranslationAndTextsStayAfterALanguageChange)
{
    Builder builder;
    // The folder with the translations comes from the environment of the test run. If German can't
    // be loaded from it, the ASSERT below stops the test.
    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrcalqorvel"));
    ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("de")).ok());
    QMenuBar bar;
    const auto table = MenuBarMac(bar, builder.context);
    EXPECT_EQ(bar.findChild<QMenu*>("FileMenu")->title(), "Datei");
    EXPECT_EQ(table.item("MenuItemAbout")->text(), QString::fromUtf8("Über"));
    EXPECT_EQ(table.item("FilePageSetup")->text(), "Seite einrichten...");
    // Quit keeps its English text while the other entries are translated.
    EXPECT_EQ(table.item("FileQuit")->text(), "&Quit");
    (void)texts::setInterfaceLanguage(QStringLiteral("en"));
    // The menu takes its texts while it is built, so after a language change it has to be built
    // again to show the new ones.
    EXPECT_EQ(bar.findChild<QMenu*>("FileMenu")->title(), "Datei") << "read once, when built";
    // The translations are shared by the whole process, so they are cleared for the tests that
    // follow.
    texts::setTranslations(QString(), QString());
}

TEST(QorvelFileTypes, OneXmlRecordAndItsFilter)
{
    const FileType& xml = FileTypes1::Xml();
    // Equal addresses show that each call returns the same record and not a new one.
    EXPECT_EQ(&xml, &FileTypes1::Xml());
    EXPECT_EQ(xml.name, "xml");
    EXPECT_EQ(xml.extensions, QStringList({".xml"}));
    EXPECT_TRUE(xml.macType.isEmpty());
    EXPECT_TRUE(xml.mimeType.isEmpty());
    EXPECT_EQ(xml.macCreator, "????");
    EXPECT_TRUE(xml.imported);
    EXPECT_EQ(xml.conformsTo, ", public.data");
    // The filter is made of the name and a star before each extension, so "xml" and ".xml" give
    // "xml (*.xml)".
    EXPECT_EQ(FileTypes1::dialogFilter(xml), "xml (*.xml)");
}

// A "Help Files" tree in a temporary folder and the help over it.
class HelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        helpFolder = root.filePath("Support/Help Files");
        wiring.fMyHelp = helpFolder;
        wiring.fHelpFolder = helpFolder;
        // Language and Control are read from the fixture at each call, so a test can change them
        // after configure().
        wiring.language = [this] { return language; };
        wiring.controlKeyDown = [this] { return control; };
        wiring.placeHint = [this](QWidget& hint) { placement.PositionWindowOnCurrentDevice(&hint, 1, 7); };
        wiring.showMessage = [this](const QString& text) { messages << text; };
        wiring.build = &builder.context;
        wiring.hintTitle = "Help";
        help.configure(wiring);
        help.Init(&viewer);
        // The window's object name is also the name of the folder searched for its pages.
        window.setObjectName("wndMain");
    }
    // Writes one help page, with the path given relative to the help folder, and makes the folders
    // it needs. A failed ASSERT leaves only this helper; the test itself goes on.
    void page(const QString& path, const QString& text)
    {
        const QString file = QDir(helpFolder).filePath(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<html><body><p>" + text.toUtf8() + "</p></body></html>");
    }
    QString shown() const { return viewer.toPlainText().trimmed(); }
    // Gives an empty string while no hint window exists, so a test that expects text fails without
    // touching a null pointer.
    QString hint() const { return help.hintWindow() ? help.hintWindow()->Log()->toPlainText() : QString(); }

    QTemporaryDir root;
    QString helpFolder;
    QString language = "ENU";
    bool control = false;
    QStringList messages;
    Builder builder;
    // One display of 1920 by 1080 at the origin, from which the expected hint positions follow.
    struct OneDisplay : ui::DisplayLayout {
        QVector<Display> activeDisplays() const override { return {{1, QRect(0, 0, 1920, 1080)}}; }
        QRect mainScreen() const override { return {0, 0, 1920, 1080}; }
    } displays;
    ui::WindowPlacement placement{displays, ui::WindowPlacement::Table::Analysis};
    InteractiveHelpWiring wiring;
    InteractiveHelp help;
    QTextBrowser viewer;
    QWidget window;
};

// A control's page is named by its object name and index, here "Box" and 3. The window's own
// folder, Interactive/wndMain/Box3.htm, is tried before Interactive/Box3.htm. The first call finds
// just the second file; once the first exists it wins, so the search is made anew at each call.
TEST_F(HelpTest, ControlPagesByTheTwoStepLookUp)
{
    QWidget box(&window);
    box.setObjectName("Box");
    box.setProperty("controlIndex", 3);
    page("ENU/Interactive/Box3.htm", "fallback");
    help.DisplayControlHelp(&window, box);
    EXPECT_EQ(shown(), "fallback");
    page("ENU/Interactive/wndMain/Box3.htm", "window folder");
    help.DisplayControlHelp(&window, box);
    EXPECT_EQ(shown(), "window folder");
}

TEST_F(HelpTest, WindowPageFoundByTheFallbackTheHintNamingTheWindowFolder)
{
    control = true;
    page("ENU/Interactive/wndMain.htm", "main page");
    help.DisplayWizardPageHelp("wndMain");
    EXPECT_EQ(shown(), "main page");
    // The hint gives the first path tried, in the wndMain folder, although the page shown was
    // found one level up.
    EXPECT_EQ(hint(),
              "Help file found:\n" + QFileInfo(helpFolder).absoluteFilePath() + "/ENU/Interactive/wndMain/wndMain.htm");
    ASSERT_NE(help.hintWindow(), nullptr);
    EXPECT_EQ(help.hintWindow()->size(), QSize(1024, 50));
    // QRect::bottom() is the last row inside the rectangle, so one is added. With a height of 50
    // the window starts at 1080 - 50 = 1030.
    EXPECT_EQ(help.hintWindow()->geometry().bottom() + 1, 1080) << "bottom on the display's";
    EXPECT_EQ(help.hintWindow()->geometry().topLeft(), QPoint(0, 1030));
    EXPECT_TRUE(help.hintWindow()->isVisible());

    help.DisplayWizardPageHelp("Nowhere");
    EXPECT_TRUE(hint().startsWith("Help file missing:\n"));
}

TEST_F(HelpTest, WithControlUpPagesLoadTheBlankReplacesAMissingOneAndNoHintAppears)
{
    page("ENU/Interactive/wndMain/GamutRect.htm", "gamut");
    // The blank page lies directly in the help folder, outside the language folders, so one file
    // serves each language.
    page("Blank.htm", "");
    QWidget gamut(&window), missing(&window);
    gamut.setObjectName("GamutRect");
    missing.setObjectName("NoPage");
    help.DisplayControlHelp(&window, gamut);
    EXPECT_EQ(shown(), "gamut");
    help.DisplayControlHelp(&window, missing);
    EXPECT_EQ(shown(), "") << "the blank page";
    EXPECT_EQ(help.hintWindow(), nullptr) << "no hint with Control up";

    // Holding Control for one call opens the hint window. The next call, with Control up, shows
    // another page but must leave the hint's text alone.
    control = true;
    help.DisplayControlHelp(&window, gamut);
    const QString before = hint();
    control = false;
    help.DisplayControlHelp(&window, missing);
    EXPECT_EQ(hint(), before) << "an open hint window stays as it was";
}

// With neither the wanted page nor a blank one, there is nothing to load, and the pane keeps the
// gamut page.
TEST_F(HelpTest, WithoutBlankThePreviousPageStays)
{
    page("ENU/Interactive/wndMain/GamutRect.htm", "gamut");
    QWidget gamut(&window), missing(&window);
    gamut.setObjectName("GamutRect");
    missing.setObjectName("NoPage");
    help.DisplayControlHelp(&window, gamut);
    help.DisplayControlHelp(&window, missing);
    EXPECT_EQ(shown(), "gamut");
}

// A page that exists only in English is not used when the language is JPN; there is no fallback
// between languages.
TEST_F(HelpTest, OnlyTheLanguagesFoldersAreSearched)
{
    language = "JPN";
    page("ENU/Interactive/wndMain/GamutRect.htm", "english");
    QWidget gamut(&window);
    gamut.setObjectName("GamutRect");
    help.DisplayControlHelp(&window, gamut);
    EXPECT_EQ(shown(), "");
    page("JPN/Interactive/wndMain/GamutRect.htm", "japanese");
    help.DisplayControlHelp(&window, gamut);
    EXPECT_EQ(shown(), "japanese");
}

TEST_F(HelpTest, AMissingHelpWindowPageIsToldByName)
{
    // Such a page is looked for directly in the language folder. The message names it relative to
    // the help folder, as "ENU/" and the file name, and not by its full path.
    help.DisplayHelpFile("INF_AdvancedAnalysis.htm");
    EXPECT_EQ(messages, QStringList({"Couldn't locate Help file named ENU/INF_AdvancedAnalysis.htm."}));
}

TEST_F(HelpTest, HoverAsksForRectanglesAndPopupsButNeverForTextFields)
{
    page("ENU/Interactive/wndMain/GamutRect.htm", "gamut");
    // The text field does have a page, so the refusal below comes from the kind of control and not
    // from a missing file.
    page("ENU/Interactive/wndMain/txtGamma.htm", "field");
    const ui::builder::HelpRouter router = help.router();
    QWidget gamut(&window);
    gamut.setObjectName("GamutRect");
    EXPECT_TRUE(router.askHelpFor(gamut));
    EXPECT_EQ(shown(), "gamut");
    ui::CopyPasteTextField field(&router, &window);
    field.setObjectName("txtGamma");
    EXPECT_FALSE(router.askHelpFor(field));
    EXPECT_EQ(shown(), "gamut") << "the pane unchanged";
}

// Two displays in the tracker with their records.
class TwoDisplays : public ReportDisplays {
public:
    // Each request for the tracker's list is counted, so a test can tell whether the report used
    // the list or only the display it was given.
    std::vector<const store::RecordGamma*> trackerDisplays() override
    {
        ++relinks;
        return {handle(0), handle(1)};
    }
    // A display is recognised by its address: the first handle is "Left" and any other record
    // "Right".
    store::Fields record(const store::RecordGamma& display) override
    {
        return {{"DisplayName", &display == handle(0) ? "Left" : "Right"}};
    }
    int64_t monitorListMode(const store::RecordGamma&) override { return 2; }
    net::HardwareFacts hardware() override { return {2, "ZC-9", "", "3", "2"}; }
    const store::RecordGamma* handle(int i) const { return &m_displays[i]; }
    int relinks = 0;

private:
    test::RecordGammaDouble m_displays[2];
};

// Writes usage reports into a temporary preferences folder with consent always given. The analysis
// document is a small sample whose display name, "Left", can be told apart from the record's.
class RecordTest : public testing::Test {
protected:
    void SetUp() override
    {
        net::ReportSettings settings;
        settings.preferencesFolder = home.path();
        settings.consent = [] { return true; };
        reports = std::make_unique<net::ShareInfoReports>(network, settings);
        reports->setLocal(&local);
        ASSERT_TRUE(analysis.setContent(QByteArray("<Qorvel><Version>1</Version><DisplayName>Left</DisplayName>"
                                                   "<Gamut><white>95.0400;100.0000;108.8830</white></Gamut>"
                                                   "<Uniformity/></Qorvel>")));
    }
    // Reads the file from disk again at each call, so it shows what is stored at that moment. The
    // checks are EXPECT because ASSERT can't be used in a function that returns a value.
    QDomElement written()
    {
        QFile file(home.filePath("ShareInfo/Qorvel.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(readBack.setContent(&file));
        return readBack.documentElement();
    }

    QTemporaryDir home;
    QNetworkAccessManager network;
    TwoDisplays displays;
    ShareInfoLocal local{displays};
    std::unique_ptr<net::ShareInfoReports> reports;
    QDomDocument analysis, readBack;
};

TEST_F(RecordTest, UsageReportForTheCurrentDisplayEndsWithTheAnalysisReport)
{
    const QByteArray before = analysis.toByteArray();
    // The second display, "Right", goes with an analysis that says "Left". The checks below can
    // therefore tell which part of the report came from the record and which from the document.
    reports->WriteFile(displays.handle(1), "Qorvel", &analysis);
    const QDomElement root = written();
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ShareInfoQorvel");
    const QStringList names = childNames(root);
    EXPECT_EQ(names.count("Information"), 1);
    // The last three elements are compared in order: the analysis report comes after the hardware.
    EXPECT_EQ(names.mid(names.size() - 3), QStringList({"Information", "Hardware", "Qorvel"}));
    EXPECT_EQ(root.firstChildElement("Information").firstChildElement("Monitor").firstChildElement("SystemName").text(),
              "Right");
    EXPECT_EQ(childNames(root.lastChildElement()), QStringList({"Version", "DisplayName", "Gamut", "Uniformity"}));
    EXPECT_EQ(displays.relinks, 0) << "a given display alone";
    // A DOM node has one parent, so the report needs a copy of the analysis; moving the element
    // itself would empty the caller's document.
    EXPECT_EQ(analysis.toByteArray(), before) << "the document handed in is unchanged";

    analysis.documentElement().firstChildElement("DisplayName").firstChild().setNodeValue("Changed");
    EXPECT_EQ(written().lastChildElement().firstChildElement("DisplayName").text(), "Left")
        << "changing it later changes nothing written";
}

TEST_F(RecordTest, WithoutADisplayEveryTrackerDisplayInOrder)
{
    // A null display asks for all displays of the tracker, and a null document leaves the analysis
    // part out.
    reports->WriteFile(nullptr, "Qorvel", nullptr);
    const QDomElement root = written();
    // The list is fetched once for the whole report and not once for each display.
    EXPECT_EQ(displays.relinks, 1);
    QStringList systemNames;
    // Walks over the Information elements in document order, so the comparison also checks that
    // the tracker's order is kept.
    for (QDomElement info = root.firstChildElement("Information"); !info.isNull();
         info = info.nextSiblingElement("Information"))
        systemNames << info.firstChildElement("Monitor").firstChildElement("SystemName").text();
    EXPECT_EQ(systemNames, QStringList({"Left", "Right"}));
    EXPECT_EQ(childNames(root).last(), "Hardware") << "no analysis report: nothing after it";
}

}  // namespace
}  // namespace zentyr::qorvel
