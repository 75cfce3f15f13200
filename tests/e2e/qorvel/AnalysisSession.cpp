/*
 * Brings up an X server and a session bus as members, notes the first one that is missing, and
 * runs a program against them. Each run gets an environment naming both servers, the simulated
 * panels and its own output folder.
 */
#include "tests/e2e/qorvel/AnalysisSession.h"

#include "tests/support/TempHome.h"

#include <QDir>

namespace zentyr::e2e {

AnalysisSession::AnalysisSession(double timescale, QString faults, QString panel)
    : m_timescale(timescale), m_faults(std::move(faults)), m_panel(std::move(panel))
{
    // The bus is looked at only once the X server is there; an empty m_problem is what available()
    // takes for success.
    if (!m_xvfb.available()) {
        m_problem = QStringLiteral("no X server (Xvfb)");
        m_missing = &zentyr::test::rig::xvfb;
    } else if (!m_bus.available()) {
        m_problem = QStringLiteral("no session bus (dbus-daemon)");
        m_missing = &zentyr::test::rig::dbusDaemon;
    }
}

QStringList AnalysisSession::environment(const QString& out) const
{
    // One profile serves both displays, so its path goes into ZENTYR_SIM_PANEL twice, joined by a
    // colon.
    const QString panel = m_panel.isEmpty() ? test::testDataPath(QStringLiteral("panel-reference.icc")) : m_panel;
    return {
        "DISPLAY=" + m_xvfb.display(),
        "QT_QPA_PLATFORM=xcb",
        "DBUS_SESSION_BUS_ADDRESS=" + m_bus.address(),
        "ZENTYR_SIMULATE=1",
        "ZENTYR_SIM_PANEL=" + panel + ':' + panel,
        QStringLiteral("ZENTYR_SIM_SEED=%1").arg(kSeed),
        QStringLiteral("ZENTYR_SIM_TIMESCALE=%1").arg(m_timescale),
        "ZENTYR_SIM_FAULTS=" + m_faults,
        QStringLiteral("ZENTYR_SIM_UNIFORMITY=%1").arg(kCornerLossPercent),
        "ZENTYR_E2E_ANALYSIS_OUT=" + out,
    };
}

RunResult AnalysisSession::run(const QString& program, const QStringList& arguments, const QString& out,
                               int timeoutMs) const
{
    // Creates missing parents too, and an existing folder is no error.
    QDir().mkpath(out);
    return runChild(program, arguments, environment(out), timeoutMs,
                    QDir(out).filePath(QStringLiteral("analysis.log")));
}

}  // namespace zentyr::e2e
