#include "platform/colordevice/RampOwner.h"

#include "common/base/MainThreadCall.h"
#include "platform/colordevice/ColorDeviceError.h"
#include "platform/colordevice/Colord.h"
#include "platform/colordevice/DisplayCalibration.h"
#include "platform/colordevice/ProfileStore.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

namespace zentyr::colordevice {

namespace {

// mutter applies a default within milliseconds of colord's signal, a loaded machine's daemon
// within a few hundred; the ramp is read back this often meanwhile.
constexpr int kHandBackMs = 5000;
constexpr int kHandBackPollMs = 20;
// Two ramps within a quarter of an 8-bit step are one.
constexpr double kSameRamp = 0.25 / 255;
// Where our ramp is the default's vcgt bare, the daemon's own is told from it only by its night
// light: it is given this long to apply that before the display is taken for handed back as it is.
constexpr int kSameAsDaemonsMs = 1500;
// Another program of ours handing a display back holds the note's lock through colord's write and
// the daemon's apply; one waits for it at most this long, then leaves the display to it.
constexpr std::chrono::milliseconds kHandBackLockWait{30000};

constexpr auto failure = colorDeviceFailure;

}  // namespace

RampOwner::RampOwner(display::DisplayServices& displays, ProfileStore& store, Colord& colord,
                     const QString& ownRampsFile)
    : m_displays(displays), m_store(store), m_colord(colord), m_ownRamps(ownRampsFile)
{
}

RampKeeper RampOwner::rampKeeper(const display::DisplayInfo& display)
{
    auto desktops = m_colord.desktopsDefaultProfile(display);
    if (!desktops)
        noteColordRefusal(desktops.error(), "the display's LUT is loaded from our own store");
    return desktops ? RampKeeper::Desktop : RampKeeper::Us;
}

base::Status RampOwner::loadCurrent(const display::DisplayInfo& display)
{
    auto current = m_store.currentProfile(display.uuid);
    return current ? loadVcgt(display, current.value()) : base::Status(current.error());
}

CalibrationShown RampOwner::showCalibration(const QString& displayUuid)
{
    CalibrationShown shown;
    auto display = m_store.displayFor(displayUuid);
    if (!display) {
        shown.status = display.error();
        noteLoad(displayUuid, false);
        return shown;
    }
    shown.keeper = rampKeeper(display.value());
    if (shown.keeper == RampKeeper::Desktop) {
        // The daemon's ramp stays unless one of ours is on it; another program of ours that
        // still measures keeps its own.
        const RampHolder holder = m_ownRamps.holder(displayUuid);
        if (holder == RampHolder::This || holder == RampHolder::Abandoned) {
            const base::Result<bool> handed = handBack(display.value());
            shown.handedBack = handed.valueOr(false);
            // The daemon did not take it back: our calibration at least, not a measuring ramp,
            // and still ours, for a later load to hand back.
            if (!handed) {
                shown.keeper = RampKeeper::Us;
                shown.status = loadCurrent(display.value());
                if (shown.status.ok())
                    shown.status = handed.error();
                noteLoad(displayUuid, false);
                return shown;
            }
        }
    }
    if (shown.keeper == RampKeeper::Us) {
        shown.status = loadCurrent(display.value());
        m_ownRamps.release(displayUuid);
    }
    noteLoad(displayUuid, shown.status.ok());
    return shown;
}

void RampOwner::handBackLeftRamps()
{
    for (const QString& uuid : m_ownRamps.abandoned())
        (void)showCalibration(uuid);
}

base::Result<bool> RampOwner::handBack(const display::DisplayInfo& display, bool whateverTheNote)
{
    base::Status handed;
    OwnRamps::HandBack turn;
    base::offTheWindowsThread([&] {
        turn = m_ownRamps.handBackUnderLock(
            display.uuid,
            [&](RampHolder holder) -> base::Status {
                // What the display shows of ours: the table this process wrote last, else (a
                // program of ours that is gone left it) the live one.
                std::optional<display::TransferTables> ours;
                if (holder != RampHolder::Abandoned)
                    ours = m_displays.ownTables(display.id);
                if (!ours)
                    if (auto live = m_displays.transferTables(display.id))
                        ours = live.value();
                handed = m_colord.handBackRamp(display);
                if (!handed)
                    return handed;
                if (!daemonTookRamp(display, ours))
                    return failure(ColorDeviceError::NotHandedBack, {});
                return {};
            },
            kHandBackLockWait, whateverTheNote);
    });
    noteColordRefusal(handed, "the display's LUT is loaded from our own store");
    if (turn.locked) {
        qWarning("%s: another program of ours is handing its ramp back to the desktop's colour service (the note of "
                 "our ramps stays locked); it is left to that program",
                 qPrintable(display.outputName));
        return false;
    }
    if (!turn.ran) {
        if (turn.holder == RampHolder::Running)
            qInfo("%s: another program of ours has taken its ramp since; it is left to that program",
                  qPrintable(display.outputName));
        else
            qInfo("%s: its ramp was handed back to the desktop's colour service by another program of ours meanwhile",
                  qPrintable(display.outputName));
        return false;
    }
    if (turn.status.ok())
        return true;
    // Either way the output keeps a ramp of ours, which is said naming it: a stand-in another
    // client took off the device before it was made the default failed as colord's call.
    const QString why = !handed ? QStringLiteral("%1 keeps our ramp, its colord device's default not changed: %2")
                                      .arg(display.outputName, QString::fromStdString(handed.error().message))
                                : QStringLiteral("%1 shows our ramp %2 s after its colord device's default changed")
                                      .arg(display.outputName, QString::number(kHandBackMs / 1000));
    const base::Error error = failure(ColorDeviceError::NotHandedBack, why);
    qWarning("%s", error.message.c_str());
    return error;
}

bool RampOwner::daemonTookRamp(const display::DisplayInfo& display,
                                 const std::optional<display::TransferTables>& ours)
{
    if (!ours)
        return true;  // nothing to tell it by
    // The daemon's ramp without night light is the default's vcgt bare, which may be ours too.
    std::optional<display::TransferTables> bare;
    if (auto file = m_colord.defaultProfile(display))
        if (auto profile = openDisplayProfile(file.value()))
            if (auto tables = calibrationTables(display, profile.value(), file.value()))
                bare = tables.value();
    // Ours the bare vcgt too (a reading's hold of the calibration): the display shows the bare
    // one at once, before the daemon applied its night light over it, and a quit then was let
    // through before the daemon came to it, leaving the bare ramp.
    const bool oursIsBare = bare && ours->farthestFrom(*bare) <= kSameRamp;
    const QDeadlineTimer bound(oursIsBare ? kSameAsDaemonsMs : kHandBackMs);
    while (true) {
        const auto live = m_displays.transferTables(display.id);
        if (!live || live.value().farthestFrom(*ours) > kSameRamp ||
            (bare && !oursIsBare && live.value().farthestFrom(*bare) <= kSameRamp))
            return true;
        if (bound.hasExpired())
            return oursIsBare;  // no night light: the daemon's ramp is ours to the step
        QThread::msleep(kHandBackPollMs);
    }
}

base::Status RampOwner::setOwnRamp(display::DisplayId id, const display::TransferTables& tables)
{
    // Noted before the ramp changes: a program that dies on the way leaves the note behind. The
    // display's own refusals are the backend's to say.
    if (auto display = m_displays.display(id); display && !display.value().outputName.isEmpty())
        m_ownRamps.take(display.value().uuid);
    return m_displays.setTransferTables(id, tables);
}

bool RampOwner::holdRampForReading(display::DisplayId id, const std::function<bool()>& runWanted)
{
    // Asked again just before each write: the questions on the way may turn the event loop, the
    // quit's or a Cancel's hand-back among what it runs.
    const auto handedBack = [&] { return m_quitHandedBack || (runWanted && !runWanted()); };
    const auto hold = [&](const display::TransferTables& ramp) {
        if (handedBack())
            return false;
        (void)setOwnRamp(id, ramp);
        return true;
    };
    if (handedBack())
        return false;
    auto display = m_displays.display(id);
    // A display that cannot be read now leaves the reading as it is: its own error speaks.
    if (!display)
        return false;
    const display::DisplayInfo& info = display.value();
    if (!info.outputName.isEmpty() && !m_ownRamps.takenHere(info.uuid)) {
        // Where this process has nothing on the display, the daemon's ramp (its night light in it)
        // would pass for the calibration the run measures.
        std::optional<display::TransferTables> ramp = m_displays.ownTables(id);
        if (rampKeeper(info) == RampKeeper::Desktop)
            if (auto calibration = currentCalibration(info))
                ramp = calibration.value();
        if (!ramp) {
            auto live = m_displays.transferTables(id);
            if (!live)
                return false;
            ramp = live.value();
        }
        return hold(*ramp);
    }
    const base::Result<bool> shown = m_displays.showsOwnTables(id);
    if (!shown || shown.value())
        return false;
    if (const std::optional<display::TransferTables> own = m_displays.ownTables(id))
        return hold(*own);
    return !handedBack();
}

void RampOwner::handBackToDesktops()
{
    for (const QString& uuid : m_ownRamps.takenHere()) {
        const auto display = m_store.displayFor(uuid);
        if (display && rampKeeper(display.value()) == RampKeeper::Desktop)
            (void)showCalibration(uuid);
    }
}

void RampOwner::handBackAtQuit()
{
    // First: a reading's hold that comes while a hand-back turns the event loop writes nothing.
    m_quitHandedBack = true;
    for (const QString& uuid : m_ownRamps.takenHere())
        (void)showCalibration(uuid);
}

base::Result<display::TransferTables> RampOwner::currentCalibration(const display::DisplayInfo& display)
{
    auto current = m_store.currentProfile(display.uuid);
    if (!current)
        return current.error();
    auto profile = openDisplayProfile(current.value());
    if (!profile)
        return profile.error();
    return calibrationTables(display, profile.value(), current.value())
        .valueOr(display::TransferTables::identity(display.gammaCapacity));
}

base::Status RampOwner::loadVcgt(const display::DisplayInfo& display, const QString& profilePath)
{
    // A stored profile that is no display profile, or whose tag fails the checks, leaves the
    // display linear, never black nor as an earlier calibration left it, and says so.
    const display::TransferTables linear = display::TransferTables::identity(display.gammaCapacity);
    auto profile = openDisplayProfile(profilePath);
    if (!profile) {
        if (auto reset = m_displays.setTransferTables(display.id, linear); !reset)
            return reset;
        return profile.error();
    }
    auto tables = calibrationTables(display, profile.value(), profilePath);
    if (auto loaded = applyCalibration(display, tables ? tables.value() : linear, profile.value().bytes); !loaded)
        return loaded;
    if (!tables)
        return tables.error();
    return {};
}

base::Status RampOwner::applyCalibration(const display::DisplayInfo& display, const display::TransferTables& tables,
                                           const QByteArray& profileBytes)
{
    if (auto loaded = m_displays.setTransferTables(display.id, tables); !loaded)
        return loaded;
    auto published = m_displays.publishProfile(display.id, profileBytes);
    // A backend with no shared place for profiles (the simulated one) has the store alone.
    if (!published && published.code() != static_cast<int>(display::DisplayError::NotSupported))
        return failure(ColorDeviceError::Io, QString::fromStdString(published.error().message));
    return {};
}

void RampOwner::defaultMade(const display::DisplayInfo& display, bool changed)
{
    if (rampKeeper(display) != RampKeeper::Desktop)
        return;
    if (changed)
        m_ownRamps.release(display.uuid);
    else
        (void)handBack(display, true);
}

void RampOwner::noteLoad(const QString& displayUuid, bool loaded)
{
    const QMutexLocker lock(&m_loadsMutex);
    if (loaded)
        m_loadFailed.remove(displayKey(displayUuid));
    else
        m_loadFailed.insert(displayKey(displayUuid));
}

bool RampOwner::lastCalibrationLoadFailed(const QString& displayUuid)
{
    const QMutexLocker lock(&m_loadsMutex);
    return m_loadFailed.contains(displayKey(displayUuid));
}

}  // namespace zentyr::colordevice
