#pragma once
// The displays' devices in colord (org.freedesktop.ColorManager on the system bus), the colour
// manager the desktops' colour daemons read: GNOME's lives in mutter (gsd-color adds night light to
// mutter's ramp), Cinnamon's is csd-color, and MATE and Xfce have none of their own (Debian 12's
// MATE settings daemon has no colour plug-in; their users add xiccd). Each daemon registers a
// device per output (scope "temp", gone when the daemon ends) and loads the vcgt of its default
// profile; csd-color resets an output whose device has no default profile to a linear ramp and
// deletes its _ICC_PROFILE, while mutter leaves one with neither profile nor EDID as it is. So the
// profile set for a display becomes its device's default there too. A display's device is found as
// those daemons register it (by the MD5 of its EDID in the OutputEdidMd5 metadata, else by the
// device id "xrandr-<vendor>-<model>-<serial>", "xrandr-<output>" without an EDID). Two monitors
// alike (DisplayInfo::edidShared) give one MD5 and one id, and mutter 43.8 keeps a device for
// neither (the second's registration fails, and the first's device goes with it): a twin's device
// is only one of its own output (its XRANDR_name metadata), never the other twin's, and its id
// has the output after it ("xrandr-<vendor>-<model>-<serial>-<output>"). Where colord has none,
// ours is made the same way with scope "temp", so that it goes when our program ends and
// never stands in the way of a daemon that registers the output later (the next login): colord
// keeps our profile as the default of that device id in its mapping database and gives it to that
// daemon's device. Profiles are registered by their colord id ("icc-" and the profile's ID or the
// file's MD5), the id the desktops' profile stores give the same file. Only displays with an XRandR
// output take part; a simulated one has none.
// All the look-ups of a minute wait a few seconds at most together, and after one that colord left
// unanswered (or answered too slowly) it is not asked for a minute (Unanswered);
// a write (makeDefault, removeFromDevice, handBackRamp, forgetProfile) has a bound of its own instead, so that
// look-ups never spend what a profile the user set needs, and one it left unanswered (Unanswered)
// keeps the writes of the next minute from asking;
// every call costs those bounds at least a millisecond, so that a colord that lists many devices
// ends a walk over them as soon as a slow one would;
// a refusal (colord not running, not authorised, a device that vanished) comes back as an error
// that the caller logs once (noteColordRefusal). The colour device reaches colord through its
// mirror and its ramp owner (ColordMirror.h, RampOwner.h); nothing above the folder calls this.
#include "common/base/Result.h"
#include "platform/colordevice/ColordError.h"
#include "platform/display/DisplayServices.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zentyr::colordevice {

/// "xrandr-Vendor-Model-Serial" from the EDID (the vendor's name from hwdata's pnp.ids, else
/// its three letters; the parts the EDID lacks left out), and "-<output>" after it where another
/// display's EDID is alike (edidShared); "xrandr-<output>" when it has no usable EDID; empty when
/// the display has neither.
QString colordDeviceId(const display::DisplayInfo& display);
/// "icc-" and the profile's embedded ID (header bytes 84 to 99) in hex, or the MD5 of the
/// whole file when that is zero.
QString colordProfileId(const QByteArray& iccBytes);

/// What an assignment did in colord: whether the device has the profile as its default now
/// (made), whether that default is surely another profile than the device's default before (the
/// device did not hold it: changed), and whether the device's stale and replaced profiles came
/// off it (tidied).
struct DefaultOutcome {
    base::Status made;
    base::Status tidied;
    bool changed = false;
    bool ok() const { return made.ok(); }
    int code() const { return made.code(); }
    const base::Error& error() const { return made.error(); }
    explicit operator bool() const { return ok(); }
};

class Colord {
public:
    /// busAddress empty: the system bus ($DBUS_SYSTEM_BUS_ADDRESS, else the standard socket).
    explicit Colord(QString busAddress = {}) : m_address(std::move(busAddress)) {}

    /// Registers the profile (when colord does not know it yet), adds it to the display's device
    /// (made when colord has none) and makes it the device's default; an earlier registration of
    /// the same file (rewritten since) leaves the device and colord, and the `replaced` files (the
    /// display's earlier profiles of ours) leave the device.
    DefaultOutcome makeDefault(const display::DisplayInfo& display, const QString& profilePath,
                               const QStringList& replaced = {});
    /// The file of the default profile of the display's device; NotFound without a device or default.
    base::Result<QString> defaultProfile(const display::DisplayInfo& display);
    /// The same, only where a desktop's colour daemon registered the device (then it runs and
    /// keeps the display's ramp); NotFound for a device we made or none.
    base::Result<QString> desktopsDefaultProfile(const display::DisplayInfo& display);
    /// Where the display's device is a desktop daemon's and has a default profile, the daemon
    /// applies that default anew (with its night light) over ramps loaded since: a stand-in of the
    /// default (StandIn.h: a copy of its file that is another profile by its bytes, the same
    /// calibration) is put on top of the device, or the one of ours on top taken away, so that the
    /// default the daemon reads once these calls are done is another one whatever else the device
    /// holds. The stand-in is registered for as long as this program runs (scope temp), reads as
    /// its original (defaultProfile) meanwhile and goes at the next hand-back or assignment;
    /// nothing of the original's entry in colord's mapping database changes. NotFound elsewhere;
    /// BadProfile where the default's file is no display profile. Whether the daemon applied it
    /// is the caller's to see.
    base::Status handBackRamp(const display::DisplayInfo& display);
    /// What stand-ins left behind leaves colord and our folder (StandIn.h), for the tray's start:
    /// within a bound of its own, which spent says so and leaves colord taken as answering.
    base::Status clearStandIns();
    /// Takes the profile off the display's device; nothing to do is no error.
    base::Status removeFromDevice(const display::DisplayInfo& display, const QString& profilePath);
    /// Takes the profile (and a stand-in of it) off every display device that has it and, when
    /// its file is gone, out of colord (a profile the user removed or renamed); a write.
    base::Status forgetProfile(const QString& profilePath);

private:
    QString m_address;
};

}  // namespace zentyr::colordevice
