/*
 * Sets up the private X server, outputs, bus and optional window manager that a test's programs
 * stand on, runs those programs as bounded child processes, and reads or writes the server's gamma
 * ramps. The session constructor works in that order and stops at the first failure, leaving a
 * problem text and the tool to name. A run lays the session's environment entries over this
 * process's own through runChild, which needs no session and so serves other environments too. The
 * ramp functions open a new RandR connection per call, so they see what the server holds at that
 * moment.
 */
#include "tests/e2e/E2eSession.h"

#include "common/net/NetSettings.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "platform/display/x11/RandrConnection.h"
#include "tests/support/TempHome.h"
#include "zentyrcal/app/AppIdentity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>

namespace zentyr::e2e {
namespace {

// Nothing listens there: every request the program makes at start is refused at once.
const char* const kLocalServer = "https://127.0.0.1:9";
// Searches the active outputs, so one that is switched off gives nothing, just like one that does
// not exist.
std::optional<display::x11::RandrOutput> dummy(display::x11::RandrConnection& connection, int n)
{
    for (const auto& output : connection.activeOutputs())
        if (output.name == QStringLiteral("DUMMY%1").arg(n))
            return output;
    return std::nullopt;
}

}  // namespace

QString rampText(const Ramp16& ramp)
{
    // No mark separates the channels: a 256-entry ramp gives 768 numbers, with green starting at
    // index 256.
    QStringList values;
    for (const QVector<uint16_t>* channel : {&ramp.red, &ramp.green, &ramp.blue})
        for (uint16_t v : *channel)
            values << QString::number(v);
    return values.join(QLatin1Char(','));
}

// m_problem doubles as the state of the session: available() holds while it is empty. A failing
// step therefore sets it together with m_missing.
E2eSession::E2eSession(SimSettings settings) : m_settings(std::move(settings))
{
    // The default is written back into the settings, so settings() and environment() both give the
    // path in use.
    if (m_settings.panelProfile.isEmpty())
        m_settings.panelProfile = test::testDataPath("panel-reference.icc");
    if (!m_xorg.available()) {
        m_problem = m_xorg.problem();
        m_missing = &m_xorg.missingTool();
        return;
    }
    if (!m_xorg.enableOutput(0, m_settings.firstMode, 0, 0, true)) {
        m_problem = QStringLiteral("DUMMY0 could not be set to ") + m_settings.firstMode;
        m_missing = &zentyr::test::rig::xorgDummy;
        return;
    }
    if (m_settings.secondOutput && !m_xorg.enableOutput(1, m_settings.secondMode, 1920, 0)) {
        m_problem = QStringLiteral("DUMMY1 could not be set to ") + m_settings.secondMode;
        m_missing = &zentyr::test::rig::xorgDummy;
        return;
    }
    if (!m_bus.available()) {
        m_problem = QStringLiteral("no session bus (dbus-daemon)");
        m_missing = &zentyr::test::rig::dbusDaemon;
        return;
    }
    // Comes last because it takes both the running server and the bus address. Without it the
    // optional stays empty and windowManagerPid() gives 0.
    if (m_settings.windowManager) {
        m_windowManager.emplace(m_xorg, m_settings.compositor ? WindowManager::Kind::Mutter
                                                              : WindowManager::Kind::Openbox,
                                m_bus.address());
        if (!m_windowManager->available()) {
            m_problem = m_windowManager->problem();
            m_missing = &m_windowManager->missingTool();
        }
    }
}

E2eSession::~E2eSession() = default;

QStringList E2eSession::environment() const
{
    // An empty fault list is still listed here, as a name with no value; runChild takes that name
    // out of the child's environment.
    QStringList env = {
        "DISPLAY=" + display(),
        "QT_QPA_PLATFORM=xcb",
        "DBUS_SESSION_BUS_ADDRESS=" + m_bus.address(),
        "ZENTYR_SIMULATE=1",
        "ZENTYR_SIM_PANEL=" + m_settings.panelProfile,
        QStringLiteral("ZENTYR_SIM_SEED=%1").arg(m_settings.seed),
        QStringLiteral("ZENTYR_SIM_TIMESCALE=%1").arg(m_settings.timescale),
        "ZENTYR_SIM_FAULTS=" + m_settings.faults,
    };
    if (!m_settings.scaleFactor.isEmpty())
        env << "QT_SCALE_FACTOR=" + m_settings.scaleFactor;
    return env;
}

void E2eSession::presetServers(const QMap<QString, QString>& more)
{
    // The plain store: only these keys, none of the program's defaults, as a user's file
    // that names other servers would hold them.
    store::Preferences preferences(QString::fromLatin1(store::kCompanyFolder),
                                   QString::fromLatin1(app::kApplicationName),
                                   QString::fromLatin1(store::kPreferencesFileName));
    for (const char* key : {net::NetSettings::kSoftwareUpdateServerSetting, net::NetSettings::kReportServerSetting,
                            store::MonitorDatabaseSettings::kServerSetting})
        preferences.SetValue(QString::fromLatin1(key), QString::fromLatin1(kLocalServer), false);
    // The welcome page holds the start-up modally; the runs start as a user's who turned it off.
    preferences.SetValue(QStringLiteral("dontShowAgain_FirstTimeVideo"), QStringLiteral("True"), false);
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        preferences.SetValue(it.key(), it.value(), false);
    // The program is another process and sees what is on disk, so this write has to come before
    // its start.
    preferences.WriteFile();
}

RunResult E2eSession::run(const QString& program, const QStringList& arguments, int timeoutMs,
                          const QString& logPath) const
{
    return runChild(program, arguments, environment(), timeoutMs, logPath);
}

RunResult runChild(const QString& program, const QStringList& arguments, const QStringList& environment, int timeoutMs,
                   const QString& logPath)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // ZENTYR_SIM_SENSOR unset: the sensor at the display's centre.
    env.remove(QStringLiteral("ZENTYR_SIM_SENSOR"));
    // Toolkits read these two to choose Wayland, while the child is meant to reach the private X
    // server. They go before the entries are laid on, so an entry could still set them.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XDG_SESSION_TYPE"));
    // Splits at the first '=' alone, since values may hold more: A=unix:path=/tmp/b gives the name
    // A and the value unix:path=/tmp/b. A later entry replaces an earlier one of the same name.
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    if (env.value(QStringLiteral("ZENTYR_SIM_FAULTS")).isEmpty())
        env.remove(QStringLiteral("ZENTYR_SIM_FAULTS"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    RunResult result;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    // Read while waiting: a full pipe would stall the program. The test's own events are
    // handled meanwhile, so that a server living in this process answers the run.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs) {
        // Output is drained about every 200 ms, and the last slice shrinks to the time left: with
        // a limit of 300 ms and 250 gone it is 50.
        const int slice = int(std::min<qint64>(200, timeoutMs - clock.elapsed()));
        // A QEventLoop needs an application object, so without one the wait simply blocks.
        if (QCoreApplication::instance()) {
            QEventLoop wait;
            QTimer::singleShot(slice, &wait, &QEventLoop::quit);
            // Ends the slice early, so a short program does not cost the full 200 ms.
            QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
            wait.exec();
        } else {
            process.waitForFinished(slice);
        }
        result.output += process.readAll();
    }
    if (process.state() != QProcess::NotRunning) {
        result.timedOut = true;
        // The wait after the kill lets the process end before its last output is collected below.
        process.kill();
        process.waitForFinished(5000);
    }
    result.output += process.readAll();
    result.wallMs = clock.elapsed();
    // A time-out or a crash leaves exitCode at -1; timedOut tells the two apart.
    if (!result.timedOut && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    if (!logPath.isEmpty()) {
        // Read after the process has ended, killed or not; a log that cannot be opened leaves the
        // field empty.
        QFile log(logPath);
        if (log.open(QIODevice::ReadOnly))
            result.log = QString::fromUtf8(log.readAll());
    }
    return result;
}

std::optional<Ramp16> E2eSession::lut(int n) const { return outputRamp(display(), n); }

std::optional<Ramp16> outputRamp(const QString& server, int n)
{
    // A failed connection, an inactive output and an unreadable ramp all give nullopt, so the
    // caller cannot tell them apart.
    auto connection = display::x11::RandrConnection::open(server);
    if (!connection)
        return std::nullopt;
    const auto output = dummy(*connection.value(), n);
    if (!output)
        return std::nullopt;
    auto ramp = connection.value()->gamma(output->crtc);
    if (!ramp)
        return std::nullopt;
    return Ramp16{ramp.value().red, ramp.value().green, ramp.value().blue};
}

QString settledOutputRamp(const QString& server, int output)
{
    constexpr qint64 kChangeLimitMs = 5000, kSteadyMs = 500, kPollMs = 50;
    const auto now = [&] {
        const std::optional<Ramp16> ramp = outputRamp(server, output);
        return ramp ? rampText(*ramp) : QString();
    };
    // A ramp that never changes costs the full 5 s. One that changes at 1 s and then holds is
    // returned at about 1.5 s.
    const QString atEnd = now();
    QString seen = atEnd;
    QElapsedTimer waited;
    waited.start();
    qint64 steadySince = 0;
    while (waited.elapsed() < kChangeLimitMs) {
        QElapsedTimer poll;
        poll.start();
        // processEvents returns once nothing is pending, so it is called again until the 50 ms are
        // over.
        while (poll.elapsed() < kPollMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(kPollMs));
        // Each change restarts the steady time. A ramp that returns to its first text is watched
        // up to the limit, because the early exit asks for a differing one.
        if (const QString ramp = now(); ramp != seen) {
            seen = ramp;
            steadySince = waited.elapsed();
        } else if (seen != atEnd && waited.elapsed() - steadySince >= kSteadyMs) {
            break;
        }
    }
    return seen;
}

bool setOutputRamp(const QString& server, int n, const Ramp16& ramp)
{
    auto connection = display::x11::RandrConnection::open(server);
    if (!connection)
        return false;
    const auto output = dummy(*connection.value(), n);
    return output && connection.value()->setGamma(output->crtc, {ramp.red, ramp.green, ramp.blue}).ok();
}

// Empty when the property cannot be read and also when the server cannot be reached.
QByteArray E2eSession::rootProfile() const
{
    auto connection = display::x11::RandrConnection::open(display());
    if (!connection)
        return {};
    auto bytes = connection.value()->rootProperty(QStringLiteral("_ICC_PROFILE"));
    return bytes ? bytes.value() : QByteArray();
}

}  // namespace zentyr::e2e
