#pragma once
// The displays as the libraries see them: identity, bounds and the video LUT (transfer tables).
// Backends: simulated (virtual displays), X11/XRandR (real outputs and CRTC gamma ramps) and
// an unsupported one that says why. Chosen in one factory by the session type, the server
// and whether the simulation registered its panels (SimulatedDisplayServices.h), by the rules
// of chooseDisplayBackend() in BackendChoice.h. The profile questions (current profile,
// setting one, profile lists) sit one layer up, in platform/colordevice, as they do in a
// colour manager above the display server.
#include "common/base/Result.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <optional>

class QWindow;

namespace zentyr::display {

enum class DisplayError {
    None = 0,
    NoSuchDisplay,
    BadTable,  ///< a table of the wrong size or with values outside 0..1
    Io,
    NotSupported,  ///< this backend or session cannot do it
    BadPanel,      ///< a simulated panel's profile is missing or unreadable
    BadEdid,       ///< a display's EDID block is short or damaged
};
const char* displayErrorText(DisplayError error);
// A failure carrying the error's code and its text followed by the context.
base::Error displayFailure(DisplayError error, const QString& context = {});

using DisplayId = uint32_t;

struct DisplayInfo {
    DisplayId id = 0;  ///< stable within a run (and, for simulated displays, across runs)
    int index = 0;     ///< position among the active displays
    QString uuid;      ///< stable across runs, canonical text form
    uint32_t vendorId = 0;
    uint32_t productId = 0;
    uint32_t serial = 0;
    QString productName;  ///< empty when the display gives none
    QRect bounds;         ///< in desktop coordinates
    bool builtIn = false;
    bool main = false;
    int gammaCapacity = 256;  ///< entries per channel of the video LUT (simulated: 64, 256 or 1024;
                              ///< X11: the CRTC's ramp size, 0 when it has none)
    QString outputName;       ///< the XRandR output ("DP-1"); empty for a simulated display
    QByteArray edid;          ///< the output's EDID as the server gives it; empty when it has none
    /// Another active display's EDID gives the same maker, product and serial (two of a model
    /// that report one serial, or none): the EDID names no one display of the two.
    bool edidShared = false;
};

// One channel's table per entry red, green, blue; values 0..1.
struct TransferTables {
    QVector<float> red, green, blue;
    int size() const { return static_cast<int>(red.size()); }

    static TransferTables identity(int size);
    // The channel's output for an input 0..1, interpolated linearly between entries.
    static double lookUp(const QVector<float>& channel, double input);
    // The same tables resampled to another number of entries.
    TransferTables resampled(int size) const;
    /// The largest difference between the two at any entry of either, the other resampled to it.
    double farthestFrom(const TransferTables& other) const;
    bool operator==(const TransferTables&) const = default;
};
/// BadTable unless all three channels have the same size of 2 entries or more, all in 0..1.
base::Status checkTransferTables(const TransferTables& tables);

class DisplayServices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// The active displays in list order; index 0 is the first display.
    virtual QVector<DisplayInfo> activeDisplays() = 0;
    virtual base::Result<DisplayInfo> display(DisplayId id) = 0;
    /// 0 when there is no display at all.
    virtual DisplayId mainDisplay() = 0;

    /// The display's table with gammaCapacity entries per channel.
    virtual base::Result<TransferTables> transferTables(DisplayId id) = 0;
    /// Any size of 2 entries or more is taken and resampled to the display's capacity;
    /// values outside 0..1 or not numbers are refused with BadTable, and nothing is written.
    virtual base::Status setTransferTables(DisplayId id, const TransferTables& tables) = 0;

    /// The table this process last wrote to the display, as it went in (the display's own
    /// entries); none before its first write. Another program of the session (a desktop's
    /// night light, `xrandr --gamma`) may have written over it since: the live table is
    /// transferTables(), and showsOwnTables() tells whether they are still the same.
    std::optional<TransferTables> ownTables(DisplayId id) const;
    /// True while the display shows the table this process last wrote, within a quarter of an
    /// 8-bit step, or when this process wrote none; false once another program wrote over it.
    base::Result<bool> showsOwnTables(DisplayId id);

    /// Whether this backend can serve the session at all; NotSupported with the reason when not
    /// (a Wayland session, an X server without RandR gamma), for the programs to show.
    virtual base::Status availability() { return {}; }
    /// Makes a display's profile (its ICC bytes) known to other programs of the session the way
    /// the display server expects; NotSupported where there is no such place.
    virtual base::Status publishProfile(DisplayId id, const QByteArray& iccBytes);
    /// The ICC profile that describes a simulated display's panel; NotSupported for a real one.
    virtual base::Result<QString> panelProfile(DisplayId id);

    // Panovex's display questions, answered from activeDisplays().
    base::Result<DisplayId> displayAt(const QPoint& point);
    /// The display that shows most of the rectangle; the nearest one when none shows any.
    base::Result<DisplayId> displayForRect(const QRect& rect);
    base::Result<DisplayId> displayForWindow(const QWindow& window);
    base::Result<DisplayInfo> displayByUuid(const QString& uuid);

protected:
    /// The backends' note of a table they wrote.
    void noteOwnTables(DisplayId id, const TransferTables& written);

signals:
    /// A display was added or removed, or its bounds changed.
    void displaysChanged();
    /// A display's video LUT was written (by this process or another one).
    void transferTablesChanged(zentyr::display::DisplayId id);

private:
    mutable QMutex m_ownMutex;
    QHash<DisplayId, TransferTables> m_own;
};

// The process's display services, made once by the factory from the environment.
DisplayServices& displayServices();

}  // namespace zentyr::display
