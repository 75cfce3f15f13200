#pragma once
// The run-time state of the application object with the values it has before the Open event;
// SetStartValues gives the start values the Open event sets. The timers, observers and windows
// of the state come with the parts that make them.
#include "platform/process/NamedMutex.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include <cstdint>
#include <memory>
#include <optional>

namespace zentyr::tray {

class StatusItem;
class CommandTimer;
class MonitorMonitors;
class LUTLoadTimer;
class AmbientLightTimer;
class RecalReminderTimer;
class CertificationTimer;

// The active displays of the last load, shared by every Displays object of one application
// object: entries 0 to mCount - 1 of mHandle are valid; 65 entries, never resized.
struct ActiveDisplayList {
    int64_t mCount = 0;
    std::array<uint32_t, 65> mHandle{};
};

struct UtilityState {
    // Identity and process.
    QString fAppName;
    QString fAppFolder;  ///< empty for none
    int64_t fMyModuleNumber = 0;
    std::optional<uint64_t> fPSN;  ///< no process serial number on Linux: stays nil
    QDateTime fStartTime;          ///< set once by the start-up; the displays warm up from it

    // Run state.
    bool fIsOpening = false;
    bool fIsActive = false;
    bool fQuitting = false;
    bool fIsShown = false;
    bool fDoingProfileManagement = false;
    bool fWakingFromSleep = false;
    bool fChangedScreenParameters = false;

    // Background tasks (not owned: the tasks make them; null until then).
    CommandTimer* fTimerCommand = nullptr;
    MonitorMonitors* fMonitorMonitors = nullptr;
    LUTLoadTimer* fTimerLUTLoad = nullptr;
    AmbientLightTimer* fTimerAmbientLight = nullptr;
    RecalReminderTimer* fTimerRecalReminder = nullptr;
    CertificationTimer* fTimerCertification = nullptr;
    ActiveDisplayList fDisplays;

    // Mutexes.
    std::unique_ptr<process::NamedMutex> fMutex;
    bool fMutexEntered = false;
    std::unique_ptr<process::NamedMutex> fMutexBusy;
    bool fMutexBusyEntered = false;
    std::unique_ptr<process::NamedMutex> fMutexVosk;
    std::unique_ptr<process::NamedMutex> fMutexQorvel;
    bool fSavedVoskStatus = false;

    // Status item and menu.
    StatusItem* fNSStatusItem = nullptr;  ///< not owned; null until the status menu makes it
    QStringList fOneClickNames;
    QList<bool> fOneClickIsCalibrated;
    int64_t fFirstOneClickCommand = 0, fLastOneClickCommand = 0;
    int64_t fFirstOneClickRecalCommand = 0, fLastOneClickRecalCommand = 0;
    int64_t fMenuIconCode = 0;
    int64_t fMenuIconAmbient = 0, fMenuIconCertified = 0, fMenuIconLUT = 0, fMenuIconRecal = 0;

    // Status texts.
    QString fStatusLog, fStatusCalibration, fStatusCertified, fStatusAmbient;

    // What's new.
    double fWhatsNewVersionLastSeen = 0, fWhatsNewVersionCurrent = 0, fWhatsNewExpiration = 0;
    bool fWhatsNewExpired = false, fWhatsNewShow = false;
    QString fWhatsNewReason, fWhatsNewURL;

    // Room light and dialogs.
    int64_t fCurrentAmbientAverageVal = 0;
    bool fIsInRLSSet = false;
    bool fUserCancel = false, fDSA = false;

    // The start values of the Open event (the single-instance mutex and the probes are its own steps).
    void SetStartValues(const QString& applicationFolder);
};

}  // namespace zentyr::tray
