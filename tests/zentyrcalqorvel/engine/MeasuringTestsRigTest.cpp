// The gamut, tone response and display preset tests on the simulated rig: the real test
// windows, the simulated ZentyrC through the colorimeter library, the display's LUT through the
// calibration library, a profile with a vcgt of its own assigned to the display first. The
// modal prompts are answered through the dialog service's observer. Each reading is traced
// with what the windows showed and what the display's LUT held at that moment.
#include "common/store/records/DisplayFacts.h"
#include "common/texts/AnalysisEngine.h"
#include "platform/plugin/PluginHost.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "tests/support/ForwardingSensor.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcalqorvel/engine/MeasuringTestsWorld.h"
#include "tests/zentyrcalqorvel/windows/test/TestWindowsWorld.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"
#include "zentyrcalqorvel/engine/tests/GammutThread.h"
#include "zentyrcalqorvel/engine/tests/LuminanceThread.h"
#include "zentyrcalqorvel/engine/tests/OSDThread.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;

constexpr int kEntries = 256;

// Entry i of channel c of test::vcgtTag(256, 2), from 0 to 1.
float vcgtValue(int channel, int i) { return float(65535 * i / (kEntries - 1) * (8 - channel) / 8) / 65535.0f; }

// What a reading saw, taken on the GUI thread just before the device read.
struct Traced {
    QRgb patch = 0;  // what the patch window paints; 0 without one
    bool patchUp = false, progressUp = false;
    bool identityLut = false;
};

class TracingSensor : public test::ForwardingSensor {
public:
    TracingSensor(std::unique_ptr<plugins::ISensor> real, std::function<void(int index)> before)
        : ForwardingSensor(*real), m_real(std::move(real)), m_before(std::move(before))
    {
    }
    int32_t ReadXYZ(XYZ& c, int32_t d, int32_t k) override
    {
        const int index = m_reads++;
        if (isGuiThread())
            m_before(index);
        else
            QMetaObject::invokeMethod(
                qApp, [this, index] { m_before(index); }, Qt::BlockingQueuedConnection);
        return ForwardingSensor::ReadXYZ(c, d, k);
    }

private:
    std::unique_ptr<plugins::ISensor> m_real;
    std::function<void(int)> m_before;
    std::atomic<int> m_reads{0};
};

class MeasuringRig : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim::attachSimulation());
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        ASSERT_TRUE(rig.setDisplays(1));  // the reference panel (tests/data/panel-reference.icc)
        for (const char* module : {"liblutorix.so", "libphotrix.so"}) {
            const auto loaded = plugins.loadModule(test::binPath(module).toStdString());
            ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        }
        ASSERT_TRUE(globals.Constructor().ok());
        ASSERT_TRUE(globals.gGamma);
        const display::DisplayInfo measured = rig.display(0);
        display = measured.id;
        const QString profile =
            test::writeProfile(QStringLiteral("calibrated.icc"), {{"vcgt", test::vcgtTag(kEntries, 2)}});
        ASSERT_TRUE(rig.colorDevice().setProfile(display, profile).ok());
        ASSERT_TRUE(lutIsTheProfiles());
        for (const auto& device : rig.attachColorimeters({})->attached()) {
            device->setNoise(false);
            devices.push_back(device);
        }

        world.layout.displays = {{measured.id, measured.bounds}};
        world.display = measured.id;
        world.services.globals = &globals;
        windows = std::make_unique<AnalysisTestWindows>(world.services);
        world.dialogs.setObserver([this](QWidget& window, ui::DialogKind) {
            QTimer::singleShot(0, &window, [this, shown = &window] { answer(*shown); });
        });

        MeasurementsServices sensing;
        sensing.makeSensor = [this]() -> std::unique_ptr<plugins::ISensor> {
            std::unique_ptr<plugins::ISensor> real = makeZentyrC(plugins);
            if (!real)
                return nullptr;
            return std::make_unique<TracingSensor>(std::move(real), [this](int index) { traceReading(index); });
        };
        sensing.utilityRunning = [] { return false; };
        sensing.dialogs = &rig.dialogs();
        sensing.windows = windows.get();
        sensing.clock = rig.sharedClock();
        sensing.sleep = [this](std::chrono::milliseconds time) { rig.clock().advance(time); };
        globals.gmeasure = std::make_shared<Measurements>(std::move(sensing));
        ASSERT_TRUE(globals.gmeasure->Init());
        report::newRun(globals.gReportXML, QStringLiteral("Display"));

        mainWindow.during = [this](const QString& call) {
            if (call == "NextTest") {
                sectionsAtNextTest = test::childNames(globals.gReportXML.documentElement());
                lutAtNextTest = lutIsTheProfiles();
            }
        };
        setUnhandledErrorHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors << QString::fromUtf8(e.what());
            }
        });
    }
    void TearDown() override
    {
        EXPECT_TRUE(Task::releaseAll(2s));
        setUnhandledErrorHandler({});
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }

    TestServices services()
    {
        TestServices made;
        made.windows = windows.get();
        made.host = &mainWindow;
        made.stopThread = &world.stopThread;
        made.measurements = globals.gmeasure;
        made.report = &globals.gReportXML;
        made.switchCorrectionOff = [this] { globals.switchOffDisplayCorrection(); };
        made.restoreCorrection = [this] { globals.restoreDisplayCorrection(); };
        made.measureLuminanceOnlyOnce = &globals.MeasureLuminanceOnlyOnce;
        made.measureOSDonce = &globals.MeasureOSDonce;
        return made;
    }

    // The prompts as a user answers them: OK on the placement prompt; on the preset prompt the
    // preset named is set on the panel, the light left to settle, then Measure.
    void answer(QWidget& window)
    {
        if (auto* place = qobject_cast<wndPlaceSensor*>(&window)) {
            ++placementPrompts;
            place->cmdOKforMeasurement()->click();
        } else if (auto* preset = qobject_cast<wndOSDSettings*>(&window)) {
            const QString text = preset->lbText()->text();
            prompts << text;
            const QString name = text.section('\'', 1, 1);
            sim::VirtualPanel* panel = rig.world().panel(display).value();
            if (panel->controls().applyPreset(name))
                while (panel->controls().settling())
                    rig.clock().advance(100ms);
            preset->Measure()->click();
        }
    }

    void traceReading(int index)
    {
        Traced seen;
        if (wndPatch* patch = windows->openPatch(); patch && patch->isVisible()) {
            seen.patchUp = true;
            seen.patch = wndPatch::deviceColour(patch->patchcolorNS).rgb() & 0xffffff;
        }
        seen.progressUp = windows->openProgress() && windows->openProgress()->isVisible();
        const display::TransferTables tables = rig.displays().transferTables(display).value();
        seen.identityLut = tables.size() == kEntries;
        for (int i = 0; i < tables.size(); ++i)
            seen.identityLut = seen.identityLut && std::abs(tables.green[i] - float(i) / 255.0f) < 1e-3f &&
                std::abs(tables.blue[i] - float(i) / 255.0f) < 1e-3f;
        trace.push_back(seen);
        if (beforeReading)
            beforeReading(index);
    }

    bool lutIsTheProfiles()
    {
        const display::TransferTables tables = rig.displays().transferTables(display).value();
        if (tables.size() != kEntries)
            return false;
        for (int i = 0; i < kEntries; ++i)
            if (std::abs(tables.green[i] - vcgtValue(1, i)) > 1e-3f ||
                std::abs(tables.blue[i] - vcgtValue(2, i)) > 1e-3f)
                return false;
        return true;
    }

    // Runs the test until its worker has ended and what it queued is delivered.
    bool runToEnd(Task& test)
    {
        test.Run();
        if (!test::pumpUntil([&] { return !test.isRunning(); }))
            return false;
        test::pumpFor(50ms);
        return true;
    }
    QDomElement section(const QString& name) const
    {
        return globals.gReportXML.documentElement().firstChildElement(name);
    }
    int failureMessages()
    {
        int count = 0;
        for (const auto& shown : rig.dialogs().shown())
            count += shown.message == texts::AnalysisEngine::kSensorReadingFailed();
        return count;
    }

    test::SimulatedRig rig{test::SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost plugins;
    store::SystemDisplayFacts facts{rig.displays()};
    Globals globals{{&plugins, &rig.dialogs(), &facts, &rig.displays()}};
    display::DisplayId display = 0;
    std::vector<std::shared_ptr<sim::colorimeter::SimulatedDevice>> devices;
    test::TestWindowsWorld world;
    std::unique_ptr<AnalysisTestWindows> windows;
    test::RecordingRunHost mainWindow;
    std::vector<Traced> trace;
    std::function<void(int index)> beforeReading;
    QStringList prompts;
    int placementPrompts = 0;
    QStringList sectionsAtNextTest;
    bool lutAtNextTest = false;
    QStringList errors;
};

// Y within 1 % and x, y within `xy`; a dark reading within max(3 %, 0.02 cd/m²).
void expectReading(const colour::XYZColor& read, const colour::XYZColor& model, double xy, const char* what)
{
    SCOPED_TRACE(what);
    const double tolerance = model.Y < 17 ? std::max(0.03 * model.Y, 0.02) : 0.01 * model.Y;
    EXPECT_NEAR(read.Y, model.Y, tolerance);
    const double s = read.X + read.Y + read.Z, m = model.X + model.Y + model.Z;
    if (xy > 0 && s > 0) {
        EXPECT_NEAR(read.X / s, model.X / m, xy);
        EXPECT_NEAR(read.Y / s, model.Y / m, xy);
    }
}

TEST_F(MeasuringRig, GamutReadsThePanelsNativePrimariesWithAPlainLut)
{
    std::shared_ptr<Task> gammut = std::make_shared<GammutThread>(services());
    globals.gammut = gammut;
    globals.currentthread = 1;
    ASSERT_TRUE(runToEnd(*gammut));

    EXPECT_EQ(placementPrompts, 1);
    const QDomElement gamut = section("gamut");
    ASSERT_EQ(test::childNames(gamut), QStringList({"black", "white", "red", "green", "blue"}));
    const struct {
        const char* leaf;
        colour::XYZColor model;
        double xy;
        double yShare;  // the share of Y allowed off the model
    } rows[] = {
        {"black", {0.305, 0.299, 0.527}, 0, 0},       {"white", {169.45, 180.00, 206.11}, 0.003, 0.01},
        {"red", {72.44, 38.06, 3.34}, 0.01, 0.02},    {"green", {61.91, 128.73, 19.32}, 0.01, 0.02},
        {"blue", {35.70, 13.81, 184.50}, 0.01, 0.02},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.leaf);
        const colour::XYZColor read = test::xyzOf(gamut.firstChildElement(row.leaf));
        if (row.yShare == 0) {
            EXPECT_NEAR(read.Y, row.model.Y, 0.02);
            continue;
        }
        EXPECT_NEAR(read.Y, row.model.Y, row.yShare * row.model.Y);
        const double s = read.X + read.Y + read.Z, m = row.model.X + row.model.Y + row.model.Z;
        EXPECT_NEAR(read.X / s, row.model.X / m, row.xy);
        EXPECT_NEAR(read.Y / s, row.model.Y / m, row.xy);
    }
    ASSERT_EQ(trace.size(), 5u);
    const QRgb patches[] = {0x000000, 0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(trace[i].patchUp);
        EXPECT_EQ(trace[i].patch, patches[i]) << "read on its own patch";
        EXPECT_TRUE(trace[i].progressUp);
        EXPECT_TRUE(trace[i].identityLut);
    }
    EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(1)"});
    EXPECT_EQ(sectionsAtNextTest, QStringList({"Version", "DisplayName", "gamut"}));
    EXPECT_TRUE(lutAtNextTest) << "the profile's vcgt is back before the next test";
    EXPECT_TRUE(lutIsTheProfiles());
    EXPECT_EQ(windows->openProgress() && windows->openProgress()->isVisible(), false);
}

}  // namespace
}  // namespace zentyr::qorvel
