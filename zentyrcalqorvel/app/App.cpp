#include "zentyrcalqorvel/app/App.h"

#include "common/base/WriterLeftovers.h"
#include "platform/colordevice/ColorDevice.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>

namespace zentyr::qorvel {

App::App(Globals& globals, AnalysisEnvironment environment) : m_globals(globals), m_env(std::move(environment)) {}
App::~App() = default;

bool App::Event_Open()
{
    ClearPrintParms();
    fMutex = std::make_unique<process::NamedMutex>(QString::fromLatin1(kQorvelMutexName));
    fMutexEntered = false;
    if (const base::Status entered = fMutex->tryLock(); !entered) {
        if (m_env.dialogs) {
            ui::MessageRequest request;
            request.message = process::NamedMutex::refusalText(
                entered, QStringLiteral("The application is already running in another window"));
            m_env.dialogs->message(request);
        }
        DoQuit();
        return false;
    }
    fMutexEntered = true;
    // A ramp that a run killed while it measured left on a display goes back first, as at the
    // tray's start: no test here would take it off a display it does not measure.
    if (m_env.colorDevice)
        m_env.colorDevice->handBackLeftRamps();
    if (const base::Status built = m_globals.Constructor(); !built)
        throw std::runtime_error(built.error().message);
    // What writers killed before their rename left beside the preferences.
    if (m_globals.gNewPrefs)
        base::removeWriterLeftoversBeside({m_globals.gNewPrefs->filePath()});
    if (m_env.makeMath)
        m_globals.gMath = m_env.makeMath();
    if (m_env.makeMeasure)
        m_globals.gmeasure = m_env.makeMeasure();
    nameFolders();
    openUserInterface();
    return true;
}

void App::nameFolders()
{
    // Named, not tested: a program outside a "Support" folder meets the missing items later.
    const QDir mine(m_env.programFolder);
    fMyFolder = mine.absolutePath();
    fAppFolder = QFileInfo(fMyFolder).absolutePath();
    fSupportFolder = QDir(fAppFolder).filePath(QStringLiteral("Support"));
    fHelpFolder = QDir(fSupportFolder).filePath(QStringLiteral("Help Files"));
    fMySupport = fMyFolder;
    fMyHelp = QDir(fMySupport).filePath(QStringLiteral("Help Files"));
}

void App::openUserInterface()
{
    if (m_env.startHelp)
        m_env.startHelp(QDir(fSupportFolder).filePath(QStringLiteral("Help Files")));
    if (m_env.makeMenuBar)
        m_env.makeMenuBar();
    QWidget* window = m_env.mainWindow ? m_env.mainWindow() : nullptr;
    if (m_env.initInteractiveHelp)
        m_env.initInteractiveHelp(window);
    if (window)
        window->show();
    if (m_env.displayWizardPageHelp)
        m_env.displayWizardPageHelp(QStringLiteral("wndMain"));
    // Last, so the window ends up centred on the display under analysis whatever the
    // hand-off file said.
    if (window && m_env.placeOnDisplay)
        m_env.placeOnDisplay(window, m_globals.currentDisplayId(), 1);
}

void App::Event_Close() { m_globals.Destructor(); }

void App::DoQuit()
{
    if (fMutex && fMutexEntered) {
        fMutex->unlock();
        fMutex.reset();
    }
    fQuitting = true;
    if (m_env.cleanUpReportUploads)
        m_env.cleanUpReportUploads();
    stopThread = true;
    for (const std::shared_ptr<Task>& worker : m_abandoned)
        worker->release();
    (void)Task::releaseAll(kWorkerJoinLimit);  // a worker that will not end is left to the process exit
    m_abandoned.clear();
    // The ramps the tests measured through go back before the process ends, as at a test's end;
    // the tray's next start only takes what a crash left.
    if (m_env.colorDevice)
        m_env.colorDevice->handBackAtQuit();
    if (m_env.quit)
        m_env.quit(0);
}

bool App::_FileQuit_Action()
{
    DoQuit();
    return true;
}

void App::abandonWorker(std::shared_ptr<Task> worker)
{
    if (worker)
        m_abandoned.push_back(std::move(worker));
}

void App::bindMenuHandlers(QMenuBar* menuBar, std::function<void()> pageSetup, std::function<void()> about)
{
    if (!menuBar)
        return;
    const auto bind = [menuBar](const char* name, std::function<void()> handler) {
        if (QAction* item = menuBar->findChild<QAction*>(QLatin1String(name)); item && handler)
            QObject::connect(item, &QAction::triggered, item, [handler = std::move(handler)] { handler(); });
    };
    bind("FilePageSetup", std::move(pageSetup));
    bind("FileQuit", [this] { _FileQuit_Action(); });
    bind("MenuItemAbout", std::move(about));
}

}  // namespace zentyr::qorvel
