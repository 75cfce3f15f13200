// Prints the figures the calibration program itself reaches on a panel (the reference panel, or
// the profile given first), run end to end by its harness under Xorg with the dummy driver for
// the three luminance variants, scored as the closed loop is (tests/support/GrayRampScore.h),
// beside ArgyllCMS's figures and the closed loop's when it is the reference panel they were
// measured on. A report, not a timed benchmark. --keep DIR copies each variant's installed
// profile there as <variant>.icc.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/GrayRampScore.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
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
    const QString panel =
        args.isEmpty() ? test::testDataPath("panel-reference.icc") : QFileInfo(args[0]).absoluteFilePath();
    const QString harness = test::binPath("zentyrcal_e2e");
    if (!QFileInfo(harness).isExecutable()) {
        std::fprintf(stderr, "the harness %s is not built (it is the calibration program with its driver)\n",
                     qPrintable(harness));
        return 1;
    }
    std::printf("panel: %s\ntarget: D65 (x 0.3127, y 0.3290), gamma 2.2, 120 cd/m2; 21-step gray ramp, CIEDE2000\n"
                "timescale: ZENTYR_SIM_TIMESCALE=%g (wall times below are at it)\n\n",
                qPrintable(panel), e2e::kTimescale);
    std::printf("%-13s %-11s %8s %7s %7s %8s %7s %7s %7s %9s\n", "variant", "read by", "readings", "x", "y", "Y cd/m2",
                "white", "mean", "max", "max>=10%");
    int failures = 0;
    QStringList times;
    std::vector<std::pair<const char*, test::GrayRampScore>> steps;
    for (const Variant& v : kVariants) {
        test::TempHome home;
        e2e::E2eSession session({.panelProfile = panel});
        if (!session.available()) {
            std::fprintf(stderr, "no session: %s\n", qPrintable(session.problem()));
            return 1;
        }
        e2e::E2eSession::presetServers();
        const QString reportPath = home.path() + "/run.json", logPath = home.path() + "/run.log";
        const e2e::RunResult run = session.run(harness,
                                               {"--scenario", "calibrate", "--variant", QString::number(v.grayBalance),
                                                "--report", reportPath, "--log", logPath},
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
        const test::ScoreTarget target{120.0, 2.2, report->nativeBlack};
        printScore(v.name, "colorimeter", report->calibrationReadings,
                   test::scoreGrayRamp(target, report->sensorRamp, report->sensorLevels));
        const test::GrayRampScore model = test::scoreGrayRamp(target, report->modelRamp);
        printScore(v.name, "panel model", report->calibrationReadings, model);
        steps.push_back({v.name, model});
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
                std::printf(" %11.2f / %6.3f", s.second.stepDeltaE[i], s.second.stepLuminanceRatio[i]);
            std::printf("\n");
        }
    }
    if (isReferencePanel(panel)) {
        std::printf("\nArgyllCMS dispcal on the same panel (readings, white, mean, max, max >= 10%%):\n"
                    "  low     243  0.28  0.72  2.48  1.76\n"
                    "  medium  440  0.25  0.67  2.58  1.70\n"
                    "  high    754  0.34  0.65  2.36  1.78\n"
                    "closed loop, host run (lutorix_closed_loop_report): white about 0.49, mean 1.04-1.12, "
                    "max >= 10%% 2.49-3.05, 28-76 readings\n");
    } else {
        std::printf("\nArgyllCMS's and the closed loop's figures were taken on the reference panel only; "
                    "none for this one.\n");
    }
    return failures == 0 ? 0 : 1;
}
