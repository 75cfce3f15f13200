#pragma once
// The simulated panels' on-screen control settings, shared by every program of the session in
// one small JSON file under the runtime folder: the simulated monitor's control window writes
// them, and each program's panel world turns its panels to them before a reading.
#include "common/base/Result.h"
#include "sim/panel/PanelControls.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace zentyr::sim {

/// RuntimeLocation + "/Orvanta/SimulatedPanelControls.json".
QString defaultPanelControlsFile();

/// The settings by display UUID; an absent file is no settings. Values are clamped to 0..100.
base::Result<QHash<QString, PanelSettings>> readPanelControls(const QString& file);

/// Stores one display's settings, keeping the others', under the file's lock.
base::Status writePanelControls(const QString& file, const QString& displayUuid, const PanelSettings& settings);

/// Follows the file: changed() is true once after each new write (by its modification time and
/// size), and the settings are those of the last read.
class PanelControlsFollower {
public:
    explicit PanelControlsFollower(QString file) : m_file(std::move(file)) {}
    const QString& file() const { return m_file; }
    bool refresh();
    const QHash<QString, PanelSettings>& settings() const { return m_settings; }

private:
    QString m_file;
    QDateTime m_modified;
    qint64 m_size = -1;
    QHash<QString, PanelSettings> m_settings;
};

}  // namespace zentyr::sim
