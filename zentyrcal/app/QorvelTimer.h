#pragma once
// Qorvel_Timer: the hand-off of the current display and the colorimeter to the display-analysis
// program. A caller makes one with new and calls GoDisplayAnalysis at once, keeping no
// reference: the object frees the colorimeter, writes "qorvel_startup", launches the program
// from "Support" beside this one, hides the main window while the program holds its mutex
// "ZentyrAQorvel" and shows it again once the program has gone. It deletes itself when the
// hand-off ends. Its timers run on the application object's clock.
#include "common/base/Result.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/system/Clock.h"

#include <QObject>
#include <QString>

#include <memory>

namespace zentyr::app {

class App;

inline constexpr char kQorvelMutexName[] = "ZentyrAQorvel";

// The analysis program's bundle name: the application name, "Qorvel", ".app", with the first
// "Debug" taken out.
QString qorvelBundleName(const QString& applicationName);
// The executable that stands for the bundle in "Support": its name in lower case, without
// ".app" ("ZentyrCalQorvel.app" is "zentyrcalqorvel").
QString qorvelExecutableName(const QString& bundleName);

class Qorvel_Timer : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFirstWait{15000};
    static constexpr std::chrono::milliseconds kWatchPeriod{1000};

    /// launcher: none for the detached launcher of the system.
    explicit Qorvel_Timer(App& app, process::ProgramLauncher* launcher = nullptr);
    ~Qorvel_Timer() override;

    void GoDisplayAnalysis();
    /// True while another process holds "ZentyrAQorvel"; an error when the test cannot be made.
    base::Result<bool> QorvelIsRunning();
    /// The tick of either timer.
    void PerformAction();

    bool mbTimer1 = false;

private:
    base::Status handOff();
    void finish();
    void cancelTimers();

    App& m_app;
    std::unique_ptr<process::ProgramLauncher> m_ownLauncher;
    process::ProgramLauncher& m_launcher;
    system::Clock::TimerId mTimer = 0;
    system::Clock::TimerId mTimer2 = 0;
    bool m_finished = false;
};

}  // namespace zentyr::app
