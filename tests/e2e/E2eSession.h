#pragma once
// What an end-to-end run of the calibration program stands on, from the test's side: a
// private Xorg with the dummy driver (output DUMMY0 at 1920 × 1080 as primary, which keeps
// real per-output ramps from one program to the next; another mode where the settings name one), its own session bus, the home the
// caller made (a test's TempHome), the simulated-hardware settings, and the servers the
// program asks at start preset to local addresses in the home's preferences. Runs are child
// processes on the xcb platform, each bounded by a time-out that kills it and keeps its log.
#include "tests/e2e/WindowManager.h"
#include "tests/support/SessionBus.h"
#include "tests/support/XorgSession.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <optional>
#include <string>

namespace zentyr::e2e {

// The compressed clock: the program's settle after each patch, divided by it, must still
// outlast the X server's repaint, since the sampler reads what is on the screen.
inline constexpr double kTimescale = 10.0;
inline constexpr int kSeed = 7;

struct SimSettings {
    QString panelProfile{};  ///< empty: tests/data/panel-reference.icc
    int seed = kSeed;
    double timescale = kTimescale;
    QString faults{};                                  ///< ZENTYR_SIM_FAULTS; empty: none
    QString firstMode = QStringLiteral("1920x1080");   ///< DUMMY0's mode
    bool secondOutput = false;                         ///< DUMMY1 at 1280 × 1024 right of DUMMY0 too
    QString secondMode = QStringLiteral("1280x1024");  ///< DUMMY1's mode when it is on
    bool windowManager = false;                        ///< openbox on the server, as a desktop has one
    /// With windowManager: GNOME's mutter (--x11), a compositing manager, in openbox's place.
    bool compositor = false;
    QString scaleFactor{};  ///< QT_SCALE_FACTOR for the programs, as a scaled desktop sets; empty: none
};

struct RunResult {
    int exitCode = -1;
    bool timedOut = false;
    QByteArray output;  ///< stdout and stderr together
    QString log;        ///< the run's log file as it was left
    qint64 wallMs = 0;

    /// The log, then what the process wrote itself: a sanitizer's or Qt's words at its exit are
    /// only there.
    std::string told() const { return log.toStdString() + "\n--- its own output:\n" + output.toStdString(); }
};

struct Ramp16 {
    QVector<uint16_t> red, green, blue;
    int size() const { return int(red.size()); }
};

/// DUMMYn's CRTC ramp as the X server `server` holds it; none when the output is off.
std::optional<Ramp16> outputRamp(const QString& server, int output);
/// The ramp's red, green and blue values in order, joined by commas.
QString rampText(const Ramp16& ramp);
/// DUMMYn's ramp as rampText writes it once it settled after a run's end: a ramp that changes
/// within a few seconds (a desktop's daemon applying its own) as it stood once steady, else as it
/// was then. The caller's event loop turns meanwhile.
QString settledOutputRamp(const QString& server, int output);
/// Writes DUMMYn's CRTC ramp on that server, as another program of the session would.
bool setOutputRamp(const QString& server, int output, const Ramp16& ramp);

/// Runs a program with these "NAME=value" entries on top of this process's environment (the
/// user's session and sensor placement removed); killed after timeoutMs. logPath: its log file.
RunResult runChild(const QString& program, const QStringList& arguments, const QStringList& environment, int timeoutMs,
                   const QString& logPath = {});

class E2eSession {
public:
    explicit E2eSession(SimSettings settings = {});
    ~E2eSession();
    E2eSession(const E2eSession&) = delete;
    E2eSession& operator=(const E2eSession&) = delete;

    bool available() const { return m_problem.isEmpty(); }
    /// Why the session could not be made (no Xorg, no dummy driver, no bus).
    QString problem() const { return m_problem; }
    /// The tool an unavailable session points at.
    const test::RigTool& missingTool() const { return *m_missing; }
    QString display() const { return m_xorg.display(); }
    const SimSettings& settings() const { return m_settings; }
    /// The window manager's process; 0 without one.
    qint64 windowManagerPid() const { return m_windowManager ? m_windowManager->pid() : 0; }

    /// "NAME=value" entries a run gets on top of this process's environment.
    QStringList environment() const;
    /// Writes the local server addresses into the calibration program's preferences in the
    /// current home, before its first start, and turns the welcome page off; nothing else is
    /// preset but the further keys given.
    static void presetServers(const QMap<QString, QString>& more = {});

    /// Runs a program on the session; killed after timeoutMs. logPath: the run's log file.
    RunResult run(const QString& program, const QStringList& arguments, int timeoutMs,
                  const QString& logPath = {}) const;

    /// DUMMYn's CRTC ramp as the server holds it.
    std::optional<Ramp16> lut(int output = 0) const;
    /// The root window's _ICC_PROFILE.
    QByteArray rootProfile() const;

private:
    SimSettings m_settings;
    test::XorgSession m_xorg;
    test::SessionBus m_bus;
    std::optional<WindowManager> m_windowManager;
    QString m_problem;
    const test::RigTool* m_missing = &test::rig::xorg;
};

}  // namespace zentyr::e2e
