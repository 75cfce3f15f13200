#pragma once
// Real displays of an X server through XRandR: each connected output that drives a CRTC is a
// display, its identity read from the output's EDID, its video LUT the CRTC's gamma ramp, its
// bounds the RandR monitor's that lists it (one of an output split by `xrandr --setmonitor`, as
// the desktop and the toolkit show it), else the CRTC's.
// The float tables of the interface are resampled to the CRTC's ramp size and written as
// 16-bit entries. RandR screen, CRTC and output events reach displaysChanged; RandR sends no
// event for a ramp, so transferTablesChanged tells only of this object's own writes.
// With simulated panels (the simulation attached on an X11 server) each display also names the ICC
// profile of the virtual panel that turns its real ramp into light.
#include "platform/display/DisplayServices.h"

#include <memory>

namespace zentyr::display {

class X11DisplayServices : public DisplayServices {
    Q_OBJECT
public:
    /// Connects to the named display (empty: $DISPLAY); availability() says whether it worked.
    explicit X11DisplayServices(const QString& displayName = {}, QObject* parent = nullptr);
    ~X11DisplayServices() override;

    /// The RandR version of the server, {0, 0} without a connection.
    QPair<int, int> randrVersion() const;
    /// The panel profiles of the displays in list order (beyond the list: the built-in panel).
    void setSimulatedPanels(const QStringList& profilePaths);

    QVector<DisplayInfo> activeDisplays() override;
    base::Result<DisplayInfo> display(DisplayId id) override;
    DisplayId mainDisplay() override;
    base::Result<TransferTables> transferTables(DisplayId id) override;
    base::Status setTransferTables(DisplayId id, const TransferTables& tables) override;
    base::Status availability() override;
    /// "_ICC_PROFILE" on the root window for the first display, "_ICC_PROFILE_n" for display n.
    base::Status publishProfile(DisplayId id, const QByteArray& iccBytes) override;
    base::Result<QString> panelProfile(DisplayId id) override;

    /// Whether the server is Xvfb: its ramps read back right only while the client that set
    /// them stays connected, so it cannot hold a video LUT between programs.
    bool isVirtualFramebuffer();
    /// Xvfb names its one RandR output "screen"; real drivers (and Xorg's dummy) name theirs
    /// by connector ("DP-1", "DUMMY0").
    static bool isVirtualFramebufferOutputs(const QStringList& outputNames);
    /// Whether an output of this name is a panel built into the machine (eDP, LVDS, DSI).
    static bool isBuiltInOutput(const QString& outputName);
    /// The root window property that carries display n's profile.
    static QString profileAtomName(int index);
    /// Reads the RandR events that wait now (the event loop does so by itself).
    void processEvents();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace zentyr::display
