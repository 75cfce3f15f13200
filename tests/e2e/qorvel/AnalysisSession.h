#pragma once
// What an end-to-end run of the analysis program stands on, from the test's side: Xvfb at
// 1920 × 1080 × 24 (the simulated displays stand in for its ramp), two simulated displays of
// the reference panel or a given one (the second right of the first, at 1920, 0) losing light towards the
// corners, a session bus of its own,
// the home the test made, the simulated-hardware settings at a compressed time scale, and the
// folder the run's report, log and outputs go to.
#include "tests/e2e/E2eSession.h"
#include "tests/support/SessionBus.h"
#include "tests/support/XvfbSession.h"

#include <QString>
#include <QStringList>

namespace zentyr::e2e {

inline constexpr double kAnalysisTimescale = 20.0;
/// The panels' light lost at the corners (ZENTYR_SIM_UNIFORMITY): about 3 % at the edge cells'
/// centres and 5 % at the corner cells'.
inline constexpr int kCornerLossPercent = 12;

class AnalysisSession {
public:
    /// `panel`: the two displays' panel profile (none: the reference panel).
    explicit AnalysisSession(double timescale = kAnalysisTimescale, QString faults = {}, QString panel = {});
    AnalysisSession(const AnalysisSession&) = delete;
    AnalysisSession& operator=(const AnalysisSession&) = delete;

    bool available() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    const test::RigTool& missingTool() const { return *m_missing; }
    double timescale() const { return m_timescale; }

    /// "NAME=value" entries a run gets; `out` is where the harness writes its report and log
    /// when started without arguments (as the calibration program's hand-off starts it).
    QStringList environment(const QString& out) const;
    RunResult run(const QString& program, const QStringList& arguments, const QString& out, int timeoutMs) const;

private:
    double m_timescale;
    QString m_faults;
    QString m_panel;
    test::XvfbSession m_xvfb{QStringLiteral("1920x1080x24")};
    test::SessionBus m_bus;
    QString m_problem;
    const test::RigTool* m_missing = &test::rig::xvfb;
};

}  // namespace zentyr::e2e
