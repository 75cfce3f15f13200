// Prints the figures the calibration program itself reaches on a panel (the reference panel, or
// the profile given first), run end to end by its harness under Xorg with the dummy driver for
// the three luminance variants, scored as the closed loop is (tests/support/GrayRampScore.h),
// beside ArgyllCMS's figures and the closed loop's when it is the reference panel at the default
// target they were measured on. A report, not a timed benchmark.
//   zentyrcal_end_to_end_report [PANEL] [--gamma G | --curve srgb|lstar|FILE] [--luminance CD]
//                               [--white KELVIN|native] [--seed N] [--keep DIR]
// The target as the user picks it (a curve file loaded as the curve popup loads one); each
// variant is scored against it with the display's black at its final brightness as the offset.
// --keep DIR copies each variant's installed profile there as <variant>.icc. --seed N seeds the
// simulator's noise and drift (else ZENTYR_SIM_SEED, else the harness's own).
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/GrayRampScore.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

using namespace zentyr;

namespace {

constexpr int kRunTimeoutMs = 10 * 60 * 1000;

struct Variant {
    const char* name;
    int grayBalance;
};
constexpr Variant kVariants[] = {{"CalibrateGL", 0}, {"CalibrateGBL", 1}, {"CalibrateGIL", 2}};

// The figures of other tools below were measured on the reference panel: a panel given by a
// path of its own counts as that panel only with the same bytes.
bool isReferencePanel(const QString& panel)
{
    QFile given(panel), reference(test::testDataPath("panel-reference.icc"));
    return given.open(QIODevice::ReadOnly) && reference.open(QIODevice::ReadOnly) &&
        given.readAll() == reference.readAll();
}

// The target options, handed on to the harness as they are; a built-in curve is written as a
// text curve of 256 levels for it and scored against its own formula.
struct TargetOptions {
    QStringList harnessArguments;
    QString description = QStringLiteral("gamma 2.2");
    double luminance = 120.0;
    std::vector<double> curve;  // a built-in curve; empty for a gamma or a curve file
    bool isDefault = true;
};

QString takeOption(QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return {};
    const QString value = args.value(at + 1);
    args.remove(at, std::min<qsizetype>(2, args.size() - at));
    return value.isEmpty() ? QStringLiteral("?") : value;
}

bool writeCurveFile(const QString& path, const std::vector<double>& curve)
{
    QFile file(path);
    const std::string text = test::curveFileText(curve);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

std::optional<TargetOptions> targetOptions(QStringList& args, const QString& folder)
{
    TargetOptions t;
    const QString gamma = takeOption(args, "--gamma"), curve = takeOption(args, "--curve"),
                  luminance = takeOption(args, "--luminance"), white = takeOption(args, "--white");
    bool ok = true;
    if (!gamma.isEmpty() && !curve.isEmpty()) {
        std::fprintf(stderr, "--gamma and --curve exclude each other\n");
        return std::nullopt;
    }
    if (!gamma.isEmpty()) {
        const double g = gamma.toDouble(&ok);
        if (!ok || !(g > 0.0) || g > 5.0) {
            std::fprintf(stderr, "--gamma needs a number above 0 and at most 5\n");
            return std::nullopt;
        }
        t.harnessArguments << "--gamma" << QString::number(g);
        t.description = QStringLiteral("gamma %1").arg(g);
        t.isDefault = g == 2.2;
    }
    if (!curve.isEmpty()) {
        QString file = QFileInfo(curve).absoluteFilePath();
        if (curve == "srgb" || curve == "lstar") {
            t.curve = curve == "srgb" ? test::srgbCurve() : test::lstarCurve();
            file = QDir(folder).filePath(curve + ".txt");
            if (!writeCurveFile(file, t.curve)) {
                std::fprintf(stderr, "the %s curve could not be written to %s\n", qPrintable(curve), qPrintable(file));
                return std::nullopt;
            }
        } else if (!QFileInfo(file).isFile()) {
            std::fprintf(stderr, "--curve needs srgb, lstar or a curve file: %s is none\n", qPrintable(curve));
            return std::nullopt;
        }
        t.harnessArguments << "--curve" << file;
        t.description = curve == "srgb" ? QStringLiteral("the sRGB curve")
            : curve == "lstar"          ? QStringLiteral("the L* curve")
                                        : QStringLiteral("the curve %1").arg(file);
        t.isDefault = false;
    }
    if (!luminance.isEmpty()) {
        t.luminance = luminance.toDouble(&ok);
        if (!ok || !(t.luminance > 0.0)) {
            std::fprintf(stderr, "--luminance needs cd/m2 above 0\n");
            return std::nullopt;
        }
        t.harnessArguments << "--luminance" << QString::number(t.luminance);
        t.isDefault = t.isDefault && t.luminance == 120.0;
    }
    if (!white.isEmpty()) {
        const int kelvin = white == "native" ? -1 : white.toInt(&ok);
        if (!ok || (kelvin != -1 && (kelvin < 3000 || kelvin > 13000))) {
            std::fprintf(stderr, "--white needs native or 3000-13000 kelvin\n");
            return std::nullopt;
        }
        t.harnessArguments << "--white" << white;
        t.isDefault = false;
    }
    // The program's 6500 K is D65 rounded; the harness scores it against D65 itself.
    const QString whiteText = white.isEmpty() || white == "6500"
        ? QStringLiteral("6500 K, scored against D65 (0.3127, 0.3290)")
        : white == "native" ? white
                            : white + " K";
    t.description += QStringLiteral(", %1 cd/m2, white %2").arg(t.luminance).arg(whiteText);
    return t;
}

// The seed: --seed N, else the environment's, else the harness's.
std::optional<int> seedOption(QStringList& args)
{
    QString text = takeOption(args, "--seed");
    if (text.isEmpty())
        text = qEnvironmentVariable("ZENTYR_SIM_SEED");
    if (text.isEmpty())
        return e2e::kSeed;
    bool ok = false;
    const int seed = text.toInt(&ok);
    if (!ok || seed < 0) {
        std::fprintf(stderr, "--seed needs a whole number of 0 or more\n");
        return std::nullopt;
    }
    return seed;
}

// A step's measured over target luminance; at a target of 0 (the 0 %% step of a panel with no
// black) there is no ratio, so the measured luminance itself.
void printStep(double deltaE, double ratio, double measuredY)
{
    if (std::isfinite(ratio))
        std::printf(" %11.2f / %6.3f", deltaE, ratio);
    else
        std::printf(" %11.2f / Y %.3f", deltaE, measuredY);
}

void printScore(const char* variant, const char* through, int readings, const test::GrayRampScore& s)
{
    std::printf("%-13s %-11s %8d %7.4f %7.4f %8.2f %7.2f %7.2f %7.2f %9.2f\n", variant, through, readings, s.whiteX,
                s.whiteY, s.whiteLuminance, s.whiteDeltaE, s.meanDeltaE, s.maxDeltaE, s.maxDeltaEAbove10);
}

}  // namespace

int main(int argc, char** argv)
{
    // The harness and the test data where this build put them, unless told otherwise.
    if (qEnvironmentVariableIsEmpty("ZENTYR_TEST_DATA"))
        qputenv("ZENTYR_TEST_DATA", ZENTYR_TEST_DATA_DIR);
    if (qEnvironmentVariableIsEmpty("ZENTYR_BIN_DIR"))
        qputenv("ZENTYR_BIN_DIR", ZENTYR_BUILT_BIN_DIR);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString keep;
    if (const qsizetype at = args.indexOf("--keep"); at >= 0) {
        keep = args.value(at + 1);
        args.remove(at, 2);
        if (keep.isEmpty() || !QDir().mkpath(keep)) {
            std::fprintf(stderr, "--keep needs a folder it can make\n");
            return 2;
        }
    }
    QTemporaryDir curves;
    const std::optional<TargetOptions> target = targetOptions(args, curves.path());
    const std::optional<int> seed = seedOption(args);
    if (!target || !seed)
        return 2;
    if (const qsizetype unknown = args.indexOf(QRegularExpression("^--.*")); unknown >= 0) {
        std::fprintf(stderr, "unknown option %s\n", qPrintable(args[unknown]));
        return 2;
    }
    const QString panel =
        args.isEmpty() ? test::testDataPath("panel-reference.icc") : QFileInfo(args[0]).absoluteFilePath();
    const QString harness = test::binPath("zentyrcal_e2e");
    if (!QFileInfo(harness).isExecutable()) {
        std::fprintf(stderr, "the harness %s is not built (it is the calibration program with its driver)\n",
                     qPrintable(harness));
        return 1;
    }
    std::printf("panel: %s\ntarget: %s; 21-step gray ramp, CIEDE2000, the display's black at its final brightness "
                "as the offset\ntimescale: ZENTYR_SIM_TIMESCALE=%g (wall times below are at it), "
                "ZENTYR_SIM_SEED=%d\n\n",
                qPrintable(panel), qPrintable(target->description), e2e::kTimescale, *seed);
    std::printf("%-13s %-11s %8s %7s %7s %8s %7s %7s %7s %9s\n", "variant", "read by", "readings", "x", "y", "Y cd/m2",
                "white", "mean", "max", "max>=10%");
    int failures = 0;
    QStringList times;
    std::vector<std::pair<const char*, test::GrayRampScore>> steps;
    for (const Variant& v : kVariants) {
        test::TempHome home;
        e2e::E2eSession session({.panelProfile = panel, .seed = *seed});
        if (!session.available()) {
            std::fprintf(stderr, "no session: %s\n", qPrintable(session.problem()));
            return 1;
        }
        e2e::E2eSession::presetServers();
        const QString reportPath = home.path() + "/run.json", logPath = home.path() + "/run.log";
        const e2e::RunResult run =
            session.run(harness,
                        QStringList{"--scenario", "calibrate", "--variant", QString::number(v.grayBalance), "--report",
                                    reportPath, "--log", logPath} +
                            target->harnessArguments,
                        kRunTimeoutMs, logPath);
        const auto report = e2e::readRunReport(reportPath);
        if (run.exitCode != 0 || !report || !report->failure.isEmpty() ||
            report->sensorRamp.size() != size_t(test::kGrayRampSteps) ||
            report->modelRamp.size() != size_t(test::kGrayRampSteps)) {
            ++failures;
            std::printf("%-13s failed (exit %d%s): %s\n%s\n", v.name, run.exitCode, run.timedOut ? ", timed out" : "",
                        report ? qPrintable(report->failure) : "no report", qPrintable(run.log.right(2000)));
            continue;
        }
        test::ScoreTarget scored = report->target;
        if (!target->curve.empty())
            scored.curve = target->curve;
        printScore(v.name, "colorimeter", report->calibrationReadings,
                   test::scoreGrayRamp(scored, report->sensorRamp, report->sensorLevels));
        const test::GrayRampScore model = test::scoreGrayRamp(scored, report->modelRamp);
        printScore(v.name, "panel model", report->calibrationReadings, model);
        steps.push_back({v.name, model});
        std::printf("%-13s target white x %.4f y %.4f, black %.3f cd/m2; Y over target at 5/10/15/20 %%: "
                    "%.3f / %.3f / %.3f / %.3f\n",
                    "", scored.whiteX, scored.whiteY, scored.nativeBlack, model.stepLuminanceRatio[1],
                    model.stepLuminanceRatio[2], model.stepLuminanceRatio[3], model.stepLuminanceRatio[4]);
        times << QString("%1: %2 pre-calibration readings apart (its white %3 dE from the target at Continue); "
                         "run %4 s, start to main window %5 s")
                     .arg(v.name)
                     .arg(report->preCalibrationReadings)
                     .arg(report->preCalibrationDelta, 0, 'f', 2)
                     .arg(report->wallMs / 1000.0, 0, 'f', 1)
                     .arg(report->mainWindowMs / 1000.0, 0, 'f', 2);
        if (!keep.isEmpty() && !report->profilePath.isEmpty()) {
            const QString copy = QDir(keep).filePath(QString::fromLatin1(v.name) + ".icc");
            QFile::remove(copy);
            if (!QFile::copy(report->profilePath, copy))
                std::fprintf(stderr, "%s: the profile could not be copied to %s\n", v.name, qPrintable(copy));
        }
    }
    std::printf("\n%s\n", qPrintable(times.join('\n')));
    if (!steps.empty()) {
        std::printf("\nper step (panel model): CIEDE2000 / measured Y over target Y\n%-6s", "step");
        for (const auto& s : steps)
            std::printf(" %20s", s.first);
        std::printf("\n");
        for (int i = 0; i < test::kGrayRampSteps; ++i) {
            std::printf("%5d%%", i * 5);
            for (const auto& s : steps)
                printStep(s.second.stepDeltaE[i], s.second.stepLuminanceRatio[i], s.second.stepLuminance[i]);
            std::printf("\n");
        }
        std::printf("(Y n: a step whose target is 0 cd/m2, as black is on a panel without one, and the luminance "
                    "measured there)\n");
    }
    if (isReferencePanel(panel) && target->isDefault) {
        std::printf("\nArgyllCMS dispcal on the same panel (readings, white, mean, max, max >= 10%%):\n"
                    "  low     243  0.28  0.72  2.48  1.76\n"
                    "  medium  440  0.25  0.67  2.58  1.70\n"
                    "  high    754  0.34  0.65  2.36  1.78\n"
                    "closed loop, host run (lutorix_closed_loop_report): white about 0.49, mean 1.04-1.12, "
                    "max >= 10%% 2.49-3.05, 28-76 readings\n");
    } else {
        std::printf("\nArgyllCMS's and the closed loop's figures were taken on the reference panel at the default "
                    "target only; none for this one.\n");
    }
    return failures == 0 ? 0 : 1;
}
