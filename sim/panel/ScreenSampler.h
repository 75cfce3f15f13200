#pragma once
// What is really painted where the simulated sensor sits: read from this program's own top
// window at that place, or else from the screen (the offscreen platform's composed windows,
// or the X server's root window under Xvfb). Like a real colorimeter the sensor takes in a
// disc of display::kSensorApertureMm across, not one pixel: on a line of text it sees the text's mix of ink
// and paper. The disc's size in pixels follows the screen's physical size
// (display::sensorDiscRadius), the same disc the patch check reads. The sensor sits at the centre of the measured
// display (the main one, or where the program's world follows its measurement window, see
// PanelWorld) unless the placement (ZENTYR_SIM_SENSOR) moves it:
//     "off"          a capped sensor: it reads darkness
//     "N"            the centre of display N (0 is the first active display)
//     "N,X,Y"        X,Y pixels from the top-left corner of display N
#include "common/base/MainThreadCall.h"
#include "platform/display/DisplayServices.h"

#include <QRgb>

#include <chrono>
#include <optional>
#include <vector>

namespace zentyr::sim {

struct SensorPlacement {
    bool off = false;
    std::optional<int> displayIndex;  ///< none: the measured display
    std::optional<QPoint> offset;     ///< none: the display's centre

    /// Empty text is the default placement.
    static base::Result<SensorPlacement> parse(const QString& text);
};

/// One colour painted in the sensor's disc and the share of the disc it covers.
struct PaintedShare {
    QRgb colour = qRgb(0, 0, 0);
    double share = 0;
};

struct SensorSample {
    display::DisplayId display = 0;
    QPoint point;                  ///< desktop coordinates of the sensor's centre
    bool dark = false;             ///< capped sensor: no light at all
    QRgb painted = qRgb(0, 0, 0);  ///< what is painted at the centre (black where nothing is)
    /// Each colour painted in the disc on the sensor's display, its shares adding up to 1; empty
    /// for a capped sensor. The part of the disc beyond the display is left out.
    std::vector<PaintedShare> aperture;
};

class ScreenSampler {
public:
    explicit ScreenSampler(display::DisplayServices& displays, SensorPlacement placement = {});

    void setPlacement(const SensorPlacement& placement) { m_placement = placement; }
    const SensorPlacement& placement() const { return m_placement; }
    /// The display being measured (the main display until set); the placement's index wins.
    void setMeasuredDisplay(display::DisplayId id) { m_measured = id; }

    /// From any thread (readOnGuiThread).
    base::Result<SensorSample> sample();

private:
    base::Result<SensorSample> sampleHere();
    base::Result<display::DisplayInfo> sensorDisplay();

    display::DisplayServices& m_displays;
    SensorPlacement m_placement;
    display::DisplayId m_measured = 0;
};

/// How long a worker waits for the GUI thread to read the screen.
inline constexpr std::chrono::milliseconds kScreenReadLimit{5000};

/// `read` made on the GUI thread, which alone may touch widgets and screens: at once there, else
/// at its next pass of the event loop while the calling worker waits, at most kScreenReadLimit
/// and not at all while the GUI thread waits for its workers (base::callOnMainThread).
template <typename T, typename Read>
base::Result<T> readOnGuiThread(Read read)
{
    std::optional<base::Result<T>> made;
    if (!base::callOnMainThread([&] { made.emplace(read()); }, kScreenReadLimit))
        return base::Error{1, "the screen under the sensor was not read: the program's main thread did not answer"};
    return std::move(*made);
}

// The display that shows most of this program's measurement window: the topmost modal window,
// else one covering a display in full screen, else the active one (the measuring windows run modally, on the display
// they measure); 0 when there is none.
display::DisplayId displayOfMeasurementWindow(display::DisplayServices& displays);

}  // namespace zentyr::sim
