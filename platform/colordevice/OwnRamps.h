#pragma once
// The displays whose ramp is ours for now (measuring, or a calibration shown bare) where a
// desktop's colour daemon would keep it: a small file under the runtime folder, written before
// the ramp is changed and cleared when the ramp is handed back, so that it outlives a program
// that died on the way (kill -9) and the tray's start can hand such a display back. Each entry
// names the process that took the ramp: one still running keeps it.
#include <QMutex>
#include <QSet>
#include <QString>

namespace zentyr::colordevice {

enum class RampHolder {
    Nobody,     ///< no entry: the ramp is the daemon's
    This,       ///< this process took it
    Running,    ///< another process of ours that still runs took it
    Abandoned,  ///< a process that is gone took it and left it so
};

class OwnRamps {
public:
    /// RuntimeLocation + "/Orvanta/OwnRamps.json".
    static QString defaultFile();
    /// fileName empty: defaultFile(), looked up on each use (the tests change the runtime folder).
    explicit OwnRamps(QString fileName = {}) : m_file(std::move(fileName)) {}

    /// Notes the display's ramp as this process's; written once until it is cleared.
    void take(const QString& displayUuid);
    /// The display's ramp is the daemon's again (or our calibration's): the entry goes.
    void release(const QString& displayUuid);
    RampHolder holder(const QString& displayUuid);

private:
    QString file() const;

    QString m_file;
    QMutex m_mutex;
    QSet<QString> m_taken;  // what this process has written, so the engine's loads write nothing
};

}  // namespace zentyr::colordevice
