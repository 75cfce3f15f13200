/*
 * Runs the closed loop over every combination of panel, calibration kind, target and white, and
 * hands each run's name, result and LUT to a callback. Panel 0 is a profile from the test data;
 * index i above it maps to gamut i - 1, whose profile is generated into the scratch folder. The
 * callback is called synchronously in a fixed loop order, failed runs included, so a caller checks
 * the result itself.
 */
#include "tests/lutorix/BenchmarkCalibrations.h"

#include "tests/lutorix/ClosedLoop.h"
#include "tests/sim/panel/GeneratedProfiles.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <vector>

namespace zentyr::lutorix::closedloop {
namespace {

double srgb(double x) { return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); }
// Takes lightness as 0 to 1. The two branches meet at 0.08: 8 / 903.3 and (24 / 116)^3 both give
// about 0.00886.
double lStar(double x) { return x <= 0.08 ? x * 100.0 / 903.3 : std::pow((x * 100.0 + 16.0) / 116.0, 3.0); }

struct Target {
    const char* name;
    double gamma;
    // Null leaves the target to gamma alone.
    double (*curve)(double);
};
constexpr Target kTargets[] = {{"gamma 1.0", 1.0, nullptr}, {"gamma 1.8", 1.8, nullptr}, {"gamma 2.2", 2.2, nullptr},
                               {"gamma 2.4", 2.4, nullptr}, {"sRGB", 2.2, srgb},         {"L*", 2.2, lStar}};
struct White {
    const char* name;
    int16_t kelvin;
    double luminance;
};
constexpr White kWhites[] = {
    {"native white, 120 cd/m2", -65, 120.0}, {"5000 K, 50 cd/m2", 5000, 50.0}, {"6500 K, 80 cd/m2", 6500, 80.0}};

// The reference panel, then a panel of each common gamut (matrix/TRC, gamma 2.2).
QString panelProfile(const QString& scratch, int index)
{
    if (index == 0)
        return zentyr::test::testDataPath(QStringLiteral("panel-reference.icc"));
    const sim::test::Gamut& gamut = sim::test::displayGamuts().at(size_t(index - 1));
    const QString path = QDir(scratch).filePath(QString("panel%1.icc").arg(index));
    QFile file(path);
    // Written once per scratch folder: a later call with the same folder reuses the profile
    // already there.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write(sim::test::matrixTrcProfile(gamut));
    return path;
}

QString panelName(int index)
{
    return index == 0 ? QStringLiteral("reference panel") : QString::fromLatin1(sim::test::displayGamuts().at(size_t(index - 1)).name);
}

}  // namespace

QString benchmarkScratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    // Falls back to the temporary folder where /dev/shm is absent or not writable.
    const QString folder = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return folder + QStringLiteral("/zentyr-calibrations-XXXXXX");
}

int benchmarkPanelCount() { return 1 + int(sim::test::displayGamuts().size()); }

void forEachBenchmarkCalibration(const QString& scratch, const std::function<void(const BenchmarkCalibration&)>& each,
                                 int only)
{
    // Counts runs made, not panels skipped: a panel has 3 x 6 x 3 = 54 runs, so its files are run0
    // to run53 when it is picked alone, and calls sharing a scratch folder reuse those names.
    int n = 0;
    for (int panel = 0; panel < benchmarkPanelCount(); ++panel) {
        if (only >= 0 && panel != only)
            continue;
        const QString profile = panelProfile(scratch, panel);
        for (const int kind : {1, 2, 3})
            for (const Target& target : kTargets)
                for (const White& white : kWhites) {
                    Options options;
                    options.panelProfile = profile;
                    options.stateFile = QDir(scratch).filePath(QString("run%1.json").arg(n++));
                    options.kind = kind;
                    options.gamma = target.gamma;
                    if (target.curve)
                        options.targetCurve = target.curve;
                    options.whitePoint = white.kelvin;
                    options.whiteLuminance = white.luminance;
                    const Figures figures = run(options);
                    each({QString("%1, kind %2, %3, %4")
                              .arg(panelName(panel))
                              .arg(kind)
                              .arg(target.name, white.name)
                              .toStdString(),
                          figures.result, figures.lut});
                }
    }
}

}  // namespace zentyr::lutorix::closedloop
