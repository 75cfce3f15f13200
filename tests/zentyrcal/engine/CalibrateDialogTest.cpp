// The calibration window offscreen on the test clock: the variant choice and the display
// object's kind, the placement, the brightness display, the Continue gate and its boxes, the
// results of Cancel, Finish and a failing step, the finish cue and the sound.
#include "zentyrcal/engine/CalibrateDialog.h"
#include "common/texts/ActivationStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "common/ui/CBarDisplay.h"
#include "common/ui/Patch.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/common/ui/TwoScreens.h"
#include "tests/zentyrcal/engine/EndReadingOnTheDesktop.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/engine/CalibrateTasks.h"
#include "zentyrcal/engine/CoreLuminance.h"
#include "zentyrcal/tools/CurveEditor.h"

#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// A task whose level, luminance and list the test sets.
class LevelTask : public ListTask {
public:
    using ListTask::ListTask;
    // While this is set, the level display uses a finer scale: a target of 0.5 gives the range 0
    // to 1 and the readout shows two decimals instead of one.
    bool black = false;
    double luminance = 0;
    int checks = 0;
    bool BlackLum() override { return black; }
    // The return value is the step's code, 0 for success, and the reading travels in the
    // reference. A test sets luminance just before it calls UpdateLuminance and then looks for
    // that number in the readout.
    int64_t MeasureLuminance(double& value) override
    {
        value = luminance;
        return 0;
    }
    void CheckButtonHit() override { ++checks; }
};

// One repeat cycle with two white readings, closed by CycleCompleted and EndOfList, so a driven
// run reaches completion quickly while still passing through start, repeat and stop.
const std::vector<StepCode> kShortList{eCS::Start,         eCS::StartRepeating, eCS::ReadWhite, eCS::ReadWhite,
                                       eCS::StopRepeating, eCS::CycleCompleted, eCS::EndOfList};

class CalibrateDialogTest : public EngineFixture {
protected:
    CalibrateDialogTest()
    {
        gamma.handle = kRightDisplay;  // 1920 × 1080
        gamma.gammaKind = plugins::GammaKind::CalGB;
        // A linear display model driven by the brightest channel: full white gives Y = 120 * 255 /
        // 255 + 0.4 = 120.4, and black gives 0.4, never zero. X and Z are fixed shares of Y, so
        // the chromaticity is the same at every level.
        sensor.reading = [](uint32_t color) {
            const double level = static_cast<double>(std::max({color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF}));
            const double y = 120 * level / 255 + 0.4;
            return XYZ{0.95 * y, y, 1.08 * y};
        };
        sounds.answer = base::Status::failure(1, "no sound file");  // a failure ends nothing
        // The instructions box is suppressed by this key, so it has to start out false or the box
        // tests would find no record. One test ticks the box and relies on the key holding from
        // then on.
        preferences.SetValue("dontShowAgain_AdjustBrightness", false);
        // An empty value counts as not continuous, which selects the wording that speaks of
        // Update.
        preferences.SetValue("Cont_Meas_Precal", QString(), true);
    }
    // The deferred boxes still pending reach this fixture's service, not the next one's.
    ~CalibrateDialogTest() override { QTest::qWait(300); }
    engine::EngineContext windowContext()
    {
        engine::EngineContext c = context();
        c.tracker = &tracker;
        return c;
    }
    // The sound members are read when the window is made. A test that wants another sound output
    // or file must assign soundOut and soundFile before it calls opened() or withTask().
    CalibrateWindowServices services() { return {{soundOut, soundFile}, {}, {}}; }
    std::unique_ptr<CalibrateDialog> opened()
    {
        // The constructor alone already chooses the variant and sets the display object's kind.
        // FinishCreateSelf is left to the caller, because several tests look at the window before
        // that step.
        return std::make_unique<CalibrateDialog>(ui.world.context, windowContext(), services());
    }
    // The window with a task of the test's own in place of its variant.
    std::unique_ptr<CalibrateDialog> withTask(std::vector<StepCode> list = kShortList)
    {
        // The window first opens with its real variant, then that sampler is replaced. The raw
        // pointer is taken before the move and is valid only while the window lives and keeps this
        // sampler, so task must not be used once the window is gone.
        auto w = opened();
        auto made = std::make_unique<LevelTask>(windowContext(), std::move(list));
        task = made.get();
        w->mSampler = std::move(made);
        return w;
    }
    // Runs the window as its user would, returning the modal result. DoModal blocks until the
    // window closes, so a test acts from onTick, which receives the tick number. The window must
    // open without failure here, since a code other than 0 from FinishCreateSelf fails the test.
    int64_t run(CalibrateDialog& w, std::function<void(int)> onTick)
    {
        EXPECT_EQ(w.FinishCreateSelf(0), 0);
        ClockDriver driver(*clock, w);
        driver.onTick = std::move(onTick);
        return w.DoModal();
    }
    // The boxes the window posted, once their 250 ms have passed.
    QStringList postedBoxes()
    {
        // The wait is in real time and runs the event loop, which the deferred boxes need. The
        // records are never cleared, so the list holds every box since the fixture was built: a
        // test that has seen two boxes expects three after the next one.
        QTest::qWait(300);
        QStringList messages;
        for (const auto& record : dialogs.records())
            messages << record.request.message;
        return messages;
    }

    EngineDialogWorld ui;
    FakeTracker tracker{gamma};
    RecordingSounds sounds;
    system::SystemServices* soundOut = &sounds;
    QString soundFile = "/resources/EndReading";
    // Set by withTask() and owned by the window's mSampler.
    LevelTask* task = nullptr;
};

TEST_F(CalibrateDialogTest, TheTableIsSound)
{
    // The curve windows of the tools library are declared in this process too.
    ui::builder::KindRegistry kinds = ui.world.kinds;
    // The curve kinds go into a local registry, so the fixture's own world is left without them.
    tools::registerCurveKinds(kinds);
    EXPECT_EQ(ui::builder::checkDeclaredWindows(kinds, &catalogueText), QStringList());
}

TEST_F(CalibrateDialogTest, VariantChoiceFollowsTheElevenRows)
{
    using V = CalibrationVariant;
    const int64_t crt = store::gamma_codes::kGA_MonitorCRT, lcd = store::gamma_codes::kGA_MonitorLCD;
    // The inputs run in this order: sensor (1 is the one that leads past the first row), room
    // light (2 switches it on), visual 0 or measured 1, gray balance, real CRT, monitor type. The
    // result pairs the variant with the kind number its display object needs, 1 for gray only and
    // 2 for gray balanced.
    struct Row {
        const char* name;
        VariantInputs in;
        VariantChoice out;
    };
    // Order matters, as the first rule that fits wins. Sensor 0 with room light 2 gives G, not
    // GBL_ARLS, because the sensor is judged before the light. The real CRT flag lifts a balanced
    // visual run from G to GB, while a measured one gets GBL on a CRT without it. A balance
    // outside 0 to 2, such as 3 or -1, falls through to the plain variant.
    const Row rows[] = {
        {"1 another sensor, room light", {0, 2, 1, 1, false, lcd}, {V::G, 1}},
        {"1 another sensor, measured", {3, 0, 1, 2, false, lcd}, {V::G, 1}},
        {"2 room light, visual", {1, 2, 0, 0, false, lcd}, {V::GBL_ARLS, 2}},
        {"2 room light, measured", {1, 2, 1, 2, false, lcd}, {V::GBL_ARLS, 2}},
        {"3 visual, gray only", {1, 0, 0, 0, false, crt}, {V::G, 1}},
        {"4 visual, balanced CRT", {1, 0, 0, 1, false, crt}, {V::G, 1}},
        {"5 visual, balanced real CRT", {1, 0, 0, 1, true, crt}, {V::GB, 2}},
        {"5 visual, balanced LCD", {1, 0, 0, 1, false, lcd}, {V::GB, 2}},
        {"6 visual, iterative", {1, 0, 0, 2, false, lcd}, {V::GI, 1}},
        {"7 visual, other balance", {1, 0, 0, 3, false, lcd}, {V::G, 1}},
        {"8 measured, gray only", {1, 0, 1, 0, false, lcd}, {V::GL, 1}},
        {"9 measured, balanced CRT", {1, 0, 1, 1, false, crt}, {V::GBL, 2}},
        {"10 measured, iterative", {1, 0, 1, 2, false, lcd}, {V::GIL, 1}},
        {"11 measured, other balance", {1, 0, 1, 3, false, lcd}, {V::GL, 1}},
        {"11 measured, negative balance", {1, 1, 1, -1, false, lcd}, {V::GL, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(chooseCalibrationVariant(row.in), row.out);
    }
}

TEST_F(CalibrateDialogTest, OpeningMakesTheObjectGrayOnlyThenOfTheVariantsKind)
{
    // kinds lists what the tracker was asked for during opening, in order, and kind is what the
    // display object ends up with. isVariant uses dynamic_cast, which also accepts a class derived
    // from the named one and simply gives false for a null sampler.
    struct Row {
        const char* name;
        int64_t ambient, luminance, balance;
        std::vector<int64_t> kinds;
        plugins::GammaKind kind;
        std::function<bool(CoreSample*)> isVariant;
    };
    // Each opening first makes the object gray only (1) and asks for 2 only when the variant needs
    // it. The iterative variant stays at {1} although its balance is not 0.
    const Row rows[] = {
        {"gray only stays",
         0,
         0,
         0,
         {1},
         plugins::GammaKind::CalG,
         [](CoreSample* t) { return dynamic_cast<CalibrateG*>(t) != nullptr; }},
        {"balanced",
         0,
         0,
         1,
         {1, 2},
         plugins::GammaKind::CalGB,
         [](CoreSample* t) { return dynamic_cast<CalibrateGB*>(t) != nullptr; }},
        {"measured balanced",
         0,
         1,
         1,
         {1, 2},
         plugins::GammaKind::CalGB,
         [](CoreSample* t) { return dynamic_cast<CalibrateGBL*>(t) != nullptr; }},
        {"measured iterative",
         0,
         1,
         2,
         {1},
         plugins::GammaKind::CalG,
         [](CoreSample* t) { return dynamic_cast<CalibrateGIL*>(t) != nullptr; }},
        {"room light",
         2,
         0,
         0,
         {1, 2},
         plugins::GammaKind::CalGB,
         [](CoreSample* t) { return dynamic_cast<CalibrateGBL_ARLS*>(t) != nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gamma.gammaKind = plugins::GammaKind::CalGB;  // left so by an earlier run
        gamma.ambientLight = row.ambient, gamma.luminanceMode = row.luminance, gamma.grayBalanced = row.balance;
        // The tracker is shared by all rows and appends, so without clearing it the second row
        // would compare against the first row's kinds as well.
        tracker.kinds.clear();
        auto w = opened();
        EXPECT_EQ(tracker.kinds, row.kinds);
        EXPECT_EQ(gamma.kind(), row.kind);
        EXPECT_TRUE(row.isVariant(w->mSampler.get()));
        EXPECT_EQ(w->openFailure(), 0);
    }
}

TEST_F(CalibrateDialogTest, OpenedWindowCoversTheDisplayWithTheControlsOverThePatch)
{
    auto w = opened();
    // Checked straight after construction: the window takes the rectangle of the display given by
    // gamma.handle before anything shows it.
    EXPECT_EQ(w->geometry(), kRightRect);
    EXPECT_EQ(w->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    EXPECT_EQ(w->FinishMsg1()->text(), "Measuring…");
    // These checks ask isHidden rather than isVisible, because a child of a window that has not
    // been shown is never visible, whatever its own state.
    EXPECT_FALSE(w->FinishMsg1()->isHidden());
    EXPECT_TRUE(w->FinishMsg2()->isHidden());
    // The m-prefixed members are second names for the table's controls. They must point at the
    // same widgets, or code writing through one name would leave the visible control unchanged.
    EXPECT_EQ(w->mMessage, w->FinishMsg2());
    EXPECT_EQ(w->m_OK, w->ID_Continue());
    EXPECT_EQ(w->m_Cancel, w->ID_Cancel());
    EXPECT_EQ(w->mPatch, w->Patch1());
    EXPECT_FALSE(w->TimerFinishClue()->isActive());
    EXPECT_EQ(w->TimerFinishClue()->interval(), 500);
    // The patch starts at the window's origin and fills it, so a control's position on the patch
    // equals its position in the window.
    EXPECT_EQ(w->Patch1()->geometry(), QRect(0, 0, 1920, 1080));
    // The 1920 × 1080 places of the table, the controls now on the patch.
    EXPECT_EQ(w->DProgressBar1()->geometry(), QRect(681, 911, 557, 20));
    EXPECT_EQ(w->ID_Cancel()->pos(), QPoint(1258, 911));
    EXPECT_EQ(w->ID_Continue()->pos(), QPoint(1406, 911));
    // Beside the luminance bar, not over its left end at 1340.
    EXPECT_EQ(w->m_CheckBlackWhite()->pos(), QPoint(1312, 420));
    // The patch fills the whole window, so a control left as its sibling could end up beneath it.
    // As children of the patch they are drawn over it.
    for (QWidget* c : std::initializer_list<QWidget*>{w->m_CurVal(), w->m_BarDisplay(), w->m_CheckBlackWhite(),
                                                      w->FinishMsg1(), w->FinishMsg2(), w->UpdateMsg(), w->ID_Cancel(),
                                                      w->ID_Update(), w->ID_Continue(), w->DProgressBar1()})
        EXPECT_EQ(c->parentWidget(), w->Patch1()) << c->objectName().toStdString();
    EXPECT_EQ(w->m_CurVal()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(CalibrateDialogTest, PlacementByDisplaySize)
{
    // Expected places for one display size. cont is the Continue button, and msg1Top and msg2Top
    // are only tops because both message lines span the full width from x = 0.
    struct Row {
        QSize size;
        QRect bar, cancel, cont;
        int msg1Top, msg2Top;
        QRect curVal, gauge;
        QPoint updateMsg, update, check;
    };
    // At 1920 × 1080 the bar is centred, (1920 - 557) / 2 = 681, and the buttons follow at gaps of
    // 20: 681 + 557 + 20 = 1258, then 1258 + 128 + 20 = 1406. The readout takes the right third,
    // 1280 to 1920, with the gauge half as wide and centred beneath it. At 1025 wide the centred
    // bar would start at 234 and Continue would end at 1087, so the row moves left by 62 to 172.
    const Row rows[] = {
        {{1920, 1080},
         {681, 911, 557, 20},
         {1258, 911, 128, 22},
         {1406, 911, 128, 22},
         933,
         959,
         {1280, 360, 640, 55},
         {1440, 417, 320, 25},
         {1280, 444},
         {1536, 492},
         // The check button stood over the luminance bar's left end at 1340, 420.
         {1312, 420}},
        {{1024, 768},
         {358, 599, 307, 20},
         {685, 599, 128, 22},
         {833, 599, 128, 22},
         621,
         647,
         {682, 256, 341, 55},
         {767, 313, 170, 25},
         {682, 340},
         {788, 388},
         // Above the readout: at 767, 264 it stood over its first line.
         {767, 234}},
        // The wide branch's row is centred past the right edge here (Continue from 959): it is
        // moved back so that Continue ends on the window.
        {{1025, 768},
         {172, 599, 557, 20},
         {749, 599, 128, 22},
         {897, 599, 128, 22},
         621,
         647,
         {683, 256, 341, 55},
         {768, 313, 170, 25},
         {683, 340},
         {789, 388},
         {892, 234}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size.width());
        const ui::measuring::Layout l = calibrateLayout(QRect(QPoint(0, 0), row.size));
        EXPECT_EQ(l.place("DProgressBar1"), row.bar);
        EXPECT_EQ(l.place("ID_Cancel"), row.cancel);
        EXPECT_EQ(l.place("ID_Continue"), row.cont);
        EXPECT_EQ(l.place("FinishMsg1"), QRect(0, row.msg1Top, row.size.width(), 24));
        EXPECT_EQ(l.place("FinishMsg2"), QRect(0, row.msg2Top, row.size.width(), 105));
        // The layout also answers for the Ended state, and the second line must keep its place
        // there so the text does not jump when the run completes.
        EXPECT_EQ(l.place("FinishMsg2", ui::measuring::Ended), l.place("FinishMsg2")) << "under the first at the end";
        EXPECT_EQ(l.place("m_CurVal"), row.curVal);
        EXPECT_EQ(l.place("m_BarDisplay"), row.gauge);
        EXPECT_EQ(l.place("UpdateMsg"), QRect(row.updateMsg, QSize(row.curVal.width(), 46)));
        EXPECT_EQ(l.place("ID_Update").topLeft(), row.update);
        EXPECT_EQ(l.place("m_CheckBlackWhite").topLeft(), row.check);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. For 1080 high: 959
        // + 105 = 1064 = 1080 - 16.
        EXPECT_EQ(l.place("FinishMsg2").bottom() + 1, row.size.height() - 16) << "16 pixels above the bottom edge";
    }
}

// Narrow displays (800 x 600, 1366 x 768 at 200 %): every button stays whole on the window, the
// bottom row in its order.
TEST(CalibrateLayout, OnANarrowDisplayEveryButtonIsOnTheWindow)
{
    // The layout is a pure function of the rectangle, so no window or fixture is needed. 683 × 384
    // is 1366 × 768 halved.
    for (const QSize size : {QSize(800, 600), QSize(683, 384), QSize(960, 540)}) {
        SCOPED_TRACE(size.width());
        const QRect window(QPoint(0, 0), size);
        const ui::measuring::Layout l = calibrateLayout(window);
        for (const char* name : {"DProgressBar1", "ID_Cancel", "ID_Continue", "ID_Update", "m_CheckBlackWhite"})
            EXPECT_TRUE(window.contains(l.place(name))) << name;
        // QRect::right() is left + width - 1, so a difference of 21 means a gap of 20 pixels.
        // Checking the gaps as well as containment shows that the row was moved as a whole, not
        // squeezed together.
        EXPECT_EQ(l.place("ID_Cancel").left(), l.place("DProgressBar1").right() + 21);
        EXPECT_EQ(l.place("ID_Continue").left(), l.place("ID_Cancel").right() + 21);
    }
}

TEST_F(CalibrateDialogTest, LevelDisplaySetsAndWidensTheRange)
{
    auto w = withTask();
    ui::CBarDisplay* gauge = w->m_BarDisplay();
    // Reads the gauge anew on each call, so it reflects the latest SetLevelDisplay.
    const auto range = [&] { return std::pair(gauge->GetMin(), gauge->GetMax()); };
    struct Target {
        double value;
        std::pair<double, double> range;
    };
    // The expected half-width is a quarter of the target rounded down to a whole ten: 120 gives
    // 30, 100 gives 20 (from 25), 250 gives 60 (from 62.5). For 39 it is 0, so the range collapses
    // to a single point.
    for (const Target& t :
         {Target{120, {90, 150}}, Target{100, {80, 120}}, Target{250, {190, 310}}, Target{39, {39, 39}}}) {
        SCOPED_TRACE(t.value);
        // The second argument picks the role of the value: 1 sets a new target, with a new range
        // and the current value back at 0, while 0 shows a reading against the existing target.
        w->SetLevelDisplay(t.value, 1);
        EXPECT_EQ(range(), t.range);
        EXPECT_EQ(gauge->GetTgt(), t.value);
        EXPECT_EQ(gauge->mCurVal, t.range.first) << "0 clamped to the lower bound";
    }
    w->SetLevelDisplay(120, 1);
    EXPECT_EQ(w->m_CurVal()->text(), "Target: 120.0 cd/m^2\rCurrent: 0.0 cd/m^2");

    struct Reading {
        double value;
        std::pair<double, double> range;
    };
    // A reading keeps a margin of 10 to both ends. 75 pulls the lower bound to 65; 115 lies inside
    // 80 to 120 but pushes the upper bound to 125; 100 changes nothing.
    for (const Reading& r : {Reading{75, {65, 120}}, Reading{115, {80, 125}}, Reading{100, {80, 120}}}) {
        SCOPED_TRACE(r.value);
        // Setting the target again restores 80 to 120. Without it the widening from the previous
        // reading would carry over into this one.
        w->SetLevelDisplay(100, 1);
        w->SetLevelDisplay(r.value, 0);
        EXPECT_EQ(range(), r.range);
        EXPECT_EQ(gauge->mCurVal, r.value);
    }
    EXPECT_EQ(w->m_CurVal()->text(), "Target: 100.0 cd/m^2\rCurrent: 100.0 cd/m^2");

    task->black = true;
    w->SetLevelDisplay(0.5, 1);
    EXPECT_EQ(range(), std::pair(0.0, 1.0));
    EXPECT_EQ(w->m_CurVal()->text(), "Target: 0.50 cd/m^2\rCurrent: 0.00 cd/m^2");
    // One call widens at most one end, the lower first: 0.6 - 10 = -9.4 replaces 0 and the upper
    // bound stays at 1, though 0.6 + 10 lies beyond it.
    w->SetLevelDisplay(0.6, 0);
    EXPECT_DOUBLE_EQ(gauge->GetMin(), -9.4);
    EXPECT_EQ(gauge->GetMax(), 1.0);
    // Now 0.7 - 10 = -9.3 is already inside the range, so this call moves the upper bound to 10.7.
    w->SetLevelDisplay(0.7, 0);
    EXPECT_DOUBLE_EQ(gauge->GetMin(), -9.4);
    EXPECT_DOUBLE_EQ(gauge->GetMax(), 10.7);

    // No target: the lower bound above the upper one, and nothing fails drawing it.
    task->black = false;
    // A target of -1 means none is set. The bounds come out reversed, and gaugePercent must then
    // give no percentage rather than divide by a negative span.
    w->SetLevelDisplay(-1, 1);
    EXPECT_GT(gauge->GetMin(), gauge->GetMax());
    EXPECT_FALSE(ui::gaugePercent(gauge->mCurVal, gauge->GetMin(), gauge->GetMax()));
    gauge->resize(320, 25);
    // Rendering into an image paints at once, without the window being shown, so the paint code
    // really runs with the reversed range.
    QImage image(gauge->size(), QImage::Format_ARGB32);
    gauge->render(&image);
}

TEST_F(CalibrateDialogTest, ContinueIsEnabledWithinFourPercentOfTheTarget)
{
    struct Row {
        double target, white;
        bool enabled;
    };
    // The limits are inclusive: for a target of 100, both 96 and 104 enable the button while 95
    // and 105 do not. Without a target it stays disabled even when the white is -1 too, so two
    // equal unset values do not count as a match.
    for (const Row& row : {Row{100, 97, true}, Row{100, 104, true}, Row{100, 96, true}, Row{100, 95, false},
                           Row{100, 105, false}, Row{-1, 100, false}, Row{-1, -1, false}}) {
        SCOPED_TRACE(testing::Message() << row.target << " " << row.white);
        gamma.targetWhiteLuminance = row.target;
        // Only the middle component, Y, carries the luminance that is compared with the target.
        gamma.uncorrectedWhite = {0, row.white, 0};
        auto w = withTask();
        w->ShowLuminanceBar();
        EXPECT_EQ(w->ID_Continue()->isEnabled(), row.enabled);
        EXPECT_FALSE(w->ID_Continue()->isHidden());
        EXPECT_FALSE(w->m_CurVal()->isHidden());
        EXPECT_FALSE(w->m_BarDisplay()->isHidden());
        // Hiding leaves the state as it was.
        w->HideLuminanceBar();
        EXPECT_EQ(w->ID_Continue()->isEnabled(), row.enabled);
        EXPECT_TRUE(w->ID_Continue()->isHidden());
        EXPECT_TRUE(w->m_BarDisplay()->isHidden());
    }
}

TEST_F(CalibrateDialogTest, InstructionsBoxComesLaterWithTheWordingOfThePreference)
{
    const QString update = texts::Vosk3_10_StringsCHANGED::IDS_CAL_AdjustBrightnessUpdate();
    const QString continuous = texts::Vosk3_10_StringsCHANGED::IDS_CAL_AdjustBrightnessContinuous();
    struct Row {
        const char* stored;
        QString shown;
    };
    // Only the word true, in any case, selects the continuous wording. Everything else, including
    // "yes" and an empty value, gives the wording for Update.
    for (const Row& row : {Row{"", update}, Row{"yes", update}, Row{"false", update}, Row{"true", continuous},
                           Row{"TRUE", continuous}, Row{"True", continuous}}) {
        SCOPED_TRACE(row.stored);
        preferences.SetValue("Cont_Meas_Precal", QString::fromLatin1(row.stored), true);
        // Records pile up over the rows, so each row compares with the count it started from.
        const size_t before = dialogs.records().size();
        // The answer is queued before the box can appear, because the box opens later from inside
        // qWait and nothing in the test could answer it then.
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        auto w = withTask();
        w->ShowLuminanceBar();
        EXPECT_EQ(dialogs.records().size(), before) << "not inside the call";
        QTest::qWait(300);
        ASSERT_EQ(dialogs.records().size(), before + 1);
        const ui::DialogRequest& shown = dialogs.records().back().request;
        EXPECT_EQ(shown.message, row.shown);
        EXPECT_EQ(shown.suppressionKey, "dontShowAgain_AdjustBrightness");
        EXPECT_EQ(shown.placement, 2);
        EXPECT_EQ(shown.display, kRightDisplay);
        EXPECT_EQ(shown.buttons, QStringList{"OK"});
    }
    // Ticked once, never shown again.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK").ticking(true));
    auto w = withTask();
    w->ShowLuminanceBar();
    QTest::qWait(300);
    // Counted after the ticked box has been shown, so the comparison below covers only the second
    // ShowLuminanceBar.
    const size_t shownSoFar = dialogs.records().size();
    w->ShowLuminanceBar();
    w->HideLuminanceBar();
    QTest::qWait(300);
    EXPECT_EQ(dialogs.records().size(), shownSoFar);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
}

// The luminance task over the short list: its views are what the test opens.
class LuminanceTask : public CoreLuminance {
public:
    explicit LuminanceTask(EngineContext context) : CoreLuminance(std::move(context), {}) {}
    // Ignores its argument and writes by index, so mTaskList must already hold at least as many
    // entries as kShortList.
    void InitTaskList(int64_t) override
    {
        for (size_t i = 0; i < kShortList.size(); ++i)
            mTaskList[i] = kShortList[i];
    }
};

// The brightness step's words on the window and its box of instructions name one control, by
// the display's controls; a display whose controls were never identified (Calibration reached
// through the shortcuts) is asked for the Brightness that the place-the-sensor box and the
// settings' row named on the way: it was told "Adjust the Contrast control" after them.
TEST_F(CalibrateDialogTest, TheBrightnessStepsBoxNamesTheControlItsWordsName)
{
    namespace strings = texts::Vosk3_10_Strings;
    namespace changed = texts::Vosk3_10_StringsCHANGED;
    // words is the text on the window and box the text of the instructions. continuous affects
    // only the box: both contrast rows show Text10 on the window, but their boxes differ.
    struct Row {
        const char* name;
        int64_t backlight, contrast, monitorType;
        bool continuous;
        QString words, box;
    };
    const Row rows[] = {
        {"a display with a backlight control", 1, 0, store::gamma_codes::kGA_MonitorLCD, false, strings::IDS_Text09(),
         changed::IDS_CAL_AdjustBrightnessUpdate()},
        {"a projector", 0, 0, store::gamma_codes::kGA_MonitorProjector, true, strings::IDS_Text09(),
         changed::IDS_CAL_AdjustBrightnessContinuous()},
        {"a display with a contrast control", 0, 1, store::gamma_codes::kGA_MonitorCRT, false, strings::IDS_Text10(),
         strings::IDS_Text10()},
        {"a display with a contrast control, measured continuously", 0, 1, store::gamma_codes::kGA_MonitorCRT, true,
         strings::IDS_Text10(), strings::IDS_Text10_cont()},
        {"controls never identified", 0, 0, store::gamma_codes::kGA_MonitorLCD, false, strings::IDS_Text09(),
         changed::IDS_CAL_AdjustBrightnessUpdate()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gamma.setField(store::RecordGamma::Field::mHasBacklight, row.backlight);
        gamma.setField(store::RecordGamma::Field::mHasContrast, row.contrast);
        // Held at 0 in every row, so only the backlight, contrast and monitor type can tell the
        // rows apart.
        gamma.setField(store::RecordGamma::Field::mHasBrightness, 0);
        gamma.monitorType = row.monitorType;
        gamma.targetWhiteLuminance = 120;
        preferences.SetValue("Cont_Meas_Precal", row.continuous);
        const size_t before = dialogs.records().size();
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        auto w = opened();
        auto luminance = std::make_unique<LuminanceTask>(windowContext());
        // The reference is bound before ownership moves to the window. The object itself stays
        // where it is, so the reference remains good for as long as w keeps this sampler.
        CoreLuminance& task = *luminance;
        w->mSampler = std::move(luminance);
        ASSERT_EQ(w->FinishCreateSelf(0), 0);
        task.SetWhiteLuminanceInit(false, true);  // the brightness step's view
        // The stored text goes through shownLines first, as the label holds its displayed form
        // rather than the catalogue's raw string.
        EXPECT_EQ(w->mMessage->text().toStdString(), ui::builder::shownLines(row.words).toStdString());
        (void)QTest::qWaitFor([&] { return dialogs.records().size() > before; }, 10000);  // the box is posted
        ASSERT_EQ(dialogs.records().size(), before + 1);
        EXPECT_EQ(dialogs.records().back().request.message.toStdString(), row.box.toStdString());
    }
}

TEST_F(CalibrateDialogTest, UpdateControlsAndTheMeasurementOfUpdate)
{
    auto w = withTask();
    EXPECT_EQ(w->FinishCreateSelf(0), 0);
    EXPECT_TRUE(w->ID_Update()->isHidden());
    EXPECT_TRUE(w->m_CheckBlackWhite()->isHidden());
    EXPECT_EQ(w->m_BarDisplay()->mFromColor, 0xADDBDE);
    EXPECT_EQ(w->m_BarDisplay()->mToColor, 0xFFFFFF);
    w->ShowUpdateLuminance();
    EXPECT_FALSE(w->ID_Update()->isHidden());
    EXPECT_FALSE(w->UpdateMsg()->isHidden());
    EXPECT_TRUE(w->FinishMsg1()->isHidden());
    EXPECT_FALSE(w->FinishMsg2()->isHidden());
    // Enter must go to Update while its controls are up. HideUpdateLuminance hands the default
    // role back to Continue, which is checked at the end.
    EXPECT_TRUE(ui::builder::hasButtonRole(*w->ID_Update(), ui::builder::ButtonRole::Default));

    w->SetLevelDisplay(120, 1);
    // Disabled by hand so that the later check can only pass if UpdateLuminance enabled it. Unlike
    // the gate in ShowLuminanceBar, this path ignores the distance to the target, so a reading of
    // 0 enables the button too.
    w->ID_Continue()->setEnabled(false);
    task->luminance = 117.26;
    w->UpdateLuminance();
    EXPECT_EQ(w->m_CurVal()->text(), "Target: 120.0 cd/m^2\rCurrent: 117.3 cd/m^2");
    EXPECT_TRUE(w->ID_Continue()->isEnabled()) << "whatever the reading";
    task->luminance = 0;
    w->ID_Continue()->setEnabled(false);
    w->UpdateLuminance();
    EXPECT_TRUE(w->ID_Continue()->isEnabled());

    w->SetCheckButtonBlack();
    EXPECT_EQ(w->m_CheckBlackWhite()->text(), "Check Black");
    w->SetCheckButtonWhite();
    EXPECT_EQ(w->m_CheckBlackWhite()->text(), "Check White");
    w->ShowCheckButton();
    // The click travels through the window to the task's CheckButtonHit, which shows that the
    // button serves the replaced sampler and not the variant made at opening.
    w->m_CheckBlackWhite()->click();
    EXPECT_EQ(task->checks, 1);

    w->HideUpdateLuminance();
    EXPECT_TRUE(w->ID_Update()->isHidden());
    EXPECT_TRUE(w->UpdateMsg()->isHidden());
    EXPECT_FALSE(w->FinishMsg1()->isHidden());
    EXPECT_FALSE(w->FinishMsg2()->isHidden()) << "keeps its visibility";
    EXPECT_TRUE(ui::builder::hasButtonRole(*w->ID_Continue(), ui::builder::ButtonRole::Default));
    w->OnCancel();
}

TEST_F(CalibrateDialogTest, PressOnTheDisabledContinueAsksForUpdateFirst)
{
    auto w = withTask();
    QPushButton* cont = w->ID_Continue();
    cont->setVisible(true);
    // Event_MouseDown takes window coordinates while the button sits on the patch, so its corner
    // is mapped to the window first.
    const QRect at(cont->mapTo(w.get(), QPoint(0, 0)), cont->size());
    cont->setEnabled(false);
    // The far edges are inclusive: left + width is already one pixel beyond QRect::right() and
    // still counts, while one more pixel does not.
    EXPECT_TRUE(w->Event_MouseDown(at.left() + at.width(), at.top() + at.height())) << "the edges count";
    EXPECT_TRUE(w->Event_MouseDown(at.left(), at.top()));
    EXPECT_FALSE(w->Event_MouseDown(at.left() + at.width() + 1, at.top()));
    EXPECT_FALSE(w->Event_MouseDown(at.left(), at.top() + at.height() + 1));
    EXPECT_FALSE(w->Event_MouseDown(at.left() - 1, at.top()));
    // Queuing the answers after the presses is early enough, because the boxes wait 250 ms and
    // need the event loop. Two answers match the two presses that returned true; the other three
    // must post nothing.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    QStringList boxes = postedBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], texts::Vosk3_10_StringsCHANGED::IDS_CAL_ClickUpdateFirst());
    EXPECT_EQ(dialogs.records()[0].request.placement, 3);
    EXPECT_EQ(dialogs.records()[0].request.suppressionKey, "");

    // A real press on the disabled button reaches the window.
    w->show();
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    QTest::mouseClick(cont, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(postedBoxes().size(), 3);

    cont->setEnabled(true);
    EXPECT_FALSE(w->Event_MouseDown(at.left(), at.top())) << "never on the enabled button";
    EXPECT_EQ(postedBoxes().size(), 3);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
    w->OnCancel();
}

TEST_F(CalibrateDialogTest, FinishAfterCompletionGivesOneAndTheCueBlinksAgainstTheBar)
{
    auto w = withTask();
    bool checked = false;
    const int64_t result = run(*w, [&](int) {
        // mMsg turns 1 at completion, and ticks keep coming while the window waits for Finish. The
        // flag lets the body run once, and checking it after the run proves that completion was
        // reached at all.
        if (w->mMsg != 1 || checked)
            return;
        checked = true;
        EXPECT_TRUE(w->isVisible()) << "the completed run waits for Finish";
        EXPECT_EQ(w->ID_Cancel()->text(), texts::ActivationStrings::IDS_ActivationFinish());
        EXPECT_TRUE(ui::builder::hasButtonRole(*w->ID_Cancel(), ui::builder::ButtonRole::Default));
        EXPECT_EQ(w->FinishMsg1()->text(), "Measuring Completed");
        EXPECT_EQ(w->FinishMsg2()->text(), "Please remove your Zentyr and click Finish");
        EXPECT_EQ(w->FinishMsg2()->y(), w->FinishMsg1()->y() + 26);
        EXPECT_TRUE(w->Patch1()->isHidden());
        EXPECT_EQ(w->ID_Cancel()->parentWidget(), w.get()) << "handed back to the window";
        EXPECT_EQ(w->DProgressBar1()->value(), 100);
        // The bar hidden now: it shows whenever the texts do not.
        w->Event_ToggleProgressBar(false);
        // True when both texts have the wanted state and the bar the opposite one. A moment with
        // everything shown or everything hidden satisfies neither phase.
        const auto blinkShows = [&](bool textsShown) {
            return !w->FinishMsg1()->isHidden() == textsShown && !w->FinishMsg2()->isHidden() == textsShown &&
                !w->DProgressBar1()->isHidden() == !textsShown;
        };
        // Not on the engine's clock, which a simulation compresses: there the cue flickered
        // every 10 ms, its words seldom seen.
        clock->advance(std::chrono::milliseconds(1500));
        EXPECT_TRUE(blinkShows(true)) << "the engine's clock blinks nothing";
        EXPECT_EQ(w->TimerFinishClue()->interval(), 500);
        // The texts are showing at this point, so the first change to wait for is their
        // disappearance. Each phase gets up to 5 s of real time, ten times the interval, to
        // tolerate a slow machine.
        for (const bool textsShown : {false, true, false})
            EXPECT_TRUE(QTest::qWaitFor([&] { return blinkShows(textsShown); }, 5000)) << textsShown;
        w->ID_Cancel()->click();
        w->ID_Cancel()->click();  // a second Finish does nothing
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->finishClueRunning());
    EXPECT_EQ(sounds.played, QStringList{"/resources/EndReading"}) << "once, though the sound failed";
}

TEST_F(CalibrateDialogTest, TheFinishWordsReadOnTheWindowsBackdropWhateverTheLastPatch)
{
    // The patch goes at completion: the words stand on the window's own backdrop.
    const struct {
        const char* name;
        StepCode last;
    } cases[] = {{"a white reading last", eCS::ReadWhite}, {"a black reading last", eCS::ReadBlack}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reading under test is the last one before StopRepeating, so its colour is what the
        // patch showed when the run completed.
        auto w = withTask({eCS::Start, eCS::StartRepeating, eCS::ReadWhite, c.last, eCS::StopRepeating,
                           eCS::CycleCompleted, eCS::EndOfList});
        bool checked = false;
        run(*w, [&](int) {
            if (w->mMsg != 1 || checked)
                return;
            checked = true;
            // Laid out for its display, the window stands on the offscreen platform's smaller one.
            w->resize(kRightRect.size());
            // 4.5 is the WCAG minimum contrast ratio for normal-sized text. Both lines are
            // measured against the window, since the patch is hidden by then.
            for (QLabel* line : {w->FinishMsg1(), w->FinishMsg2()})
                EXPECT_GE(contrastOfWords(*line, *w), 4.5) << line->objectName().toStdString();
            w->ID_Cancel()->click();
        });
        EXPECT_TRUE(checked);
    }
}

TEST_F(CalibrateDialogTest, TheEndOfReadingSoundIsHeardOnceAtCompletionAndNeverWaitedFor)
{
    // The helper supplies the sound output and the file and gets back the number of boxes
    // recorded. Both members must be set before withTask(), which passes them to the window.
    test::expectEndReadingHeardOnceAndNothingWithoutASoundServer([&](system::SystemServices& out, const QString& file) {
        soundOut = &out;
        soundFile = file;
        auto w = withTask();
        EXPECT_EQ(run(*w, [&](int) {
            if (w->mMsg == 1)
                w->ID_Cancel()->click();
        }), 1);
        return int(postedBoxes().size());
    });
}

TEST_F(CalibrateDialogTest, ResultsOfCancelAFailingStepAndAnotherClose)
{
    {
        SCOPED_TRACE("Cancel");
        auto w = withTask();
        // Cancel is clicked during the run, on the first tick. The second click must neither
        // change the result nor fail, even though the window is already closing.
        const int64_t result = run(*w, [&](int tick) {
            if (tick == 1) {
                w->ID_Cancel()->click();
                w->ID_Cancel()->click();
            }
        });
        EXPECT_EQ(result, 2);
        EXPECT_TRUE(w->m_isCanceling);
        // The end sound belongs to completion only, so a cancelled run leaves the list empty.
        EXPECT_TRUE(sounds.played.isEmpty());
    }
    {
        SCOPED_TRACE("a failing tick");
        // A reading that returns a code other than 0 ends the run, and that code becomes the modal
        // result. The box this raises takes the default answer queued below.
        sensor.readResult = [] { return 42; };
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        auto w = withTask();
        EXPECT_EQ(run(*w, {}), 42);
        // The sensor is the fixture's and outlives this block. Left failing, it could end the next
        // run with 42 before the close is tested.
        sensor.readResult = [] { return 0; };
    }
    {
        SCOPED_TRACE("closed otherwise: as Cancel");
        auto w = withTask();
        // Closing the window by other means must not be mistaken for completion: it gives 2 and
        // sets m_isCanceling, just as the button does.
        EXPECT_EQ(run(*w,
                      [&](int tick) {
                          if (tick == 1)
                              w->close();
                      }),
                  2);
        EXPECT_TRUE(w->m_isCanceling);
    }
}

TEST_F(CalibrateDialogTest, WithoutADisplayObjectTheRunEndsWithACode)
{
    engine::EngineContext c = windowContext();
    // The constructor cannot return a code, so it records one in openFailure, leaves the sampler
    // null and reports a single exception.
    c.gamma = nullptr;
    auto w = std::make_unique<CalibrateDialog>(ui.world.context, c, services());
    EXPECT_EQ(w->openFailure(), kNilObjectCode);
    EXPECT_EQ(w->mSampler, nullptr);
    EXPECT_EQ(app.exceptions.size(), 1);
    // run() is not used here because it expects 0 from this call. Both later steps must repeat the
    // opening code, and DoModal must return at once instead of waiting on a window that has no
    // sampler.
    EXPECT_EQ(w->FinishCreateSelf(0), kNilObjectCode);
    EXPECT_EQ(w->DoModal(), kNilObjectCode);
}

}  // namespace
