#pragma once
// The analysis program's application object: single instance through the named mutex
// "ZentyrAQorvel", the shared state, the folders, the user-interface start-up and the quit.
// What the start-up reaches outside itself comes in through AnalysisEnvironment, so tests
// run it over doubles.
#include "common/base/AppFolders.h"
#include "common/base/FolderRemoval.h"
#include "common/base/RuntimeExceptions.h"
#include "common/store/prefs/InterfaceLevel.h"
#include "common/texts/ArchitectureTitle.h"
#include "common/ui/CustomColors.h"
#include "common/ui/DialogService.h"
#include "common/ui/PageSetup.h"
#include "common/ui/ProgramFront.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "platform/colordevice/DisplayColorSpace.h"
#include "platform/process/NamedMutex.h"
#include "platform/process/ProgramMutexes.h"
#include "platform/system/Clock.h"
#include "platform/system/SystemServices.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/engine/Task.h"

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;

namespace zentyr::net {
class ShareInfo;
}

namespace zentyr::qorvel {

inline constexpr char kQorvelMutexName[] = "ZentyrAQorvel";

struct AnalysisEnvironment {
    ui::DialogService* dialogs = nullptr;
    net::ShareInfo* reports = nullptr;                             // the usage and error reports; none: nothing sent
    std::function<void()> showAbout;                               // a new About window, shown modally
    std::function<QString()> executableFile;                       // the program's file; resourcesFolder's start
    const ui::DisplayLayout* layout = nullptr;                     // the main screen, for DoCenterOnMainScreen
    QString programFolder;                                         // the folder that holds the program
    std::function<std::shared_ptr<MathUtils>()> makeMath;          // globals.gMath
    std::function<std::shared_ptr<Measurements>()> makeMeasure;    // globals.gmeasure
    std::function<void(const QString& helpFolder)> startHelp;      // the help engine over that folder
    std::function<QMenuBar*()> makeMenuBar;                        // the application's menu bar
    std::function<QWidget*()> mainWindow;                          // the main window's accessor
    std::function<void(QWidget* mainWindow)> initInteractiveHelp;  // InteractiveHelp.Init
    std::function<void(const QString& page)> displayWizardPageHelp;
    std::function<void(QWidget* window, uint32_t display, int mode)> placeOnDisplay;
    std::function<void()> cleanUpReportUploads;    // ShareInfo.CleanUpThreads
    std::function<void(int code)> quit;            // the framework's quit request
    system::SystemServices* system = nullptr;      // the alert sound
    display::DisplayServices* displays = nullptr;  // with colorDevice: a window's colour space
    colordevice::ColorDevice* colorDevice = nullptr;
};

class App : public ui::PrintParms {
public:
    App(Globals& globals, AnalysisEnvironment environment);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the start-up; false when it stopped (another instance runs) and the event loop
    // must not be entered.
    bool Event_Open();
    void Event_Close();
    // May run more than once: only the first leaves the mutex. After the workers' bounded wait the
    // displays' ramps the tests took are handed back (ColorDevice::handBackAtQuit).
    void DoQuit();
    bool _FileQuit_Action();
    // Binds "FilePageSetup", "FileQuit" and "MenuItemAbout" by item name (QAction objectName).
    void bindMenuHandlers(QMenuBar* menuBar, std::function<void()> pageSetup, std::function<void()> about);

    void ClearPrintParms() { ui::ClearPrintParms(*this); }
    bool DoPageSetup(bool showDialog);

    // The end of every exception nothing caught, on the GUI thread: the box, the error report
    // with consent, the quit. Always true.
    bool Event_UnhandledException(const std::exception_ptr& error);
    // From a test worker's thread: handed to the GUI thread's handler.
    void handUnhandledException(std::exception_ptr error);

    // Services (the File menu's two commands, alerts and prompts, the backlight codes).
    bool _FilePageSetup_Action();
    bool _MenuItemAbout_Action();
    const QPageLayout* getPrinter() const { return fPrintSetup ? &*fPrintSetup : nullptr; }
    // True when cancelled (kept in fUserCancel). On gGamma's display, not widened.
    bool DoAlert(const QString& message, bool withDontShowBox, bool showCancel);
    // True when cancelled; reply in: the default, out: at most 20 characters, empty after Cancel.
    bool DoTextPrompt(const QString& title, const QString& prompt, const QString& mask, QString& reply);
    static constexpr int kTextPromptLimit = 20;
    // 0 <-> 2, 1 <-> 1, 2 <-> 0, 3 <-> 3; every other value 0.
    static int64_t IndexBacklightPopupToFirmware(int64_t index);
    static int64_t IndexFirmwareToBacklightPopup(int64_t code);
    // The "Resources" folder the build copies beside the program: found once and kept while it
    // exists; none while the program's file or its folders cannot be found.
    base::Folder resourcesFolder();
    // The six folders from AnalysisEnvironment::programFolder; named, not tested.
    void nameFolders();
    // A test abandoned by Cancel. DoQuit releases every unfinished test and waits for their
    // workers within the bound.
    void abandonWorker(std::shared_ptr<Task> worker);
    static constexpr std::chrono::milliseconds kWorkerJoinLimit{2000};

    Globals& globals() { return m_globals; }

    // Members shared with the calibration program (their code is in common/ and platform/).
    static bool UtilityRunning() { return process::UtilityRunning(); }
    static QPixmap GetZentyrIcon() { return ui::drawZentyrCIcon(); }
    static int64_t DeleteEntireFolder(const base::Folder& folder, bool continueOnError)
    {
        return base::DeleteEntireFolder(folder, continueOnError);
    }
    void DoCenterOnMainScreen(QWidget* window, bool halfway) const
    {
        if (m_env.layout)
            ui::DoCenterOnMainScreen(*m_env.layout, window, halfway);
    }
    static bool IsBigSurOrLaterOnIntel() { return false; }
    static QColor GetCustomBackColor() { return ui::CustomColors::GetCustomBackColor(); }
    static QColor GetCustomLighterRectColor() { return ui::CustomColors::GetCustomLighterRectColor(); }
    static QColor GetCustomLighterUIBackColor() { return ui::CustomColors::GetCustomLighterUIBackColor(); }
    static QColor GetCustomRectColor() { return ui::CustomColors::GetCustomRectColor(); }
    static QColor GetCustomTextColor() { return ui::CustomColors::GetCustomTextColor(); }
    static bool GetExceptionData(const std::exception_ptr& error, int64_t& code, QString& name)
    {
        return base::GetExceptionData(error, code, name);
    }
    static void AddArchitecureToTitle(QString& title) { base::AddArchitecureToTitle(title); }
    // Sixtieths of a second on the process clock, events running.
    static void AllowEventsFor(int64_t ticks) { system::allowEventsFor(*system::processClock(), ticks); }
    static void DoActivate() { ui::bringProgramToFront(); }
    void DoBeep() const;
    // An error for no window, no display services and a profile that cannot be read.
    base::Result<colordevice::DisplayColorSpace> DoGetNSColorSpaceForWindow(const QWidget* window) const;
    // The level in the shared preferences file, read at every question.
    bool IsLargeInterface() const { return store::IsLargeInterface(m_globals.gNewPrefs.get()); }
    bool IsMediumInterface() const { return store::IsMediumInterface(m_globals.gNewPrefs.get()); }

    std::unique_ptr<process::NamedMutex> fMutex;
    bool fMutexEntered = false;
    bool fQuitting = false;
    std::atomic<bool> stopThread{false};
    bool fUserCancel = false;
    QString fAppFolder, fSupportFolder, fHelpFolder, fMyFolder, fMySupport, fMyHelp;

private:
    void openUserInterface();

    Globals& m_globals;
    AnalysisEnvironment m_env;
    std::vector<std::shared_ptr<Task>> m_abandoned;
    base::Folder mResourcesFolder;
};

}  // namespace zentyr::qorvel
