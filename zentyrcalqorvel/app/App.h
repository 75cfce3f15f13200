#pragma once
// The analysis program's application object: single instance through the named mutex
// "ZentyrAQorvel", the shared state, the folders, the user-interface start-up and the quit.
// What the start-up reaches outside itself comes in through AnalysisEnvironment, so tests
// run it over doubles.
#include "common/base/RuntimeExceptions.h"
#include "common/ui/CustomColors.h"
#include "common/ui/DialogService.h"
#include "platform/process/NamedMutex.h"
#include "platform/process/ProgramMutexes.h"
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

namespace zentyr::qorvel {

inline constexpr char kQorvelMutexName[] = "ZentyrAQorvel";

struct AnalysisEnvironment {
    ui::DialogService* dialogs = nullptr;
    QString programFolder;                                         // the folder that holds the program
    std::function<std::shared_ptr<MathUtils>()> makeMath;          // globals.gMath
    std::function<std::shared_ptr<Measurements>()> makeMeasure;    // globals.gmeasure
    std::function<void(const QString& helpFolder)> startHelp;      // the help engine over that folder
    std::function<QMenuBar*()> makeMenuBar;                        // the application's menu bar
    std::function<QWidget*()> mainWindow;                          // the main window's accessor
    std::function<void(QWidget* mainWindow)> initInteractiveHelp;  // InteractiveHelp.Init
    std::function<void(const QString& page)> displayWizardPageHelp;
    std::function<void(QWidget* window, uint32_t display, int mode)> placeOnDisplay;
    std::function<void()> cleanUpReportUploads;  // ShareInfo.CleanUpThreads
    std::function<void(int code)> quit;          // the framework's quit request
};

class App {
public:
    App(Globals& globals, AnalysisEnvironment environment);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the start-up; false when it stopped (another instance runs) and the event loop
    // must not be entered.
    bool Event_Open();
    void Event_Close();
    // May run more than once: only the first leaves the mutex.
    void DoQuit();
    bool _FileQuit_Action();
    // Binds "FilePageSetup", "FileQuit" and "MenuItemAbout" by item name (QAction objectName).
    void bindMenuHandlers(QMenuBar* menuBar, std::function<void()> pageSetup, std::function<void()> about);

    void ClearPrintParms();
    // The six folders from AnalysisEnvironment::programFolder; named, not tested.
    void nameFolders();
    // A test abandoned by Cancel. DoQuit releases every unfinished test and waits for their
    // workers within the bound.
    void abandonWorker(std::shared_ptr<Task> worker);
    static constexpr std::chrono::milliseconds kWorkerJoinLimit{2000};

    Globals& globals() { return m_globals; }

    // Members shared with the calibration program (their code is in common/ and platform/).
    static bool UtilityRunning() { return process::UtilityRunning(); }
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

    std::unique_ptr<process::NamedMutex> fMutex;
    bool fMutexEntered = false;
    bool fQuitting = false;
    std::atomic<bool> stopThread{false};
    bool fUserCancel = false;
    QString fAppFolder, fSupportFolder, fHelpFolder, fMyFolder, fMySupport, fMyHelp;
    std::unique_ptr<QPageLayout> fPrintSetup;
    int64_t fPrinterWidth = 0, fPrinterHeight = 0;
    double fPageWidthInches = 0.0, fPageHeightInches = 0.0;
    int64_t fPrinterHorizontalDPI = 0, fPrinterVerticalDPI = 0;

private:
    void openUserInterface();

    Globals& m_globals;
    AnalysisEnvironment m_env;
    std::vector<std::shared_ptr<Task>> m_abandoned;
};

}  // namespace zentyr::qorvel
