#pragma once
// What is really painted where the simulated sensor sits: read from this program's own top
// window at that place, or else from the screen (the offscreen platform's composed windows,
// or the X server's root window under Xvfb). The sensor sits at the centre of the measured
// display (the main one, or where the program's world follows its measurement window, see
// PanelWorld) unless the placement (ZENTYR_SIM_SENSOR) moves it:
//     "off"          a capped sensor: it reads darkness
//     "N"            the centre of display N (0 is the first active display)
//     "N,X,Y"        X,Y pixels from the top-left corner of display N
#include "platform/display/DisplayServices.h"

#include <QRgb>

#include <optional>

namespace zentyr::sim {

struct SensorPlacement {
    bool off = false;
    std::optional<int> displayIndex;  ///< none: the measured display
    std::optional<QPoint> offset;     ///< none: the display's centre

    /// Empty text is the default placement.
    static base::Result<SensorPlacement> parse(const QString& text);
};

struct SensorSample {
    display::DisplayId display = 0;
    QPoint point;                  ///< desktop coordinates of the sensor
    bool dark = false;             ///< capped sensor: no light at all
    QRgb painted = qRgb(0, 0, 0);  ///< what is painted there (black where nothing is)
};

class ScreenSampler {
public:
    explicit ScreenSampler(display::DisplayServices& displays, SensorPlacement placement = {});

    void setPlacement(const SensorPlacement& placement) { m_placement = placement; }
    const SensorPlacement& placement() const { return m_placement; }
    /// The display being measured (the main display until set); the placement's index wins.
    void setMeasuredDisplay(display::DisplayId id) { m_measured = id; }

    base::Result<SensorSample> sample();

private:
    base::Result<display::DisplayInfo> sensorDisplay();

    display::DisplayServices& m_displays;
    SensorPlacement m_placement;
    display::DisplayId m_measured = 0;
};

// The colour painted at a desktop point: this program's top window there (also beyond every
// screen, where a simulated display may lie), else the screen.
QRgb paintedAt(const QPoint& point);

// The display that shows most of this program's measurement window: the topmost modal window,
// else one covering a display in full screen, else the active one (the measuring windows run modally, on the display
// they measure); 0 when there is none.
display::DisplayId displayOfMeasurementWindow(display::DisplayServices& displays);

}  // namespace zentyr::sim
