#pragma once
// A desktop's colour daemon as mutter is seen to act, for a test's ColordDaemon: on a connection
// of its own it registers an output's device (scope "temp", no mark of ours), which may hold
// several profiles (addProfile: the desktop's own, after the default). When colord signals that
// the device changed, it handles the signal once the caller's calls are done (the signals have
// stopped for a moment, in the test thread's event loop) and reads the device as it is then: when
// the default is another profile (by colord's profile id) than the one it applied, it applies it
// to the output through `apply` (the test folds its night light in); a default that is the one it
// applied changes nothing, however the device changed in between. A device left without a
// profile (a signal with none) is noticed at once: the ramp stays, the profile it had is forgotten.
// It has night light as gsd-color sets it (off at first): the colour goes with every profile it
// applies, and a change of it applies the default again at once (the one it applied from then
// on), or once the device has settled when it meets it between two states. colord's ProfilingInhibit is
// nothing to it, as it was to mutter 43.8: nothing is written at an uninhibit.
#include "tests/support/NightLight.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <functional>

namespace zentyr::test {

class ColordDaemon;

class DesktopColorDaemon : public QObject {
    Q_OBJECT
public:
    /// What it writes to the output: the profile's vcgt times night light's colour.
    using Apply = std::function<void(const QString& profileFile, const NightLight::Colour& nightLight)>;
    /// How it registers the device: "xrandr-<output>" with the output's name alone, or as mutter
    /// names a monitor by its EDID (that id, and the EDID's MD5 among the metadata).
    struct Registration {
        QString deviceId;
        QMap<QString, QString> metadata;
    };
    DesktopColorDaemon(const ColordDaemon& colord, const QString& outputName, Apply apply,
                       const Registration& as = {});
    /// The same where the test folds in night light itself.
    DesktopColorDaemon(const ColordDaemon& colord, const QString& outputName,
                       std::function<void(const QString& profileFile)> apply, const Registration& as = {});
    ~DesktopColorDaemon() override;

    /// The device's object path; empty when colord refused it.
    QString device() const { return m_device; }
    /// How often it applied a profile.
    int applied() const { return m_applied; }
    /// Registers the file with colord when it does not know it and adds it to its device: after
    /// the default (the desktop's own, say the EDID's), or as the default (the user's choice in
    /// the desktop's colour settings); false when colord refused.
    bool addProfile(const QString& file, bool asDefault = false);

    /// Applies the device's default profile again through `apply`, as mutter does at each change
    /// of night light's temperature (the test's `apply` folds the new one in); false without a
    /// default. A device met between two states (its default gone as it was read) is applied
    /// once it has settled. (tests/support/NightLight.h changes it.)
    bool applyAgain();
    /// Night light's colour from now on, the default applied again with it as mutter does at a
    /// change of temperature; false without a default. 1, 1, 1 is night light off.
    bool setNightLight(const NightLight::Colour& colour);
    NightLight::Colour nightLight() const { return m_nightLight; }
    /// While held, colord's signals are taken but the device is not read: the daemon's answer to
    /// a change waits until it is let go, as a busy daemon's does (a test puts a call of ours
    /// before or after it). Let go, it reads the device where a change came meanwhile.
    void holdAnswers(bool held);

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void readDevice();

private:
    struct Default {
        QString id;  // colord's profile id
        QString file;
    };
    Default defaultOf(const QString& profile) const;
    void apply(const Default& profile);

    const ColordDaemon& m_colord;
    QString m_connection;
    QString m_device;
    QString m_appliedId;  // colord's id of the profile it applied
    QTimer m_settle;
    Apply m_apply;
    NightLight::Colour m_nightLight;
    int m_applied = 0;
    bool m_applyHeld = false;  // a change of night light met the device between two states
    bool m_answersHeld = false;
    bool m_answerDue = false;  // a change came while the answers were held
};

}  // namespace zentyr::test
