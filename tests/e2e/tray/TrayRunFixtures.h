#pragma once
// What the tray's run stands on besides its desktop: the session made before the application
// (Xorg with the dummy driver, the session bus, the bus that stands for the system bus, the
// home and the environment the programs inherit), the home's files written before the tray
// starts, and what the test reads of the X server and of the processes the run started.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/WindowManager.h"
#include "tests/support/SessionBus.h"
#include "tests/support/TempHome.h"
#include "tests/support/XorgSession.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zentyr::e2e {

class TraySession {
public:
    // Before the application object: its platform and buses come from the environment set here;
    // with `windowManager` openbox manages the server's windows (mutter, where
    // ZENTYR_E2E_TRAY_WINDOW_MANAGER says "mutter").
    explicit TraySession(bool windowManager = false);
    bool available() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    const test::RigTool& missingTool() const { return *m_missing; }
    QString display() const { return m_xorg.display(); }
    QString sessionBus() const { return m_session.address(); }
    QString systemBus() const { return m_system.address(); }
    QString home() const { return m_home.path(); }
    test::XorgSession& xorg() { return m_xorg; }

private:
    test::TempHome m_home;
    test::XorgSession m_xorg;
    test::SessionBus m_session, m_system;
    std::optional<WindowManager> m_windowManager;
    QString m_problem;
    const test::RigTool* m_missing = &test::rig::xorg;
};

// The one session of the run's process, made by its main.
TraySession& traySession();
void setTraySession(TraySession* session);

// The two outputs: DUMMY0 1920 × 1080 at the origin, DUMMY1 right of it.
inline constexpr int kDummy1Width = 1280, kDummy1Height = 1024;
bool switchDummy1On(test::XorgSession& xorg);

Ramp16 identityRamp(int size);
// Whether the ramp is the identity, or the profile's vcgt as lcms2 reads it, within one 16-bit step.
bool isIdentity(const Ramp16& ramp);
bool isVcgtOf(const Ramp16& ramp, const QString& profilePath);

// A top-level window of the X server, where it is on the desktop.
struct ServerWindow {
    QString id, title, instance;
    QRect frame;
    bool viewable = false;
};
// The viewable top-level windows whose WM_CLASS instance is `instance` (xwininfo).
std::vector<ServerWindow> viewableWindows(const QString& display, const QString& instance);
// xdotool against the server; true when it succeeded.
bool xdotool(const QString& display, const QStringList& arguments);

// The processes of one of the build's programs in the run: that executable, on the run's bus.
std::vector<qint64> runProcesses(const QString& executable, const QString& sessionBus);
// Ends those still there by their id; how many there were.
int endRunProcesses(const QString& executable, const QString& sessionBus);

// The names and times of the files in a folder, to see that nothing was written there.
QStringList folderListing(const QString& folder);
// The named mutexes held by anyone, by their lock files.
QStringList heldNamedMutexes();

}  // namespace zentyr::e2e
