#pragma once
// A connection to an X server's RandR extension, in our own value types so that no Xlib
// type leaves this folder: the active outputs with their CRTCs, the CRTC gamma ramps, root
// window properties, and the change events. Not thread-safe; its owner serialises calls.
#include "common/base/Result.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

namespace zentyr::display::x11 {

struct RandrOutput {
    uint32_t output = 0;  ///< the output's XID, stable while the server runs
    uint32_t crtc = 0;
    QString name;  ///< "DP-1", "eDP-1", "DUMMY0"
    QRect bounds;  ///< the area of the RandR monitor that lists the output, else the CRTC's
    bool primary = false;
    int gammaSize = 0;  ///< 0 when the CRTC has no gamma ramp
    QByteArray edid;    ///< the output's EDID property, empty when absent
};

struct GammaRamp {
    QVector<uint16_t> red, green, blue;
    int size() const { return static_cast<int>(red.size()); }
};

class RandrConnection {
public:
    /// Opens the named display (empty: $DISPLAY). Fails when there is no server or no RandR.
    static base::Result<std::unique_ptr<RandrConnection>> open(const QString& displayName = {});
    ~RandrConnection();
    RandrConnection(const RandrConnection&) = delete;
    RandrConnection& operator=(const RandrConnection&) = delete;

    int majorVersion() const;
    int minorVersion() const;
    /// At least RandR 1.2: outputs, CRTCs and per-CRTC gamma.
    bool hasCrtcGamma() const;

    /// Connected outputs that drive a CRTC, in the server's order.
    QVector<RandrOutput> activeOutputs();
    base::Result<GammaRamp> gamma(uint32_t crtc);
    base::Status setGamma(uint32_t crtc, const GammaRamp& ramp);

    /// A root window property of type CARDINAL, format 8; empty bytes delete it. A large one goes
    /// in pieces below the server's request size; where the server refuses one, none of it stays.
    base::Status setRootProperty(const QString& name, const QByteArray& bytes);
    base::Result<QByteArray> rootProperty(const QString& name);

    /// The connection's socket, readable when events arrive.
    int fileDescriptor() const;
    /// Whether events wait already read into the queue (the socket will not say so).
    bool hasQueuedEvents();
    /// Takes every waiting event; true when one said the screen, a CRTC or an output changed.
    bool takeChangeEvents();

private:
    RandrConnection();
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace zentyr::display::x11
