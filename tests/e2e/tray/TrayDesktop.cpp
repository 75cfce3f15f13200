/*
 * Keeps the tray's counterparts on a thread of their own and runs steps there while the calling
 * thread goes on handling its events. The constructor, the destructor and call() all go through
 * run(), which posts a step to m_context and returns once it has finished.
 */
#include "tests/e2e/tray/TrayDesktop.h"

#include "tests/support/BusDoubles.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TlsTestServer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace zentyr::e2e {

Logind::Logind(const QString& address) : m_name(QStringLiteral("zentyr-e2e-logind"))
{
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_name);
    // Stays false when the bus can't be reached or the name isn't granted.
    m_registered = bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.login1"));
}

Logind::~Logind()
{
    QDBusConnection(m_name).interface()->unregisterService(QStringLiteral("org.freedesktop.login1"));
    QDBusConnection::disconnectFromBus(m_name);
}

bool Logind::prepareForSleep(bool sleeping)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                   QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    // True means the signal was queued for sending, not that a listener got it.
    return QDBusConnection(m_name).send(signal);
}

TrayDesktop::TrayDesktop(const QString& sessionBus, const QString& systemBus)
{
    m_thread.setObjectName(QStringLiteral("desktop"));
    m_thread.start();
    // Made without a parent, since Qt refuses to move an object that has one; calls queued to it
    // run on the desktop's thread.
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    // Built on the thread itself, so the Qt objects made here belong to it and get their events
    // there.
    run([&] {
        m_host = std::make_unique<test::StatusNotifierHost>(sessionBus);
        m_notifications = std::make_unique<test::FakeNotificationServer>(sessionBus);
        m_web = std::make_unique<test::TlsTestServer>();
        m_logind = std::make_unique<Logind>(systemBus);
    });
}

TrayDesktop::~TrayDesktop()
{
    // Must come before quit(): without the thread's event loop the queued step would not run and
    // run() would wait for ever.
    run([&] {
        m_logind.reset();
        m_web.reset();
        m_notifications.reset();
        m_host.reset();
    });
    m_thread.quit();
    m_thread.wait();
}

void TrayDesktop::run(const std::function<void()>& step)
{
    // The queued step refers to this local and to the caller's step; both stay alive because run()
    // doesn't return before done is set.
    std::atomic<bool> done{false};
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            step();
            done = true;
        },
        Qt::QueuedConnection);
    // Events are handled for up to 5 ms a round; the half millisecond of sleep keeps an idle wait
    // from taking a whole core.
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
}

}  // namespace zentyr::e2e
