#pragma once
// A desktop's colour daemon as mutter is seen to act, for a test's ColordDaemon: on a connection
// of its own it registers an output's device (scope "temp", no mark of ours) and, each time the
// device's default profile becomes another one (from none, or from a profile), applies it to the
// output through `apply` (the test folds its night light in); a device left without a profile
// leaves the ramp as it is, and a default made again that was the default already changes
// nothing. It follows the device's properties as colord sends them, one change after the other
// (as libcolord's cache does for mutter), in the test thread's event loop.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace zentyr::test {

class ColordDaemon;

class DesktopColorDaemon : public QObject {
    Q_OBJECT
public:
    DesktopColorDaemon(const ColordDaemon& colord, const QString& outputName,
                       std::function<void(const QString& profileFile)> apply);
    ~DesktopColorDaemon() override;

    /// The device's object path; empty when colord refused it.
    QString device() const { return m_device; }
    /// How often it applied a profile.
    int applied() const { return m_applied; }

    /// Applies the device's default profile again through `apply`, as mutter does at each change
    /// of night light's temperature (the test's `apply` folds the new one in); false without a
    /// default. (DesktopColorDaemonNightLight.cpp; tests/support/NightLight.h changes it.)
    bool applyAgain();

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    const ColordDaemon& m_colord;
    QString m_connection;
    QString m_device;
    QString m_default;
    std::function<void(const QString&)> m_apply;
    int m_applied = 0;
};

}  // namespace zentyr::test
