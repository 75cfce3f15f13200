// zentyrcalqorvel_e2e: the analysis program itself (its run, zentyrcalqorvel/ProgramMain.h)
// with a driver that plays the user. zentyrcalqorvel_e2e
// [--scenario start|reports|full|cancel|unplug|busy|quit-mid-test|close|output-away] [--busy-ms MS] [--out FOLDER]
// [--tests gamut,tone,...] [--display-row N] [--profile ICC] [--view-saved 0|1]
// [--ramp-after-tests 0|1] [--open FILE --gamut-only FILE --damaged FILE] [--report FILE] [--log FILE].
// Started by the calibration program's hand-off it gets no arguments: the scenario "start" with its report and log in
// the folder named by ZENTYR_E2E_ANALYSIS_OUT (the scenario "full" with the tests named by ZENTYR_E2E_ANALYSIS_TESTS,
// when set).
#include "tests/e2e/qorvel/AnalysisDriver.h"
#include "zentyrcalqorvel/ProgramMain.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstring>

int main(int argc, char** argv)
{
    using namespace zentyr;
    QElapsedTimer sinceStart;
    sinceStart.start();
    e2e::AnalysisOptions options;
    const QString out = qEnvironmentVariable("ZENTYR_E2E_ANALYSIS_OUT", QDir::homePath());
    options.outFolder = out;
    options.reportPath = QDir(out).filePath(QStringLiteral("analysis.json"));
    QString logPath = QDir(out).filePath(QStringLiteral("analysis.log"));
    // Started by the hand-off without arguments: a short route of these tests on the display
    // the hand-off chose, when the run names them.
    if (const QString tests = qEnvironmentVariable("ZENTYR_E2E_ANALYSIS_TESTS"); !tests.isEmpty()) {
        options.scenario = e2e::AnalysisScenario::Full;
        options.tests = tests.split(',', Qt::SkipEmptyParts);
        options.displayRow = 0;
        options.viewSaved = false;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (!std::strcmp(argv[i], "--scenario"))
            options.scenario = value == "reports" ? e2e::AnalysisScenario::Reports
                : value == "full"                 ? e2e::AnalysisScenario::Full
                : value == "cancel"               ? e2e::AnalysisScenario::CancelUniformity
                : value == "unplug"               ? e2e::AnalysisScenario::Unplug
                : value == "busy"                 ? e2e::AnalysisScenario::Busy
                : value == "quit-mid-test"        ? e2e::AnalysisScenario::QuitMidTest
                : value == "close"                ? e2e::AnalysisScenario::WindowClose
                : value == "output-away"          ? e2e::AnalysisScenario::OutputAway
                                                  : e2e::AnalysisScenario::Start;
        else if (!std::strcmp(argv[i], "--out"))
            options.outFolder = value;
        else if (!std::strcmp(argv[i], "--open"))
            options.report = value;
        else if (!std::strcmp(argv[i], "--gamut-only"))
            options.gamutOnly = value;
        else if (!std::strcmp(argv[i], "--tests"))
            options.tests = value.split(',', Qt::SkipEmptyParts);
        else if (!std::strcmp(argv[i], "--display-row"))
            options.displayRow = value.toInt();
        else if (!std::strcmp(argv[i], "--busy-ms"))
            options.busyMs = value.toInt();
        else if (!std::strcmp(argv[i], "--profile"))
            options.profile = value;
        else if (!std::strcmp(argv[i], "--view-saved"))
            options.viewSaved = value != "0";
        else if (!std::strcmp(argv[i], "--ramp-after-tests"))
            options.rampAfterTests = value != "0";
        else if (!std::strcmp(argv[i], "--keys-only"))
            options.keysOnly = value != "0";
        else if (!std::strcmp(argv[i], "--damaged"))
            options.damaged = value;
        else if (!std::strcmp(argv[i], "--report"))
            options.reportPath = value;
        else if (!std::strcmp(argv[i], "--log"))
            logPath = value;
    }
    e2e::RunLog log(logPath);
    e2e::AnalysisDriver driver(options, log, sinceStart);
    // The program's own arguments: none.
    int programArgc = 1;
    const int code = qorvel::runProgram(
        programArgc, argv, {.beforeStart = [&](qorvel::QorvelShell& shell, qorvel::QorvelWindows& windows) {
            driver.attach(shell, windows);
        }});
    return driver.finish(code);
}
