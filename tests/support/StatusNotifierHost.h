#pragma once
// A desktop panel's side of the status item, on a test's private bus: the StatusNotifierWatcher
// that items register with, counted as a host, and the panel's questions to the item that
// registered: its tooltip, its exported menu's layout, the menu's opening and a click on an entry.
// Qt looks for a host once per process, before its first tray icon: make this one first, in
// another process than the item's.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QImage>
#include <QObject>
#include <QStringList>

#include <vector>

namespace zentyr::test {

class StatusNotifierHost : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
public:
    // One top-level entry of the exported menu.
    struct Entry {
        int id = 0;
        QString label;
        bool enabled = true;
        bool separator = false;
    };

    explicit StatusNotifierHost(const QString& address);
    ~StatusNotifierHost() override;
    // The watcher's and the host's names are owned on the bus.
    bool registered() const { return m_registered; }

    // Handles events until an item has registered; false after timeoutMs.
    bool waitForItem(int timeoutMs);
    // The item's tooltip title.
    QString toolTip() const;
    // The item's picture as the panel gets it: the largest of its IconPixmap images; a null
    // image when it sends none.
    QImage iconImage() const;
    // The panel opening the menu: AboutToShow and "opened" on the root, as a panel does before
    // it asks for the layout.
    bool openMenu() const;
    std::vector<Entry> menuLayout() const;
    // A click on the entry, as the panel sends it.
    bool click(int id) const;
    // "label|on" or "label|off" per entry, "-" for a separator.
    static QStringList rows(const std::vector<Entry>& entries);

    QStringList RegisteredStatusNotifierItems() const { return m_items; }
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& serviceOrPath, const QDBusMessage& message);
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private:
    QDBusMessage callMenu(const QString& method, const QVariantList& arguments) const;
    QVariant itemProperty(const QString& name) const;

    QDBusConnection m_bus;
    bool m_registered = false;
    QStringList m_items;
    QString m_itemService, m_itemPath;
};

}  // namespace zentyr::test
