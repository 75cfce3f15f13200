/*
 * Enters named mutexes to learn which programs run and to keep use of the sensor exclusive. The
 * running tests leave their mutex at once, while the busy lock stays held in the shared state
 * between DoMutexSetBusy and DoMutexClearBusy. IsSensorAvailable joins both: the programs first,
 * then the busy lock, then the device.
 */
#include "zentyrtray/core/ProgramMutexes.h"

#include "common/texts/UtilityStrings.h"
#include "zentyrtray/core/TrayPlugins.h"

namespace zentyr::tray {

// Any failure to enter counts as held, whatever its cause. probe is a slot of the shared state
// that is empty again on return.
bool ProgramMutexes::heldElsewhere(const char* name, std::unique_ptr<process::NamedMutex>& probe)
{
    probe = std::make_unique<process::NamedMutex>(QString::fromLatin1(name));
    const bool entered = probe->tryLock().ok();
    if (entered)
        probe->unlock();
    probe.reset();
    return !entered;
}

bool ProgramMutexes::VoskIsRunning() { return heldElsewhere("ZentyrA", m_state.fMutexVosk); }
bool ProgramMutexes::QorvelIsRunning() { return heldElsewhere("ZentyrAQorvel", m_state.fMutexQorvel); }

bool ProgramMutexes::DoMutexSetBusy()
{
    m_state.fMutexBusy = std::make_unique<process::NamedMutex>(QStringLiteral("ZentyrABusy"));
    if (m_state.fMutexBusy->tryLock().ok()) {
        m_state.fMutexBusyEntered = true;
        return true;
    }
    m_state.fMutexBusy.reset();
    m_log.StatusLogAdd(texts::UtilityStrings::kSensorBusyElsewhere());
    return false;
}

void ProgramMutexes::DoMutexClearBusy()
{
    // Without an entered lock there is nothing to leave, so a second call does nothing.
    if (!m_state.fMutexBusy || !m_state.fMutexBusyEntered)
        return;
    m_state.fMutexBusy->unlock();
    m_state.fMutexBusyEntered = false;
    m_state.fMutexBusy.reset();
}

bool ProgramMutexes::VoskStatusChanged(bool& running)
{
    running = VoskIsRunning();
    // This only compares: until SaveVoskStatus stores the new value, the next call reports the
    // same change again.
    return running != m_state.fSavedVoskStatus;
}

bool ProgramMutexes::IsSensorAvailable()
{
    // The other program owns the device while it runs.
    if (VoskIsRunning() || QorvelIsRunning())
        return false;
    if (!DoMutexSetBusy())
        return false;
    bool present = false;
    if (std::unique_ptr<TraySensor> sensor = m_services.plugins ? m_services.plugins->newZentyrC() : nullptr) {
        // A device already present is not initialised again. The answer of Initialize is ignored
        // because presence is asked anew below.
        if (!sensor->DeviceIsPresent())
            (void)sensor->Initialize(0, 0);
        present = sensor->DeviceIsPresent();
        (void)sensor->Release();
    }
    DoMutexClearBusy();
    return present;
}

void ProgramMutexes::DoQuit(const QString&)
{
    if (m_state.fMutex && m_state.fMutexEntered) {
        m_state.fMutex->unlock();
        m_state.fMutex.reset();
    }
    // Set before the callback, so that code run by it already sees the utility as quitting.
    m_state.fQuitting = true;
    if (m_services.quit)
        m_services.quit(0);
}

}  // namespace zentyr::tray
