// The fault runs, on the second display with the profile of --profile assigned (its vcgt not
// the identity): Cancel on the uniformity test's second prompt, then a gamut run by a second
// Begin; the colorimeter unplugged in the middle of the tone ramp; Begin while a helper process
// holds "ZentyrABusy" for a while; File > Quit while the gamut test reads its patches. What the
// program did at each end goes to the facts: the page, the LUT against the vcgt, the report's
// sections, the readings, the bells, the messages.
#include "tests/e2e/harness/BellCounter.h"
#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/e2e/qorvel/AnalysisDriver.h"

#include "common/texts/AnalysisEngine.h"
#include "common/texts/Qorvel_Strings1.h"
#include "tests/support/MutexHolder.h"
#include "tests/support/TempHome.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// Given to the steps that wait on measuring or on its outcome; the short page steps leave the
// limit out of their then().
constexpr auto kTestLimit = 120s;
constexpr int kGamutPage = 2, kUniformityPage = 4, kTonePage = 6, kGammaPresetPage = 7;
// Both the helper that takes the mutex and the check that it is held use this one name, so they
// speak of the same mutex.
constexpr char kBusyMutex[] = "ZentyrABusy";
// Long enough after the first message for a second one, had the run gone on.
constexpr qint64 kLookAgainMs = 1000;
// The patches' readings under way when the quit comes.
constexpr int kReadingsBeforeQuit = 2;

}  // namespace

// The two fault runs named here are the ones whose steps go through gamutToReport(). Unplug and
// QuitMidTest abandon their test, so no step of theirs waits for a report. A scenario added to
// faultSteps() that reaches the report belongs in this list too.
bool AnalysisDriver::savesReport() const
{
    return m_options.scenario == AnalysisScenario::Full || m_options.scenario == AnalysisScenario::CancelUniformity ||
        m_options.scenario == AnalysisScenario::Busy;
}

// Called from inside the waiting conditions, so the LUT is sampled at each poll while a test runs.
// The flag is a latch: it goes up at the first identity seen and stays up until beginWith() clears
// it, even when the LUT is back on the vcgt by the time the step passes.
void AnalysisDriver::watchLut()
{
    if (lutState() == QLatin1String("identity"))
        m_identitySeen = true;
}

// Sets page 0 up for exactly the named tests and starts them. The names are the keys of the two
// tables below; a name found in neither ticks nothing. The marks that the later facts are measured
// from are taken just before Begin is clicked.
void AnalysisDriver::beginWith(const QStringList& tests)
{
    qorvel::wndMain& window = main();
    // One Down moves the choice by a single row, so displayRow is reached from the row just above
    // it.
    if (window.cmbDisplay()->currentIndex() != m_options.displayRow) {
        window.cmbDisplay()->setFocus();
        QTest::keyClick(window.cmbDisplay(), Qt::Key_Down);
    }
    // The click goes to the rectangle and the state is read from the tick box. The two tables are
    // paired by index, so they must keep the same order and length.
    const std::pair<const char*, QWidget*> boxes[] = {{"gamut", window.GamutRect()},
                                                      {"uniformity", window.UniformityRect()},
                                                      {"tone", window.ToneResponseRect()},
                                                      {"presets", window.WhitePointOSDRect()},
                                                      {"accuracy", window.CalibrationAccuracyRect()}};
    const std::pair<const char*, QCheckBox*> ticks[] = {{"gamut", window.chkGamut()},
                                                        {"uniformity", window.chkScreenUniformity()},
                                                        {"tone", window.chkToneResponse()},
                                                        {"presets", window.chkWhitePointOSDsettings()},
                                                        {"accuracy", window.chkCalibrationAccuracy()}};
    // A box is clicked just where the wanted state and the tick differ, since a click on a right
    // one would undo it. With {"gamut"} asked and uniformity still ticked from the run before,
    // gamut (wanted, unticked) and uniformity (unwanted, ticked) get one click each and the rest
    // none.
    for (size_t i = 0; i < std::size(boxes); ++i)
        if (tests.contains(QLatin1String(boxes[i].first)) != ticks[i].second->isChecked())
            QTest::mouseClick(boxes[i].second, Qt::LeftButton, {}, QPoint(8, 8));
    // Cleared for each run, so an identity seen during an earlier test does not count for this
    // one.
    m_identitySeen = false;
    // Read before the click, while the run cannot have touched the LUT yet. The key has no prefix:
    // in a scenario with two Begins the second value replaces the first.
    m_report.facts[QStringLiteral("lutAtBegin")] = lutState();
    m_beganMs = m_sinceStart.elapsed();
    m_log.line(
        QStringLiteral("Begin Tests with %1 on \"%2\"").arg(tests.join(','), window.cmbDisplay()->currentText()));
    postClick(window.cmdBeginTests());
}

// Records how an abandoned test left the program. The prefix carries its own dot, so "cancel."
// gives "cancel.page". It reads the state as it stands, so it must run before the next
// beginWith(), which clears m_identitySeen.
void AnalysisDriver::noteAbandoned(const QString& prefix)
{
    QMap<QString, QString>& facts = m_report.facts;
    facts[prefix + "page"] = QString::number(main().PagePanel1()->currentIndex());
    facts[prefix + "lut"] = lutState();
    facts[prefix + "identitySeen"] = m_identitySeen ? QStringLiteral("yes") : QStringLiteral("no");
    // exists() is asked first, so the window is reached for only when there is one.
    facts[prefix + "reportShown"] = m_windows->report().exists() && m_windows->report()().isVisible()
        ? QStringLiteral("yes")
        : QStringLiteral("no");
    // The tag names of the root's direct children, in document order; deeper elements are not
    // listed. An empty document has a null root, the loop does not run and the fact is an empty
    // string.
    QStringList sections;
    const QDomElement root = m_shell->globals().gReportXML.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        sections << e.tagName();
    facts[prefix + "sections"] = sections.join(',');
    facts[prefix + "readings"] = QString::number(readingsSoFar() - m_testStart);
    m_log.line(QStringLiteral("%1 page %2, LUT %3, sections \"%4\"")
                   .arg(prefix, facts[prefix + "page"], facts[prefix + "lut"], facts[prefix + "sections"]));
}

// The common tail of the CancelUniformity and Busy runs. It queues steps and does not press Begin
// itself, so a beginWith() for the gamut test must already stand in the queue before it.
void AnalysisDriver::gamutToReport()
{
    startGamutTest([this] {
        // From Begin to here the sensor was opened, after any wait for the tray's busy mutex.
        m_report.facts[QStringLiteral("gamut.openedAfterMs")] = QString::number(m_sinceStart.elapsed() - m_beganMs);
        // Only the Busy run makes a bell counter; in the other one the pointer is null and the
        // fact is left out.
        if (m_bells)
            m_report.facts[QStringLiteral("gamut.bellsBeforeOpening")] = QString::number(m_bells->rings());
    });
    then(
        QStringLiteral("the gamut test's end"),
        [this] {
            // Sampled before the end is tested, so the polls during the measuring count and not
            // just the last one.
            watchLut();
            return testEnded(kGamutPage);
        },
        [this] {
            countTo(QStringLiteral("gamut"));
            m_report.facts[QStringLiteral("gamut.identitySeen")] =
                m_identitySeen ? QStringLiteral("yes") : QStringLiteral("no");
        },
        kTestLimit);
    then(
        QStringLiteral("the run's report window"), [this] { return runReportShown(); },
        [this] {
            // Contents and LUT are taken while the report window is still up; the Close click has
            // to stay last.
            noteReport(QStringLiteral("run."));
            m_report.facts[QStringLiteral("gamut.lutAfter")] = lutState();
            QTest::mouseClick(m_windows->report()().Close(), Qt::LeftButton);
        },
        kTestLimit);
}

// Queues the steps of the one scenario of this run. The conditions and actions run later, after
// this function has returned, so the lambdas capture its local strings by value; a reference would
// dangle.
void AnalysisDriver::faultSteps()
{
    const QString failed = QStringLiteral("reading failed");
    switch (m_options.scenario) {
    case AnalysisScenario::CancelUniformity: {
        // The same string names the expected answer and looks up its count afterwards, so both
        // must come from this one variable.
        const QString prompt = QStringLiteral("uniformity: Cancel");
        then(
            QStringLiteral("page 0"), [this] { return backOnPageZero(); },
            [this] { beginWith({QStringLiteral("uniformity")}); });
        then(
            QStringLiteral("the uniformity page"), [this] { return onPage(kUniformityPage); },
            [this, prompt] {
                countFrom(QStringLiteral("uniformity"));
                // The first cell measured, Cancel on the second cell's prompt.
                m_answers.expect({.name = QStringLiteral("uniformity: Measure"),
                                  .textContains = texts::Qorvel_Strings1::kToMeasureScreenUniformity(),
                                  .button = texts::Qorvel_Strings1::kMeasure()});
                // Both expectations match the same text; their order alone decides which prompt
                // gets Measure and which gets Cancel.
                m_answers.expect({.name = prompt,
                                  .textContains = texts::Qorvel_Strings1::kToMeasureScreenUniformity(),
                                  .button = texts::Qorvel_Strings1::kCancel()});
                postClick(main().cmdMeasureWhite());
            });
        then(
            QStringLiteral("page 0 after the Cancel"),
            [this, prompt] {
                watchLut();
                // Page 0 alone would not prove the end of the test: the count ties it to a Cancel
                // that was really given.
                return m_answers.count(prompt) == 1 && backOnPageZero() && main().PagePanel1()->currentIndex() == 0;
            },
            [this] {
                // The abandoned test is noted first, because the new Begin resets the identity
                // flag and the LUT fact.
                noteAbandoned(QStringLiteral("cancel."));
                beginWith({QStringLiteral("gamut")});
            },
            kTestLimit);
        gamutToReport();
        break;
    }
    // These steps drive the tone test and answer its messages; none of them pulls the device. The
    // end is recognised by the failure message having been answered.
    case AnalysisScenario::Unplug:
        then(
            QStringLiteral("page 0"), [this] { return backOnPageZero(); },
            [this] { beginWith({QStringLiteral("tone")}); });
        then(
            QStringLiteral("the tone page"), [this] { return onPage(kTonePage); },
            [this] { QTest::mouseClick(main().cmdYesGammaSetting(), Qt::LeftButton); });
        then(
            QStringLiteral("the gamma preset page"), [this] { return onPage(kGammaPresetPage); },
            [this, failed] {
                typeInto(main().txtGamma(), QStringLiteral("2.2"));
                countFrom(QStringLiteral("tone"));
                m_answers.expect({.name = QStringLiteral("tone: place the sensor"), .key = Qt::Key_Return});
                // Repeating, so that a second failure message would be answered and counted too
                // instead of standing unanswered.
                m_answers.expect({.name = failed,
                                  .textContains = texts::AnalysisEngine::kSensorReadingFailed(),
                                  .key = Qt::Key_Return,
                                  .repeats = true});
                postClick(main().cmdMeasureGamma());
            });
        then(
            QStringLiteral("page 0 after the failed reading"),
            [this, failed] {
                watchLut();
                return m_answers.count(failed) >= 1 && backOnPageZero() && main().PagePanel1()->currentIndex() == 0;
            },
            [this] { noteAbandoned(QStringLiteral("unplug.")); }, kTestLimit);
        // A second message would come at once if the run went on after the first.
        then(
            QStringLiteral("a moment on page 0"),
            [this] { return m_sinceStart.elapsed() - m_stepStarted > kLookAgainMs; },
            [this, failed] {
                // A value of 1 means that the run stopped at the first failed reading; 2 or more
                // means that it went on measuring.
                m_report.facts[QStringLiteral("unplug.messages")] = QString::number(m_answers.count(failed));
            });
        break;
    case AnalysisScenario::Busy:
        then(
            QStringLiteral("page 0"), [this] { return backOnPageZero(); },
            [this] {
                // The helper holds the busy mutex as the tray does while it works; it leaves it by itself.
                auto* helper = new QProcess(qApp);
                helper->start(
                    test::binPath(QStringLiteral("zentyr_process_helper")),
                    {QStringLiteral("hold-for"), QString::fromLatin1(kBusyMutex), QString::number(m_options.busyMs)});
                // Begin must not come before the mutex is taken, so the step blocks for up to 10 s
                // until the helper says "held". If it does not, the run goes on and the fact tells
                // it.
                const bool held = helper->waitForReadyRead(10000) && helper->readLine().trimmed() == "held";
                m_report.facts[QStringLiteral("busy.helper")] =
                    held ? QStringLiteral("held") : QStringLiteral("not held");
                // Looked up from this process as well, apart from what the helper says of itself.
                m_report.facts[QStringLiteral("busy.heldAtBegin")] =
                    test::mutexHolder(QString::fromLatin1(kBusyMutex)) ? QStringLiteral("yes") : QStringLiteral("no");
                // Made before Begin, so that rings during the wait for the mutex are counted.
                // Whether it listens is noted too, since a count of 0 means nothing from a counter
                // that hears nothing.
                m_bells = std::make_shared<BellCounter>();
                m_report.facts[QStringLiteral("busy.bellsHeard")] =
                    m_bells->listening() ? QStringLiteral("yes") : QStringLiteral("no");
                beginWith({QStringLiteral("gamut")});
            });
        gamutToReport();
        break;
    // The quit is the last step queued here, as it ends the program that the steps drive.
    case AnalysisScenario::QuitMidTest:
        then(
            QStringLiteral("page 0"), [this] { return backOnPageZero(); },
            [this] { beginWith({QStringLiteral("gamut")}); });
        startGamutTest();
        then(
            QStringLiteral("the gamut patches read"),
            [this] { return readingsSoFar() - m_testStart >= kReadingsBeforeQuit; },
            [this] {
                m_log.line(QStringLiteral("File > Quit after %1 readings").arg(readingsSoFar() - m_testStart));
                QAction* quit = m_shell->menuBar() ? m_shell->menuBar()->findChild<QAction*>("FileQuit") : nullptr;
                if (!quit) {
                    fail(QStringLiteral("no File > Quit in the menu bar"));
                    return;
                }
                // Triggered from the event loop once this step has returned, so the quit does not
                // run inside the driver's own step. With the action as context, nothing is called
                // if it is destroyed first.
                QTimer::singleShot(0, quit, &QAction::trigger);
            },
            kTestLimit);
        break;
    // The other scenarios have no fault steps, and nothing is queued for them.
    default: break;
    }
}

}  // namespace zentyr::e2e
