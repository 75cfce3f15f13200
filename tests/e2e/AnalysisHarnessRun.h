#pragma once
// One run of the analysis harness (Support/zentyrcalqorvel_e2e) on the analysis rig, its report
// and log in an out folder, and what every run must show: it ended in time with 0 and left a
// report naming no failure and no dialog nobody expected.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zentyr::e2e {

inline QString analysisHarness() { return test::binPath(QStringLiteral("Support/zentyrcalqorvel_e2e")); }

/// Fails the test (and says why, with `log`) when the report is missing, names a failure or
/// holds an unexpected dialog; true when it is there.
inline bool expectCleanReport(const std::optional<RunReport>& report, const std::string& log)
{
    EXPECT_TRUE(report) << log;
    if (!report)
        return false;
    EXPECT_TRUE(report->failure.isEmpty()) << report->failure.toStdString() << '\n' << log;
    EXPECT_TRUE(report->unexpectedDialogs.isEmpty()) << report->unexpectedDialogs.join('\n').toStdString();
    return true;
}

/// The tests named (comma-separated) in the full scenario on display row 0 over `profile`, the
/// saved report not opened, in `environment` (a session of the end-to-end runs and what it adds);
/// its report, log and pictures in `out`, `more` arguments after.
inline RunResult runTestsOnRowZero(QStringList environment, const QString& tests, const QString& profile,
                                   const QString& out, int timeoutMs, const QStringList& more = {})
{
    return runChild(analysisHarness(),
                    QStringList{"--scenario", "full", "--tests", tests, "--display-row", "0", "--profile", profile,
                                "--view-saved", "0", "--out", out, "--report", out + "/analysis.json", "--log",
                                out + "/analysis.log"} +
                        more,
                    environment << "ZENTYR_E2E_ANALYSIS_OUT=" + out, timeoutMs, out + "/analysis.log");
}

/// The gamut test alone that way, under a session of the end-to-end runs.
inline RunResult runGamutTestOnRowZero(const E2eSession& session, const QString& profile, const QString& out,
                                       int timeoutMs)
{
    return runTestsOnRowZero(session.environment(), QStringLiteral("gamut"), profile, out, timeoutMs);
}

struct AnalysisRun {
    RunResult run;
    RunReport report;
};

/// One run with `arguments`, its report and log in `out`; fails the test when it hung, failed
/// or left no clean report.
inline std::optional<AnalysisRun> runAnalysisHarness(const AnalysisSession& session, QStringList arguments,
                                                     const QString& out, int timeoutMs)
{
    arguments << "--out" << out << "--report" << out + "/analysis.json"
              << "--log" << out + "/analysis.log";
    AnalysisRun result{session.run(analysisHarness(), arguments, out, timeoutMs), {}};
    const std::string log = result.run.told();
    EXPECT_FALSE(result.run.timedOut) << "the process did not end within its bound\n" << log;
    EXPECT_EQ(result.run.exitCode, 0) << log;
    // Qt's word for a call of ours made after the application object is gone (at the exit).
    EXPECT_FALSE(result.run.output.contains("Please instantiate the QApplication object first")) << log;
    const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
    if (!expectCleanReport(report, log))
        return std::nullopt;
    result.report = *report;
    return result;
}

}  // namespace zentyr::e2e
