/*
 * Turns what is painted under the simulated sensor into the light that reaches it. The sampler
 * gives the colours in the sensor's disc with their shares, the display's virtual panel turns each
 * colour into XYZ and a spectrum, and the weighted sums are then dimmed for the sensor's place on
 * the screen. Panels are made on demand and kept by display UUID, as are the errors of displays
 * that got none. The process-wide world takes its stored settings once, on first use, so they have
 * to be set before that.
 */
#include "sim/panel/PanelWorld.h"

#include <QtGlobal>

namespace zentyr::sim {

PanelWorld::PanelWorld(display::DisplayServices& displays, PanelOptions options, SensorPlacement placement)
    : m_displays(displays), m_options(std::move(options)), m_sampler(displays, std::move(placement))
{
}

// A display without an entry in the shared controls keeps the settings it has, and equal settings
// are not set again.
void PanelWorld::turnToSharedControls(const QString& uuid, VirtualPanel& panel)
{
    if (!m_controls)
        return;
    const auto found = m_controls->settings().constFind(uuid);
    if (found != m_controls->settings().constEnd() && panel.controls().settings() != *found)
        panel.controls().setSettings(*found);
}

// Only panels that exist already are turned here; one made later gets its settings in panel(),
// which cannot count on another refresh to bring them.
void PanelWorld::followSharedControls()
{
    if (!m_controls || !m_controls->refresh())
        return;
    for (auto it = m_panels.begin(); it != m_panels.end(); ++it)
        turnToSharedControls(it.key(), **it);
}

base::Result<VirtualPanel*> PanelWorld::panel(display::DisplayId id)
{
    followSharedControls();
    auto info = m_displays.display(id);
    if (!info)
        return info.error();
    if (auto found = m_panels.find(info.value().uuid); found != m_panels.end())
        return found->get();
    if (auto refused = m_refused.find(info.value().uuid); refused != m_refused.end())
        return *refused;
    auto made = VirtualPanel::forDisplay(m_displays, id, m_options);
    if (!made) {
        // Its profile does not change while the display stays: no fit again at every reading.
        m_refused.insert(info.value().uuid, made.error());
        return made.error();
    }
    for (const std::string& note : made.value().moveNotes())
        qInfo("simulated panel %s", note.c_str());
    // The map owns the panel through a shared pointer, so the raw pointer handed out stays valid
    // when the hash grows and moves its entries.
    auto shared = std::make_shared<VirtualPanel>(std::move(made).value());
    m_panels.insert(info.value().uuid, shared);
    turnToSharedControls(info.value().uuid, *shared);
    return shared.get();
}

base::Result<SensorLight> PanelWorld::lightAtSensor()
{
    // What is painted, and the windows that paint it, belong to the GUI thread: a measuring
    // worker's reading is taken there.
    return readOnGuiThread<SensorLight>([this] { return lightAtSensorHere(); });
}

base::Result<SensorLight> PanelWorld::lightAtSensorHere()
{
    // Asked anew at each reading, since the window may have moved to another display. With no such
    // window this sets 0, which the sampler takes as the main display.
    if (m_followsMeasurementWindow && !m_sampler.placement().displayIndex)
        m_sampler.setMeasuredDisplay(displayOfMeasurementWindow(m_displays));
    auto sample = m_sampler.sample();
    if (!sample)
        return sample.error();
    SensorLight light;
    light.sample = sample.value();
    // A capped sensor returns zero light before any panel is needed, so a display whose profile is
    // refused can still give a dark reading.
    if (light.sample.dark)
        return light;
    auto tables = m_displays.transferTables(light.sample.display);
    if (!tables)
        return tables.error();
    auto where = panel(light.sample.display);
    if (!where)
        return where.error();
    // The sensor adds up the light of its disc: each colour's emission, not the colours' mean.
    for (const PaintedShare& part : light.sample.aperture) {
        // The shares add up to 1, so the sum is a weighted mean of light: 0.75 of a colour at 100
        // cd/m² and 0.25 of one at 0.2 give 75.05.
        const Xyz emitted = where.value()->emittedForPixel(part.colour, tables.value());
        light.xyz = {light.xyz.X + part.share * emitted.X, light.xyz.Y + part.share * emitted.Y,
                     light.xyz.Z + part.share * emitted.Z};
        light.spectrum.add(where.value()->spectrumForPixel(part.colour, tables.value()), part.share);
    }
    if (m_options.cornerLoss != 0) {
        auto info = m_displays.display(light.sample.display);
        if (!info)
            return info.error();
        // One factor scales XYZ and spectrum alike, so that both go on describing the same light.
        const double factor = uniformityFactor(info.value().bounds, light.sample.point, m_options.cornerLoss);
        light.xyz = {light.xyz.X * factor, light.xyz.Y * factor, light.xyz.Z * factor};
        for (double& value : light.spectrum.values)
            value *= factor;
    }
    return light;
}

double uniformityFactor(const QRect& display, const QPoint& point, double cornerLoss)
{
    if (display.width() <= 0 || display.height() <= 0)
        return 1;
    // u and v run from -1 at the left or top edge through 0 in the middle to almost 1 at the far
    // edge. With a cornerLoss of 0.2 the factor is 1 in the centre, 0.9 in the middle of an edge
    // and 0.8 in a corner.
    const double u = 2.0 * (point.x() - display.left()) / display.width() - 1;
    const double v = 2.0 * (point.y() - display.top()) / display.height() - 1;
    return 1 - cornerLoss * (u * u + v * v) / 2;
}

namespace {

struct WorldSettings {
    PanelOptions options;
    SensorPlacement placement;
    bool followsMeasurementWindow = false;
};

WorldSettings& worldSettings()
{
    static WorldSettings settings;
    return settings;
}

}  // namespace

PanelWorld& panelWorld()
{
    static PanelWorld world = [] {
        PanelWorld made(display::displayServices(), worldSettings().options, worldSettings().placement);
        made.setFollowsMeasurementWindow(worldSettings().followsMeasurementWindow);
        made.followControls(defaultPanelControlsFile());
        return made;
    }();
    return world;
}

void configurePanelWorld(PanelOptions options, SensorPlacement placement, bool followsMeasurementWindow)
{
    // panelWorld() copies these values when it builds its world; a later call changes only the
    // stored copy.
    worldSettings() = {std::move(options), std::move(placement), followsMeasurementWindow};
}

}  // namespace zentyr::sim
