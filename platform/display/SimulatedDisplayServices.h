#pragma once
// Virtual displays: each one described by an ICC display profile (its panel), bound in list
// order to the program's Qt screens. Their shared, volatile state (which displays are attached
// and each one's video LUT) lives in one small JSON file under the runtime folder, written
// atomically under a lock file, so that every program of the session sees one world. Another
// program's change is picked up on the next call, and announced through the file watcher.
#include "platform/display/DisplayServices.h"

#include <QFileSystemWatcher>
#include <QHash>

#include <functional>
#include <memory>

namespace zentyr::display {

struct SimulatedPanelSpec {
    QString profilePath;      ///< an ICC display profile; builtInPanelPath() for the default
    int gammaCapacity = 256;  ///< 64, 256 or 1024
};

class SimulatedDisplayServices : public DisplayServices {
    Q_OBJECT
public:
    // panels: the displays this program's environment describes (they replace those an earlier
    // list described; displays added at run time stay); an empty list joins the world as it is.
    // A panel whose profile does not read is a display all the same, without a model name.
    SimulatedDisplayServices(const QVector<SimulatedPanelSpec>& panels, const QString& stateFile,
                             QObject* parent = nullptr);
    ~SimulatedDisplayServices() override;

    /// RuntimeLocation + "/Orvanta/" + "SimulatedDisplays.json".
    static QString defaultStateFile();
    /// The built-in panel used when ZENTYR_SIM_PANEL is unset (a Qt resource path).
    static QString builtInPanelPath();
    /// One display of the built-in panel: what a session without a simulation describes.
    static QVector<SimulatedPanelSpec> defaultPanels();

    QVector<DisplayInfo> activeDisplays() override;
    base::Result<DisplayInfo> display(DisplayId id) override;
    DisplayId mainDisplay() override;
    base::Result<TransferTables> transferTables(DisplayId id) override;
    base::Status setTransferTables(DisplayId id, const TransferTables& tables) override;

    /// Attaches another virtual display, seen by every program of the session.
    base::Result<DisplayId> addDisplay(const SimulatedPanelSpec& panel);
    base::Status removeDisplay(DisplayId id);
    base::Result<QString> panelProfile(DisplayId id) override;
    QString stateFile() const;
    /// Reads the world file again now (calls do so themselves when it changed).
    void refresh();

private:
    struct Private;
    std::unique_ptr<Private> d;
    void onWorldFileChanged();
    void onScreensChanged();
};

/// What the simulation registers with the display factory before the first displayServices():
/// the virtual panels it describes. While one is registered the factory simulates: the
/// simulated displays, or virtual panels over a real X server's ramps.
using SimulatedPanelsProvider = std::function<QVector<SimulatedPanelSpec>()>;
void setSimulatedPanelsProvider(SimulatedPanelsProvider provider);

}  // namespace zentyr::display
