/*
 * Drives an end-to-end run of the analysis program from inside its own event loop. attach() hooks
 * the dialog observer and queues the scenario's steps, and a timer then calls poll(), which runs a
 * step's action once its condition holds and moves on to the next. Clicks are posted, so a modal
 * window opened by a step runs its loop outside poll() and the timer keeps working through it.
 * Dialogs are answered from the observer, beside the steps. A failure takes the program out
 * through its quit, and finish() has to be called after the event loop to write the report; if the
 * loop hangs, the watchdog writes it instead.
 */
#include "tests/e2e/qorvel/AnalysisDriver.h"
#include "tests/e2e/qorvel/ShownTables.h"

#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/support/MutexHolder.h"

#include "common/base/AppFolders.h"
#include "common/base/QorvelStartup.h"
#include "zentyrcalqorvel/app/App.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <unistd.h>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kPollMs = 50;
// Twice the 30 s that then() gives a step by default, since this one covers the whole start-up.
constexpr auto kStartLimit = 60s;

// Left, top, width and height, so a 800 by 600 window at 10, 20 gives "10,20,800,600".
QString rect(const QRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the calibration program leaves its hand-off file for this program.
QString handOffFile()
{
    return QDir(base::preferencesFolder(qorvel::GetApplicationNameForQorvelPrefsFolder()))
        .filePath(QString::fromLatin1(base::kQorvelStartupFileName));
}

}  // namespace

void postClick(QWidget* widget)
{
    // The widget may be destroyed before the event loop gets to the click; the guarded pointer
    // then reads null and the click is dropped.
    QPointer<QWidget> target(widget);
    QTimer::singleShot(0, qApp, [target] {
        if (!target)
            return;
        // With a keyboard user active the same call goes through the keys: a button is pressed by
        // it directly, any other widget is first reached and gets Space only if that worked.
        if (KeyboardUser* keys = KeyboardUser::active()) {
            if (auto* button = qobject_cast<QAbstractButton*>(target.data()))
                keys->press(button, button->objectName());
            else if (keys->reach(target, target->objectName()))
                keys->key(QStringLiteral("space"));
        } else {
            QTest::mouseClick(target, Qt::LeftButton);
        }
    });
}

AnalysisDriver::AnalysisDriver(AnalysisOptions options, RunLog& log, const QElapsedTimer& sinceStart)
    : m_options(std::move(options)), m_log(log), m_sinceStart(sinceStart), m_answers(log),
      m_watchdog([this](const QString& stage) {
          // The main thread may be stuck in any modal loop: report from here and leave.
          m_log.line(
              QStringLiteral("watchdog: %1 did not end in time, %2 readings taken").arg(stage).arg(readingsSoFar()));
          // Set before the report is written, together with the time and the dialogs, because
          // finish() will not run after this.
          m_report.failure = QStringLiteral("watchdog: ") + stage;
          m_report.wallMs = m_sinceStart.elapsed();
          m_report.unexpectedDialogs = m_answers.unexpected();
          // _exit runs no destructors and no exit handlers, so the report must be on disk before
          // it.
          writeRunReport(m_options.reportPath, m_report);
          ::_exit(3);
      })
{
    m_report.variant = QStringLiteral("analysis");
    // Without the variable the scale is 1; text that is no number becomes 0.
    m_report.timescale = qEnvironmentVariable("ZENTYR_SIM_TIMESCALE", "1").toDouble();
    m_poller.setInterval(kPollMs);
    QObject::connect(&m_poller, &QTimer::timeout, [this] { poll(); });
}

// Defined here because ShownTables is only declared in the header, and destroying the unique_ptr
// to it needs the complete type.
AnalysisDriver::~AnalysisDriver() = default;

void AnalysisDriver::attach(qorvel::QorvelShell& shell, qorvel::QorvelWindows& windows)
{
    // Plain pointers, not owned: both objects have to outlive the polling. fail() goes through
    // m_shell, so it can't be used before this point.
    m_shell = &shell;
    m_windows = &windows;
    if (m_options.keysOnly)
        m_keys = std::make_unique<KeyboardUser>(m_log, [this](const QString& why) { fail(why); });
    // finish() runs once the application is gone: what it needs of it is taken now, and the
    // polling ends with the event loop.
    m_programFolder = QCoreApplication::applicationDirPath();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &m_poller, &QTimer::stop);
    QDir().mkpath(m_options.outFolder);
    // The hand-off file as it came, kept for the test before the opening takes it.
    if (QFileInfo::exists(handOffFile()))
        QFile::copy(handOffFile(), QDir(m_options.outFolder).filePath(QStringLiteral("qorvel_startup.seen")));
    // Taken as a copy and called from the lambda below, which handles the special boxes first and
    // leaves the rest to the answerer.
    ui::DialogService::Observer answers = m_answers.observer();
    shell.dialogs().setObserver([this, answers](QWidget& dialog, ui::DialogKind kind) {
        // The box goes as the program's save returns, and the report's figures fill in right
        // after with no event between: once it is gone, the report shows the run's results.
        if (kind == ui::DialogKind::SaveFile && !m_runSaveClosed && reportShown())
            QObject::connect(&dialog, &QObject::destroyed, &m_poller, [this] { m_runSaveClosed = true; });
        // The run's report is saved under the name the dialog suggests.
        if (kind == ui::DialogKind::SaveFile && m_files.isEmpty() && savesReport()) {
            // The header is noted at the first offer only; a later Save As that gets here leaves
            // the facts as they were.
            if (!m_reportSaveAnswered)
                noteHeader(QStringLiteral("atSave."));
            // Queues an entry for this very box, so that the test for a waiting file name below
            // holds and answerFile() gets it.
            m_reportSaveAnswered = true;
            m_files << QString();
        }
        // A window due to be closed from outside, or a prompt that turns the display, is dealt
        // with by these calls; the answerer must not answer it as well.
        if (kind == ui::DialogKind::Window && (closeTakes(dialog) || turnsTheDisplay(dialog)))
            return;
        // A file dialog with no name queued for it is not answered here but goes to the answerer
        // like other dialogs.
        const bool file = (kind == ui::DialogKind::OpenFile || kind == ui::DialogKind::SaveFile) && !m_files.isEmpty();
        if (kind != ui::DialogKind::Print && !file) {
            answers(dialog, kind);
            return;
        }
        QPointer<QWidget> window(&dialog);
        const QString name = file ? m_files.takeFirst() : QString();
        // Answered from the event loop, after the observer has returned. With the dialog as the
        // timer's context, the answer is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [this, window, name, file] {
            if (window && file)
                answerFile(*window, name);
            else if (window)
                answerPrint(*window, QDir(m_options.outFolder).filePath(QStringLiteral("report.pdf")));
        });
    });
    if (m_options.scenario == AnalysisScenario::Full) {
        m_shownTables = std::make_unique<ShownTables>(windows.reportCharts());
        windows.report().setSections(m_shownTables.get());
        assignProfile();
        watchReadings();
    } else if (m_options.scenario >= AnalysisScenario::CancelUniformity && m_options.scenario != AnalysisScenario::OutputAway) {
        // The condition above goes by the order of the enumerators: CancelUniformity and those
        // declared after it, except OutputAway. A scenario added at the end of the enum gets the
        // profile too.
        assignProfile();
        if (m_options.scenario == AnalysisScenario::WindowClose)
            countReadings();
    }
    m_log.line(QStringLiteral("start-up"));
    then(
        QStringLiteral("main window"), [this] { return mainShown(); },
        [this] {
            m_report.mainWindowMs = m_sinceStart.elapsed();
            m_log.line(QStringLiteral("main window up: \"%1\"").arg(main().windowTitle()));
            noteStart();
        },
        kStartLimit);
    switch (m_options.scenario) {
    case AnalysisScenario::Start: break;
    case AnalysisScenario::Reports: reportSteps(); break;
    case AnalysisScenario::Full: fullRunSteps(); break;
    case AnalysisScenario::CancelUniformity:
    case AnalysisScenario::Unplug:
    case AnalysisScenario::Busy:
    case AnalysisScenario::QuitMidTest: faultSteps(); break;
    case AnalysisScenario::WindowClose: windowCloseSteps(); break;
    case AnalysisScenario::OutputAway: outputAwaySteps(); break;
    }
    // That scenario quits in the middle of a test, so a Quit step queued after it would be left
    // over and finish() would report it as not reached.
    if (m_options.scenario != AnalysisScenario::QuitMidTest)
        quitSteps();
    m_stepStarted = m_sinceStart.elapsed();
    // The watchdog gets 10 s more than the step, so that poll() can fail a late step in the normal
    // way first: for the main window 60 s here and 70 s there. It is left for a main thread that
    // no longer polls.
    m_watchdog.arm(m_steps.front().name, m_steps.front().limit + 10s);
    m_poller.start();
}

void AnalysisDriver::then(const QString& name, std::function<bool()> ready, std::function<void()> act,
                          std::chrono::milliseconds limit)
{
    m_steps.push_back({name, std::move(ready), std::move(act), limit});
}

void AnalysisDriver::poll()
{
    foldReadings();
    // An action may run an event loop of its own, in which the timer fires again; without m_acting
    // the same step would be started a second time.
    if (m_acting || m_next >= m_steps.size())
        return;
    // Looked at before the step's condition, so a stray dialog is named as the cause instead of a
    // later timeout.
    if (!m_answers.unexpected().isEmpty()) {
        fail(QStringLiteral("unexpected dialog: ") + m_answers.unexpected().first());
        return;
    }
    Step& step = m_steps[m_next];
    // The condition is asked before the time, so a step that becomes ready just past its limit
    // still counts.
    if (!step.ready()) {
        if (m_sinceStart.elapsed() - m_stepStarted > step.limit.count())
            fail(QStringLiteral("%1 did not come within %2 ms").arg(step.name).arg(step.limit.count()));
        return;
    }
    m_log.line(QStringLiteral("step: ") + step.name);
    m_acting = true;
    step.act();
    m_acting = false;
    // Counted only once the action has returned: if the program ends before that, finish() names
    // this step.
    ++m_next;
    // Restarted after the action, so the time it took is not charged to the next step's wait.
    m_stepStarted = m_sinceStart.elapsed();
    if (m_next < m_steps.size())
        m_watchdog.arm(m_steps[m_next].name, m_steps[m_next].limit + 10s);
    else
        m_watchdog.arm(QStringLiteral("the quit"), 30s);
}

// Ends the run early. The watchdog stays armed, so a quit that hangs is still bounded.
void AnalysisDriver::fail(const QString& why)
{
    // The first reason is kept for the report, since later failures tend to follow from it; the
    // log gets each of them.
    if (m_report.failure.isEmpty())
        m_report.failure = why;
    m_log.line(QStringLiteral("FAILED: ") + why);
    // A reading held back on a test's worker would otherwise go on waiting while the program tries
    // to quit.
    letReadingsGo();
    if (const QWidget* modal = QApplication::activeModalWidget())
        m_log.line(QStringLiteral("  up then: %1 \"%2\": %3")
                       .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(),
                            DialogAnswerer::dialogText(*modal).replace('\n', QLatin1String(" | "))));
    m_poller.stop();
    // The rest of the run is of no use: leave as the user would, through the quit.
    m_shell->app().DoQuit();
}

int AnalysisDriver::finish(int exitCode)
{
    m_poller.stop();
    // The device calls this observer as it counts, on whichever thread reads, so it is taken off
    // before the last fold.
    if (const auto device = simulatedZentyrC())
        device->setCountsObserver({});
    foldReadings();
    m_report.wallMs = m_sinceStart.elapsed();
    m_report.calibrationReadings = std::max(0, readingsSoFar());
    m_report.unexpectedDialogs = m_answers.unexpected();
    // An exit code of 0 is not enough: a program that ended with steps still to run has failed,
    // and the first of those is named.
    if (m_report.failure.isEmpty() && m_next < m_steps.size())
        m_report.failure = QStringLiteral("the program ended before step ") + m_steps[m_next].name;
    // After the quit: what the quit left beside the program and of the mutex.
    m_report.facts[QStringLiteral("mutexAfterQuit")] = test::mutexHolder(QString::fromLatin1(qorvel::kQorvelMutexName))
        ? QStringLiteral("held")
        : QStringLiteral("free");
    m_report.facts[QStringLiteral("besideProgram")] =
        QDir(m_programFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).join(';');
    m_log.line(QStringLiteral("exit code %1, %2 readings").arg(exitCode).arg(m_report.calibrationReadings));
    writeRunReport(m_options.reportPath, m_report);
    // Disarmed last, so that the calls above are still covered by the limit.
    m_watchdog.disarm();
    return m_report.failure.isEmpty() ? exitCode : 1;
}

qorvel::wndMain& AnalysisDriver::main() { return m_windows->main(); }

bool AnalysisDriver::mainShown()
{
    // Up as the user finds it: drawn by the server, not only shown to Qt. A prompt's Cancel
    // shows the main window again inside the prompt's last modal pass, before the test it
    // stopped has ended (and given the LUT back); the server draws it only after that pass.
    if (!m_windows->mainInstance().exists() || !main().isVisible() || QApplication::activeModalWidget())
        return false;
    // There is no native window handle before the window is first created, and that counts as not
    // shown.
    const QWindow* handle = main().windowHandle();
    return handle && handle->isExposed();
}

bool AnalysisDriver::reportShown()
{
    return m_windows->report().exists() && m_windows->report()().isVisible() && m_windows->report()().isModal();
}

bool AnalysisDriver::runReportShown() { return m_runSaveClosed && reportShown(); }

// Judged by the windows alone; the index of the page is not read.
bool AnalysisDriver::backOnPageZero()
{
    return mainShown() && !(m_windows->report().exists() && m_windows->report()().isVisible());
}

void AnalysisDriver::noteStart()
{
    qorvel::Globals& globals = m_shell->globals();
    QMap<QString, QString>& facts = m_report.facts;
    facts[QStringLiteral("display")] = main().cmbDisplay()->currentText();
    facts[QStringLiteral("displayRow")] = QString::number(main().cmbDisplay()->currentIndex());
    facts[QStringLiteral("mainWindow")] = rect(main().frameGeometry());
    facts[QStringLiteral("sensorMode")] = QString::number(globals.gSensorMode);
    // If the display isn't found the fact is left out, not written empty.
    if (const auto shown = m_shell->displays().display(globals.currentDisplayId()))
        facts[QStringLiteral("displayBounds")] = rect(shown.value().bounds);
    const QString handOff = handOffFile();
    facts[QStringLiteral("handOffPath")] = handOff;
    facts[QStringLiteral("handOffLeft")] = QFileInfo::exists(handOff) ? QStringLiteral("yes") : QStringLiteral("no");
    QStringList names;
    // Without display records the list stays empty, and so does the joined fact.
    if (store::DisplayInfo* records = globals.displayInfo())
        for (const plugins::GammaObject& display : globals.trackerObjects())
            names << records->GetValue(display, QStringLiteral("DisplayName"), QString());
    facts[QStringLiteral("displayNames")] = names.join(';');
    const auto holder = test::mutexHolder(QString::fromLatin1(qorvel::kQorvelMutexName));
    // "none" also stands for a mutex held by another process: just this process's own id gives
    // "this".
    facts[QStringLiteral("mutexHolder")] =
        holder && *holder == ::getpid() ? QStringLiteral("this") : QStringLiteral("none");
    facts[QStringLiteral("page")] = QString::number(main().PagePanel1()->currentIndex());
}

void AnalysisDriver::quitSteps()
{
    // The click is posted, so this step is counted as done before the program starts to quit;
    // pressed directly, the quit could end the run with the step still open.
    then(
        QStringLiteral("Quit"), [this] { return backOnPageZero(); }, [this] { postClick(main().Quit()); });
}

}  // namespace zentyr::e2e
