/*
 * Passes each request on to the Colord client and turns its status into what the colour device
 * needs: a log line, a recorded reason or a returned error. The writes and the sweep go through
 * offTheWindowsThread, while the default-profile look-up runs on the caller's thread. The mutex
 * guards only the table of reasons, which makeDefault fills and desktopNotTold reads.
 */
#include "platform/colordevice/ColordMirror.h"

#include "common/base/MainThreadCall.h"
#include "platform/colordevice/ColorDeviceError.h"
#include "platform/colordevice/DisplayCalibration.h"

#include <QMutexLocker>

namespace zentyr::colordevice {

namespace {

// colord there on the bus but the default not made: refused, left unanswered, the device gone
// meanwhile.
bool desktopLeftUntold(const base::Status& status)
{
    // Success is mapped to 0 and lands in default, as do NotRunning (1) and NotFound (3);
    // Unanswered (7) gives true.
    switch (static_cast<ColordError>(status.ok() ? 0 : status.code())) {
    case ColordError::Refused:
    case ColordError::Unanswered:
    case ColordError::Vanished:
    case ColordError::BadProfile: return true;
    default: return false;
    }
}

}  // namespace

DefaultOutcome ColordMirror::makeDefault(const display::DisplayInfo& display, const QString& path,
                                         const QStringList& replaced)
{
    DefaultOutcome told;
    // The lambda fills `told` by reference and the next line reads it, so the work must be
    // finished when this call returns.
    base::offTheWindowsThread([&] { told = m_colord.makeDefault(display, path, replaced); });
    const QString untold = desktopLeftUntold(told.made) ? QString::fromStdString(told.made.error().message) : QString();
    {
        // Locked only after colord has answered, so that desktopNotTold never waits out a slow
        // write.
        const QMutexLocker lock(&m_mutex);
        if (untold.isEmpty())
            m_untold.remove(displayKey(display.uuid));
        else
            m_untold.insert(displayKey(display.uuid), untold);
    }
    noteColordRefusal(told.made, "the display's profile is kept in our own store only, not as its colord default");
    noteColordRefusal(told.tidied, "the display's earlier profiles stay on its colord device");
    return told;
}

QString ColordMirror::desktopNotTold(const QString& displayUuid)
{
    const QMutexLocker lock(&m_mutex);
    // A display without an entry gives an empty string, which reads as told.
    return m_untold.value(displayKey(displayUuid));
}

base::Result<QString> ColordMirror::defaultProfile(const display::DisplayInfo& display)
{
    auto path = m_colord.defaultProfile(display);
    if (!path) {
        noteColordRefusal(path.error(), "the display's current profile is read from our own store");
        return path.error();
    }
    // A default that is gone or no display profile is the desktop's problem; ours stays usable.
    if (auto profile = openDisplayProfile(path.value()); !profile)
        return profile.error();
    return path;
}

void ColordMirror::removeFromDevice(const display::DisplayInfo& display, const QString& profilePath)
{
    base::Status removed;
    base::offTheWindowsThread([&] { removed = m_colord.removeFromDevice(display, profilePath); });
    noteColordRefusal(removed, "the dropped profile stays on the display's colord device");
}

base::Status ColordMirror::forgetProfile(const QString& profilePath)
{
    base::Status forgotten;
    base::offTheWindowsThread([&] { forgotten = m_colord.forgetProfile(profilePath); });
    noteColordRefusal(forgotten, "the removed profile stays on the displays' colord devices");
    // NotRunning, for one, is logged above but returned as success, so the user is not told of it.
    return desktopLeftUntold(forgotten) ? forgotten : base::Status();
}

void ColordMirror::clearStandIns()
{
    base::offTheWindowsThread([this] {
        noteColordRefusal(m_colord.clearStandIns(), "the stand-ins of earlier hand-backs stay in colord");
    });
}

}  // namespace zentyr::colordevice
