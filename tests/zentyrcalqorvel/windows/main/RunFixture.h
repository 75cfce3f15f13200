#pragma once
// The main window's run over the real test windows on the simulated displays, the report
// window with the program's charts, and a sensor wrapper whose sensor the test chooses: none,
// a fake that asks for a dark calibration, or the simulated ZentyrC through the colorimeter
// library. The tests are doubles unless a test puts the real ones in: each double writes its
// section (copied from a report the engine's writers made) and hands on with its number, as
// the real test's last step does, and every test made is journalled with the number the run
// set first.
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/WindowPlacement.h"
#include "platform/plugin/PluginHost.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "tests/support/ForwardingSensor.h"
#include "tests/support/StillSensor.h"
#include "tests/support/XmlReadBack.h"
#include "tests/zentyrcalqorvel/analyses/MeasuringTestsWorld.h"
#include "tests/zentyrcalqorvel/windows/main/MainWindowFixture.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"
#include "zentyrcalqorvel/engine/Measurements.h"
#include "zentyrcalqorvel/report/charts/ReportCharts.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"
#include "zentyrcalqorvel/windows/measuring/AnalysisTestWindows.h"

#include <QGuiApplication>
#include <QTimer>

namespace zentyr::qorvel::testing {

using namespace std::chrono_literals;

inline const char* sectionOf(int test)
{
    static const char* const names[] = {"", "gamut", "uniformity", "tone", "contrast", "osd", "coloraccuracy"};
    return names[test];
}

// The section a test writes, as the engine's writers wrote it into the saved report.
inline void appendSection(QDomDocument& report, int test)
{
    QFile file(qEnvironmentVariable("ZENTYR_TEST_DATA") + QStringLiteral("/qorvel/v2-written-all-sections.xml"));
    QDomDocument written;
    if (!file.open(QIODevice::ReadOnly) || !written.setContent(&file))
        throw std::runtime_error("the written report cannot be read");
    const QDomElement section = written.documentElement().firstChildElement(QLatin1String(sectionOf(test)));
    report.documentElement().appendChild(report.importNode(section, true));
}

// Its one request writes its section and hands on; `gate` keeps the worker waiting first for
// the resume of step 99.
class DoubleTest : public Task {
public:
    DoubleTest(int number, RunHost& host, QDomDocument& report, bool gate)
        : m_number(number), m_host(host), m_report(report), m_gate(gate)
    {
    }

protected:
    void run() override
    {
        if (m_gate && pause({Resume::step(99)}) == PauseEnd::Stopped)
            return;
        UpdateUI({{QStringLiteral("where"), m_number}});
    }
    void onUpdateUI(const QVariantMap&) override
    {
        appendSection(m_report, m_number);
        m_host.NextTest(m_number);
    }

private:
    int m_number;
    RunHost& m_host;
    QDomDocument& m_report;
    bool m_gate;
};

// The tone response test's double: a single set, as the real one ends it.
class ToneDouble : public LuminanceThread {
public:
    ToneDouble(TestServices services, QDomDocument& report, bool gate)
        : LuminanceThread(std::move(services)), m_report(report), m_gate(gate)
    {
    }

protected:
    void run() override
    {
        if (m_gate && pause({Resume::step(99)}) == PauseEnd::Stopped)
            return;
        UpdateUI({{QStringLiteral("where"), 3}});
    }
    void onUpdateUI(const QVariantMap&) override
    {
        appendSection(m_report, 3);
        host().clearLuminanceThread();
        host().NextTest(3);
    }

private:
    QDomDocument& m_report;
    bool m_gate;
};

// Present; asks for a dark calibration until one succeeds.
class DarkSensor : public test::StillSensor {
public:
    int32_t darkResult = 0;
    int calibrations = 0;
    bool asks = true;
    Qt::CursorShape pointerAtOpening = Qt::ArrowCursor;  // at the first opening
    int opened = 0;

    int32_t Initialize(int32_t, int32_t) override
    {
        // The wrapper opens the sensor again when asked for the calibration, without the wait.
        if (const QCursor* pointer = QGuiApplication::overrideCursor(); pointer && !opened++)
            pointerAtOpening = pointer->shape();
        return 0;
    }
    bool NeedsBlackCalibration() override { return asks; }
    int32_t DoBlackCalibration() override
    {
        ++calibrations;
        if (darkResult == 0)
            asks = false;
        return darkResult;
    }
    int32_t SetLED(int32_t, int32_t) override { return 0; }
};

// Forwards to the fixture's dark sensor, which outlives the wrapper's copy.
class DarkSensorFront : public test::ForwardingSensor {
public:
    using ForwardingSensor::ForwardingSensor;
};

enum class Sensor { None, AsksForDarkCalibration, ZentyrC };

class RunTest : public MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(sim::attachSimulation());
        for (const auto& device : rig.attachColorimeters({})->attached())
            device->setNoise(false);
        dialogContext.build = context;
        dialogContext.placement = &placement;
        services.context = &dialogContext;
        services.globals = &globals;
        services.stopThread = &stopThread;
        services.dialogs = &rig.dialogs();
        services.programFolder = QDir::homePath() + QStringLiteral("/Program");
        services.newCalibrationAccuracyThread = [this] { return made(6); };
        writeFile(services.programFolder + QStringLiteral("/Data/Qorvel/Colors24.txt"), "");
        charts = std::make_unique<ReportCharts>([this]() -> wndReport& { return report(); }, globals,
                                                services.programFolder);
        reportAccess->setSections(charts.get());

        wire = [this](MainWindowWiring& w) {
            w.stopThread = &stopThread;
            w.testWindows = [this]() -> AnalysisTestWindows& { return testWindows(); };
            w.closeTestWindow = [this](const QString& name) {
                closed << name;
                if (m_testWindows)
                    QorvelWindows::closeTestWindow(*m_testWindows, name);
            };
            w.tests = realTests ? analysisTestMakers([this] { return testServices(); }) : doubles();
        };
    }
    void TearDown() override
    {
        EXPECT_TRUE(Task::releaseAll(5s));
        m_testWindows.reset();
        MainWindowTest::TearDown();
    }

    // A new window over a new sensor wrapper whose sensor is of this kind.
    wndMain& openRun(Sensor kind)
    {
        m_testWindows.reset();
        sensor = kind;
        dark = DarkSensor();
        MeasurementsServices sensing;
        sensing.makeSensor = [this]() -> std::unique_ptr<plugins::ISensor> {
            switch (sensor) {
            case Sensor::None: return nullptr;
            case Sensor::AsksForDarkCalibration: return std::make_unique<DarkSensorFront>(dark);
            case Sensor::ZentyrC: return makeZentyrC(host);
            }
            return nullptr;
        };
        sensing.utilityRunning = [] { return false; };
        sensing.sensorMode = [this] { return globals.gSensorMode; };
        sensing.dialogs = &rig.dialogs();
        sensing.clock = rig.sharedClock();
        sensing.sleep = [this](std::chrono::milliseconds time) { rig.clock().advance(time); };
        globals.gmeasure = std::make_shared<Measurements>(std::move(sensing));
        journal.clear();
        return open();
    }

    AnalysisTestWindows& testWindows()
    {
        if (!m_testWindows) {
            services.main = window.get();
            m_testWindows = std::make_unique<AnalysisTestWindows>(services);
        }
        return *m_testWindows;
    }
    TestServices testServices() { return runServices(globals, testWindows(), *window, stopThread); }

    std::shared_ptr<Task> doubleTest(int number)
    {
        return std::make_shared<DoubleTest>(number, *window, globals.gReportXML, gated);
    }
    // Journalled as "n after m": the number the run had set when test n was made.
    void note(int number) { journal << QStringLiteral("%1 after %2").arg(number).arg(globals.currentthread); }
    std::shared_ptr<Task> made(int number)
    {
        note(number);
        return doubleTest(number);
    }
    AnalysisTestMakers doubles()
    {
        AnalysisTestMakers m;
        m.gamut = [this] { return made(1); };
        m.uniformity = [this] { return made(2); };
        m.contrast = [this] { return made(4); };
        m.osd = [this] {
            osdRowsAtStart << window->osdSettings().join(QLatin1Char('|'));
            return made(5);
        };
        m.tone = [this]() -> std::shared_ptr<LuminanceThread> {
            note(3);
            return std::make_shared<ToneDouble>(testServices(), globals.gReportXML, gated);
        };
        return m;
    }

    void tick(const QString& tests) { tickTests(*window, tests); }
    // Runs the events until the journal has this many entries.
    bool madeTests(int count)
    {
        return test::pumpUntil([&] { return journal.size() >= count; }, 10s);
    }
    QStringList sections() const
    {
        QStringList names = test::childNames(globals.gReportXML.documentElement());
        return names.mid(2);
    }
    // When the report window is up modally: act, then close it (the user's Close).
    void onReport(std::function<void(wndReport&)> act)
    {
        ++reportsAwaited;
        QTimer::singleShot(0, [this, act = std::move(act)] { pollReport(act, 0); });
    }
    void pollReport(std::function<void(wndReport&)> act, int tries)
    {
        if (reportAccess->exists() && report().isVisible() && report().isModal()) {
            act(report());
            ++reportsShown;
            report().close();
            return;
        }
        if (tries > 1000) {
            ADD_FAILURE() << "the report window never came up modally";
            return;
        }
        QTimer::singleShot(10, [this, act = std::move(act), tries] { pollReport(act, tries + 1); });
    }
    // The messages shown so far.
    QStringList messages()
    {
        QStringList shown;
        for (const ui::DialogRequest& request : rig.dialogs().shown())
            if (!request.message.isEmpty())
                shown << request.message;
        return shown;
    }
    // The end of a run asks where to save: nowhere.
    void notSaved() { rig.dialogs().enqueue(ui::ScriptedAnswer::pressCancel()); }

    ui::DisplayServicesLayout layout{rig.displays()};
    ui::WindowPlacement placement{layout, ui::WindowPlacement::Table::Analysis};
    ui::DialogContext dialogContext;
    std::atomic<bool> stopThread{false};
    TestWindowServices services;
    std::unique_ptr<ReportCharts> charts;
    Sensor sensor = Sensor::ZentyrC;
    DarkSensor dark;
    bool realTests = false;
    bool gated = false;
    QStringList journal;
    QStringList osdRowsAtStart;
    int reportsAwaited = 0, reportsShown = 0;
    test::UnhandledErrors errors;

    AnalysisTestWindows* madeTestWindows() const { return m_testWindows.get(); }

private:
    std::unique_ptr<AnalysisTestWindows> m_testWindows;
};

}  // namespace zentyr::qorvel::testing
