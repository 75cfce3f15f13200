#pragma once
// The application delegate in its Linux form. Single instance: the running notifier holds the
// named mutex "ZentyrEngage" and owns org.orvanta.ZentyrEngage on the session bus, where
// OpenUrl is the Get-URL event and Quit the tray's way to end it before a new launch.
#include "platform/process/NamedMutex.h"
#include "zentyrengage/app/AppManager.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include <memory>

namespace zentyr::engage {

inline constexpr char kServiceName[] = "org.orvanta.ZentyrEngage";
inline constexpr char kObjectPath[] = "/org/orvanta/ZentyrEngage";
inline constexpr char kUrlScheme[] = "zentyrengage";

class AppDelegate : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.orvanta.ZentyrEngage")
public:
    explicit AppDelegate(QDBusConnection bus, QObject* parent = nullptr);
    ~AppDelegate() override;

    /// The single-instance test (a second process hands a URL on or says so, then ends), the
    /// Get-URL handler on the bus, then the manager's start.
    void applicationDidFinishLaunching(const QStringList& arguments);
    /// The URL's query items as launch arguments behind an empty first element.
    void handleGetURLEvent(const QString& urlText);

    AppManager& appManager() { return *m_appManager; }

public slots:
    Q_SCRIPTABLE void OpenUrl(const QString& url);
    Q_SCRIPTABLE void Quit();

private:
    [[noreturn]] void actAsSecondInstance(const QStringList& arguments);

    QDBusConnection m_bus;
    process::NamedMutex m_instanceMutex;
    std::shared_ptr<AppManager> m_appManager;
};

}  // namespace zentyr::engage
