#pragma once
// A window manager on a test's X server, as a desktop has one: dialogs over a full-screen
// window, frames and focus then behave as a user sees them. openbox, or GNOME's mutter (--x11)
// as the compositing manager a GNOME desktop has, on the test's session bus. Ended with its
// owner, or with the test process however that ends (ServerProcess); its output in its own log.
#include "tests/support/RigTools.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/XorgSession.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zentyr::e2e {

class WindowManager {
public:
    // Starts it and waits until it has started up: the screen taken, its keys grabbed; before
    // it, a key typed as the tests type, so that their first key switches no keyboard map.
    enum class Kind { Openbox, Mutter };
    explicit WindowManager(test::XorgSession& xorg, Kind kind = Kind::Openbox, const QString& sessionBus = {});
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool available() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    const test::RigTool& missingTool() const { return *m_missing; }
    /// Its process, for a run that stops it (SIGSTOP) as a busy compositor holds its windows back.
    qint64 pid() const { return m_process.processId(); }

private:
    void startOpenbox();
    void startMutter(test::XorgSession& xorg);

    QTemporaryDir m_dir;
    test::ServerProcess m_process{QStringLiteral("the window manager"), m_dir.filePath("wm.log")};
    QString m_problem;
    const test::RigTool* m_missing = &test::rig::openbox;
};

}  // namespace zentyr::e2e
