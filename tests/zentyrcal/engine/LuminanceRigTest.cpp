// A luminance calibration on the simulated rig: the test turns the virtual panel's brightness
// at the prompts as a person would, the stability wait follows the panel's drift on the rig's
// one clock, and the maximum luminance lands in the display's record file.
#include "common/store/records/DeviceSupport.h"
#include "sim/panel/PanelWorld.h"
#include "tests/support/CalibrationRig.h"
#include "tests/zentyrcal/engine/LuminanceDoubles.h"
#include "tests/zentyrcal/engine/RigContext.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/EngineBinding.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using LuminanceRunWindow = ViewHostWindow<CallsRunWindow>;

// The luminance list of a display with a brightness control: the maximum is measured only
// when it is due.
class BrightnessTask : public CoreLuminance {
public:
    using CoreLuminance::CoreLuminance;
    void InitTaskList(int64_t) override
    {
        AppendListPart(0, {0, 17, 54, 10, 19, 105, 92, 17, 89, 90, 82, 106, 84, 101, 83, 89, 90, 29, 33}, FullCal());
    }
};

class LuminanceRigTest : public RigRunTest {
protected:
    void SetUp() override
    {
        RigRunTest::SetUp();
        if (HasFatalFailure())
            return;
        gamma->setField(store::RecordGamma::Field::mHasBrightness, 1);
        gamma->setField(store::RecordGamma::Field::mHasBacklight, 1);
        gamma->SetUserWhiteLuminance(kTarget);
        auto panel = calibration.rig.world().panel(calibration.rig.display().id);
        ASSERT_TRUE(panel.ok());
        controls = &panel.value()->controls();
    }
    EngineContext context()
    {
        return rigContext(calibration, {gamma.get(), sensor.get(), &app, &mainWindow, record.get(), &history});
    }
    // One run; at each prompt the test turns the panel as the prompt asks and presses Continue.
    int64_t run()
    {
        window = std::make_unique<LuminanceRunWindow>(ui.world.context, context());
        auto made = std::make_unique<BrightnessTask>(context(), LuminanceServices{});
        task = made.get();
        window->task = task;
        window->mSampler = std::move(made);
        EXPECT_EQ(window->FinishCreateSelf(1), 0);
        window->setGeometry(calibration.rig.display().bounds);
        ClockDriver driver(calibration.rig.clock(), *window, 3000);
        driver.onTick = [&](int) {
            if (task->mTask == eCS::StartRepeating && !answered) {
                // The maximum-output prompt.
                answered = true;
                controls->setBrightness(100);
                window->pressContinue();
            } else if (task->mTask == eCS::BrightnessAdjust && !adjusted) {
                adjusted = true;
                adjustToTarget();
                window->pressContinue();
            }
            if (window->mMsg == 1)
                window->OnCompleted();
        };
        QTimer::singleShot(0, window.get(), [this] { window->pressContinue(); });
        return window->DoModal();
    }
    // Down from full brightness until Update reads within 4 % of the target.
    void adjustToTarget()
    {
        for (int level = 100; level >= 0; --level) {
            controls->setBrightness(level);
            window->UpdateLuminance();
            if (std::fabs(window->levels.back().first - kTarget) <= 0.04 * kTarget) {
                adjustedLevel = level;
                return;
            }
        }
    }
    // The record file's text for key, read with an XML parser.
    QString recordValue(const QString& key)
    {
        const QDir folder(calibration.globals->displayInfo()->recordFolder());
        const QStringList files = folder.entryList({"*_Information.xml"}, QDir::Files);
        EXPECT_EQ(files.size(), 1);
        if (files.isEmpty())
            return {};
        QFile file(folder.filePath(files.first()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString value;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == key)
                value = xml.readElementText();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return value;
    }

    static constexpr double kTarget = 120;
    sim::PanelControls* controls = nullptr;
    EngineDialogWorld ui;
    std::unique_ptr<LuminanceRunWindow> window;
    BrightnessTask* task = nullptr;
    bool answered = false, adjusted = false;
    int adjustedLevel = -1;
};

TEST_F(LuminanceRigTest, TheUserSetsTheBrightnessAndTheRecordKeepsTheMaximum)
{
    ASSERT_EQ(gamma->GetTargetWhiteLuminance(), kTarget);
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(answered);
    ASSERT_TRUE(adjusted);
    ASSERT_GE(adjustedLevel, 0) << "the panel reached the target";
    EXPECT_TRUE(window->calls.contains("ShowUpdateLuminance"));
    EXPECT_TRUE(window->calls.contains("HideLuminanceBar"));
    // The wait after the change read the white until the drift had settled.
    EXPECT_NEAR(task->mWhitePoint.Y, kTarget, 0.05 * kTarget);
    EXPECT_GT(task->mMaxLuminance, kTarget);
    EXPECT_GT(task->mLuminanceTotalChange, 0) << "the wait saw the drift";

    const QString maximum = recordValue("WhiteLumMax");
    EXPECT_NEAR(maximum.toDouble(), task->mMaxLuminance, 1e-6);
    const QDateTime measured = QDateTime::fromString(recordValue("WhiteLumMaxMeasured"), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(measured.isValid());
    EXPECT_LE(std::abs(measured.secsTo(QDateTime::currentDateTime())), 600);

    // The same day with the same sensor: the maximum is not measured again.
    answered = false, adjusted = false;
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(answered) << "no maximum-output prompt";
    EXPECT_TRUE(adjusted);
    for (StepCode code : task->mTaskList)
        EXPECT_NE(code, eCS::LuminanceMeasureMax);
    EXPECT_EQ(recordValue("WhiteLumMax"), maximum);
}

}  // namespace

namespace {

// The program's binding of the luminance tasks' services.
TEST(LuminanceRigBinding, TheRunsServicesAnswerFromTheGlobalsAndTheSystem)
{
    CalibrationRig calibration;
    const base::Status started = calibration.start({});
    ASSERT_TRUE(started.ok()) << started.error().message;
    RigShell shell(calibration);
    const LuminanceServices& luminance = shell.runServices.luminanceServices();
    ASSERT_TRUE(luminance.fullCalibration);
    EXPECT_FALSE(luminance.fullCalibration());
    calibration.globals->gFullCalibration = true;
    EXPECT_TRUE(luminance.fullCalibration());
    ASSERT_TRUE(luminance.monitorName);
    const display::DisplayId id = calibration.rig.display().id;
    EXPECT_EQ(luminance.monitorName(id), store::DeviceSupport::GetMonitorNameNEW(*calibration.facts, id));
    EXPECT_FALSE(luminance.monitorName(id).isEmpty());
    EXPECT_EQ(luminance.cursor, &shell.cursor);
}

}  // namespace
