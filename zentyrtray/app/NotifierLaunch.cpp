/*
 * Starts the notifier program, first asking a running instance to quit. DoLaunchZentyrEngage
 * stores the path in m_program; then either the disappearance of the bus name or the timer,
 * whichever comes first, reaches launch(), which uses the path up. It relies on the application
 * folder being set beforehand.
 */
#include "zentyrtray/app/NotifierLaunch.h"

#include "platform/process/ProgramLauncher.h"
#include "platform/system/Clock.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFileInfo>

namespace zentyr::tray {
namespace {

const QString kService = QStringLiteral("org.orvanta.ZentyrEngage");
const QString kPath = QStringLiteral("/org/orvanta/ZentyrEngage");

}  // namespace

NotifierLaunch::NotifierLaunch(UtilityApp& app, QDBusConnection bus) : m_app(app), m_bus(std::move(bus)) {}

NotifierLaunch::~NotifierLaunch()
{
    // The timer's callback holds this object's pointer, so it must not outlive the object.
    if (m_waitTimer && m_app.services().clock)
        m_app.services().clock->cancel(m_waitTimer);
}

QString NotifierLaunch::productLineArgument()
{
    // The name holds no blank at present, so the result is "productLine=ZentyrC".
    return QStringLiteral("productLine=") + QStringLiteral("ZentyrC").replace(QLatin1Char(' '), QStringLiteral("%20"));
}

void NotifierLaunch::DoLaunchZentyrEngage()
{
    const QFileInfo program(QDir(m_app.state().fAppFolder).filePath(QStringLiteral("zentyrengage")));
    if (m_app.state().fAppFolder.isEmpty() || !program.isFile() || !program.isExecutable())
        return;
    m_program = program.absoluteFilePath();
    QDBusConnectionInterface* names = m_bus.isConnected() ? m_bus.interface() : nullptr;
    if (!names || !names->isServiceRegistered(kService).value()) {
        launch();
        return;
    }
    // Watching starts before Quit is sent, so a notifier that ends at once is not missed.
    auto* watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this, watcher] {
        watcher->deleteLater();
        launch();
    });
    m_waitTimer = m_app.services().clock->schedule(std::chrono::milliseconds(kQuitWaitMs), [this, watcher] {
        // Zeroed first, so launch() does not cancel the timer whose callback is running.
        m_waitTimer = 0;
        watcher->deleteLater();
        launch();
    });
    m_bus.send(QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Quit")));
}

void NotifierLaunch::launch()
{
    if (m_program.isEmpty())
        return;
    if (m_waitTimer) {
        m_app.services().clock->cancel(m_waitTimer);
        m_waitTimer = 0;
    }
    // Taking the path out leaves m_program empty, so a late second signal returns at the top and
    // one request starts one program.
    const QString program = std::exchange(m_program, QString());
    if (m_app.services().launcher)
        (void)m_app.services().launcher->launch(program, {productLineArgument()});
}

}  // namespace zentyr::tray
