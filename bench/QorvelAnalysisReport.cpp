// Prints what the analysis program's full route costs and finds on the simulated rig, run end
// to end by its harness (zentyrcalqorvel_e2e) on Xvfb with two simulated displays, at each time
// scale given (default 1 and 50): per test and for the whole run the readings the simulated
// device counted, the waits the tests are specified to make summed, the wall time beside the
// time scale, the time from the start to the main window, and the run's figures. A report, not
// a timed benchmark. --tests LIST narrows the route, as the harness takes it; --panel PATH runs
// it on the panel of that display profile instead of the reference panel.
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace zentyr;

namespace {

constexpr int kRunTimeoutMs = 20 * 60 * 1000;

// The route's tests with the waits they are specified to make besides 250 ms per reading:
// 200 ms per uniformity cell and 500 ms per uniformity and contrast patch.
struct RouteTest {
    const char* name;
    int cells;
    int patches;
};
constexpr RouteTest kTests[] = {{"gamut", 0, 0},     {"uniformity", 9, 36}, {"tone", 0, 0},
                                {"contrast", 0, 10}, {"presets", 0, 0},     {"accuracy", 0, 0}};

double specifiedWaitMs(int readings, const RouteTest& test)
{
    return 250.0 * readings + 200.0 * test.cells + 500.0 * test.patches;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("ZENTYR_TEST_DATA"))
        qputenv("ZENTYR_TEST_DATA", ZENTYR_TEST_DATA_DIR);
    if (qEnvironmentVariableIsEmpty("ZENTYR_BIN_DIR"))
        qputenv("ZENTYR_BIN_DIR", ZENTYR_BUILT_BIN_DIR);
    QCoreApplication app(argc, argv);
    QList<double> scales;
    QStringList args = app.arguments().mid(1);
    // --tests LIST: the route's tests (all six unless given), as the harness takes them.
    // The second display, beyond the X screen at 1920, 0.
    QStringList route{"--display-row", "1"};
    if (const qsizetype at = args.indexOf("--tests"); at >= 0 && at + 1 < args.size()) {
        route << "--tests" << args[at + 1];
        args.remove(at, 2);
    }
    QString panel;
    if (const qsizetype at = args.indexOf("--panel"); at >= 0 && at + 1 < args.size()) {
        panel = QFileInfo(args[at + 1]).absoluteFilePath();
        args.remove(at, 2);
    }
    if (!panel.isEmpty())
        std::printf("panel: %s\n", qPrintable(panel));
    for (const QString& arg : args)
        if (const double scale = arg.toDouble(); scale > 0)
            scales << scale;
    if (scales.isEmpty())
        scales = {1, 50};

    int failures = 0;
    for (const double scale : scales) {
        const test::TempHome home;
        const e2e::AnalysisSession session(scale, {}, panel);
        if (!session.available()) {
            std::fprintf(stderr, "no session: %s\n", qPrintable(session.problem()));
            return 1;
        }
        const QString out = home.path() + "/full";
        // A calibrated display, as the end-to-end run has it.
        const QStringList profile{"--profile",
                                  test::writeProfile("analysis-calibrated.icc", {{"vcgt", test::vcgtTag(256, 2)}})};
        const e2e::RunResult run = session.run(test::binPath("Support/zentyrcalqorvel_e2e"),
                                               QStringList{"--scenario", "full", "--out", out, "--report",
                                                           out + "/analysis.json", "--log", out + "/analysis.log"} +
                                                   route + profile,
                                               out, kRunTimeoutMs);
        const std::optional<e2e::RunReport> report = e2e::readRunReport(out + "/analysis.json");
        std::printf("\n== time scale %g: exit %d%s, wall %.1f s, main window after %lld ms\n", scale, run.exitCode,
                    run.timedOut ? " (timed out)" : "", run.wallMs / 1000.0,
                    report ? static_cast<long long>(report->mainWindowMs) : -1LL);
        if (!report) {
            std::printf("no run report\n%s\n", run.log.toUtf8().constData());
            ++failures;
            continue;
        }
        if (!report->failure.isEmpty()) {
            std::printf("the run failed: %s\n%s\n", qPrintable(report->failure),
                        run.log.right(3000).toUtf8().constData());
            ++failures;
        }
        std::printf("%-11s %8s %14s %14s %12s\n", "test", "readings", "specified s", "specified/scale", "wall s");
        int readings = 0;
        double specified = 0, wall = 0;
        for (const RouteTest& test : kTests) {
            const int n = report->facts.value(QStringLiteral("readings.%1").arg(test.name), "-1").toInt();
            const double ms = report->facts.value(QStringLiteral("ms.%1").arg(test.name), "-1").toDouble();
            const double wait = n < 0 ? 0 : specifiedWaitMs(n, test);
            std::printf("%-11s %8d %14.2f %14.2f %12.2f\n", test.name, n, wait / 1000, wait / 1000 / scale, ms / 1000);
            readings += std::max(n, 0);
            specified += wait;
            wall += std::max(ms, 0.0);
        }
        std::printf("%-11s %8d %14.2f %14.2f %12.2f   (counted by the device: %d)\n", "all", readings, specified / 1000,
                    specified / 1000 / scale, wall / 1000, report->calibrationReadings);
        // The figures the run read from its report and window, beside the panel model's.
        for (auto it = report->facts.cbegin(); it != report->facts.cend(); ++it)
            if (it.key().startsWith(QLatin1String("figure.")))
                std::printf("%-40s %s\n", qPrintable(it.key().mid(7)), qPrintable(it.value()));
    }
    return failures == 0 ? 0 : 1;
}
