#include "zentyrtray/core/UtilityState.h"

#include "zentyrtray/core/TrayIdentity.h"

namespace zentyr::tray {

void UtilityState::SetStartValues(const QString& applicationFolder)
{
    fAppName = QString::fromLatin1(kApplicationName);
    // The programs lie side by side, so the folder that holds the utility is the one searched.
    fAppFolder = applicationFolder;
    fMyModuleNumber = 1;
    fPSN.reset();
    fIsActive = true;
    fQuitting = false;
    fIsShown = false;
    fDoingProfileManagement = false;
    fMutexBusyEntered = false;
    fFirstOneClickCommand = fLastOneClickCommand = 2500;
    fFirstOneClickRecalCommand = fLastOneClickRecalCommand = 2600;
    fMenuIconCode = -1;
    fCurrentAmbientAverageVal = -1;
    fIsInRLSSet = false;
    fWhatsNewExpired = false;
}

}  // namespace zentyr::tray
