#include "platform/display/BackendChoice.h"

#include <QtGlobal>

namespace zentyr::display {

DisplaySession DisplaySession::fromEnvironment()
{
    DisplaySession session;
    session.wayland = qEnvironmentVariable("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0 ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    session.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    return session;
}

BackendChoice chooseDisplayBackend(const DisplaySession& session)
{
    // A Wayland compositor owns the video LUTs; its X server (Xwayland) only pretends to.
    if (session.wayland)
        return session.simulate ? BackendChoice{DisplayBackend::Simulated, {}}
                                : BackendChoice{DisplayBackend::NotSupported,
                                                "Display calibration is not supported in a Wayland session; "
                                                "log in to an X11 session to calibrate this display."};
    // Without any X server (a build machine, a test) the virtual displays serve.
    if (!session.x11Display || !session.x11Reachable)
        return {DisplayBackend::Simulated, {}};
    // Xvfb's ramp reads back right only while the client that set it stays connected; the next
    // program would read freed memory, so the virtual displays keep the LUTs instead.
    if (session.xvfb)
        return {DisplayBackend::Simulated, {}};
    if (session.randrGamma)
        return {session.simulate ? DisplayBackend::X11SimulatedPanels : DisplayBackend::X11, {}};
    if (session.simulate)
        return {DisplayBackend::Simulated, {}};
    return {DisplayBackend::NotSupported,
            "Display calibration needs an X server with XRandR 1.2 or later and a video LUT (gamma ramp) "
            "per output: " +
                session.x11Problem};
}

}  // namespace zentyr::display
