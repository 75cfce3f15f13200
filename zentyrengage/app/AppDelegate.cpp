#include "zentyrengage/app/AppDelegate.h"

#include "zentyrengage/base/Diagnostics.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QUrl>
#include <QUrlQuery>

namespace zentyr::engage {

AppDelegate::AppDelegate(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_instanceMutex(QStringLiteral("ZentyrEngage")),
      m_appManager(AppManager::create())
{
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching(const QStringList& arguments)
{
    const base::Status entered = m_instanceMutex.tryLock();
    if (!entered.ok() && entered.code() == static_cast<int>(process::ProcessError::Busy))
        actAsSecondInstance(arguments);
    if (m_bus.isConnected()) {
        m_bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportScriptableSlots);
        m_bus.registerService(QString::fromLatin1(kServiceName));
    }
    m_appManager->start(arguments);
}

void AppDelegate::actAsSecondInstance(const QStringList& arguments)
{
    const bool handsUrl = arguments.size() > 1 && QUrl(arguments[1]).scheme() == QLatin1String(kUrlScheme);
    if (!handsUrl) {
        writeLine(QStringLiteral("Another instance is running"));
        endProcess();
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kServiceName), QString::fromLatin1(kObjectPath),
                                       QString::fromLatin1(kServiceName), QStringLiteral("OpenUrl"));
    call << arguments[1];
    // The running one may end on this URL before it answers; only an undelivered call counts.
    const QDBusMessage answer = m_bus.call(call);
    if (answer.type() == QDBusMessage::ErrorMessage &&
        answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply"))
        writeLine(QStringLiteral("The running instance did not take the URL: ") + answer.errorMessage());
    endProcess();
}

void AppDelegate::handleGetURLEvent(const QString& urlText)
{
    const QUrl url(urlText);
    if (urlText.isEmpty() || !url.isValid() || !url.hasQuery())
        return;
    QStringList arguments{QString()};
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        arguments << name + QLatin1Char('=') + value;
    m_appManager->applyLaunchParameters(arguments);
    m_appManager->startPush();
}

void AppDelegate::OpenUrl(const QString& url) { handleGetURLEvent(url); }

void AppDelegate::Quit() { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }

}  // namespace zentyr::engage
