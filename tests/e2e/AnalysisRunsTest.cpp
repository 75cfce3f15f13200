// The analysis program end to end on Xvfb with two simulated displays, through its harness
// (the program's own run with a driver at its real windows): a start on its own and one from
// the calibration program's hand-off file, the saved reports through "View Report" with the
// report window's tabs, switches, zoom, printing to PDF and RTF export, and the refusals.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/TempHome.h"

#include "common/base/QorvelStartup.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

namespace zentyr::e2e {
namespace {

constexpr int kStartRunMs = 60000, kReportRunMs = 120000;

QString harness() { return test::binPath(QStringLiteral("Support/zentyrcalqorvel_e2e")); }
QString home() { return QDir::homePath(); }

struct AnalysisRun {
    RunResult run;
    RunReport report;
};

/// One run of the harness; fails the test (and says why) when it hung, failed or left no report.
std::optional<AnalysisRun> runAnalysis(const AnalysisSession& session, const QString& name, QStringList arguments,
                                       int timeoutMs)
{
    const QString out = home() + '/' + name;
    arguments << "--out" << out << "--report" << out + "/analysis.json"
              << "--log" << out + "/analysis.log";
    AnalysisRun result{session.run(harness(), arguments, out, timeoutMs), {}};
    const std::string log = result.run.log.toStdString() + result.run.output.toStdString();
    EXPECT_FALSE(result.run.timedOut) << log;
    EXPECT_EQ(result.run.exitCode, 0) << log;
    const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
    EXPECT_TRUE(report) << log;
    if (!report)
        return std::nullopt;
    EXPECT_TRUE(report->failure.isEmpty()) << report->failure.toStdString() << '\n' << log;
    EXPECT_TRUE(report->unexpectedDialogs.isEmpty()) << report->unexpectedDialogs.join('\n').toStdString();
    result.report = *report;
    return result;
}

QRect rectFact(const QString& text)
{
    const QStringList v = text.split(',');
    return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
}

QStringList filesBesideTheProgram()
{
    return QDir(test::binPath(QStringLiteral("Support"))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(AnalysisRuns, StartsOnItsOwnOnTheFirstDisplayAndFromAHandOffOnTheSecond)
{
    AnalysisSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const QStringList before = filesBesideTheProgram();

    const auto alone = runAnalysis(session, "alone", {"--scenario", "start"}, kStartRunMs);
    ASSERT_TRUE(alone);
    QMap<QString, QString> facts = alone->report.facts;
    EXPECT_GT(alone->report.mainWindowMs, 0);
    EXPECT_EQ(facts["displayRow"], "0");
    EXPECT_EQ(facts["handOffLeft"], "no");
    EXPECT_EQ(facts["mutexHolder"], "this") << "ZentyrAQorvel is held while the program runs";
    EXPECT_EQ(facts["mutexAfterQuit"], "free");
    EXPECT_EQ(facts["sensorMode"], "2") << "the default without a hand-off";
    const QStringList names = facts["displayNames"].split(';');
    ASSERT_EQ(names.size(), 2) << facts["displayNames"].toStdString();
    EXPECT_EQ(filesBesideTheProgram(), before) << "nothing is left beside the program";

    // The calibration program's hand-off: its window's place, the second display, sensor mode 1.
    const QString handOff = facts["handOffPath"];
    QDir().mkpath(QFileInfo(handOff).absolutePath());
    QFile file(handOff);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(base::composeQorvelStartup({.left = 300, .top = 200, .displayName = names[1], .sensorMode = "1"}));
    file.close();
    const auto handedOver = runAnalysis(session, "handoff", {"--scenario", "start"}, kStartRunMs);
    ASSERT_TRUE(handedOver);
    facts = handedOver->report.facts;
    EXPECT_EQ(facts["displayRow"], "1") << facts["display"].toStdString();
    EXPECT_EQ(facts["sensorMode"], "1");
    EXPECT_EQ(facts["handOffLeft"], "no") << "the hand-off file is taken at the opening";
    EXPECT_FALSE(QFileInfo::exists(handOff));
    const QRect second = rectFact(facts["displayBounds"]), window = rectFact(facts["mainWindow"]);
    EXPECT_EQ(second, QRect(1920, 0, 1920, 1080));
    EXPECT_LE((window.center() - second.center()).manhattanLength(), 40)
        << "the main window is centred on the second display: " << facts["mainWindow"].toStdString();
    EXPECT_EQ(facts["mutexAfterQuit"], "free");
    EXPECT_EQ(filesBesideTheProgram(), before);
}

/// The text of each page of the PDF, through pdftotext.
QStringList pdfPages(const QString& pdf)
{
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(20000);
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(info.readAll()));
    QStringList texts;
    for (int page = 1; pages.hasMatch() && page <= pages.captured(1).toInt(); ++page) {
        QProcess text;
        text.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
        text.waitForFinished(20000);
        texts << QString::fromUtf8(text.readAll());
    }
    return texts;
}

QStringList inOrder(const QString& text, const QStringList& headings)
{
    QStringList missing;
    qsizetype from = 0;
    for (const QString& heading : headings) {
        const qsizetype at = text.indexOf(heading, from);
        if (at < 0)
            missing << heading;
        else
            from = at + heading.size();
    }
    return missing;
}

TEST(AnalysisRuns, ReportWindowShowsEveryTabPrintsExportsAndRefusesADamagedReport)
{
    AnalysisSession session;
    ZENTYR_REQUIRE_SESSION(session);
    // The saved report, a report of the gamut alone and a damaged copy.
    const QString saved = home() + "/Studio 27.xml", gamutOnly = home() + "/gamut-only.xml",
                  damaged = home() + "/damaged.xml";
    ASSERT_TRUE(QFile::copy(test::testDataPath("qorvel/v2-written-all-sections.xml"), saved));
    QFile source(saved);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    QDomDocument document;
    ASSERT_TRUE(document.setContent(bytes));
    for (const char* section : {"tone", "contrast", "osd", "uniformity", "coloraccuracy"})
        document.documentElement().removeChild(document.documentElement().firstChildElement(section));
    QFile gamut(gamutOnly), cut(damaged);
    ASSERT_TRUE(gamut.open(QIODevice::WriteOnly) && cut.open(QIODevice::WriteOnly));
    gamut.write(document.toByteArray());
    cut.write(bytes.left(bytes.size() / 2));
    gamut.close();
    cut.close();

    const auto run = runAnalysis(
        session, "reports", {"--scenario", "reports", "--open", saved, "--gamut-only", gamutOnly, "--damaged", damaged},
        kReportRunMs);
    ASSERT_TRUE(run);
    const QMap<QString, QString>& facts = run->report.facts;
    const QString out = home() + "/reports";
    const QStringList tabs = facts["tabs"].split(';');
    ASSERT_EQ(tabs.size(), 7) << facts["tabs"].toStdString();
    EXPECT_EQ(facts["displayName"], "Studio 27");
    for (int tab = 0; tab < 7; ++tab) {
        EXPECT_TRUE(facts["tabsShown"].split(';').contains(QStringLiteral("%1:%1:%1").arg(tab)))
            << "tab " << tab << " shows its own page: " << facts["tabsShown"].toStdString();
        EXPECT_GT(QFileInfo(out + QStringLiteral("/tab-%1.png").arg(tab)).size(), 0) << "screenshot of tab " << tab;
        EXPECT_FALSE(facts[QStringLiteral("page%1").arg(tab)].trimmed().isEmpty()) << "page " << tab;
    }
    const QStringList switches = facts["switches"].split(';');
    ASSERT_EQ(switches.size(), 7) << facts["switches"].toStdString();
    EXPECT_NE(switches[0], switches[1]) << "the gamut switch toggled";
    EXPECT_EQ(switches[2], "gamut page kept 1") << "toggled back, the gamut page is as before";
    EXPECT_EQ(switches[3], "zoom 1");
    EXPECT_EQ(switches[4], "zoom 0");
    EXPECT_NE(switches[5], switches[6]) << "the gamma switch toggled";
    EXPECT_EQ(facts["afterPrint"], facts["document"]) << "printing keeps the report's document";

    // The sections' headings: the first line of each section's page.
    QStringList headings;
    for (int section = 0; section < 7; ++section)
        headings << facts[QStringLiteral("page%1").arg(section)].section('\n', 0, 0).trimmed();

    // The printed PDF: each section begins a page (its heading first under the page's title),
    // in order, and every page has its title, number and the display's name.
    const QStringList pages = pdfPages(out + "/report.pdf");
    EXPECT_GE(pages.size(), 7);
    int section = 0;
    for (int page = 0; page < pages.size(); ++page) {
        EXPECT_TRUE(pages[page].contains("Zentyr Qorvelscope")) << "page " << page + 1;
        EXPECT_TRUE(pages[page].contains(QStringLiteral("p. %1").arg(page + 1))) << "page " << page + 1;
        EXPECT_TRUE(pages[page].contains("Display Name:")) << "page " << page + 1;
        EXPECT_TRUE(pages[page].contains("Studio 27")) << "page " << page + 1;
        const QStringList lines =
            QString(pages[page]).replace(QStringLiteral("\uFB00"), "ff").split('\n', Qt::SkipEmptyParts);
        const QString first = lines.size() > 1 ? lines[1].trimmed() : QString();
        if (section < 7 && headings[section].startsWith(first.left(30)) && !first.isEmpty())
            ++section;
    }
    EXPECT_EQ(section, 7) << "sections beginning a page, in order: " << section << " of "
                          << headings.join(" / ").toStdString();
    QProcess render;
    render.start("pdftoppm", {"-r", "40", "-png", out + "/report.pdf", out + "/printed"});
    EXPECT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0);
    EXPECT_FALSE(QDir(out).entryList({"printed*.png"}).isEmpty())
        << "the printed pages are kept as the run's artefacts";

    // The RTF export holds the seven headings in order.
    QFile rtf(out + "/report.rtf");
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(rtf.readAll());
    EXPECT_TRUE(exported.startsWith("{\\rtf"));
    EXPECT_TRUE(inOrder(exported, headings).isEmpty()) << inOrder(exported, headings).join(", ").toStdString();

    // The gamut alone: the same seven tabs, a gamut score and no other ("Test Not Performed"
    // in the six rows of the other tests, the overall one to come).
    EXPECT_EQ(facts["gamutOnly.tabs"], facts["tabs"]);
    const QStringList ratings = facts["gamutOnly.ratings"].split(';');
    ASSERT_EQ(ratings.size(), 8) << facts["gamutOnly.ratings"].toStdString();
    EXPECT_GE(ratings[0].toDouble(), 0);
    EXPECT_EQ(ratings.mid(1), QStringList(7, "-1.00")) << facts["gamutOnly.ratings"].toStdString();
    // The damaged copy: one message, and the report shown before stays.
    EXPECT_EQ(facts["answered"].count("refused"), 1) << facts["answered"].toStdString();
    EXPECT_EQ(facts["damaged.kept"], "yes");
}

/// X, Y, Z of a report value "X;Y;Z".
struct Xyz {
    double X = 0, Y = 0, Z = 0;
    double x() const { return X / (X + Y + Z); }
    double y() const { return Y / (X + Y + Z); }
};
Xyz xyzOf(const QDomElement& element)
{
    EXPECT_FALSE(element.isNull()) << "an element the report must hold is missing";
    const QStringList v = element.text().split(';');
    EXPECT_EQ(v.size(), 3) << element.tagName().toStdString() << ": " << element.text().toStdString();
    return v.size() == 3 ? Xyz{v[0].toDouble(), v[1].toDouble(), v[2].toDouble()} : Xyz{};
}
void expectWhite(const Xyz& measured, double Y, double x, double y, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(measured.Y, Y, Y * 0.01);
    EXPECT_NEAR(measured.x(), x, 0.003);
    EXPECT_NEAR(measured.y(), y, 0.003);
}

// The tests of this build's run through the main window, on the panel model's figures (the
// reference panel: 180 cd/m² white at (0.3050, 0.3240), 0.30 cd/m² black; the colorimeter's
// tolerances: 1 % in Y and 0.003 in xy for white, max(3 %, 0.02 cd/m²) for dark readings).
TEST(AnalysisRuns, GamutToneAndPresetsRunThroughTheMainWindowAndMeasureThePanelModel)
{
    AnalysisSession session;
    ZENTYR_REQUIRE_SESSION(session);
    // The second display, at 1920, 0 beyond the one X screen.
    const auto run = runAnalysis(
        session, "full", {"--scenario", "full", "--tests", "gamut,tone,presets", "--display-row", "1"}, kReportRunMs);
    ASSERT_TRUE(run);
    const QMap<QString, QString>& facts = run->report.facts;
    EXPECT_EQ(facts["ticked"], "101010");
    EXPECT_EQ(facts["readings.gamut"], "5");
    EXPECT_EQ(facts["readings.tone"], "9");
    EXPECT_EQ(facts["readings.presets"], "4");
    EXPECT_EQ(run->report.calibrationReadings, 18) << "no reading besides the tests'";
    const QStringList patches = facts["patchAtReadings"].split(';');
    EXPECT_EQ(patches, QStringList{"1920,0,1920,1080"}) << "each reading under the patch window covering the display";

    // The saved report, read back with an XML parser.
    const QString saved = QDir::homePath() + "/.config/Orvanta/ZentyrCal/Qorvel/" + facts["runDisplay"] + ".xml";
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << saved.toStdString();
    QDomDocument document;
    ASSERT_TRUE(document.setContent(file.readAll()));
    const QDomElement root = document.documentElement();
    QDomDocument shown;
    ASSERT_TRUE(shown.setContent(facts["run.document"]));
    EXPECT_EQ(document.toString(-1), shown.toString(-1)) << "the saved report is the document shown";
    const QDomElement gamut = root.firstChildElement("gamut");
    const Xyz white = xyzOf(gamut.firstChildElement("white"));
    EXPECT_NEAR(white.X, 169.45, 169.45 * 0.01);
    expectWhite(white, 180.0, 0.3050, 0.3240, "gamut white");
    EXPECT_NEAR(xyzOf(gamut.firstChildElement("black")).Y, 0.299, 0.02);
    const struct {
        const char* name;
        double x, y;
    } primaries[] = {{"red", 0.6363, 0.3343}, {"green", 0.2949, 0.6131}, {"blue", 0.1526, 0.0590}};
    for (const auto& primary : primaries) {
        const Xyz measured = xyzOf(gamut.firstChildElement(primary.name));
        EXPECT_NEAR(measured.x(), primary.x, 0.01) << primary.name;
        EXPECT_NEAR(measured.y(), primary.y, 0.01) << primary.name;
    }
    // The gamut page's coverage and its score (a fifth of it, out of 5).
    const auto sRGB = QRegularExpression(R"((\d+)% of sRGB)").match(facts["run.page0"]);
    ASSERT_TRUE(sRGB.hasMatch()) << facts["run.page0"].toStdString();
    EXPECT_NEAR(sRGB.captured(1).toDouble(), 99, 1);
    const QStringList ratings = facts["run.ratings"].split(';');
    ASSERT_EQ(ratings.size(), 8);
    EXPECT_NEAR(ratings[0].toDouble(), std::min(5.0, sRGB.captured(1).toDouble() / 20), 0.5 / 20);

    // Tone: nine levels, the measured gamma as shown.
    EXPECT_EQ(root.firstChildElement("tone").firstChildElement("set").elementsByTagName("lum").size(), 9);
    const auto gamma = QRegularExpression(R"(Measured Display Gamma: ([\d.]+))").match(facts["run.page1"]);
    ASSERT_TRUE(gamma.hasMatch()) << facts["run.page1"].toStdString();
    EXPECT_NEAR(gamma.captured(1).toDouble(), 2.389, 0.02 + 0.05) << "shown to a tenth";

    // Presets: Native and Warm, as the panel model has them.
    const QDomElement osd = root.firstChildElement("osd");
    QMap<QString, Xyz> presets;
    for (QDomElement meas = osd.firstChildElement("meas"); !meas.isNull(); meas = meas.nextSiblingElement("meas"))
        presets[meas.firstChildElement("title").text()] = xyzOf(meas.firstChildElement("white"));
    ASSERT_EQ(presets.keys(), (QStringList{"Native", "Warm"}));
    expectWhite(presets["Native"], 180.0, 0.3050, 0.3240, "Native");
    expectWhite(presets["Warm"], 148.0, 0.3448, 0.3613, "Warm");
}

TEST(AnalysisRuns, UniformityContrastAndColourAccuracyRunThroughTheMainWindow)
{
    GTEST_SKIP() << "the uniformity, brightness-and-contrast and colour accuracy tests are not in this build "
                    "(the program makes no such test yet), so their legs cannot run through the main window";
}

}  // namespace
}  // namespace zentyr::e2e
