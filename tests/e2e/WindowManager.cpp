#include "tests/e2e/WindowManager.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

namespace zentyr::e2e {

WindowManager::WindowManager(test::XorgSession& xorg, Kind kind, const QString& sessionBus)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), xorg.display());
    // Its configuration and themes are the machine's: a test home's system folders hold none,
    // and without a theme it leaves at once.
    env.remove(QStringLiteral("XDG_CONFIG_DIRS"));
    env.remove(QStringLiteral("XDG_DATA_DIRS"));
    if (!sessionBus.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    m_process.setProcessEnvironment(env);
    // The server's keyboard takes the map of the device that typed last, so the tests' first key
    // (xdotool's) switches it, and openbox answers a switch by letting go of all its keys and
    // grabbing them anew: an Alt+F4 pressed in that moment reached the focused window as a plain
    // key. Typed before the window manager starts, the switch is over before it grabs anything.
    if (test::onPath("xdotool") &&
        xorg.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("shift")}) != 0) {
        m_problem = QStringLiteral("xdotool could not type on the server");
        m_missing = &test::rig::xdotool;
        return;
    }
    if (kind == Kind::Mutter)
        startMutter(xorg);
    else
        startOpenbox();
}

void WindowManager::startOpenbox()
{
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

void WindowManager::startMutter(test::XorgSession& xorg)
{
    m_missing = &test::rig::mutter;
    if (!test::onPath("mutter")) {
        m_problem = QStringLiteral("no compositing window manager (mutter)");
        return;
    }
    m_process.start(QStringLiteral("mutter"), {QStringLiteral("--x11"), QStringLiteral("--replace"),
                                               QStringLiteral("--sm-disable")});
    if (!m_process.waitForStarted(5000)) {
        m_problem = QStringLiteral("mutter did not start");
        return;
    }
    // Ready a moment after its window manager's check is on the root window: mutter takes the
    // compositing selection and grabs its keys in the same start-up pass.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && m_process.state() == QProcess::Running) {
        QByteArray owner;
        if (xorg.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                     &owner) == 0 &&
            owner.contains("window id")) {
            QThread::msleep(1500);
            return;
        }
        QThread::msleep(100);
    }
    m_problem = m_process.state() == QProcess::Running ? QStringLiteral("mutter did not take the screen")
                                                       : QStringLiteral("mutter ended as it started");
}

WindowManager::~WindowManager() = default;

}  // namespace zentyr::e2e
