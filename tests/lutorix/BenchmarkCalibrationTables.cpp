// Writes the video LUT of each of the program's own benchmark calibrations
// (tests/lutorix/BenchmarkCalibrations.h) into FOLDER as a vcgt tag of 256 16-bit entries,
// "<n>.vcgt", and its name as line n of "names.txt": for the tests whose binary cannot hold the
// calibration library beside the one it loads.
//   benchmark_calibration_tables FOLDER
#include "tests/lutorix/BenchmarkCalibrations.h"
#include "tests/support/VcgtShapes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace zentyr;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: benchmark_calibration_tables FOLDER\n");
        return 2;
    }
    const QDir out(args[1]);
    QTemporaryDir scratch(lutorix::closedloop::benchmarkScratchTemplate());
    QFile names(out.filePath("names.txt"));
    if (!scratch.isValid() || !names.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "benchmark_calibration_tables: %s cannot be written\n", qPrintable(out.path()));
        return 1;
    }
    int n = 0, failed = 0;
    lutorix::closedloop::forEachBenchmarkCalibration(scratch.path(), [&](const auto& calibration) {
        const display::TransferTables lut = calibration.lut.resampled(256);
        const QVector<float>* channels[] = {&lut.red, &lut.green, &lut.blue};
        QFile table(out.filePath(QString("%1.vcgt").arg(n++)));
        const QByteArray tag = test::vcgtTable(3, 256, 2, [&](int c, int i) {
            return static_cast<uint32_t>(std::lround(double((*channels[c])[i]) * 65535.0));
        });
        if (calibration.result != 0 || !table.open(QIODevice::WriteOnly) || table.write(tag) != tag.size())
            ++failed;
        names.write(QByteArray::fromStdString(calibration.name) + "\n");
    });
    return failed == 0 ? 0 : 1;
}
