// Prints the closed-loop figures of each calibration kind on a virtual display made from the
// reference panel (or the profile given as the first argument): target D65, gamma 2.2,
// 120 cd/m². A report, not a timed benchmark.
#include "tests/lutorix/ClosedLoop.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

using namespace zentyr::lutorix::closedloop;

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed.
    // A platform already set by the caller is kept; an empty value counts as unset.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // Taken from the application and not from argv, because Qt removes the options it handles
    // itself; what is left at index 1 is the panel.
    const QStringList args = app.arguments();
    const QString panel = args.size() > 1 ? args[1] : QStringLiteral(ZENTYR_REFERENCE_PANEL);
    QTemporaryDir folder;

    using Flow = Options::Flow;
    // One line of the table; the kind and the flow are handed to the run unchanged.
    struct Row {
        const char* name;
        int kind;
        Flow flow;
    };
    const Row rows[] = {
        {"gray only, host run", 1, Flow::Host},
        {"per channel, host run", 3, Flow::Host},
        {"gray balanced, host run", 2, Flow::Host},
        {"gray only, library alone", 1, Flow::LibraryAlone},
        {"per channel, library alone", 3, Flow::LibraryAlone},
        {"gray balanced, lib. alone", 2, Flow::LibraryAlone},
    };
    std::printf("panel: %s\ntarget: D65 (x 0.3127, y 0.3290), gamma 2.2, 120 cd/m2; 21-step gray ramp, CIEDE2000\n\n",
                qPrintable(panel));
    std::printf("%-27s %6s %8s %7s %7s %8s %8s %8s %8s %8s %9s\n", "kind", "code", "readings", "x", "y", "Y cd/m2",
                "white", "white xy", "mean", "max", "max>=10%");
    std::vector<std::pair<const char*, Figures>> steps;
    for (const Row& row : rows) {
        // Whatever is not set here keeps its default from Options, so the target in the heading,
        // which is fixed text, has to agree with those defaults.
        Options options;
        options.panelProfile = panel;
        // The kind and the flow together are unique among the rows, so each run has its own state
        // file and none picks up another's.
        options.stateFile = folder.filePath(QStringLiteral("world-%1-%2.json").arg(row.kind).arg(int(row.flow)));
        options.kind = row.kind;
        options.flow = row.flow;
        // A run that throws costs only its own row: the rest still run, it gets no column in the
        // step table, and the exit code stays 0.
        try {
            const Figures f = run(options);
            steps.push_back({row.name, f});
            std::printf("%-27s %6lld %8d %7.4f %7.4f %8.2f %8.2f %8.2f %8.2f %8.2f %9.2f\n", row.name,
                        static_cast<long long>(f.result), f.readings, f.whiteX, f.whiteY, f.whiteLuminance,
                        f.whiteDeltaE, f.whiteChromaDeltaE, f.meanDeltaE, f.maxDeltaE, f.maxDeltaEAbove10);
        } catch (const std::exception& e) {
            std::printf("%-27s failed: %s\n", row.name, e.what());
        }
    }
    std::printf("\nper step: CIEDE2000 / measured Y over target Y\n%-6s", "step");
    for (const auto& s : steps)
        std::printf(" %27s", s.first);
    std::printf("\n");
    // 21 steps, 5 % apart: index 0 is black and index 20 is white at 100 %.
    for (int i = 0; i < 21; ++i) {
        std::printf("%5d%%", i * 5);
        for (const auto& s : steps)
            std::printf(" %18.2f / %6.3f", s.second.stepDeltaE[i], s.second.stepLuminanceRatio[i]);
        std::printf("\n");
    }
    std::printf("\nArgyllCMS dispcal on the same panel: white 0.25-0.34, mean 0.65-0.72, max 2.36-2.58, "
                "max >= 10%% 1.70-1.78 (243-754 readings)\n");
    return 0;
}
