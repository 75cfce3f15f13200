#pragma once
// Which display backend serves this session: the rules of the one factory, as data in and a
// choice out, so they can be checked without a display server.
#include <QString>

namespace zentyr::display {

enum class DisplayBackend {
    Simulated,           ///< virtual displays with their own video LUTs
    X11,                 ///< the X server's outputs and CRTC gamma ramps
    X11SimulatedPanels,  ///< the same, with virtual panels turning the real ramps into light
    NotSupported,        ///< no display calibration in this session; the reason says why
};

struct DisplaySession {
    bool simulate = false;    ///< the simulation registered its panels
    bool wayland = false;     ///< XDG_SESSION_TYPE "wayland", or WAYLAND_DISPLAY set
    bool x11Display = false;  ///< DISPLAY set
    // Known only after a connection was tried:
    bool x11Reachable = false;
    bool randrGamma = false;  ///< RandR 1.2 or later with an output that has a gamma ramp
    bool xvfb = false;        ///< the server is Xvfb, whose ramps do not outlive their client
    QString x11Problem;       ///< why the server cannot serve, when it cannot

    /// The session type and DISPLAY; `simulate` and the server's facts are the caller's.
    static DisplaySession fromEnvironment();
};

struct BackendChoice {
    DisplayBackend backend = DisplayBackend::Simulated;
    QString reason;  ///< for NotSupported: the text the programs show
};

BackendChoice chooseDisplayBackend(const DisplaySession& session);

}  // namespace zentyr::display
