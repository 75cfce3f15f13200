// Page 34 in the real main window on the simulated rig: the classification by a sensor double
// with exact values, the readings of the simulated ZentyrC through the driver, the refusals
// (no sensor, a device fault, the base sensor object), the ways out that take no reading, the
// measurement through gSelf, the layout and the hover help.
#include "tests/zentyrcal/pages/RoomLightFixture.h"

#include "common/ui/HelpOnHover.h"
#include "common/ui/builder/TableCheck.h"
#include "sim/colorimeter/Faults.h"

#include <QApplication>
#include <QEnterEvent>

#include <cmath>

namespace zentyr::pages::test {
namespace {

using sim::colorimeter::Fault;
using sim::colorimeter::FaultKind;
using sim::colorimeter::Pipe;
namespace codes = store::gamma_codes;

// Adds a snapshot of what a measurement publishes in the shared state, so that a test can compare
// it before and after an attempt.
class Measurement : public RoomLight {
protected:
    // The level and its recommendations, which page 18 shows and applies. The reading itself is
    // kept elsewhere and checked through storedReading().
    struct Published {
        int64_t index;
        QString name;
        int64_t kelvin, luminance;
        bool operator==(const Published&) const = default;
    };
    static Published published()
    {
        return {state().gAmbientIndex, state().gAmbientText, state().gWhitePointRecommendation,
                state().gWhiteLevelRecommendation};
    }
};

TEST_F(Measurement, EachReadingFallsIntoItsLevelOnEveryDisplayType)
{
    openAtMeasurement();
    // Index 0 is also the index of "Very Low", so the empty name is what tells a state without a
    // reading from the darkest level.
    EXPECT_EQ(published(), (Published{0, "", 0, 0})) << "before any reading";
    struct Row {
        double lux;
        Published expected;
    };
    // The rows stand on both sides of each limit: 3 is still level 0 and 4 is level 1. Readings
    // above the last limit, such as 10000, stay in level 4.
    const Row rows[] = {
        {0, {0, "Very Low", 5000, 90}},        {3, {0, "Very Low", 5000, 90}},
        {4, {1, "Moderately Low", 5800, 120}}, {13, {1, "Moderately Low", 5800, 120}},
        {14, {2, "Medium", 6500, 180}},        {30, {2, "Medium", 6500, 180}},
        {31, {3, "High", 6500, 200}},          {65, {3, "High", 6500, 200}},
        {66, {4, "Very High", 6500, 200}},     {9999, {4, "Very High", 6500, 200}},
        {10000, {4, "Very High", 6500, 200}},  {65535, {4, "Very High", 6500, 200}},
    };
    // A CRT, an LCD and a type outside 0-3 (which takes the LCD's table).
    for (const int64_t type : {codes::kGA_MonitorCRT, codes::kGA_MonitorLCD, int64_t(7)}) {
        // The limits must not depend on the display type, so the same rows are run for each type.
        display().SetMonitorType(type);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", " << row.lux << " lux");
            // The sensor double returns this value unchanged, which lets the rows hit the limits
            // exactly.
            world->exact = row.lux;
            EXPECT_EQ(measurement().Perform(), TGT_AmbientMeasurement::kMeasured);
            EXPECT_EQ(published(), row.expected);
            // Only the luminance part carries the reading; X and Z must be zero.
            const colour::XYZColor stored = storedReading();
            EXPECT_EQ(stored.X, 0.0);
            EXPECT_EQ(stored.Y, row.lux);
            EXPECT_EQ(stored.Z, 0.0);
        }
    }
    for (const int64_t outside : {5, -1})
        EXPECT_EQ(measurement().GetStr5555(outside), "Str5555") << outside;
    // Each entry is the highest lux of its level. 14 exceeds 3 and 13 but not 30, so it belongs to
    // index 2.
    EXPECT_EQ(measurement().mLevelCRT, (std::array<int64_t, 5>{3, 13, 30, 65, 9999}));
    EXPECT_EQ(measurement().mLevelLCD, measurement().mLevelCRT);
}

TEST_F(Measurement, NextTakesOneReadingOfTheRoomAndMovesOn)
{
    openAtMeasurement();
    struct Row {
        double lux;
        int64_t level;
    };
    // No exact value is set here, so the reading comes from the simulated device through the
    // driver.
    for (const Row row : {Row{8, 1}, Row{45, 3}}) {
        SCOPED_TRACE(row.lux);
        // The first pass starts on page 34. The second starts on page 18, where the first Next
        // led, and has to go back.
        if (shown() != TGT_AmbientMeasurement::kNumber)
            back();
        ASSERT_EQ(shown(), TGT_AmbientMeasurement::kNumber);
        // Reset on each pass, so that the count belongs to one Next.
        world->readings = 0;
        sensor->setRoomLight({row.lux, 0.3});
        next();
        EXPECT_EQ(world->readings, 1);
        EXPECT_EQ(shown(), TGT_AmbientAnalysis::kNumber);
        EXPECT_EQ(wizardApp.beeps, 0);
        EXPECT_EQ(state().gAmbientIndex, row.level);
        const colour::XYZColor stored = storedReading();
        EXPECT_EQ(stored.X, 0.0);
        EXPECT_EQ(stored.Z, 0.0);
        EXPECT_EQ(stored.Y, std::round(stored.Y)) << "the device reads whole lux";
        // A tenth is narrow enough to keep the level certain: 45 lux may come back as 41 to 49,
        // all inside level 3, and 8 lux only as 8.
        EXPECT_NEAR(stored.Y, row.lux, 0.1 * row.lux);
        EXPECT_EQ(sensor->state().ambientControl, 0) << "the ambient sensor is off again";
    }
}

// A failed attempt, by what the sensor gives.
struct Refusal {
    const char* name;
    // Runs after one good measurement, and puts the sensor into the state that makes the next
    // attempt fail.
    std::function<void(RoomLight&)> arrange;
    int messages;   // the gate's: select your sensor, then none was selected
    bool recovers;  // the next attempt succeeds by itself
};

class MeasurementRefused : public Measurement, public testing::WithParamInterface<Refusal> {};

TEST_P(MeasurementRefused, BeepsStaysAndChangesNothingUntilAnAttemptWorks)
{
    const Refusal& row = GetParam();
    openAtMeasurement();
    world->exact = 20;
    // A good reading first leaves Medium and 20 lux behind. Without it, a failed attempt that
    // cleared the results could not be told from one that left them alone.
    ASSERT_EQ(measurement().Perform(), TGT_AmbientMeasurement::kMeasured);
    // With the exact value still set, the double would go on answering and the arranged failure
    // would not be met.
    world->exact.reset();
    const Published before = published();
    row.arrange(*this);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Answers are queued before Next, one for each message expected, because the messages come
        // up while Next is running.
        for (int i = 0; i < row.messages; ++i)
            dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
        // The records grow over both attempts, so the messages of this attempt are found by
        // counting from here.
        const size_t asked = dialogs.records().size();
        next();
        if (attempt == 1 && row.recovers) {
            // The driver's failure is reported through the rig's own dialog service, not the one
            // the page's messages go to. Problems and records are joined, so the text may turn up
            // in either.
            const ui::ScriptedDialogService& rigDialogs = calibration.rig.dialogs();
            QStringList told = rigDialogs.problems();
            for (const auto& record : rigDialogs.records())
                told << record.request.message + " " + record.request.details.join(' ');
            EXPECT_TRUE(told.join('\n').contains("QV_ReadAmbientLightLevel failed")) << told.join('\n').toStdString();
        }
        // The fault strikes once, so the second Next must succeed and the checks for a refusal
        // below no longer apply.
        if (attempt == 2 && row.recovers) {
            EXPECT_EQ(shown(), TGT_AmbientAnalysis::kNumber) << "Next again repeats the attempt";
            return;
        }
        // The beeps are not reset between attempts: one after the first, two after the second.
        EXPECT_EQ(wizardApp.beeps, attempt);
        EXPECT_EQ(shown(), TGT_AmbientMeasurement::kNumber);
        EXPECT_EQ(published(), before);
        EXPECT_EQ(storedReading().Y, 20.0);
        ASSERT_EQ(dialogs.records().size(), asked + size_t(row.messages));
        if (row.messages == 2) {
            EXPECT_EQ(dialogs.records()[asked].request.message, "Please select your sensor from the following dialog");
            EXPECT_EQ(dialogs.records()[asked + 1].request.message, "No sensor was selected");
            EXPECT_EQ(preferencesShown, attempt);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sensors, MeasurementRefused,
    testing::Values(Refusal{"NoDevice",
                            [](RoomLight& t) {
                                // The fault lasts, so that the second attempt is refused as well.
                                t.calibration.injectFault(
                                    Fault::of(FaultKind::Unplug, Fault::kAnyCode, Pipe::Default, 0, Fault::kAlways));
                            },
                            2, false},
                    // The reading of the ambient sensor's first channel times out once.
                    Refusal{"DeviceFault",
                            [](RoomLight& t) {
                                t.calibration.injectFault(Fault::of(FaultKind::Timeout, 0xF0, Pipe::Control));
                            },
                            0, true},
                    Refusal{"BaseSensorObject",
                            [](RoomLight& t) { ASSERT_TRUE(t.calibration.globals->OpenSensor(0).ok()); }, 2, false},
                    Refusal{"BaseSensorObjectPastTheGate",
                            [](RoomLight& t) {
                                // A failed ASSERT leaves only this lambda, not the test that
                                // called it.
                                ASSERT_TRUE(t.calibration.globals->OpenSensor(0).ok());
                                // With the gate open, neither message is shown. The base sensor
                                // object still gives no reading, so Next beeps and stays.
                                t.world->gateOpen = true;
                            },
                            0, false}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(Measurement, BackAndAShortcutWorkflowLeaveWithoutAReading)
{
    openAtMeasurement();
    // Puts page 21 on the return stack, which is where Back must then lead.
    sheet().PushReturn(21);
    back();
    EXPECT_EQ(shown(), 21);
    EXPECT_EQ(world->readings, 0);

    sheet().setCurrentNumber(TGT_AmbientMeasurement::kNumber);
    ui::HelpPopupMenu& combo = *window->ShortcutsCombo();
    // findText() returns -1 when the entry is missing; stopping here keeps the jump below from
    // being tried with no valid entry.
    ASSERT_GE(combo.findText("Expert Console"), 0);
    combo.setCurrentIndex(combo.findText("Expert Console"));
    EXPECT_EQ(shown(), 24);
    EXPECT_EQ(world->readings, 0);
    EXPECT_EQ(state().gAmbientIndex, 0);
    EXPECT_EQ(state().gAmbientText, "");
    EXPECT_EQ(wizardApp.beeps, 0);
}

TEST_F(Measurement, AnotherPageMeasuresThroughTheNewestPage)
{
    openAtMeasurement();
    // gSelf() is how other pages reach the measurement, so it must point at the page just created.
    ASSERT_EQ(measurement().gSelf(), &measurement());
    sheet().setCurrentNumber(24);  // the expert console
    world->exact = 50;
    // Page 34 is no longer shown, yet it can measure. The call publishes its result without
    // turning the page, so the console stays in front.
    EXPECT_EQ(measurement().gSelf()->Perform(), TGT_AmbientMeasurement::kMeasured);
    EXPECT_EQ(state().gAmbientIndex, 3);
    EXPECT_EQ(state().gAmbientText, "High");
    EXPECT_EQ(storedReading().Y, 50.0);
    EXPECT_EQ(shown(), 24);
    // Deleting the window deletes its pages. The shared pointer must turn null by itself, while
    // the table of recommended brightness outlives the page.
    delete window;
    EXPECT_TRUE(state().gSelf.isNull()) << "the page is gone";
    // Indexed by level: 0 gives 90, 1 gives 120, 2 gives 180, and 3 and 4 give 200, the same
    // values as in the readings test.
    EXPECT_EQ(state().gWlRecc, (std::array<int64_t, 6>{90, 120, 180, 200, 200, 0}));
}

TEST_F(Measurement, LayoutByTable)
{
    openAtMeasurement();
    TGT_AmbientMeasurement& page = measurement();
    const LabelRow rows[] = {
        {"ScreenTitle", {174, 81, 799, 28}, "Measuring Room Light", 20, 0xFFFFFF},
        {"m_Instructions", {182, 135, 791, 22}, "Place the Zentyr on the desk as shown below", 16, 0xFFFFFF},
        {"StaticText2",
         {762, 234, 195, 133},
         "Make sure you have no intense light falling directly on your display screen.",
         14,
         0x9A9A9A},
        {"StaticText3",
         {670, 515, 287, 77},
         "Once you click the Next button a room light measurement will be taken.",
         14,
         0x9A9A9A},
    };
    expectLabels(page, page.controls(), rows);
    expectPanels(page, page.controls(), 0x2F2F2F, "Canvas3");
    QWidget* right = page.Rectangle2();
    // The area has the size of the "Lighting" picture checked below, 81 by 84.
    EXPECT_EQ(pagePlace(&page, page.Canvas1()), QRect(670, 217, 81, 84));
    // The casts give the list one element type, which a range-for over braces needs.
    for (QWidget* inside :
         {page.Canvas1(), static_cast<QWidget*>(page.StaticText2()), static_cast<QWidget*>(page.StaticText3())})
        EXPECT_EQ(inside->parentWidget(), right) << inside->objectName().toStdString();
    EXPECT_EQ(pagePicture("ZentyrCDevice").size(), QSize(334, 350));
    EXPECT_EQ(pagePicture("Lighting").size(), QSize(81, 84));
    EXPECT_EQ(page.fHelpFileName, "MeasureAmbientLight.htm");
}

TEST_F(Measurement, HoveringAPanelAsksItsHelpForThePageShown)
{
    openAtMeasurement();
    // Emptied so that requests made while the page was opening do not count.
    helpAsked.clear();
    for (QWidget* panel : {measurement().Rectangle1(), measurement().Rectangle2()}) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(panel, &enter);
    }
    EXPECT_EQ(helpAsked, (QStringList{"34:Rectangle1", "34:Rectangle2"}));
}

TEST_F(Measurement, BothPagesTablesHold)
{
    // A copy of the registry, so the wizard's kinds are added for this check without changing the
    // shared one.
    auto kinds = std::make_unique<ui::builder::KindRegistry>(ui.kinds);
    registerWizardPageKinds(*kinds);
    QStringList checked;
    for (const auto& declared : ui::builder::declaredWindows()) {
        if (declared.name != "TGT_AmbientMeasurement" && declared.name != "TGT_AmbientAnalysis")
            continue;
        checked << declared.name;
        const QStringList faults = ui::builder::checkWindow(declared, *kinds, &zentyr::test::catalogueText);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    // Without this count, a renamed or missing table would be skipped by the loop and the test
    // would pass having checked nothing.
    EXPECT_EQ(checked.size(), 2);
}

}  // namespace
}  // namespace zentyr::pages::test
