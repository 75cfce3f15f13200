#include "tests/e2e/harness/Driver.h"

#include "common/texts/Catalogue.h"
#include "tests/e2e/harness/SimulatedRig.h"
#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/AppServices.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 60s;
constexpr auto kQuitLimit = 30s;
constexpr int kPollMs = 50;

QString catalogue(const char* key) { return texts::textForKey(QString::fromLatin1(key)).value_or(QString()); }

}  // namespace

Driver::Driver(DriverOptions options, RunLog& log, const QElapsedTimer& sinceStart)
    : m_options(std::move(options)), m_log(log), m_sinceStart(sinceStart), m_answers(log),
      m_watchdog([this](const QString& stage) {
          // The main thread may be stuck in any modal loop: report from here and leave.
          m_log.line(QStringLiteral("watchdog: %1 did not end in time").arg(stage));
          m_report.failure = QStringLiteral("watchdog: ") + stage;
          m_report.wallMs = m_sinceStart.elapsed();
          m_report.unexpectedDialogs = m_answers.unexpected();
          writeRunReport(m_options.reportPath, m_report);
          ::_exit(3);
      })
{
    m_report.grayBalance = m_options.grayBalance;
    m_report.variant = QStringList{"CalibrateGL", "CalibrateGBL", "CalibrateGIL"}.value(m_options.grayBalance);
    m_report.timescale = qEnvironmentVariable("ZENTYR_SIM_TIMESCALE", "1").toDouble();
}

void Driver::attach(app::AppServices& services, program::ProgramShell& shell)
{
    m_services = &services;
    m_shell = &shell;
    services.dialogs().setObserver(m_answers.observer());
    // The two questions of a first start: No to both, so nothing reaches out.
    const QString no = catalogue("DialogStrings.IDS_NO");
    m_answers.expect({.name = "automatic update checks",
                      .textContains = catalogue("SoftwareUpdateSTRs.IDS_SoftwareUpdatePrompt1"),
                      .button = no});
    m_answers.expect({.name = "share information",
                      .textContains = catalogue("SoftwareUpdateSTRs.IDS_ShareInformation1"),
                      .button = no});
    m_watchdog.arm(QStringLiteral("start-up"), kStartLimit);
    m_log.line(QStringLiteral("start-up"));
    QTimer::singleShot(0, qApp, [this] { waitForMainWindow(); });
}

void Driver::waitForMainWindow()
{
    if (!m_shell->exists() || !m_shell->instance().isVisible()) {
        QTimer::singleShot(kPollMs, qApp, [this] { waitForMainWindow(); });
        return;
    }
    m_report.mainWindowMs = m_sinceStart.elapsed();
    m_log.line(QStringLiteral("main window up: \"%1\"").arg(m_shell->instance().windowTitle()));
    m_watchdog.disarm();
    // Let the start-up's own queued steps run before the first user action.
    QTimer::singleShot(500, qApp, [this] { drive(); });
}

void Driver::drive()
{
    if (!m_answers.unexpected().isEmpty()) {
        fail(QStringLiteral("unexpected dialog: ") + m_answers.unexpected().first());
        return;
    }
    m_report.calibrationReadings = std::max(0, readingsSoFar());
    if (m_options.scenario == Scenario::Calibrate)
        fail(QStringLiteral("the calibration route is not driven yet"));
    quitThroughFileMenu();
}

void Driver::quitThroughFileMenu()
{
    QAction* quit = m_shell->instance().findChild<QAction*>(QStringLiteral("FileQuit"));
    if (!quit) {
        fail(QStringLiteral("no File > Quit in the main window"));
        QApplication::exit(1);
        return;
    }
    m_log.line(QStringLiteral("File > Quit"));
    m_watchdog.arm(QStringLiteral("quit"), kQuitLimit);
    quit->trigger();
}

void Driver::fail(const QString& why)
{
    if (m_report.failure.isEmpty())
        m_report.failure = why;
    m_log.line(QStringLiteral("failed: ") + why);
}

int Driver::finish(int exitCode)
{
    m_watchdog.disarm();
    m_report.wallMs = m_sinceStart.elapsed();
    m_report.unexpectedDialogs = m_answers.unexpected();
    if (!m_answers.unexpected().isEmpty())
        fail(QStringLiteral("unexpected dialog: ") + m_answers.unexpected().first());
    m_log.line(QStringLiteral("the program ended with %1").arg(exitCode));
    if (!writeRunReport(m_options.reportPath, m_report))
        m_log.line(QStringLiteral("the report could not be written"));
    return m_report.failure.isEmpty() ? exitCode : 1;
}

}  // namespace zentyr::e2e
