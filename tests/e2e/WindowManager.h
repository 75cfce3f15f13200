#pragma once
// openbox on a test's X server, as a desktop has a window manager: dialogs over a full-screen
// window, frames and focus then behave as a user sees them. Ended with its owner, or with the
// test process however that ends (ServerProcess); its output in its own log.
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
    explicit WindowManager(test::XorgSession& xorg);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool available() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    const test::RigTool& missingTool() const { return *m_missing; }
    /// Its process, for a run that stops it (SIGSTOP) as a busy compositor holds its windows back.
    qint64 pid() const { return m_process.processId(); }

private:
    QTemporaryDir m_dir;
    test::ServerProcess m_process{QStringLiteral("openbox"), m_dir.filePath("openbox.log")};
    QString m_problem;
    const test::RigTool* m_missing = &test::rig::openbox;
};

}  // namespace zentyr::e2e
