#pragma once
// The gamut, tone response and display preset tests over the recording windows and main window
// and a scripted sensor: every window, main-window, correction and sensor call lands in one
// journal in the order it happened. The place-the-sensor prompt's OK and the preset prompt's
// Measure are answered as the real prompts do (the holder the test number names is resumed).
#include "common/ui/ScriptedDialogService.h"
#include "platform/system/ManualClock.h"
#include "tests/support/AnalysisDoubles.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingSystemServices.h"
#include "tests/support/StillSensor.h"
#include "tests/support/XmlReadBack.h"
#include "zentyrcalqorvel/analyses/MeasuringTest.h"
#include "zentyrcalqorvel/engine/Measurements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>

namespace zentyr::test {

using namespace std::chrono_literals;

// Runs the GUI thread's events until `done` or the limit (long enough for a loaded machine).
template <typename Done>
bool pumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

inline void pumpFor(std::chrono::milliseconds time)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < time.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the test and delivers its requests until its worker has ended and what it queued last
// is delivered.
inline bool runToEnd(qorvel::Task& test)
{
    test.Run();
    if (!pumpUntil([&] { return !test.isRunning(); }))
        return false;
    pumpFor(std::chrono::milliseconds(50));
    return true;
}

// A test's request hook reached directly, as the task's delivery calls it.
template <class T>
struct OpenHook : T {
    using T::onUpdateUI;
    using T::T;
};

// While it lives, the failures nothing caught (a worker's, a hook's) fail the test; at its end
// every worker is released and must end.
class UnhandledErrors {
public:
    UnhandledErrors()
    {
        qorvel::setUnhandledErrorHandler([](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "unhandled: " << e.what();
            }
        });
    }
    ~UnhandledErrors()
    {
        EXPECT_TRUE(qorvel::Task::releaseAll(std::chrono::seconds(2)));
        qorvel::setUnhandledErrorHandler({});
    }
};

class Journal {
public:
    void note(const QString& entry)
    {
        std::lock_guard guard(m_lock);
        m_entries << entry;
    }
    QStringList entries() const
    {
        std::lock_guard guard(m_lock);
        return m_entries;
    }

private:
    mutable std::mutex m_lock;
    QStringList m_entries;
};

// Reads what the patch window was last told to show, as 100 × each component plus one, and
// journals each read with that colour; read `failAt` (from 0) fails as a device that has gone.
class PatchSensor : public test::StillSensor {
public:
    PatchSensor(RecordingTestWindows& windows, Journal& journal, int failAt)
        : m_windows(windows), m_journal(journal), m_failAt(failAt)
    {
    }
    int32_t ReadXYZ(XYZ& color, int32_t, int32_t) override
    {
        const bool fails = m_reads++ == m_failAt;
        QString shown = QStringLiteral("none");
        for (const QString& call : m_windows.calls())
            if (call.startsWith("setPatchColour("))
                shown = call.mid(15).chopped(1);
        m_journal.note((fails ? "failed read " : "read ") + shown);
        if (fails) {
            color = {123, 123, 123};
            return 5;
        }
        const QStringList rgb = shown.split(',');
        color = rgb.size() == 3
            ? XYZ{rgb[0].toDouble() * 100 + 1, rgb[1].toDouble() * 100 + 1, rgb[2].toDouble() * 100 + 1}
            : XYZ{-1, -1, -1};
        return 0;
    }

private:
    RecordingTestWindows& m_windows;
    Journal& m_journal;
    int m_failAt;
    int m_reads = 0;
};

// The keep-awake calls in the journal, with the others recorded.
class JournalledSystem : public RecordingSystemServices {
public:
    explicit JournalledSystem(Journal& journal) : m_journal(journal) {}
    base::Result<system::KeepAwakeToken> keepAwake(const QString& reason) override
    {
        m_journal.note("keepAwake");
        return RecordingSystemServices::keepAwake(reason);
    }
    base::Status allowSleep(system::KeepAwakeToken token) override
    {
        m_journal.note("allowSleep");
        return RecordingSystemServices::allowSleep(token);
    }

private:
    Journal& m_journal;
};

struct MeasuringTestsWorld {
    // withSensor false: no sensor object at all.
    explicit MeasuringTestsWorld(bool withSensor = true, int failAt = -1)
    {
        windows.during = [this](const QString& call) {
            journal.note(call);
            if (call == "showPlaceSensorPrompt" && placementHolder && *placementHolder)
                (*placementHolder)->resume(qorvel::Resume::Placement());
            if (call == "showPresetPrompt") {
                if (onPresetPrompt)
                    onPresetPrompt(windows.calls().last());
                if (measureHolder && *measureHolder)
                    (*measureHolder)->resume(qorvel::Resume::Measure());
            }
        };
        host.during = [this](const QString& call) {
            journal.note(call);
            if (call == "NextTest")
                sectionsAtNextTest = childNames(report.documentElement());
        };
        qorvel::MeasurementsServices sensing;
        sensing.makeSensor = [this, withSensor, failAt]() -> std::unique_ptr<plugins::ISensor> {
            if (!withSensor)
                return nullptr;
            return std::make_unique<PatchSensor>(windows, journal, failAt);
        };
        sensing.utilityRunning = [] { return false; };
        sensing.dialogs = &dialogs;
        sensing.windows = &windows;
        sensing.clock = clock;
        sensing.sleep = [this](std::chrono::milliseconds time) { clock->advance(time); };
        measurements = std::make_shared<qorvel::Measurements>(std::move(sensing));
        (void)measurements->Init();
        report.appendChild(report.createElement("Qorvel"));
    }

    qorvel::TestServices services()
    {
        qorvel::TestServices made;
        made.windows = &windows;
        made.host = &host;
        made.stopThread = &stopThread;
        made.measurements = measurements;
        made.report = &report;
        made.switchCorrectionOff = [this] {
            journal.note(qorvel::isGuiThread() ? "correction off on the GUI thread" : "correction off");
        };
        made.restoreCorrection = [this] {
            journal.note(qorvel::isGuiThread() ? "correction restored" : "correction restored by the worker");
        };
        made.measureLuminanceOnlyOnce = &measureLuminanceOnlyOnce;
        made.measureOSDonce = &measureOSDonce;
        made.dialogs = &dialogs;
        made.system = &system;
        made.referenceFile = &referenceFile;
        made.displays = displays;
        made.displayUnderTest = displayUnderTest;
        return made;
    }

    // The entries that name one of these.
    QStringList only(const QStringList& names) const
    {
        QStringList kept;
        for (const QString& entry : journal.entries())
            for (const QString& name : names)
                if (entry.startsWith(name)) {
                    kept << entry;
                    break;
                }
        return kept;
    }

    Journal journal;
    RecordingTestWindows windows;
    RecordingRunHost host;
    ui::ScriptedDialogService dialogs;
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    std::shared_ptr<qorvel::Measurements> measurements;
    std::atomic<bool> stopThread{false};
    QDomDocument report;
    bool measureLuminanceOnlyOnce = false, measureOSDonce = false;
    JournalledSystem system{journal};
    QString referenceFile;                         // globals.mCalibrationAccuracyFile
    display::DisplayServices* displays = nullptr;  // watched while a test measures; none: the screens alone
    std::function<uint32_t()> displayUnderTest;     // none: its size not checked
    // The holder the prompts resume (globals.gammut or globals.osd); none for the tone test.
    std::shared_ptr<qorvel::Task>* placementHolder = nullptr;
    std::shared_ptr<qorvel::Task>* measureHolder = nullptr;
    std::function<void(const QString& promptCall)> onPresetPrompt;
    QStringList sectionsAtNextTest;
};

// "X;Y;Z" of a report leaf.
inline colour::XYZColor xyzOf(const QDomElement& leaf)
{
    const QStringList parts = leaf.text().split(';');
    if (parts.size() != 3)
        return {-1, -1, -1};
    return {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
}

}  // namespace zentyr::test
