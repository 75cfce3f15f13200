#pragma once
// The colour device's ramp owner: who sets each display's ramp (rampKeeper, the one decision every
// load follows), the loads of a profile's vcgt into the display's LUT, our own ramps (a measuring
// or viewing table, noted in the own-ramps note, OwnRamps.h), their hand-back to a desktop's
// colour daemon and the record of the last load. Where a desktop's daemon keeps the display's
// colord device the ramp is the daemon's: ours only while we measure or view.
// The programs' quits take two doors on purpose: the analysis program's is handBackAtQuit (what
// this process took goes back, and a worker it no longer waits for holds no ramp after it); the
// calibration program's is the library's load of every display it tracks (LoadAllLUTs, a
// showCalibration each), as after a run that stopped short, so a display we keep shows its
// calibration whether this process took its ramp or not.
#include "common/base/Result.h"
#include "platform/colordevice/OwnRamps.h"
#include "platform/display/DisplayServices.h"

#include <QByteArray>
#include <QMutex>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace zentyr::colordevice {

class Colord;
class ProfileStore;

/// Who sets a display's ramp.
enum class RampKeeper {
    Us,       ///< we load the current profile's vcgt into the display's LUT
    Desktop,  ///< a desktop's colour daemon keeps the display's colord device, with a default profile
};

/// What showing a display's calibration again did (ColorDevice::showCalibration).
struct CalibrationShown {
    RampKeeper keeper = RampKeeper::Us;
    bool handedBack = false;  ///< the daemon was made to apply its default anew over a ramp of ours
    base::Status status;      ///< a failure: the display shows no calibration of its profile
    bool ok() const { return status.ok(); }
    int code() const { return status.code(); }
    const base::Error& error() const { return status.error(); }
    explicit operator bool() const { return ok(); }
};

class RampOwner {
public:
    /// ownRampsFile empty: OwnRamps::defaultFile(), looked up on each use.
    RampOwner(display::DisplayServices& displays, ProfileStore& store, Colord& colord, const QString& ownRampsFile);

    /// The display shows its calibration again, as rampKeeper decides: where the daemon keeps it,
    /// a ramp of ours left on it (by this process, or by one that is gone) is handed back to the
    /// daemon and its ramp is left as it is otherwise; elsewhere the current profile's vcgt is
    /// loaded. The tray's start, the library's loads, the end of a viewing or of a run and the
    /// programs' quit all come here. Its outcome is kept (lastCalibrationLoadFailed).
    /// A hand-back is done once the display's ramp is no longer ours (read back within a few
    /// seconds); one the daemon did not take up loads the current profile's vcgt instead, keeps
    /// the note that the ramp is ours, so that a later load tries again, and fails with
    /// NotHandedBack. The programs of ours hand back one at a time: one that finds, once its turn
    /// comes, that another handed the display back meanwhile leaves it as it is.
    CalibrationShown showCalibration(const QString& displayUuid);
    /// A program's start, before it reads or keeps a display's ramp: every display whose ramp a
    /// run that is gone left (killed while it measured) shows its calibration again
    /// (showCalibration, as the tray's start loads it), so that no program takes that ramp for
    /// the display's own.
    void handBackLeftRamps();
    /// A ramp of our own (a measuring or viewing table) into the display's LUT; ours until
    /// showCalibration hands it back.
    base::Status setOwnRamp(display::DisplayId id, const display::TransferTables& tables);
    /// Before a reading of ours: the display shows a ramp of ours, noted as setOwnRamp notes it.
    /// That is the ramp this process wrote last, written again where another program wrote over
    /// it; where nothing of ours is on the display (this process wrote none, or handed it back
    /// since) and a desktop's daemon keeps it, the current profile's calibration, its vcgt alone
    /// (the daemon's ramp without its night light). True when it wrote. Nothing is written once
    /// `runWanted` (asked just before each write, on this thread) says the reading's run was let
    /// go: its Cancel has handed the display back, and a ramp held then would stay.
    bool holdRampForReading(display::DisplayId id, const std::function<bool()>& runWanted = {});
    /// After a run that measured: every display whose ramp this process took and that a desktop's
    /// daemon keeps shows its calibration again. Where we keep a display the run's ramp stays, for
    /// what follows (a calibration's save).
    void handBackToDesktops();
    /// The analysis program's quit: every display whose ramp this process took shows its
    /// calibration again, whoever keeps it, and from then on no reading holds a ramp of ours.
    void handBackAtQuit();
    /// Whether the last showCalibration of the display left it without its calibration.
    bool lastCalibrationLoadFailed(const QString& displayUuid);

    /// An assignment's calibration into the display's LUT, and its profile where the backend
    /// shares it.
    base::Status applyCalibration(const display::DisplayInfo& display, const display::TransferTables& tables,
                                  const QByteArray& profileBytes);
    /// The profile's vcgt into the display's LUT; linear where it has none or one that fails the
    /// checks (VcgtRefused).
    base::Status loadVcgt(const display::DisplayInfo& display, const QString& profilePath);
    /// The display's colord default was made a profile of ours: where the daemon keeps the display
    /// it applies a default that changed itself, and is made to apply one that stayed the same
    /// (over the bare vcgt just loaded).
    void defaultMade(const display::DisplayInfo& display, bool changed);

private:
    RampKeeper rampKeeper(const display::DisplayInfo& display);
    // The ramp of ours back to the desktop's daemon, one program of ours at a time (under the own-
    // ramps note's lock): true once handed back; false where, as read under that lock, nothing of
    // ours is left on it (another program of ours handed it back meanwhile) or another program of
    // ours is at it still; NotHandedBack where the daemon was not made to take it.
    // `whateverTheNote`: also where the note holds nothing (a calibration this process loaded).
    base::Result<bool> handBack(const display::DisplayInfo& display, bool whateverTheNote = false);
    // Whether the display's ramp is the daemon's by now, within the hand-back's bound.
    bool daemonTookRamp(const display::DisplayInfo& display, const std::optional<display::TransferTables>& ours);
    // The current profile's calibration at the display's size; linear where it has none or one
    // that fails the checks.
    base::Result<display::TransferTables> currentCalibration(const display::DisplayInfo& display);
    base::Status loadCurrent(const display::DisplayInfo& display);
    void noteLoad(const QString& displayUuid, bool loaded);

    display::DisplayServices& m_displays;
    ProfileStore& m_store;
    Colord& m_colord;
    OwnRamps m_ownRamps;
    std::atomic<bool> m_quitHandedBack{false};
    QMutex m_loadsMutex;
    QSet<QString> m_loadFailed;  // by displayKey
};

}  // namespace zentyr::colordevice
