#pragma once
// colord (Debian's /usr/libexec/colord) for one test, never the machine's: a private bus of its
// own that stands for the system bus (DBUS_SYSTEM_BUS_ADDRESS for the code under test; a
// dbus-daemon with a configuration of its own that lets any user of the machine on), and the
// daemon in a mount namespace of its own with an empty tmpfs over /var/lib/colord, so that its
// device and mapping databases are the test's. The tests run as root, whom colord authorises
// without polkit (another user is refused: no polkit answers on this bus). colord and its bus
// are servers of the test (ServerProcess): colord's helpers (colord-sane) end with it, and its
// output goes to colord.log in the object's folder, shown when the test fails. It stops with the
// object. The test's own look at colord goes through the helpers below, over the same bus, as
// colormgr would look.
#include "tests/support/RigTools.h"
#include "tests/support/ServerProcess.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

namespace zentyr::test {

class ColordDaemon {
public:
    ColordDaemon();
    ~ColordDaemon();
    ColordDaemon(const ColordDaemon&) = delete;
    ColordDaemon& operator=(const ColordDaemon&) = delete;

    bool available() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    const RigTool& missingTool() const { return *m_missing; }
    QString busAddress() const { return m_address; }
    /// Ends colord and what it started; the bus stays, without it.
    void stop();
    /// Stops colord where it stands (SIGSTOP, its helpers too): it keeps its name and answers
    /// nothing, as a hung daemon does; resume() lets it go on and returns once it answers again.
    void pause();
    void resume();

    /// The reply's arguments, or the error's name and text as the one string.
    QVariantList call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments, QString* error = nullptr) const;
    /// The device's object path; empty when colord has none of that id.
    QString device(const QString& deviceId) const;
    QStringList displayDevices() const;
    /// A device as a desktop's colour daemon registers it: kind display, its properties.
    QString createDevice(const QString& deviceId, const QMap<QString, QString>& properties) const;
    /// Adds a profile colord knows to the device, after its default, as the desktop's store adds
    /// one of the user's; false when it could not.
    bool addProfile(const QString& device, const QString& file) const;
    QString deviceProperty(const QString& device, const QString& name) const;
    QMap<QString, QString> deviceMetadata(const QString& device) const;
    /// The files of the device's profiles, its default first.
    QStringList deviceProfileFiles(const QString& device) const;
    /// The profile colord knows by that file; empty for none.
    QString profileOfFile(const QString& file) const;

private:
    bool startBus();

    QTemporaryDir m_dir;
    ServerProcess m_bus{QStringLiteral("the colord test's bus"), m_dir.filePath("bus.log"), true};
    ServerProcess m_daemon{QStringLiteral("colord"), m_dir.filePath("colord.log")};
    QString m_address;
    QString m_problem;
    const RigTool* m_missing = &rig::colord;
};

}  // namespace zentyr::test
