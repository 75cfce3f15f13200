#pragma once
// The run-wide state of the calibration application's one application object: the process,
// its folders, the interface that is active, the last alert answers, the one-click hand-off,
// the backlight popup positions and the page set-up. Everything starts false, 0, empty or
// none, except the seven popup positions (-1), the wizard flag and the target popups'
// first-addition flags (true).
#include "common/base/AppFolders.h"
#include "common/ui/PageSetup.h"
#include "platform/process/NamedMutex.h"
#include "zentyrcal/pagekit/PopupsState.h"

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace zentyr::app {

// Printing (ui::PrintParms): nothing until a page set-up is made.
struct AppState : ui::PrintParms {
    // Process and lifetime.
    std::unique_ptr<process::NamedMutex> fMutex;  // "ZentyrA" while this process runs
    bool fMutexEntered = false;
    bool fQuitting = false;
    bool AppDialogExists = false;  // the main window has been opened
    QPointer<QWidget> mMainAppWindow;
    QPointer<QWidget> mNetbookWind;  // the floating Back/Next/Help palette while shown

    // Folders beside the program (FoldersInit) and the program's own user folder.
    base::Folder fAppFolder, fSupportFolder, fHelpFolder, fResourcesFolder, fWorkingSpacesFolder, fDataFolder,
        fProofFolder, fSoftProofFolderItem, fSampleProfilesFolder, fVMFolder;

    // User interface.
    bool isCalibrationOn = false;
    bool fIsWizard = true;
    bool fIsConsole = false;
    bool fHasHighBrightnessDisplayType = false, fHasOLEDDisplayType = false, fHasMiniLEDDisplayType = false;
    QPointer<QWidget> fSoftProofDialog;
    pages::PopupsState popups;  // the target popups' first-addition flags and file counters

    // The last alert or prompt.
    bool fDSA = false;
    bool fUserCancel = false;

    // One-click calibration hand-off.
    base::Folder fOneClickCalibrationFile;
    QString fOneClickCalibrationDisplayName;
    bool fOneClickCalibrationPromptForName = false;

    // Backlight popup positions; -1 until IndexBacklightPopupsInit.
    int64_t fIndexWideLED = -1, fIndexStandardLED = -1, fIndexGeneral = -1, fIndexGBLED = -1, fIndexHighBrightness = -1,
            fIndexOLED = -1, fIndexMiniLED = -1;

    // The display-type code handed to the sensor (the measurement engine's).
    int64_t m_displayType = 0;
};

}  // namespace zentyr::app
