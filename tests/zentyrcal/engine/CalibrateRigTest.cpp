// The calibration task variants' lists run whole on the simulated rig: the real libraries, the
// simulated ZentyrC and the built-in panel on one clock, the test pressing Continue at the
// prompts; the history receives the record each list implies.
#include "common/plugins/GammaTarget.h"
#include "sim/panel/PanelWorld.h"
#include "tests/sim/panel/GeneratedProfiles.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/PanelGrayRamp.h"
#include "tests/zentyrcal/engine/LuminanceDoubles.h"
#include "tests/zentyrcal/engine/RigContext.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/EngineBinding.h"
#include "zentyrcal/app/HistoryBinding.h"
#include "zentyrcal/engine/CalibrateTasks.h"
#include "zentyrcal/tools/HistoryFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <type_traits>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using ViewRunWindow = ViewHostWindow<CallsRunWindow>;

// The display object with a measured luminance target (the mode a target file would set).
class MeasuredGamma : public plugins::GammaObject {
public:
    explicit MeasuredGamma(const plugins::GammaObject& object) : GammaObject(object) {}
    int64_t mLuminanceMode() const override { return 1; }
};

// A calibration record of the history: process 1, the channel ramps' and the gray ramp's counts.
void expectCalibrationRecord(const tools::HistoryRecord& written, int64_t channelCount)
{
    EXPECT_EQ(written.process, 1);
    EXPECT_EQ(written.redCount, channelCount);
    EXPECT_EQ(written.bluCount, channelCount);
    EXPECT_EQ(written.whiCount, 15);
}

struct ShadowTarget {
    const char* name;
    double luminance;
    double gamma;               // 0: the curve
    std::vector<double> curve;  // relative luminance at 256 levels
};

struct ShadowVariant {
    const char* name;
    int kind;
    std::function<int64_t(CoreSample*&)> run;
};

class CalibrateRigTest : public RigRunTest {
protected:
    // The target the user picks, as the settings page and its popups leave it (a curve loaded from a
    // file as the curve popup loads one): each luminance variant calibrated to it, the LUT it loads
    // played through the panel, the shadows' steps scored against the target with the display's
    // black at its final brightness as the offset.
    void expectShadowsReachTheTargets(const std::vector<ShadowTarget>& targets,
                                      const std::vector<ShadowVariant>& variants)
    {
        const QString curveFile = QDir::home().filePath("target-curve.txt");  // the test's own home
        for (const ShadowTarget& target : targets) {
            SCOPED_TRACE(target.name);
            if (!target.curve.empty()) {
                QFile file(curveFile);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                const std::string text = curveFileText(target.curve);
                ASSERT_EQ(file.write(text.data(), qint64(text.size())), qint64(text.size()));
            }
            for (const ShadowVariant& variant : variants) {
                SCOPED_TRACE(variant.name);
                targetLuminance = target.luminance;
                useKind(variant.kind, true);
                if (target.curve.empty()) {
                    gamma->SetTargetGamma(target.gamma);
                } else {
                    plugins::GammaTargetObject popupTarget(*calibration.globals->host(), calibration.globals->gGamma);
                    ASSERT_EQ(popupTarget.OpenCurveFile(curveFile, 0), 0);
                }
                calibration.globals->gFullCalibration = true;
                CoreSample* task = nullptr;
                ASSERT_EQ(variant.run(task), 1);
                const display::DisplayId id = calibration.rig.display().id;
                auto panel = calibration.rig.world().panel(id);
                auto lut = calibration.rig.displays().transferTables(id);
                ASSERT_TRUE(panel.ok());
                ASSERT_TRUE(lut.ok());
                ScoreTarget scored{target.luminance, target.gamma, panelBlack(*panel.value())};
                scored.curve = target.curve;
                const GrayRampScore score = scoreGrayRamp(scored, panelGrayRamp(*panel.value(), lut.value()));
                ASSERT_EQ(score.stepLuminanceRatio.size(), size_t(kGrayRampSteps));
                for (int step = 1; step <= 4; ++step) {
                    EXPECT_GE(score.stepLuminanceRatio[size_t(step)], 0.85) << step * 5 << " %";
                    EXPECT_LE(score.stepLuminanceRatio[size_t(step)], 1.15) << step * 5 << " %";
                }
            }
        }
    }
    std::vector<ShadowVariant> allVariants()
    {
        return {{"CalibrateGL", 1, [this](CoreSample*& m) { return run<CalibrateGL>(0, m); }},
                {"CalibrateGIL", 1, [this](CoreSample*& m) { return run<CalibrateGIL>(0, m); }},
                {"CalibrateGBL", 2, [this](CoreSample*& m) { return run<CalibrateGBL>(0, m); }}};
    }
    void SetUp() override
    {
        RigRunTest::SetUp();
        if (HasFatalFailure())
            return;
        shell = std::make_unique<RigShell>(calibration);
        services = shell->runServices.luminanceServices();
        // No profile run comes between two runs here, so no profile names the display; the
        // display's name is taken as the profile's so that the stored ramps alone decide.
        services.monitorName = [this](display::DisplayId) { return gamma->GetProfileMonitorName(); };
    }
    // The display object of the kind (1 gray only, 2 gray balanced) made current.
    void useKind(int kind, bool measured = false, int64_t monitorType = store::gamma_codes::kGA_MonitorLCD)
    {
        ASSERT_TRUE(calibration.makeCurrentKind(kind).ok());
        if (measured)
            gamma = std::make_unique<MeasuredGamma>(calibration.globals->gammaObject());
        else
            gamma = std::make_unique<plugins::GammaObject>(calibration.globals->gammaObject());
        gamma->SetMonitorType(monitorType);
        gamma->SetTargetGamma(2.2);
        gamma->setField(store::RecordGamma::Field::mHasBrightness, 1);
        gamma->setField(store::RecordGamma::Field::mHasContrast, 1);
        gamma->SetUserWhiteLuminance(targetLuminance);
        auto panel = calibration.rig.world().panel(calibration.rig.display().id);
        ASSERT_TRUE(panel.ok());
        controls = &panel.value()->controls();
        sensor = std::make_unique<plugins::SensorObject>(calibration.globals->sensorObject());
        record = std::make_unique<app::StoreDisplayRecord>(*calibration.globals->displayInfo(), *gamma, nullptr);
    }
    EngineContext context()
    {
        return rigContext(calibration, {gamma.get(), sensor.get(), &app, &mainWindow, record.get(), historyTarget});
    }
    // One run of the variant to its completion; the test presses Continue at every prompt.
    template <class Variant>
    int64_t run(int64_t selector, CoreSample*& made)
    {
        window = std::make_unique<ViewRunWindow>(ui.world.context, context());
        std::unique_ptr<CoreSample> task;
        if constexpr (std::is_constructible_v<Variant, EngineContext>)
            task = std::make_unique<Variant>(context());
        else
            task = std::make_unique<Variant>(context(), services);
        made = task.get();
        window->task = made;
        window->mSampler = std::move(task);
        EXPECT_EQ(window->FinishCreateSelf(selector), 0);
        window->setGeometry(calibration.rig.display().bounds);
        ClockDriver driver(calibration.rig.clock(), *window, 6000);
        prompts.clear();
        driver.onTick = [&](int) {
            if (window->mMsg == 1)
                window->OnCompleted();
            else if (!window->repeating() && made->mNextTask > 1)
                answerPrompt(*made);
        };
        QTimer::singleShot(0, window.get(), [this] { window->pressContinue(); });
        return window->DoModal();
    }
    // The user at a brightness prompt: full brightness for the maximum, down to the target
    // for the adjustment, then Continue.
    void answerPrompt(CoreSample& task)
    {
        prompts.push_back(task.mTask);
        if (task.mTask == eCS::BrightnessAdjust) {
            for (int level = 100; level >= 0; --level) {
                controls->setBrightness(level);
                window->UpdateLuminance();
                if (!window->levels.empty() &&
                    std::fabs(window->levels.back().first - targetLuminance) <= 0.04 * targetLuminance)
                    break;
            }
        } else {
            controls->setBrightness(100);
        }
        window->pressContinue();
    }

    double targetLuminance = 120;
    tools::IDisplayHistory* historyTarget = &history;
    sim::PanelControls* controls = nullptr;
    std::vector<StepCode> prompts;  // the codes the test answered
    std::unique_ptr<RigShell> shell;
    LuminanceServices services;  // the program's
    EngineDialogWorld ui;
    std::unique_ptr<ViewRunWindow> window;
};

TEST_F(CalibrateRigTest, GammaListsRunToTheirEnd)
{
    struct Row {
        const char* name;
        int64_t monitorType;
        std::function<int64_t(CoreSample*&)> run;
        size_t records;  // the white-point list hands over no gray ramp
    };
    const Row rows[] = {
        {"CalibrateG", 0, [this](CoreSample*& m) { return run<CalibrateG>(0, m); }, 1},
        {"CalibrateG white point", 0, [this](CoreSample*& m) { return run<CalibrateG>(99, m); }, 0},
        {"CalibrateGI", 0, [this](CoreSample*& m) { return run<CalibrateGI>(0, m); }, 1},
        {"CalibrateGI projector", 2, [this](CoreSample*& m) { return run<CalibrateGI>(0, m); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useKind(1, false, row.monitorType);
        history.records.clear();
        CoreSample* task = nullptr;
        EXPECT_EQ(row.run(task), 1);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->mTask, eCS::CycleCompleted);
        ASSERT_EQ(history.records.size(), row.records);
        for (const auto& written : history.records)
            expectCalibrationRecord(written, 0);
    }
}

TEST_F(CalibrateRigTest, GrayBalancedFullThenFast)
{
    useKind(2);
    CoreSample* task = nullptr;
    EXPECT_EQ(run<CalibrateGB>(0, task), 1);
    EXPECT_EQ(taskListOf(*task)[21], eCS::DownloadCorrectionGB);
    ASSERT_EQ(history.records.size(), 1u);
    expectCalibrationRecord(history.records[0], 15);

    // The channel ramps just stored serve the next run on the same display.
    EXPECT_EQ(run<CalibrateGB>(0, task), 1);
    EXPECT_EQ(taskListOf(*task)[21], eCS::DownloadCorrectionGBFast);
    ASSERT_EQ(history.records.size(), 2u);
    expectCalibrationRecord(history.records[1], 0);
}

// What the run hands over goes to the program's history writer and to the recording double.
class BothHistories : public tools::IDisplayHistory {
public:
    BothHistories(tools::IDisplayHistory& file, tools::IDisplayHistory& recording)
        : m_file(file), m_recording(recording)
    {
    }
    void WriteFile(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red, const XYZ& green,
                   const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp, int64_t grnCount,
                   std::span<const XYZ> grnRamp, int64_t bluCount, std::span<const XYZ> bluRamp, int64_t whiCount,
                   std::span<const XYZ> whiRamp) override
    {
        for (tools::IDisplayHistory* history : {&m_file, &m_recording})
            history->WriteFile(process, black, white, red, green, blue, redCount, redRamp, grnCount, grnRamp, bluCount,
                               bluRamp, whiCount, whiRamp);
    }

private:
    tools::IDisplayHistory& m_file;
    tools::IDisplayHistory& m_recording;
};

// The history file the program's writer keeps: a gray-only run records its gray ramp alone, a
// gray-balanced run all four, each entry the reading the run handed over for that level.
TEST_F(CalibrateRigTest, TheHistoryFileHoldsEachRunsReadings)
{
    const tools::HistorySources sources =
        app::historySources(*calibration.globals, *calibration.facts, &calibration.rig.dialogs());
    tools::DisplayHistory writer(sources);
    BothHistories both(writer, history);
    historyTarget = &both;
    QDomDocument document;
    const auto readFile = [&] {
        const QDir folder(sources.baseFolder() + "/" + tools::historyFolderName(sources.cpuArchitecture));
        const QStringList files = folder.entryList({"*.xml"}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
        QFile file(folder.filePath(files[0]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(document.setContent(file.readAll()));
    };
    const auto expectRamp = [](const QDomElement& record, const char* name, const std::vector<XYZ>& handed) {
        const QDomElement ramp = record.firstChildElement(name);
        const int64_t last = int64_t(handed.size()) - 1;
        ASSERT_EQ(ramp.childNodes().size(), last >= 1 ? last + 1 : 0) << name;
        int i = 0;
        for (QDomElement entry = ramp.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement(), ++i) {
            EXPECT_EQ(entry.tagName(), QString(name[0]) + QString::number(tools::DisplayHistory::rampLevel(last, i)));
            EXPECT_EQ(entry.text(), tools::DisplayHistory::XYZ2Str(handed[size_t(i)])) << name << i;
        }
    };

    useKind(1);
    CoreSample* task = nullptr;
    ASSERT_EQ(run<CalibrateG>(0, task), 1);
    ASSERT_EQ(history.records.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(readFile());
    QDomElement record = document.documentElement().lastChildElement("Record");
    const tools::HistoryRecord& gray = history.records[0];
    EXPECT_EQ(record.firstChildElement("Process").text(), "1");
    for (const char* count : {"RedCount", "GrnCount", "BluCount"})
        EXPECT_EQ(record.firstChildElement(count).text(), "1") << count;
    EXPECT_EQ(record.firstChildElement("WhiCount").text(), QString::number(gray.whiCount + 1));
    EXPECT_EQ(record.firstChildElement("RedRamp").childNodes().size(), 0);
    expectRamp(record, "WhiRamp", gray.whiRamp);
    EXPECT_EQ(record.firstChildElement("WhiRamp").lastChildElement().tagName(), "W255");

    useKind(2);
    ASSERT_EQ(run<CalibrateGB>(0, task), 1);
    ASSERT_EQ(history.records.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(readFile());
    EXPECT_EQ(document.documentElement().childNodes().size(), 2) << "appended to the first run's file";
    record = document.documentElement().lastChildElement("Record");
    const tools::HistoryRecord& balanced = history.records[1];
    EXPECT_EQ(balanced.redCount, balanced.whiCount);
    expectRamp(record, "RedRamp", balanced.redRamp);
    expectRamp(record, "GrnRamp", balanced.grnRamp);
    expectRamp(record, "BluRamp", balanced.bluRamp);
    expectRamp(record, "WhiRamp", balanced.whiRamp);
}

// The luminance lists: a full calibration asked for measures the maximum luminance (and the
// channel ramps), the next run on the same display skips it and hands over the gray ramp alone.
TEST_F(CalibrateRigTest, LuminanceListsFullThenFast)
{
    struct Row {
        const char* name;
        int kind;
        int64_t monitorType;
        std::function<int64_t(CoreSample*&)> run;
        int64_t rgbCountFull;
    };
    const Row rows[] = {
        {"CalibrateGL general", 1, 0, [this](CoreSample*& m) { return run<CalibrateGL>(0, m); }, 0},
        {"CalibrateGIL general", 1, 0, [this](CoreSample*& m) { return run<CalibrateGIL>(0, m); }, 0},
        {"CalibrateGBL general", 2, 0, [this](CoreSample*& m) { return run<CalibrateGBL>(0, m); }, 15},
        {"CalibrateGL CRT", 1, 1, [this](CoreSample*& m) { return run<CalibrateGL>(0, m); }, 0},
        {"CalibrateGIL CRT", 1, 1, [this](CoreSample*& m) { return run<CalibrateGIL>(0, m); }, 0},
        {"CalibrateGBL CRT", 2, 1, [this](CoreSample*& m) { return run<CalibrateGBL>(0, m); }, 15},
        {"CalibrateGL projector", 1, 2, [this](CoreSample*& m) { return run<CalibrateGL>(0, m); }, 0},
        {"CalibrateGIL projector", 1, 2, [this](CoreSample*& m) { return run<CalibrateGIL>(0, m); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useKind(row.kind, true, row.monitorType);
        for (bool first : {true, false}) {
            SCOPED_TRACE(first ? "full" : "fast");
            history.records.clear();
            calibration.globals->gFullCalibration = first;
            CoreSample* task = nullptr;
            EXPECT_EQ(row.run(task), 1);
            ASSERT_NE(task, nullptr);
            EXPECT_EQ(task->mTask, eCS::CycleCompleted);
            const std::vector<StepCode> list = taskListOf(*task);
            if (row.kind == 1) {
                const bool skippable = row.monitorType != store::gamma_codes::kGA_MonitorProjector;
                EXPECT_EQ(std::count(list.begin(), list.end(), eCS::SkipBegin), first && skippable ? 1 : 0);
            } else {
                EXPECT_EQ(std::count(list.begin(), list.end(), eCS::DownloadCorrectionGB), first ? 1 : 0);
            }
            const StepCode setUp = row.monitorType == store::gamma_codes::kGA_MonitorCRT ? eCS::BlackWhiteLuminanceSet
                                                                                         : eCS::BrightnessAdjust;
            EXPECT_NE(std::find(prompts.begin(), prompts.end(), setUp), prompts.end())
                << testing::PrintToString(prompts);
            ASSERT_EQ(history.records.size(), 1u);
            expectCalibrationRecord(history.records[0], first ? row.rgbCountFull : 0);
        }
    }
}

// A panel of the shadows' runs: the built-in reference, or one made from published primaries
// as gamut_profile makes it (gamma 2.2 from a black of 0, 180 cd/m2), whose 5 % step lies below
// the first reading and whose wide gamut let the gray balance's first steps fall short.
struct ShadowsPanel {
    const char* name;
    const char* gamut;  // nullptr: the built-in panel
};

void PrintTo(const ShadowsPanel& panel, std::ostream* out) { *out << panel.name; }

class CalibrateShadowsRigTest : public CalibrateRigTest, public testing::WithParamInterface<ShadowsPanel> {
protected:
    CalibrationRig::Options options() const override
    {
        CalibrationRig::Options made;
        if (const char* gamut = GetParam().gamut) {
            made.panelProfile = m_panel.filePath("panel.icc");
            QFile file(made.panelProfile);
            const QByteArray icc = sim::test::matrixTrcProfile(sim::test::displayGamut(gamut), 180.0);
            if (!file.open(QIODevice::WriteOnly) || file.write(icc) != icc.size())
                ADD_FAILURE() << "the panel's profile could not be written";
        }
        return made;
    }

private:
    QTemporaryDir m_panel;
};

TEST_P(CalibrateShadowsRigTest, TheShadowsReachTheTargetTheUserPicks)
{
    expectShadowsReachTheTargets({{"120 cd/m2", 120, 2.2, {}},
                                  {"50 cd/m2", 50, 2.2, {}},
                                  {"gamma 1.0", 120, 1.0, {}},
                                  {"gamma 2.4", 120, 2.4, {}},
                                  {"L* curve", 120, 0, lstarCurve()}},
                                 allVariants());
}

INSTANTIATE_TEST_SUITE_P(CalibrateRigTest, CalibrateShadowsRigTest,
                         testing::Values(ShadowsPanel{"reference", nullptr}, ShadowsPanel{"DisplayP3", "Display P3"},
                                         ShadowsPanel{"BT2020", "BT.2020"}),
                         [](const testing::TestParamInfo<ShadowsPanel>& info) { return info.param.name; });

}  // namespace
