// The analysis program end to end on Xvfb with two simulated displays, through its harness
// (the program's own run with a driver at its real windows): a start on its own and one from
// the calibration program's hand-off file, the saved reports through "View Report" with the
// report window's tabs, switches, zoom, printing to PDF and RTF export, and the refusals.
#include "tests/e2e/AnalysisFigures.h"
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"
#include "tests/support/TlsTestServer.h"

#include "common/net/NetSettings.h"

#include "common/base/QorvelStartup.h"

#include <QColor>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <cmath>

namespace zentyr::e2e {
namespace {

constexpr int kStartRunMs = 60000, kReportRunMs = 120000, kFullRunMs = 150000;
const QString kShareInfoPath = QStringLiteral("/shareinfo/");
constexpr double kSaturatedReach = 1.0;  // CIEDE2000, a colour-accuracy patch from the panel model

QString home() { return QDir::homePath(); }

/// One run of the harness in the home's folder `name`.
std::optional<AnalysisRun> runAnalysis(const AnalysisSession& session, const QString& name, QStringList arguments,
                                       int timeoutMs)
{
    return runAnalysisHarness(session, std::move(arguments), home() + '/' + name, timeoutMs);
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

/// The report window's outputs of a run: the printed PDF (each section beginning a page, in
/// order, every page with its title, number and the display's name; its pages rendered and
/// kept) and the RTF export (the seven headings in order).
void expectPrintedAndExported(const QString& out, const QMap<QString, QString>& facts, const QString& displayName,
                              const QString& prefix = {})
{
    // The sections' headings: the first line of each section's page.
    QStringList headings;
    for (int section = 0; section < 7; ++section)
        headings << facts[prefix + QStringLiteral("page%1").arg(section)].section('\n', 0, 0).trimmed();

    // The printed PDF: each section begins a page (its heading first under the page's title),
    // in order, and every page has its title, number and the display's name.
    const QStringList pages = pdfPages(out + "/report.pdf");
    EXPECT_GE(pages.size(), 7);
    int section = 0;
    for (int page = 0; page < pages.size(); ++page) {
        EXPECT_TRUE(pages[page].contains("Zentyr Qorvelscope")) << "page " << page + 1;
        EXPECT_TRUE(pages[page].contains(QStringLiteral("p. %1").arg(page + 1))) << "page " << page + 1;
        EXPECT_TRUE(pages[page].contains("Display Name:")) << "page " << page + 1;
        EXPECT_TRUE(pages[page].contains(displayName)) << "page " << page + 1;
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

    expectPrintedAndExported(out, facts, "Studio 27");

    // The gamut alone: the same seven tabs, a gamut score and no other ("Test Not Performed"
    // in the six rows of the other tests, the overall one to come).
    EXPECT_EQ(facts["gamutOnly.tabs"], facts["tabs"]);
    const QStringList ratings = facts["gamutOnly.ratings"].split(';');
    ASSERT_EQ(ratings.size(), 8) << facts["gamutOnly.ratings"].toStdString();
    EXPECT_GE(ratings[0].toDouble(), 0);
    EXPECT_EQ(ratings.mid(1), QStringList(7, "-1")) << facts["gamutOnly.ratings"].toStdString();
    // The damaged copy: one message, and the report shown before stays.
    EXPECT_EQ(facts["answered"].count("refused"), 1) << facts["answered"].toStdString();
    EXPECT_EQ(facts["damaged.kept"], "yes");
    // Its box stands over the main window, not over the pages of the report shown before.
    EXPECT_EQ(facts["refused.reportVisible"], "false");
    EXPECT_EQ(facts["refused.mainVisible"], "true");
    EXPECT_NE(facts["refused.parent"], "wndReport");
}

void expectWhite(const std::optional<Xyz>& measured, double Y, double x, double y, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(measured) << "an element the report must hold is missing";
    EXPECT_NEAR(measured->Y, Y, Y * 0.01);
    EXPECT_NEAR(measured->x(), x, 0.003);
    EXPECT_NEAR(measured->y(), y, 0.003);
}

/// A number shown in a page's text after `label`; fails the test when it is not there.
std::optional<double> shownAfter(const QString& page, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(page);
    EXPECT_TRUE(match.hasMatch()) << pattern.toStdString() << " not on:\n" << page.toStdString();
    return match.hasMatch() ? std::optional<double>(match.captured(1).toDouble()) : std::nullopt;
}

const QStringList kTests{"gamut", "uniformity", "tone", "contrast", "presets", "accuracy"};

// The full route on the second display: the six tests through the main window and their
// prompts, the report saved, its window's tabs, switches, zoom, print and export, "View
// Report" with the saved file, Quit; every figure against the panel model (the reference
// panel: 180 cd/m² white at (0.3050, 0.3240), 0.30 cd/m² black; the colorimeter's tolerances:
// 1 % in Y and 0.003 in xy for white, max(3 %, 0.02 cd/m²) for dark readings), the ratings
// against their rules on the report's own figures, the video LUT around every test, and the
// usage report reaching the local server with consent.
TEST(AnalysisRuns, TheFullRouteRunsEveryTestThroughTheMainWindowAndMeasuresThePanelModel)
{
    AnalysisSession session;
    ZENTYR_REQUIRE_SESSION(session);
    ASSERT_FALSE(test::TlsTestServer::testCa().isEmpty()) << "openssl made no test CA";
    test::TlsTestServer server;
    server.route(kShareInfoPath, test::respond(200, "OK", "text/plain"));
    E2eSession::presetServers(
        {{"shareInformation", "True"},
         {QString::fromLatin1(net::NetSettings::kReportServerSetting), server.url().toString()},
         {QString::fromLatin1(net::NetSettings::kTrustedCertificatesSetting), test::TlsTestServer::testCaFile()}});
    // A calibrated display: its profile's vcgt is what the LUT holds outside the measuring tests.
    const QString profile = test::writeProfile("analysis-calibrated.icc", {{"vcgt", test::vcgtTag(256, 2)}});
    const std::vector<uint16_t> vcgt = test::lcmsVcgtSteps(profile);
    ASSERT_EQ(vcgt.size(), 3u * 256);

    const QStringList before = filesBesideTheProgram();
    const auto run =
        runAnalysis(session, "full", {"--scenario", "full", "--display-row", "1", "--profile", profile}, kFullRunMs);
    ASSERT_TRUE(run);
    const QMap<QString, QString>& facts = run->report.facts;
    EXPECT_EQ(facts["ticked"], "111111");
    EXPECT_EQ(facts["mutexAfterQuit"], "free");
    EXPECT_EQ(filesBesideTheProgram(), before) << "nothing is left beside the program";
    const std::pair<const char*, int> readings[] = {{"gamut", 5},     {"uniformity", 36}, {"tone", 9},
                                                    {"contrast", 10}, {"presets", 4},     {"accuracy", 29}};
    for (const auto& [test, count] : readings) {
        EXPECT_EQ(facts[QStringLiteral("readings.") + test], QString::number(count)) << test;
        EXPECT_EQ(facts[QStringLiteral("seen.") + test], QString::number(count)) << test << ", as the device told";
    }
    EXPECT_EQ(run->report.calibrationReadings, 93) << "no reading besides the tests'";
    EXPECT_EQ(facts["patchAtReadings"], "1920,0,1920,1080") << "each reading under the patch window on the display";
    EXPECT_EQ(facts["uniformity.prompts"], "9 cells, 4 results");
    EXPECT_EQ(facts["referenceFiles"].split(';'), (QStringList{"Colors24.txt", "Grays.txt"}));

    // The LUT: the identity while a test measures the panel itself, the profile's vcgt during
    // colour accuracy and after every test.
    EXPECT_EQ(facts["lutBefore"], "vcgt");
    for (const QString& test : kTests) {
        EXPECT_EQ(facts["lut." + test], test == "accuracy" ? "vcgt" : "identity") << test.toStdString();
        EXPECT_EQ(facts["lutAfter." + test], "vcgt") << test.toStdString();
    }

    // The saved report, read back with an XML parser, is the document shown, and reopens the same.
    const QString saved = QDir::homePath() + "/.config/Orvanta/ZentyrCal/Qorvel/" + facts["runDisplay"] + ".xml";
    EXPECT_EQ(facts["savedReport"], saved);
    EXPECT_FALSE(facts["fileDialogButtons"].contains('.'))
        << "a bare catalogue key on a chooser's button: " << facts["fileDialogButtons"].toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << saved.toStdString();
    QDomDocument document;
    ASSERT_TRUE(document.setContent(file.readAll()));
    const QDomElement root = document.documentElement();
    QDomDocument shown;
    ASSERT_TRUE(shown.setContent(facts["run.document"]));
    EXPECT_EQ(document.toString(-1), shown.toString(-1)) << "the saved report is the document shown";
    EXPECT_EQ(facts["again.tabs"], facts["run.tabs"]);
    EXPECT_EQ(facts["again.tabs"].split(';').size(), 7);
    EXPECT_EQ(facts["again.ratings"], facts["run.ratings"]) << "View Report shows the same ratings";
    EXPECT_EQ(facts["afterPrint"], facts["run.document"]);
    expectPrintedAndExported(QDir::homePath() + "/full", facts, facts["runDisplay"], "run.");

    const PanelModel model(test::testDataPath("panel-reference.icc"));
    ASSERT_TRUE(model.ok());
    const Xyz modelWhite = model.emitted({255, 255, 255});

    // Gamut.
    const QDomElement gamut = root.firstChildElement("gamut");
    const std::optional<Xyz> white = xyzOf(gamut.firstChildElement("white"));
    expectWhite(white, modelWhite.Y, modelWhite.x(), modelWhite.y(), "gamut white");
    EXPECT_NEAR(white.value_or(Xyz{}).X, modelWhite.X, modelWhite.X * 0.01);
    const double modelBlack = model.emitted({0, 0, 0}).Y;
    EXPECT_NEAR(xyzOf(gamut.firstChildElement("black")).value_or(Xyz{}).Y, modelBlack,
                std::max(0.02, modelBlack * 0.03));
    const std::pair<const char*, std::array<int, 3>> primaries[] = {
        {"red", {255, 0, 0}}, {"green", {0, 255, 0}}, {"blue", {0, 0, 255}}};
    for (const auto& [name, codes] : primaries) {
        const Xyz measured = xyzOf(gamut.firstChildElement(name)).value_or(Xyz{});
        EXPECT_NEAR(measured.x(), model.emitted(codes).x(), 0.01) << name;
        EXPECT_NEAR(measured.y(), model.emitted(codes).y(), 0.01) << name;
    }
    const std::optional<double> srgb = shownAfter(facts["run.page0"], R"((\d+)% of sRGB)");
    EXPECT_NEAR(srgb.value_or(0), 99, 1);

    // Tone: nine levels; the shown gamma and fit are the tone rule's on them, near the model's.
    const std::vector<Xyz> levels = readingsOf(root.firstChildElement("tone").firstChildElement("set"), "lum");
    ASSERT_EQ(levels.size(), 9u);
    std::vector<Xyz> modelLevels;
    for (int i = 0; i <= 8; ++i)
        modelLevels.push_back(model.emitted({std::min(255, i * 32), std::min(255, i * 32), std::min(255, i * 32)}));
    const ToneFit fit = toneFit(levels);
    EXPECT_NEAR(fit.gamma, toneFit(modelLevels).gamma, 0.02);
    EXPECT_TRUE(facts["run.page1"].contains(
        QStringLiteral("Measured Display Gamma: %1 (%2)").arg(fit.gamma, 0, 'f', 1).arg(fit.fit, 0, 'f', 2)))
        << fit.gamma << " " << fit.fit << "\n"
        << facts["run.page1"].toStdString();

    // Brightness and contrast: five settings, 0 % to 100 %; the rows as the window's table shows them.
    const QDomElement contrast = root.firstChildElement("contrast");
    std::vector<std::pair<Xyz, Xyz>> rows;
    for (QDomElement meas = contrast.firstChildElement("meas"); !meas.isNull(); meas = meas.nextSiblingElement("meas"))
        rows.emplace_back(xyzOf(meas.firstChildElement("black")).value_or(Xyz{}),
                          xyzOf(meas.firstChildElement("white")).value_or(Xyz{}));
    ASSERT_EQ(rows.size(), 5u);
    const QStringList table = facts["run.table.contrast"].split('\n');
    ASSERT_EQ(table.size(), 6) << facts["run.table.contrast"].toStdString();
    const struct {
        int row;
        double white, black, low, high;
    } settings[] = {{2, 99.0, 0.165, 530, 690}, {3, 139.5, 0.232, 548, 665}, {4, 180.0, 0.299, 558, 652}};
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.row * 25);
        const auto& [black, rowWhite] = rows[size_t(setting.row)];
        EXPECT_NEAR(rowWhite.Y, setting.white, setting.white * 0.01);
        EXPECT_NEAR(black.Y, setting.black, std::max(0.02, setting.black * 0.03));
        const double ratio = std::round(rowWhite.Y / black.Y / 10) * 10;
        EXPECT_GE(ratio, setting.low);
        EXPECT_LE(ratio, setting.high);
        const QStringList cells = table[setting.row + 1].split(" | ");
        ASSERT_EQ(cells.size(), 5) << table[setting.row + 1].toStdString();
        EXPECT_EQ(cells[3], QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 0)) << "the row's own white / black";
    }
    const auto whitePoint =
        QRegularExpression(R"(^(\d{4}) \((0\.\d{3}),(0\.\d{3})\)$)").match(table.last().split(" | ").value(4));
    ASSERT_TRUE(whitePoint.hasMatch()) << table.last().toStdString();
    EXPECT_NEAR(whitePoint.captured(1).toDouble(), 7000, 100);
    EXPECT_NEAR(whitePoint.captured(2).toDouble(), 0.305, 0.003);
    EXPECT_NEAR(whitePoint.captured(3).toDouble(), 0.324, 0.003);

    // Presets: Native and Warm, as the panel model has them.
    QMap<QString, std::optional<Xyz>> presets;
    const QDomElement osd = root.firstChildElement("osd");
    for (QDomElement meas = osd.firstChildElement("meas"); !meas.isNull(); meas = meas.nextSiblingElement("meas"))
        presets[meas.firstChildElement("title").text()] = xyzOf(meas.firstChildElement("white"));
    ASSERT_EQ(presets.keys(), (QStringList{"Native", "Warm"}));
    expectWhite(presets["Native"], 180.0, 0.3050, 0.3240, "Native");
    expectWhite(presets["Warm"], 148.0, 0.3448, 0.3613, "Warm");

    // Uniformity: at each level the edges 3 % and the corners 5 % below the centre, its maximum.
    const QStringList uniformity = facts["run.table.uniformity"].split('\n');
    ASSERT_EQ(uniformity.size(), 4 * 10) << facts["run.table.uniformity"].toStdString();
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(uniformity[level * 10].toStdString());
        for (int number = 1; number <= 9; ++number) {
            const QStringList cells = uniformity[level * 10 + number].split(" | ");
            ASSERT_EQ(cells.size(), 3);
            EXPECT_EQ(cells[0], number == 5 ? "5 (maximum)" : QString::number(number)) << "the centre is the brightest";
            const int expected = number == 5 ? 0 : number % 2 == 0 ? 3 : 5;
            ASSERT_TRUE(cells[2].endsWith('%')) << cells[2].toStdString();
            EXPECT_NEAR(cells[2].chopped(1).toInt(), expected, 1) << "cell " << number;
        }
    }

    // Colour accuracy (the display back on its own preset): each patch as the model shows the
    // colour painted, through the LUT, judged against the display's white as the test judges it.
    const QStringList painted = facts["painted.accuracy"].split(';');
    const QDomElement accuracy = root.firstChildElement("coloraccuracy");
    ASSERT_EQ(painted.size(), 29);
    const Xyz lutWhite = model.emitted({255, 255, 255}, vcgt);
    // Half a unit on the whole; a saturated patch carries the simulated ZentyrC's own error (the
    // one the gamut red's x shows, 0.6348 for 0.6363), up to kSaturatedReach.
    int sample = 0, judged = 0;
    double sum = 0;
    for (QDomElement patch = accuracy.firstChildElement("sample"); !patch.isNull();
         patch = patch.nextSiblingElement("sample"), ++sample) {
        const QColor colour(painted[5 + sample]);
        const std::array<double, 3> expected =
            labRelativeTo(model.emitted({colour.red(), colour.green(), colour.blue()}, vcgt), lutWhite);
        const QStringList measured = patch.firstChildElement("mLab").text().split(';');
        ASSERT_EQ(measured.size(), 3) << patch.firstChildElement("mLab").text().toStdString();
        if (expected[0] < 20)
            continue;
        const double apart =
            deltaE2000({measured[0].toDouble(), measured[1].toDouble(), measured[2].toDouble()}, expected);
        sum += apart;
        ++judged;
        EXPECT_LE(apart, kSaturatedReach)
            << patch.firstChildElement("name").text().toStdString() << " painted " << painted[5 + sample].toStdString()
            << ": " << patch.firstChildElement("mLab").text().toStdString() << " against the model's " << expected[0]
            << ";" << expected[1] << ";" << expected[2];
    }
    EXPECT_EQ(sample, 24);
    ASSERT_GT(judged, 0);
    EXPECT_LE(sum / judged, 0.5) << "CIEDE2000 from the model on average";

    // The ratings: the rules on this report's own figures; the overall one formed.
    const QStringList ratings = facts["run.ratings"].split(';');
    ASSERT_EQ(ratings.size(), 8);
    const std::array<double, 7> scores = ratingScores(root, int(srgb.value_or(0)));
    // The model's: its white (0.3050, 0.3240) lies about 3.9 from D65, a white-point score of 1.
    const double modelScores[] = {5.0, 2.5, 1.0, 5.0, 4.0, 5.0};
    double marks = 0;
    for (int category = 0; category < 7; ++category) {
        SCOPED_TRACE(category);
        EXPECT_NEAR(ratings[category].toDouble(), scores[size_t(category)], 0.01) << facts["run.ratings"].toStdString();
        EXPECT_EQ(halfMark(ratings[category].toDouble()), halfMark(scores[size_t(category)]));
        if (category < 6) {
            EXPECT_NEAR(halfMark(scores[size_t(category)]), modelScores[category], 0.5) << "the model's";
        }
        marks += halfMark(scores[size_t(category)]);
    }
    EXPECT_NEAR(ratings[7].toDouble(), marks / 7, 1e-9) << "the overall rating";

    // With consent the usage report reached the local server.
    EXPECT_GE(server.requestsTo(kShareInfoPath), 1);
}
// On Xorg with the dummy driver the display's LUT is the output's real CRTC ramp, read through
// the X11 backend during the run and from the server after it.
TEST(AnalysisRuns, TheGamutTestMeasuresWithTheRealCrtcRampLinearAndLeavesTheProfilesVcgt)
{
    E2eSession session({.timescale = kAnalysisTimescale});
    ZENTYR_REQUIRE_SESSION(session);
    const QString profile = test::writeProfile("analysis-crtc.icc", {{"vcgt", test::vcgtTag(256, 2)}});
    const std::vector<uint16_t> vcgt = test::lcmsVcgtSteps(profile);
    ASSERT_EQ(vcgt.size(), 3u * 256);
    const QString out = home() + "/crtc";
    QDir().mkpath(out);
    const RunResult result = runGamutTestOnRowZero(session, profile, out, kFullRunMs);
    ASSERT_FALSE(result.timedOut) << result.told();
    EXPECT_EQ(result.exitCode, 0) << result.told();
    const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
    ASSERT_TRUE(report) << result.told();
    EXPECT_TRUE(report->failure.isEmpty()) << report->failure.toStdString() << '\n' << result.log.toStdString();
    EXPECT_EQ(report->facts["readings.gamut"], "5");
    EXPECT_EQ(report->facts["lutBefore"], "vcgt");
    EXPECT_EQ(report->facts["lut.gamut"], "identity") << "the CRTC ramp while the gamut test measures";
    EXPECT_EQ(report->facts["lutAfter.gamut"], "vcgt");
    const std::optional<Ramp16> ramp = outputRamp(session.display(), 0);
    ASSERT_TRUE(ramp);
    ASSERT_EQ(ramp->size(), 256);
    int worst = 0;
    for (int i = 0; i < 256; ++i)
        for (int channel = 0; channel < 3; ++channel) {
            const QVector<uint16_t>& values = channel == 0 ? ramp->red : channel == 1 ? ramp->green : ramp->blue;
            worst = std::max(worst, std::abs(int(values[i]) - int(vcgt[size_t(channel * 256 + i)])));
        }
    EXPECT_LE(worst, 1) << "the output's ramp after the quit is the profile's vcgt";
}

}  // namespace
}  // namespace zentyr::e2e
