#pragma once
// Services a desktop runs on the session bus, as doubles on a test's private bus: a
// notification server that owns org.freedesktop.Notifications and records each Notify, a file
// manager that owns org.freedesktop.FileManager1 and records each ShowItems, and a notifier
// that owns org.orvanta.ZentyrEngage and either goes on Quit() or ignores it.
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace zentyr::test {

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    explicit FakeFileManager(const QString& address);
    ~FakeFileManager() override;
    bool registered() const { return m_registered; }
    std::vector<QStringList> shown;  ///< the URIs of each ShowItems

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
};

class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Posted {
        QString appName;
        uint replacesId;
        QString icon, summary, body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    // Owns the name on the bus at address for as long as it lives; registered() says whether it could.
    explicit FakeNotificationServer(const QString& address);
    ~FakeNotificationServer() override;
    bool registered() const { return m_registered; }
    std::vector<Posted> posted;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
};

class FakeNotifier : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.orvanta.ZentyrEngage")
public:
    FakeNotifier(const QString& address, bool goesOnQuit);
    ~FakeNotifier() override;
    bool registered() const { return m_registered; }
    int quitCalls = 0;

public slots:
    void Quit();

private:
    QDBusConnection m_bus;
    bool m_goesOnQuit;
    bool m_registered = false;
};

}  // namespace zentyr::test
