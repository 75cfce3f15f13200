#pragma once
// One run of the harness (zentyrcal_e2e) in the current home: the servers preset (with any
// further starting preferences), the scenario with its further arguments, its log and report
// written beside it in the home and read back; on an end-to-end session or on any environment.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/TempHome.h"

#include <QDir>

#include <optional>

namespace zentyr::e2e {

struct HarnessRun {
    RunResult run;
    std::optional<RunReport> report;
};

/// environment: the "NAME=value" entries the run stands on (a session's, or an offscreen one's).
inline HarnessRun runHarness(const QStringList& environment, const QString& scenario, const QStringList& more,
                             int timeoutMs, const QMap<QString, QString>& preferences = {})
{
    E2eSession::presetServers(preferences);
    const QString report = QDir::homePath() + "/" + scenario + ".json",
                  log = QDir::homePath() + "/" + scenario + ".log";
    HarnessRun result;
    result.run = runChild(test::binPath("zentyrcal_e2e"),
                          QStringList{"--scenario", scenario, "--report", report, "--log", log} + more, environment,
                          timeoutMs, log);
    result.report = readRunReport(report);
    return result;
}

inline HarnessRun runHarness(const E2eSession& session, const QString& scenario, const QStringList& more, int timeoutMs,
                             const QMap<QString, QString>& preferences = {})
{
    return runHarness(session.environment(), scenario, more, timeoutMs, preferences);
}

}  // namespace zentyr::e2e
