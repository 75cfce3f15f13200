#pragma once
// The simulated rig of the analysis tests: the real test windows, the simulated ZentyrC through
// the colorimeter library, the display's LUT through the calibration library, a profile with a
// vcgt of its own assigned to the display first. The modal prompts are answered through the
// dialog service's observer as a user answers them. Each reading is traced with what the windows
// showed, what is painted under the sensor and what the display's LUT held at that moment.
#include "common/store/records/DisplayFacts.h"
#include "common/texts/AnalysisEngine.h"
#include "common/texts/Qorvel_Strings1.h"
#include "platform/plugin/PluginHost.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "tests/support/ForwardingSensor.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/RecordingSystemServices.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcalqorvel/ProfileLut.h"
#include "tests/zentyrcalqorvel/analyses/MeasuringTestsWorld.h"
#include "tests/zentyrcalqorvel/windows/measuring/TestWindowsWorld.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace zentyr::qorvel {

using namespace std::chrono_literals;
using test::runToEnd;

constexpr int kEntries = test::kProfileLutEntries;

// What a reading saw, taken on the GUI thread just before the device read.
struct Traced {
    QRgb patch = 0;  // what the patch window paints; 0 without one
    bool patchUp = false, progressUp = false;
    bool checkerboard = false;
    bool identityLut = false;
    QRgb underSensor = 0;  // what is painted where the sensor sits
    QPoint sensorAt;       // desktop coordinates
};

class TracingSensor : public test::ForwardingSensor {
public:
    TracingSensor(std::unique_ptr<plugins::ISensor> real, std::function<void()> before)
        : ForwardingSensor(*real), m_real(std::move(real)), m_before(std::move(before))
    {
    }
    int32_t ReadXYZ(XYZ& c, int32_t d, int32_t k) override
    {
        if (isGuiThread())
            m_before();
        else
            QMetaObject::invokeMethod(qApp, m_before, Qt::BlockingQueuedConnection);
        return ForwardingSensor::ReadXYZ(c, d, k);
    }

private:
    std::unique_ptr<plugins::ISensor> m_real;
    std::function<void()> m_before;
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
            return std::make_unique<TracingSensor>(std::move(real), [this] { traceReading(); });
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
        made.dialogs = &rig.dialogs();
        made.system = &system;
        made.referenceFile = &globals.mCalibrationAccuracyFile;
        return made;
    }

    // The prompts as a user answers them: OK on the placement prompt; on the preset prompt the
    // preset or brightness named is set on the panel, the light left to settle, then Measure;
    // at a uniformity cell the sensor is put on the lit cell, then Measure (or Cancel at the
    // prompt `cancelUniformityAt`, from 1); Next on each uniformity review.
    void answer(QWidget& window)
    {
        if (auto* place = qobject_cast<wndPlaceSensor*>(&window)) {
            ++placementPrompts;
            place->cmdOKforMeasurement()->click();
        } else if (auto* preset = qobject_cast<wndOSDSettings*>(&window)) {
            const QString text = preset->lbText()->text();
            prompts << text;
            sim::VirtualPanel* panel = rig.world().panel(display).value();
            const QString brightness = texts::Qorvel_Strings1::kSetBrightnessTo() + QLatin1Char(' ');
            if (text.startsWith(brightness))
                panel->controls().setBrightness(text.mid(brightness.size()).chopped(1).toInt());
            else
                (void)panel->controls().applyPreset(text.section('\'', 1, 1));
            while (panel->controls().settling())
                rig.clock().advance(100ms);
            if (++presetPrompts == cancelPresetAt)
                preset->Cancel()->click();
            else
                preset->Measure()->click();
        } else if (auto* cell = qobject_cast<wndPlaceSensorToMeasureUniformity*>(&window)) {
            uniformityPrompts.push_back(cell->geometry());
            putSensorOnLitCell();
            if (int(uniformityPrompts.size()) == cancelUniformityAt)
                cell->Cancel()->click();
            else
                cell->Measure()->click();
        } else if (auto* review = qobject_cast<wndNextUniformityResult*>(&window)) {
            reviews << review->UniformityText()->text();
            if (wndPatch* patch = windows->openPatch())
                reviewed.push_back({patch->measuredluminance, patch->differencepercentage, patch->resultLines(0)});
            review->Cancel()->click();
        }
    }

    // The sensor on the centre of the patch window's lit cell, as the user carries it there.
    void putSensorOnLitCell()
    {
        wndPatch* patch = windows->openPatch();
        if (!patch)
            return;
        const int cellWidth = patch->width() / 3, cellHeight = patch->height() / 3;
        const QPoint centre = patch->geometry().topLeft() +
            QPoint((patch->patchnumber % 3) * cellWidth + cellWidth / 2,
                   (patch->patchnumber / 3) * cellHeight + cellHeight / 2);
        sim::SensorPlacement placement = rig.world().sampler().placement();
        placement.offset = centre - rig.display(0).bounds.topLeft();
        rig.world().sampler().setPlacement(placement);
    }

    void traceReading()
    {
        Traced seen;
        if (wndPatch* patch = windows->openPatch(); patch && patch->isVisible()) {
            seen.patchUp = true;
            seen.patch = wndPatch::deviceColour(patch->patchcolorNS).rgb() & 0xffffff;
        }
        seen.progressUp = windows->openProgress() && windows->openProgress()->isVisible();
        seen.checkerboard = windows->openPatch() && windows->openPatch()->checkboard;
        if (auto sample = rig.world().sampler().sample()) {
            seen.underSensor = sample.value().painted & 0xffffff;
            seen.sensorAt = sample.value().point;
        }
        seen.identityLut = test::holdsIdentity(rig.displays().transferTables(display).value());
        trace.push_back(seen);
        if (beforeReading)
            beforeReading(int(trace.size()) - 1);
    }

    // The progress window's Cancel, pressed while the reading under way finishes.
    void cancelSoon()
    {
        QTimer::singleShot(0, qApp, [this] { windows->progress().Cancel()->click(); });
    }
    bool lutIsTheProfiles() { return test::holdsProfileVcgt(rig.displays().transferTables(display).value()); }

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
    std::function<void(int reading)> beforeReading;  // from 0, counted in the trace
    QStringList prompts;
    int placementPrompts = 0, presetPrompts = 0;
    int cancelPresetAt = 0, cancelUniformityAt = 0;  // 0: never
    std::vector<QRect> uniformityPrompts;
    QStringList reviews;
    struct Reviewed {
        std::array<double, 9> luminances, differences;
        QStringList firstCell;  // the lines of cell 0
    };
    std::vector<Reviewed> reviewed;
    test::RecordingSystemServices system;
    QStringList sectionsAtNextTest;
    bool lutAtNextTest = false;
    test::UnhandledErrors errors;
};

// Y within 1 % from 17 cd/m² up, within max(3 %, 0.02 cd/m²) below; x, y within `xy` when given.
inline void expectReading(const colour::XYZColor& read, double Y, std::optional<QPointF> xy = {},
                          double xyTolerance = 0.003)
{
    EXPECT_NEAR(read.Y, Y, Y < 17 ? std::max(0.03 * Y, 0.02) : 0.01 * Y);
    if (!xy)
        return;
    const double s = read.X + read.Y + read.Z;
    ASSERT_GT(s, 0);
    EXPECT_NEAR(read.X / s, xy->x(), xyTolerance);
    EXPECT_NEAR(read.Y / s, xy->y(), xyTolerance);
}

}  // namespace zentyr::qorvel
