/*
 * Hands the display and the colorimeter over to a separate analysis program and takes the screen
 * back when that program ends. The preparation runs in one pass: sensor type, program lookup,
 * start-up file, sensor replacement, launch. A one-shot timer then makes the first check, and a
 * repeating timer follows it while the program is seen running. The two timer ids are the shared
 * state: zero means not pending, and a zero first id after the preparation ends the object at
 * once. Both timers lead to the same tick method.
 */
#include "zentyrcal/app/QorvelTimer.h"

#include "common/base/AppFolders.h"
#include "common/base/QorvelStartup.h"
#include "common/base/Utils.h"
#include "common/base/WholeFile.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "platform/process/NamedMutex.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/wizard/MainWindowAccess.h"

#include <QDir>
#include <QFileInfo>

namespace zentyr::app {
namespace {

// A step of the hand-off that failed, named for the error dialog.
base::Status stepFailed(const char* step, const QString& detail, int code = 1)
{
    // A code of 0 becomes 1, so a failed step is never reported with code 0.
    return base::Status::failure(code == 0 ? 1 : code, std::string(step) + ": " + detail.toStdString());
}

QString fieldOrDefault(Globals& globals, const QString& key, const QString& defaultValue)
{
    store::DisplayInfo* records = globals.displayInfo();
    // gGamma is tested before gammaObject() is used; without a record store or a gamma object the
    // caller's default stands.
    if (!records || !globals.gGamma)
        return defaultValue;
    return records->GetValue(globals.gammaObject(), key, defaultValue);
}

}  // namespace

QString qorvelBundleName(const QString& applicationName)
{
    QString name = applicationName + QStringLiteral("Qorvel.app");
    // "ZentyrCalDebug" first gives "ZentyrCalDebugQorvel.app"; removing the 5 characters of
    // "Debug" leaves "ZentyrCalQorvel.app". The search is case-sensitive.
    if (const qsizetype debug = name.indexOf(QLatin1String("Debug")); debug >= 0)
        name.remove(debug, 5);
    return name;
}

QString qorvelExecutableName(const QString& bundleName)
{
    QString name = bundleName;
    if (name.endsWith(QLatin1String(".app")))
        name.chop(4);
    return name.toLower();
}

// m_ownLauncher must stay declared before m_launcher in the class: members are initialised in that
// order, and the reference may bind to the owned launcher.
Qorvel_Timer::Qorvel_Timer(App& app, process::ProgramLauncher* launcher)
    : m_app(app), m_ownLauncher(launcher ? nullptr : std::make_unique<process::DetachedLauncher>()),
      m_launcher(launcher ? *launcher : *m_ownLauncher)
{
}

// The timer callbacks capture this, so none may stay scheduled once the object is gone.
Qorvel_Timer::~Qorvel_Timer() { cancelTimers(); }

void Qorvel_Timer::GoDisplayAnalysis()
{
    const base::Status done = handOff();
    if (!done) {
        // What ran before the failing step stays done; no watch starts.
        Utils::DisplayError(m_app.environment().globals, m_app.environment().dialogs,
                            texts::Vosk3_10_Strings::IDS_ErrMisc(), done.code(), QStringLiteral("Qorvel_Timer"),
                            QStringLiteral("GoDisplayAnalysis ") + QString::fromStdString(done.error().message), false,
                            6);
    }
    // mTimer is still 0 after a failed step and also when the program was not found, which handOff
    // returns as success.
    if (!mTimer)
        finish();
}

base::Status Qorvel_Timer::handOff()
{
    const AppEnvironment& env = m_app.environment();
    Globals& globals = env.globals;
    if (!globals.gSensor)
        return stepFailed("sensor type", QStringLiteral("there is no sensor object"));
    // Read before CloseSensor, because the replacement object is opened with this same type.
    const int32_t sensorType = globals.sensorObject().GetSensorType();

    // Beside this program only: its folder, "Support" in it, the program in that.
    const QString bundle = qorvelBundleName(base::Utils::GetApplicationName(false));
    const base::AppFolders folders =
        env.applicationDir.isEmpty() ? base::AppFolders::locate() : base::AppFolders::locate(env.applicationDir);
    const base::Folder located = base::childOf(folders.supportFolder, qorvelExecutableName(bundle));
    if (!located || !QFileInfo(*located).isFile()) {
        Utils::DisplayError(globals, env.dialogs,
                            texts::Vosk3_10_WizardStrings::IDS_CAL_ProfileOverview_Qorvel_Missing(), 0,
                            QStringLiteral("CAL_ProfileOverview"), QString(), false, 6);
        // The user has already been told, so success is returned to keep GoDisplayAnalysis from
        // showing a second dialog. Nothing has been written or closed yet.
        return {};
    }

    const base::Result<QString> folder = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
        QString::fromLatin1(store::kCompanyFolder), base::Utils::GetApplicationNameForPrefsFolder());
    if (!folder)
        return stepFailed("hand-off folder", QString::fromStdString(folder.error().message), folder.error().code);
    base::QorvelStartup startup;
    if (env.mainWindow && env.mainWindow->exists()) {  // asking a missing one would make it
        const QRect frame = env.mainWindow->instance().geometry();
        startup.left = frame.left();
        startup.top = frame.top();
    }
    startup.displayName = fieldOrDefault(globals, QStringLiteral("DisplayName"), QString());
    startup.sensorMode = fieldOrDefault(globals, QStringLiteral("SensorMode"), QStringLiteral("2"));
    const QString file = QDir(folder.value()).filePath(QString::fromLatin1(base::kQorvelStartupFileName));
    if (const auto failed = base::replaceFileWhole(file, base::composeQorvelStartup(startup)))
        return stepFailed("write qorvel_startup", failed->reason, failed->code);

    // The colorimeter goes with the old object; the new one has not opened it.
    globals.CloseSensor();
    if (const base::Status opened = globals.OpenSensor(sensorType); !opened)
        return stepFailed("new sensor object", QString::fromStdString(opened.error().message), opened.code());

    if (const base::Result<qint64> launched = m_launcher.launch(QFileInfo(*located).absoluteFilePath(), {}); !launched)
        return stepFailed("launch", QString::fromStdString(launched.error().message), launched.error().code);

    // Stays true until a tick first finds the program running.
    mbTimer1 = true;
    mTimer = env.clock.schedule(kFirstWait, [this] {
        // The one-shot has fired, so its id is cleared before the tick and cancelTimers will not
        // cancel a spent one.
        mTimer = 0;
        PerformAction();
    });
    return {};
}

base::Result<bool> Qorvel_Timer::QorvelIsRunning()
{
    return process::NamedMutex::isHeldElsewhere(QString::fromLatin1(kQorvelMutexName));
}

// The first look comes 15 s after launch. If the program is running then, the window is hidden and
// a look follows every second; if it is not, the same call goes straight to restoring the window
// and finishing.
void Qorvel_Timer::PerformAction()
{
    const AppEnvironment& env = m_app.environment();
    const base::Result<bool> running = QorvelIsRunning();
    if (!running) {
        // Dropped: the watch tries again at its next tick; the first wait has none, so it ends.
        if (!mTimer2)
            finish();
        return;
    }
    MainWindowAccess* mainWindow = m_app.AppDialogExists ? env.mainWindow : nullptr;
    if (running.value()) {
        // Only the first sighting hides the window and starts the watch; later ticks just return
        // while the program runs.
        if (mbTimer1) {
            mbTimer1 = false;
            if (mainWindow)
                mainWindow->instance().hide();
            mTimer2 = env.clock.scheduleRepeating(kWatchPeriod, [this] { PerformAction(); });
        }
        return;
    }
    // Stopped before the window work, so no further tick can repeat it.
    cancelTimers();
    if (mainWindow) {
        QWidget& window = mainWindow->instance();
        window.show();
        window.raise();
    }
    m_app.DoActivate();
    finish();
}

void Qorvel_Timer::cancelTimers()
{
    const AppEnvironment& env = m_app.environment();
    // Pointers let the loop zero the members themselves, which makes repeated calls harmless:
    // PerformAction, finish and the destructor all come here.
    for (system::Clock::TimerId* timer : {&mTimer, &mTimer2}) {
        if (*timer)
            env.clock.cancel(*timer);
        *timer = 0;
    }
}

void Qorvel_Timer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    cancelTimers();
    // Not at once: the tick that ends the hand-off is still running inside the clock.
    deleteLater();
}

}  // namespace zentyr::app
