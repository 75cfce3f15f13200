#include "tests/e2e/WindowManager.h"

#include <QElapsedTimer>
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
    m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_process.waitForStarted(5000)) {
        m_problem = QStringLiteral("no window manager (openbox)");
        return;
    }
    // Managing: it owns the screen's WM_S0 selection once it has taken the screen.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && m_process.state() == QProcess::Running) {
        QByteArray out;
        if (xorg.run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}, &out) == 0 &&
            out.contains("window id") && m_process.state() == QProcess::Running)
            return;
        QThread::msleep(100);
    }
    m_problem = m_process.state() == QProcess::Running ? QStringLiteral("openbox did not take the screen")
                                                       : QStringLiteral("openbox ended as it started");
}

WindowManager::~WindowManager() = default;

}  // namespace zentyr::e2e
