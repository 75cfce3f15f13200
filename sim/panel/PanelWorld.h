#pragma once
// The simulated displays as a sensor meets them: one virtual panel per simulated display
// (made when first needed, kept while the display stays) and the sampler that says what is
// painted under the sensor. lightAtSensor() is what a simulated colorimeter integrates.
#include "sim/panel/PanelControlsFile.h"
#include "sim/panel/ScreenSampler.h"
#include "sim/panel/VirtualPanel.h"

#include <QHash>
#include <QRect>

#include <memory>
#include <optional>

namespace zentyr::sim {

struct SensorLight {
    SensorSample sample;
    Xyz xyz;            ///< absolute, Y in cd/m²; zero for a capped sensor
    Spectrum spectrum;  ///< W·sr⁻¹·m⁻²·nm⁻¹; zero for a capped sensor
};

class PanelWorld {
public:
    explicit PanelWorld(display::DisplayServices& displays, PanelOptions options = {}, SensorPlacement placement = {});

    /// The display's virtual panel (its controls can be turned through it).
    base::Result<VirtualPanel*> panel(display::DisplayId id);
    ScreenSampler& sampler() { return m_sampler; }
    /// Without a display in the placement, whether the sensor goes to the display that shows
    /// the measurement window (displayOfMeasurementWindow) at each reading, as a user carries the
    /// colorimeter from one display to the next; else, and while there is no such window, it
    /// sits on the main display. The program's world follows; a test's world when it asks.
    void setFollowsMeasurementWindow(bool follows) { m_followsMeasurementWindow = follows; }
    /// From any thread: taken on the GUI thread (readOnGuiThread).
    base::Result<SensorLight> lightAtSensor();
    /// Turns each panel's controls to what the shared controls file holds for its display,
    /// read again whenever it changes (the program's world follows the default file).
    void followControls(const QString& file) { m_controls.emplace(file); }
    /// The panels' screen non-uniformity (PanelOptions::cornerLoss), for a test's own world.
    void setCornerLoss(double share) { m_options.cornerLoss = share; }

private:
    base::Result<SensorLight> lightAtSensorHere();
    void turnToSharedControls(const QString& uuid, VirtualPanel& panel);
    void followSharedControls();

    display::DisplayServices& m_displays;
    std::optional<PanelControlsFollower> m_controls;
    PanelOptions m_options;
    ScreenSampler m_sampler;
    bool m_followsMeasurementWindow = false;
    QHash<QString, std::shared_ptr<VirtualPanel>> m_panels;  // by display UUID
    QHash<QString, base::Error> m_refused;                   // panels that cannot be made, by UUID
};

/// The share of a panel's light that reaches the sensor at `point` of `display` (PanelOptions::cornerLoss).
double uniformityFactor(const QRect& display, const QPoint& point, double cornerLoss);

/// The process's one simulated world over displayServices(), shared by the host and the
/// plug-ins that link this library; made on first use with what configurePanelWorld() gave.
PanelWorld& panelWorld();
/// The panels' options and the sensor's placement of panelWorld(), and whether its sensor
/// follows the measurement window; only before its first use.
void configurePanelWorld(PanelOptions options, SensorPlacement placement, bool followsMeasurementWindow = false);

}  // namespace zentyr::sim
