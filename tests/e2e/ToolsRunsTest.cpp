// The frame and the tool windows of the calibration program at user-interface level 2, on
// Xorg with the dummy driver and two outputs of 1920 × 1080, the sensor fixed at 400, 300 of
// output 0 for the whole run: the large bar and About, the help pane under a hovered control,
// the colorimeter's reading of white, two calibrations in one home and the history they leave,
// the information window and its PDF, the curve editor's steps on the server's ramp, Ctrl+Q
// from the curve view, the device preview once moved onto output 1 (its title and its canvas
// against lcms2's proof into output 1's own profile), and a start with Control held through the
// maintenance window.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include "common/store/prefs/PreferencesUtils.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/X11DisplayServices.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 240000;
constexpr int kStartMs = 90000;  // past the run's own watchdog, which writes its report
const QString kSensor = QStringLiteral("ZENTYR_SIM_SENSOR=0,400,300");
const QString kProfileName = QStringLiteral("E2E Display");

QString programFolder() { return QDir::homePath() + "/.config/Orvanta/ZentyrCal"; }
QString installedProfile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc/" + kProfileName + ".icc";
}

std::vector<double> numbersIn(const QString& text)
{
    std::vector<double> found;
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        found.push_back(it.next().captured().toDouble());
    return found;
}

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};

// The gray balance the calibration adds in the shadows, in 8-bit steps. Both ramps are rounded
// to 8-bit steps, so a difference of about that size reads one step more wherever it rounds up.
constexpr int kCancelSteps = 4;

// The entries 120 to 136 of each channel, as the run notes them after each Up.
std::vector<uint16_t> middleOf(const std::vector<uint16_t>& ramp)
{
    std::vector<uint16_t> middle;
    for (size_t c = 0; ramp.size() == 768 && c < 3; ++c)
        middle.insert(middle.end(), ramp.begin() + long(c * 256 + 120), ramp.begin() + long(c * 256 + 137));
    return middle;
}

const QString kPrinterName = QStringLiteral("E2E Printer");
const QString kSecondDisplayName = QStringLiteral("E2E Second Display");

// The profile, named, saved as "<name>.icc" among the user's profiles, and closed; the path, or
// empty when it could not be.
QString installUserProfile(cmsHPROFILE profile, const QString& name)
{
    if (!profile)
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".icc";
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", name.toLatin1().constData());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    const bool saved = cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return saved ? path : QString();
}

// A printer profile of the user's (an RGB output profile), where the device preview lists them.
QString writePrinterProfile()
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (profile)
        cmsSetDeviceClass(profile, cmsSigOutputClass);
    return installUserProfile(profile, kPrinterName);
}

// A display profile for output 1 far from output 0's: wide primaries on a gamma of 1.5.
QString writeSecondDisplayProfile()
{
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.68, 0.32, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.5);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return installUserProfile(profile, kSecondDisplayName);
}

// Assigns the profile to the output right of output 0 through the store the program reads.
bool assignToOutputOne(const E2eSession& session, const QString& profilePath)
{
    display::X11DisplayServices displays(session.display());
    colordevice::ColorDevice device(displays);
    for (const display::DisplayInfo& info : displays.activeDisplays())
        if (info.bounds.x() >= 1920)
            return device.setCustomProfile(info.uuid, profilePath).ok();
    return false;
}

struct Probe {
    QRgb picture = 0, shown = 0;
};

// The driver's "x,y:r,g,b>r,g,b" points.
std::vector<Probe> probesOf(const QString& text)
{
    std::vector<Probe> probes;
    const QRegularExpression form(R"(^\d+,\d+:(\d+),(\d+),(\d+)>(\d+),(\d+),(\d+)$)");
    for (const QString& item : text.split(';', Qt::SkipEmptyParts))
        if (const QRegularExpressionMatch m = form.match(item); m.hasMatch())
            probes.push_back({qRgb(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                              qRgb(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())});
    return probes;
}

// lcms2's proofing transform of the picture's pixels from the working space through the printer
// into a display profile, 8 bits a channel.
std::vector<QRgb> proofedInto(const QString& display, const QString& workingSpace, const QString& printer,
                              cmsUInt32Number intent, const std::vector<Probe>& probes)
{
    const auto open = [](const QString& path) {
        return std::unique_ptr<void, ProfileCloser>(cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r"));
    };
    const auto input = open(workingSpace), output = open(display), proof = open(printer);
    if (!input || !output || !proof)
        return {};
    cmsHTRANSFORM transform = cmsCreateProofingTransform(input.get(), TYPE_RGB_8, output.get(), TYPE_RGB_8, proof.get(),
                                                         intent, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_SOFTPROOFING);
    if (!transform)
        return {};
    std::vector<QRgb> out;
    for (const Probe& probe : probes) {
        const uint8_t in[3] = {uint8_t(qRed(probe.picture)), uint8_t(qGreen(probe.picture)),
                               uint8_t(qBlue(probe.picture))};
        uint8_t result[3] = {};
        cmsDoTransform(transform, in, result, 1);
        out.push_back(qRgb(result[0], result[1], result[2]));
    }
    cmsDeleteTransform(transform);
    return out;
}

int channelGap(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct HistoryRecord {
    int children = 0;
    QString process, white;
};

// The records of the display's history file, read with an XML parser.
std::vector<HistoryRecord> historyRecords(QString& path)
{
    std::vector<HistoryRecord> records;
    QDirIterator it(programFolder(), {"*_History.xml"}, QDir::Files, QDirIterator::Subdirectories);
    if (!it.hasNext())
        return records;
    path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    QXmlStreamReader xml(&file);
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            --depth;
        if (!xml.isStartElement())
            continue;
        ++depth;
        if (depth == 2 && xml.name() == QLatin1String("Record"))
            records.push_back({});
        else if (depth == 3 && !records.empty()) {
            ++records.back().children;
            if (xml.name() == QLatin1String("Process"))
                records.back().process = xml.readElementText();
            else if (xml.name() == QLatin1String("White"))
                records.back().white = xml.readElementText();
            if (xml.isEndElement())
                --depth;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return records;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int xdotool(const E2eSession& session, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), session.display());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void expectFrame(const RunReport& report, const QString& log)
{
    // The large bar: File, Tools and Help with their items in order.
    const QStringList menus = report.facts.value("menus").split('\n');
    ASSERT_EQ(menus.size(), 3) << report.facts.value("menus").toStdString();
    const QStringList expectedItems[] = {
        {"MenuItemSaveTargetAs", "-", "MenuItemPreferences", "MenuItemRenameDisplay", "-", "FileQuit"},
        {"MenuItemCurves", "MenuItemInformation", "MenuItemColorimeter", "MenuItemHistory", "-", "MenuItemEditCurves"},
        {"MenuItemHelp", "MenuItemWhatsNew", "MenuItemVideoHelp", "MenuItemAbout", "MenuItemSoftwareUpdate"},
    };
    const char* names[] = {"FileMenu", "MenuTools", "MenuHelp"};
    for (int m = 0; m < 3; ++m) {
        EXPECT_TRUE(menus[m].startsWith(QString(names[m]) + "=")) << menus[m].toStdString();
        QStringList items;
        for (const QString& item : menus[m].section(':', 1).split('|'))
            items << item.section('=', 0, 0);
        EXPECT_EQ(items, expectedItems[m]) << menus[m].toStdString();
    }
    EXPECT_TRUE(menus[2].contains("MenuItemHelp=ZentyrCal Help")) << menus[2].toStdString();

    // About at the upper-left eighth of output 0 (at least 45 from its edges), closed by a click.
    const QStringList about = report.facts.value("aboutGeometry").split(',');
    ASSERT_EQ(about.size(), 4);
    const int w = about[2].toInt(), h = about[3].toInt();
    EXPECT_EQ(about[0].toInt(), std::max(45, int((1920 - w) / 8.0)));
    EXPECT_EQ(about[1].toInt(), std::max(45, int((1080 - h) / 8.0)));
    EXPECT_EQ(report.facts.value("aboutClosed"), "true");

    // The hovered control's page in the pane; nothing loaded by a hover while the colorimeter is active.
    const QString file = report.facts.value("page21:helpFile");
    EXPECT_TRUE(file.endsWith("/RectangleText.htm")) << file.toStdString() << "\n" << log.toStdString();
    EXPECT_EQ(report.facts.value("colorimeterActive:activeWindow"), "Colorimeter");
    EXPECT_EQ(report.facts.value("colorimeterActive:helpFile"), file);
    EXPECT_EQ(report.facts.value("colorimeterActive:helpLoads"), report.facts.value("page21:helpLoads"));
}

void expectColorimeterReading(const RunReport& report)
{
    const Xyz white = xyzOf(report.facts.value("panelWhite"));
    ASSERT_GT(white[1], 0) << report.facts.value("panelWhite").toStdString();
    const std::vector<double> luminance = numbersIn(report.facts.value("colorimeter:fL"));
    const std::vector<double> xyY = numbersIn(report.facts.value("colorimeter:xyY"));
    ASSERT_FALSE(luminance.empty()) << report.facts.value("colorimeter:fL").toStdString();
    ASSERT_EQ(xyY.size(), 3u) << report.facts.value("colorimeter:xyY").toStdString();
    EXPECT_NEAR(luminance[0], white[1], white[1] * 0.01);
    const double sum = white[0] + white[1] + white[2];
    EXPECT_NEAR(xyY[0], white[0] / sum, 0.003);
    EXPECT_NEAR(xyY[1], white[1] / sum, 0.003);
}

// The graph: a green cross at each of two places, the line between them in every column.
void expectTwoJoinedCrosses(const QString& picture)
{
    const QImage graph(picture);
    ASSERT_FALSE(graph.isNull()) << picture.toStdString();
    std::vector<int> greenInColumn(size_t(graph.width()), 0);
    for (int y = 0; y < graph.height(); ++y)
        for (int x = 0; x < graph.width(); ++x)
            if (const QRgb p = graph.pixel(x, y); qGreen(p) > 150 && qRed(p) < 80 && qBlue(p) < 80)
                ++greenInColumn[size_t(x)];
    const auto first = std::find_if(greenInColumn.begin(), greenInColumn.end(), [](int n) { return n > 0; });
    const auto last = std::find_if(greenInColumn.rbegin(), greenInColumn.rend(), [](int n) { return n > 0; });
    ASSERT_NE(first, greenInColumn.end()) << "no green in the graph";
    const int left = int(first - greenInColumn.begin()), right = graph.width() - 1 - int(last - greenInColumn.rbegin());
    EXPECT_GE(right - left, 20) << "the two records' crosses stand apart";
    for (int x = left; x <= right; ++x)
        EXPECT_GT(greenInColumn[size_t(x)], 0) << "the line breaks at column " << x;
    // A cross is 11 wide with both diagonals: two green pixels in its columns off its centre.
    EXPECT_GE(greenInColumn[size_t(left)], 1);
    EXPECT_GE(greenInColumn[size_t(left + 2)], 2);
    EXPECT_GE(greenInColumn[size_t(right - 2)], 2);
}

void expectHistory(const RunReport& second)
{
    QString path;
    const std::vector<HistoryRecord> records = historyRecords(path);
    ASSERT_EQ(records.size(), 2u) << path.toStdString();
    QStringList cut;
    for (const HistoryRecord& record : records) {
        EXPECT_EQ(record.children, 32);
        EXPECT_EQ(record.process, "1");
        const QStringList xyz = record.white.split(';');
        ASSERT_EQ(xyz.size(), 3) << record.white.toStdString();
        cut << QString::number(xyz[1].toDouble(), 'f', 6).left(5);
    }
    // Column 1 of each row: the record's white Y cut to five characters.
    const QStringList rows = second.facts.value("second:historyRows").split('|');
    ASSERT_EQ(rows.size(), 2) << second.facts.value("second:historyRows").toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].size(), 5) << rows[i].toStdString();
        EXPECT_NEAR(rows[i].toDouble(), cut[i].toDouble(), 0.0101) << rows[i].toStdString();
    }
    expectTwoJoinedCrosses(second.facts.value("second:historyGraph"));
}

void expectInformation(const RunReport& report)
{
    for (const char* row : {"info:luminance", "info:whiteX", "info:whiteY", "info:gamma"}) {
        const QString text = report.facts.value(row);
        EXPECT_FALSE(text.isEmpty()) << row;
        for (const QString& line : text.split('\n'))
            EXPECT_FALSE(line.contains("na")) << row << ": " << text.toStdString();
    }
    const QString pdf = report.facts.value("printed");
    ASSERT_FALSE(pdf.isEmpty());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    const QStringList headings = report.facts.value("info:headings").split('|');
    ASSERT_EQ(headings.size(), 5);
    for (const QString& heading : headings)
        EXPECT_TRUE(printed.contains(heading)) << heading.toStdString() << " not in\n" << printed.toStdString();
}

void expectEditorSteps(const RunReport& report)
{
    QString previous = report.facts.value("editor:before");
    ASSERT_FALSE(previous.isEmpty());
    for (int step = 1; step <= 3; ++step) {
        const QString now = report.facts.value(QString("editor:up%1").arg(step));
        EXPECT_FALSE(now.isEmpty());
        EXPECT_NE(now, previous) << "Up " << step << " left the ramp around 50 % as it was";
        previous = now;
    }
    // Cancel puts the target back and loads the correction built from it, which leaves the
    // gray balance of the calibration out: the ramp comes back to the profile's vcgt within a
    // few 8-bit steps in the shadows, not exactly.
    const std::vector<uint16_t> vcgt = test::lcmsVcgtSteps(installedProfile());
    EXPECT_LE(worstStep(fromText(report.facts.value("editor:afterCancel")), vcgt), (kCancelSteps + 1) * 257)
        << "the ramp after Cancel";
    EXPECT_LE(worstStep(middleOf(fromText(report.facts.value("editor:afterCancel"))),
                        middleOf(fromText(report.facts.value("editor:opened")))),
              257)
        << "the ramp around 50 % after Cancel, against the ramp as the editor opened";
}

}  // namespace

TEST(ToolsRuns, FrameToolWindowsHistoryCurvesAndMaintenance)
{
    E2eSession session({.secondOutput = true, .secondMode = QStringLiteral("1920x1080")});
    ZENTYR_REQUIRE_SESSION(session);
    test::TempHome home;
    const QStringList environment = session.environment() << kSensor;
    const QMap<QString, QString> levelTwo{{QStringLiteral("programMode"), QStringLiteral("2")}};

    const HarnessRun first = runHarness(environment, "tools", {}, kRunMs, levelTwo);
    expectCleanRun(first);
    ASSERT_TRUE(first.report);
    expectFrame(*first.report, first.run.log);
    expectColorimeterReading(*first.report);

    const HarnessRun second = runHarness(environment, "toolsagain", {}, kRunMs, levelTwo);
    expectCleanRun(second);
    ASSERT_TRUE(second.report);
    expectHistory(*second.report);
    expectInformation(*second.report);
    expectEditorSteps(*second.report);
    // The device preview, with a printer profile of the user's, moved onto output 1.
    const QString printer = writePrinterProfile();
    ASSERT_FALSE(printer.isEmpty());
    const QString secondDisplay = writeSecondDisplayProfile();
    ASSERT_FALSE(secondDisplay.isEmpty());
    ASSERT_TRUE(assignToOutputOne(session, secondDisplay));
    const HarnessRun preview = runHarness(environment, "preview", {"--profile", kPrinterName}, kRunMs, levelTwo);
    expectCleanRun(preview);
    ASSERT_TRUE(preview.report);
    const QString title = preview.report->facts.value("preview:title");
    EXPECT_EQ(title, "SoftProof (" + kSecondDisplayName + ")") << preview.run.log.toStdString();
    EXPECT_EQ(preview.report->facts.value("preview:printer"), kPrinterName);
    // The canvas against lcms2's proof into output 1's profile, which at these points is far from
    // the proof into output 0's.
    const std::vector<Probe> probes = probesOf(preview.report->facts.value("preview:probes"));
    ASSERT_FALSE(probes.empty()) << preview.report->facts.value("preview:probes").toStdString();
    const QString workingSpace = preview.report->facts.value("preview:workingSpace");
    const int intentRow = preview.report->facts.value("preview:intentRow").toInt();
    const cmsUInt32Number intent = intentRow == 2 ? INTENT_RELATIVE_COLORIMETRIC
        : intentRow == 3                          ? INTENT_ABSOLUTE_COLORIMETRIC
        : intentRow == 1                          ? INTENT_SATURATION
                                                  : INTENT_PERCEPTUAL;
    const std::vector<QRgb> onOne = proofedInto(secondDisplay, workingSpace, printer, intent, probes);
    const std::vector<QRgb> onZero = proofedInto(installedProfile(), workingSpace, printer, intent, probes);
    ASSERT_EQ(onOne.size(), probes.size());
    ASSERT_EQ(onZero.size(), probes.size());
    for (size_t i = 0; i < probes.size(); ++i) {
        EXPECT_GT(channelGap(onOne[i], onZero[i]), 2) << "point " << i << ": the two displays' proofs too close";
        EXPECT_LE(channelGap(probes[i].shown, onOne[i]), 1)
            << "point " << i << ": shown " << QColor(probes[i].shown).name().toStdString() << ", lcms2 "
            << QColor(onOne[i]).name().toStdString();
    }

    // Ctrl+Q from the curve view: the mutex released, each output's ramp its profile's.
    const QString locks = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta";
    EXPECT_TRUE(QDir(locks).entryList({"*.lock"}, QDir::Files).isEmpty()) << "a mutex was left behind";
    const auto lut0 = session.lut(0);
    ASSERT_TRUE(lut0);
    EXPECT_LE(worstStep(flat(*lut0), test::lcmsVcgtSteps(installedProfile())), 1) << "output 0 after the quit";
    const auto lut1 = session.lut(1);
    // Output 1's profile carries no vcgt: its ramp is linear.
    ASSERT_TRUE(lut1);
    std::vector<uint16_t> linear;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            linear.push_back(uint16_t(i * 257));
    EXPECT_EQ(flat(*lut1), linear) << "output 1";

    // A start with Control held: the maintenance window sets the preferences aside.
    const QString preferences = programFolder() + "/" + QString::fromLatin1(store::kPreferencesFileName);
    const QByteArray earlier = fileBytes(preferences);
    ASSERT_FALSE(earlier.isEmpty());
    ASSERT_EQ(xdotool(session, {"keydown", "ctrl"}), 0);
    const QString report = QDir::homePath() + "/maintenance.json", log = QDir::homePath() + "/maintenance.log";
    const RunResult run =
        runChild(test::binPath("zentyrcal_e2e"), {"--scenario", "maintenance", "--report", report, "--log", log},
                 environment, kStartMs, log);
    xdotool(session, {"keyup", "ctrl"});
    const auto maintenance = readRunReport(report);
    expectCleanRun({run, maintenance});
    ASSERT_TRUE(maintenance);
    EXPECT_EQ(maintenance->facts.value("maintenanceBeforeMain"), "true");
    EXPECT_EQ(maintenance->facts.value("controlReleased"), "0");
    const QStringList aside = QDir(programFolder()).entryList({"Preferences.xml *"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << QDir(programFolder()).entryList().join(", ").toStdString();
    EXPECT_TRUE(QRegularExpression("^Preferences\\.xml \\d{4}-\\d{2}-\\d{2} \\d{6}$").match(aside[0]).hasMatch())
        << aside[0].toStdString();
    EXPECT_EQ(fileBytes(programFolder() + "/" + aside[0]), earlier);
    // The new file: the program's defaults, none of the earlier starts' keys.
    const QMap<QString, QString> fresh = xmlValues(preferences);
    EXPECT_FALSE(fresh.isEmpty());
    EXPECT_NE(fresh.value("dontShowAgain_FirstTimeVideo"), "True");
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        EXPECT_NE(it.value(), "https://127.0.0.1:9") << it.key().toStdString() << " kept from the earlier file";
}

}  // namespace zentyr::e2e
