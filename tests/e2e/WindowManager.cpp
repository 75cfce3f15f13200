#include "tests/e2e/WindowManager.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

namespace zentyr::e2e {

WindowManager::WindowManager(test::XorgSession& xorg)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), xorg.display());
    // Its configuration and themes are the machine's: a test home's system folders hold none,
    // and without a theme it leaves at once.
    env.remove(QStringLiteral("XDG_CONFIG_DIRS"));
    env.remove(QStringLiteral("XDG_DATA_DIRS"));
    m_process.setProcessEnvironment(env);
    // Ready once it runs its start-up command: that comes after it has grabbed its keys (Alt+F4)
    // and buttons, which its _NET_SUPPORTING_WM_CHECK on the root window comes well before.
    const QString ready = m_dir.filePath(QStringLiteral("ready"));
    m_process.start(QStringLiteral("openbox"),
                    {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), "touch '" + ready + "'"});
    if (!m_process.waitForStarted(5000)) {
        m_problem = QStringLiteral("no window manager (openbox)");
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && m_process.state() == QProcess::Running) {
        if (QFileInfo::exists(ready))
            return;
        QThread::msleep(20);
    }
    m_problem = m_process.state() == QProcess::Running ? QStringLiteral("openbox did not take the screen")
                                                       : QStringLiteral("openbox ended as it started");
}

WindowManager::~WindowManager() = default;

}  // namespace zentyr::e2e
