// The pre-calibration window offscreen on doubles: what it builds and shows at opening, its
// readouts, its tolerance state, its layout passes, its keys and its buttons.
#include "zentyrcal/engine/PreCalDialog.h"
#include "common/colour/Daylight.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/zentyrcal/engine/PreCalDoubles.h"
#include "tests/zentyrcal/engine/RunWindow.h"

#include <QWindow>

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// A display object with a target the test sets.
class TargetGamma : public FakeGamma {
public:
    // The getters below read these fields at each call, so a test may change the target at any
    // time, even with a window already open.
    int32_t kelvin = 6500;
    XYZ white{95.047, 100, 108.883};
    double luminance = 120;
    int32_t GetTargetKelvin() const override { return kelvin; }
    XYZ GetTargetWhitePoint() const override { return white; }
    double GetTargetWhiteLuminance() const override { return luminance; }
};

class PreCalWindowTest : public EngineFixture {
protected:
    PreCalWindowTest()
    {
        // The luminance mode is 1 because mode 0 makes the target luminance read "na". The kind
        // starts as Lutorix, so that a switch to CalG at opening can be seen.
        display.handle = kRightDisplay;
        display.luminanceMode = 1;
        display.gammaKind = plugins::GammaKind::Lutorix;
        // A display whose white has the target's chromaticity at half the luminance.
        sensor.reading = displayReadings({47.52, 50, 54.44});
    }
    EngineContext preCalContext()
    {
        EngineContext c = context();
        c.gamma = &display;
        c.tracker = &tracker;
        return c;
    }
    // Only builds the window. The run starts with FinishCreateSelf(0), so tests of the opening,
    // the readouts and the layout need no clock.
    std::unique_ptr<PreCalDialog> open() { return std::make_unique<PreCalDialog>(ui.world.context, preCalContext()); }
    // Opened and started: the first step, then the timer's ticks until the adjustment.
    std::unique_ptr<PreCalDialog> adjusting()
    {
        auto window = open();
        EXPECT_EQ(window->FinishCreateSelf(0), 0);
        // At most 40 ticks of 300 ms, 12 s of the fake clock. A window that closes in mid-run
        // drops mSampler, so it is tested before task() is asked for the current code.
        for (int i = 0; i < 40 && window->mSampler && window->task()->mTask != eCS::CycleCompleted; ++i)
            clock->advance(std::chrono::milliseconds(300));
        // A fatal assertion cannot stand in a function that returns a value, so the failure is
        // recorded and the window handed back as it is.
        if (!window->mSampler) {
            ADD_FAILURE() << "the run ended before the adjustment";
            return window;
        }
        // The loop also ends when its 40 ticks are used up, so the code reached is checked here
        // and not taken for granted.
        EXPECT_EQ(window->task()->mTask, eCS::CycleCompleted);
        EXPECT_FALSE(window->repeating());
        return window;
    }

    TargetGamma display;
    // Takes display by reference, so it must stay declared after it: members are built in the
    // order of their declaration.
    FakeTracker tracker{display};
    EngineDialogWorld ui;
};

TEST_F(PreCalWindowTest, OpeningSwitchesToGrayOnlyAndShowsTheEnglishTexts)
{
    auto window = open();
    // Exactly one switch is asked for, with kind 1. A second request at opening would add an entry
    // and fail the comparison.
    EXPECT_EQ(tracker.kinds, std::vector<int64_t>{1});
    EXPECT_EQ(display.gammaKind, plugins::GammaKind::CalG);
    ASSERT_NE(window->task(), nullptr);
    EXPECT_EQ(window->chart().mWithinTolerance, -1);
    // These compare pointers: the run paints and writes through mPatch and mMessage, which must be
    // the very controls built for this window. The running message goes to FinishMsg2, while
    // FinishMsg1 holds the "Measuring…" text.
    EXPECT_EQ(window->mPatch, window->Patch1());
    EXPECT_EQ(window->mMessage, window->FinishMsg2());
    EXPECT_EQ(window->m_OK, window->ID_Continue());
    EXPECT_EQ(window->m_Cancel, window->ID_Cancel());
    EXPECT_EQ(window->FinishMsg1()->text(), QString::fromUtf8("Measuring…"));
    // isHidden gives the control's own state. isVisible would be false for all children here,
    // since the window itself has not been shown.
    EXPECT_FALSE(window->FinishMsg1()->isHidden());
    EXPECT_TRUE(window->FinishMsg2()->isHidden());
    struct Row {
        QWidget* control;
        const char* text;
    } rows[] = {
        {window->StaticText10(), "Color"},   {window->StaticText2(), "Target:"},
        {window->StaticText3(), "Current:"}, {window->StaticText9(), "Difference:"},
        {window->StaticText12(), "Kelvin"},  {window->StaticText11(), "Target:"},
        {window->StaticText7(), "Current:"}, {window->StaticText13(), "Brightness"},
        {window->StaticText14(), "Target:"}, {window->StaticText4(), "Current:"},
        {window->ID_Cancel(), "Cancel"},     {window->ID_Update(), "Update"},
        {window->ID_Continue(), "Continue"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The table mixes labels and buttons as plain widgets. qobject_cast gives null for a
        // widget that is not a label, and such a row is then read as a button.
        if (auto* label = qobject_cast<QLabel*>(row.control))
            EXPECT_EQ(label->text(), row.text);
        else
            EXPECT_EQ(qobject_cast<QPushButton*>(row.control)->text(), row.text);
    }
    // The control table gives these labels placeholder numbers, so empty text here proves that the
    // opening code cleared them and no made-up reading can be seen.
    for (QLabel* label : {window->IDC_Pre_Target(), window->IDC_PRE_TargetK(), window->IDC_PRE_CurrentL()})
        EXPECT_TRUE(label->text().isEmpty()) << "the value labels are emptied at opening";
    EXPECT_EQ(window->StaticText2()->palette().color(QPalette::WindowText), QColor(0x9E, 0x9E, 0x9E));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x5B, 0x5B, 0x5B));
}

TEST_F(PreCalWindowTest, TheTableCreatesTheControlsWithTheirPlaceholders)
{
    // The table is built on a bare widget without the dialog, so the texts and hidden states are
    // the table's own, before the opening code changes them.
    QWidget root;
    const ui::builder::ControlTable controls =
        ui::builder::buildControls(root, ui.world.context.build, {PreCalDialog::controlTable()});
    // The count is exact: a control added to the table or taken from it has to change this number
    // too.
    EXPECT_EQ(controls.entries().size(), 27u);
    QWidget* panel = controls.widget(u"GraphicCanvas");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), controls.widget(u"Patch1")) << "the readings panel is a child of the patch";
    EXPECT_EQ(controls.widget(u"IDC_PRE_TargetL")->parentWidget(), panel);
    EXPECT_EQ(controls.widget(u"Canvas1")->size(), QSize(230, 144));
    // All five share the xy placeholder, even the difference and the two temperatures, which later
    // show "Dab" and "K" texts.
    for (const char* name :
         {"IDC_Pre_Target", "IDC_PRE_Current", "IDC_PRE_Delta", "IDC_PRE_TargetK", "IDC_PRE_CurrentK"})
        EXPECT_EQ(controls.get<QLabel>(QString::fromLatin1(name))->text(), "0.000, 0.000 xy") << name;
    for (const char* name : {"IDC_PRE_TargetL", "IDC_PRE_CurrentL"})
        EXPECT_EQ(controls.get<QLabel>(QString::fromLatin1(name))->text(), "000.0 cd/m^2") << name;
    for (const char* name : {"FinishMsg1", "FinishMsg2", "FinishMsg3"})
        EXPECT_TRUE(controls.get<QLabel>(QString::fromLatin1(name))->text().isEmpty()) << name;
    // The first message is the one of the three that starts visible. Update and Continue stay
    // hidden until the run reaches the adjustment.
    EXPECT_FALSE(controls.widget(u"FinishMsg1")->isHidden());
    for (const char* name : {"FinishMsg2", "FinishMsg3", "ID_Update", "ID_Continue"})
        EXPECT_TRUE(controls.widget(QString::fromLatin1(name))->isHidden()) << name;
}

TEST_F(PreCalWindowTest, TheDeclaredTablesAreSound)
{
    const auto& declared = ui::builder::declaredWindows();
    // The window is looked up by its name in the list of declared windows. The assertion below
    // must stay fatal, because found is dereferenced right after it.
    const auto found =
        std::find_if(declared.begin(), declared.end(), [](const auto& w) { return w.name == "PreCalDialog"; });
    ASSERT_NE(found, declared.end());
    // checkWindow returns its findings as a list of strings, so comparing with an empty list
    // prints each finding when the test fails.
    EXPECT_EQ(ui::builder::checkWindow(*found, ui.world.kinds, ui.world.context.build.texts), QStringList());
}

TEST_F(PreCalWindowTest, TheReadoutsFollowTheirMasks)
{
    auto window = open();
    // For d65, x is 95.047 / 303.93 = 0.3127 and y is 100 / 303.93 = 0.3290, shown with three
    // decimals as "0.313, 0.329 xy".
    const XYZ d65{95.047, 100, 108.883}, d50{96.42, 100, 82.49};
    const double nan = std::nan("");
    window->DisplayTarget(6500, d65, 120);
    EXPECT_EQ(window->IDC_Pre_Target()->text(), "0.313, 0.329 xy");
    EXPECT_EQ(window->IDC_PRE_TargetL()->text(), "120.0 cd/m^2");
    window->DisplayDelta(0.1234);
    EXPECT_EQ(window->IDC_PRE_Delta()->text(), "0.12 Dab");

    // The code selects the text. A positive code is shown as the kelvin value whatever the white
    // is, 0 derives the temperature from the white, and a negative one is a daylight name padded
    // to two digits, so -5 gives "D05". The exception is -1, which means no adjustment and not
    // "D01". A derived temperature of 0 leaves the bare "K".
    struct Target {
        const char* name;
        int64_t code;
        XYZ white;
        QString kelvin;
    } targets[] = {
        {"daylight 65", -65, d65, "D65"},
        {"daylight 5", -5, d65, "D05"},
        {"the white's own temperature", 0, d50, QString::number(colour::XYZ2Kelvin(d50)) + "K"},
        {"kelvin", 6500, d50, "6500K"},
        {"a temperature of 0", 0, {nan, nan, nan}, "K"},
        {"do not adjust", -1, d65, "Do Not Adjust"},
    };
    for (const Target& row : targets) {
        SCOPED_TRACE(row.name);
        window->DisplayTarget(row.code, row.white, 120);
        EXPECT_EQ(window->IDC_PRE_TargetK()->text(), row.kelvin);
    }
    // Relies on the -1 row being the last of the table: its text also replaces the chromaticity,
    // and a row added after it would overwrite both labels.
    EXPECT_EQ(window->IDC_Pre_Target()->text(), "Do Not Adjust");
    EXPECT_EQ(window->IDC_PRE_TargetL()->text(), "120.0 cd/m^2") << "the luminance keeps its own rules";

    // The number of decimals is chosen from the unrounded value: below 20 it has two, from 20 on
    // it has one. So 19.996 is still formatted as low and rounds to "20.00", while 20 itself gives
    // "20.0".
    struct Luminance {
        const char* name;
        int64_t mode;
        double luminance;
        const char* text;
    } luminances[] = {
        {"mode 0", 0, 120, "na"},
        {"mode 1 without a luminance", 1, -1, "na"},
        {"rounds up to 20", 1, 19.996, "20.00 cd/m^2"},
        {"low", 1, 0.52, "0.52 cd/m^2"},
        {"from 20", 1, 20, "20.0 cd/m^2"},
    };
    for (const Luminance& row : luminances) {
        SCOPED_TRACE(row.name);
        // Changed with the window open: the mode is looked up at each DisplayTarget call, not
        // remembered from the opening.
        display.luminanceMode = row.mode;
        window->DisplayTarget(6500, d65, row.luminance);
        EXPECT_EQ(window->IDC_PRE_TargetL()->text(), row.text);
    }

    // The current luminance has three decimals below 20, where the target has two, so 19.9996
    // shows as "20.000". All three whites keep the D65 chromaticity, which is why one xy text fits
    // each row.
    struct Current {
        const char* name;
        XYZ white;
        const char* luminance;
    } currents[] = {
        {"just below 20", {19.9996 * 0.95047, 19.9996, 19.9996 * 1.08883}, "20.000 cd/m^2"},
        {"20", {19.0094, 20, 21.7766}, "20.0 cd/m^2"},
        {"bright", {113.8, 119.8, 130.4}, "119.8 cd/m^2"},
    };
    for (const Current& row : currents) {
        SCOPED_TRACE(row.name);
        window->DisplayCurrentReading(row.white);
        EXPECT_EQ(window->IDC_PRE_CurrentL()->text(), row.luminance);
        EXPECT_EQ(window->IDC_PRE_Current()->text(), "0.313, 0.329 xy");
        // The expected number comes from the same conversion function, so this checks the rounding
        // and the suffix, not the temperature formula.
        EXPECT_EQ(window->IDC_PRE_CurrentK()->text(), QString::number(colour::XYZ2Kelvin(row.white)) + "K");
    }
    // With no usable temperature the current readout keeps its zero, unlike the target readout,
    // which shows "K" alone for the same white.
    window->DisplayCurrentReading({nan, nan, nan});
    EXPECT_EQ(window->IDC_PRE_CurrentK()->text(), "0K");
}

TEST_F(PreCalWindowTest, TheToleranceIsStrictlyBelowAQuarter)
{
    auto window = open();
    EXPECT_EQ(window->chart().mWithinTolerance, -1) << "before the first refresh";
    // The limit itself is outside: 0.2499 is within and 0.25 is not. NaN also counts as outside,
    // so a comparison that could not be calculated does not pass as a good match. One window
    // serves all rows, so each call has to replace the state left by the one before.
    struct Row {
        double delta;
        int64_t within;
    } rows[] = {{0, 1}, {0.2499, 1}, {0.25, 0}, {3, 0}, {std::nan(""), 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.delta);
        window->SetWithinTolerance(row.delta);
        EXPECT_EQ(window->chart().mWithinTolerance, row.within);
    }
}

TEST_F(PreCalWindowTest, TheComparisonOfTheRunReachesTheWindow)
{
    // The display's white has the target's chromaticity at another luminance, then reads zero.
    auto window = adjusting();
    // The white read is half as bright as the target but has the same chromaticity. A difference
    // of 0.00 therefore shows that luminance takes no part in the comparison.
    EXPECT_EQ(window->chart().mWithinTolerance, 1);
    EXPECT_EQ(window->IDC_PRE_Delta()->text(), "0.00 Dab");
    EXPECT_FALSE(window->GraphicCanvas()->isHidden());
    EXPECT_TRUE(window->DProgressBar1()->isHidden());
    // Hiding the bar does not reset it, so its last value can still be read after the measuring
    // steps.
    EXPECT_EQ(window->DProgressBar1()->value(), 100) << "the five readings moved the bar";
    EXPECT_EQ(window->FinishMsg2()->text(), "Click update after you have made an adjustment");
    EXPECT_TRUE(window->FinishMsg3()->text().startsWith("Adjust your display"));

    sensor.reading = [](uint32_t) { return XYZ{0, 0, 0}; };
    // The click reads the white and refreshes the comparison before it returns, so the results can
    // be checked without advancing the clock.
    window->ID_Update()->click();
    EXPECT_EQ(window->chart().mWithinTolerance, 0) << "an all-zero reading is out of tolerance";
    const QString shown = window->IDC_PRE_Delta()->text();

    // A failed reading opens a message, and its answer has to be queued before the click that
    // causes it.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    // A result other than 0 makes the reading fail. The text kept in shown comes from the all-zero
    // reading, so an unchanged label means the failed one did not get as far as the display.
    sensor.readResult = [] { return 9; };
    window->ID_Update()->click();
    EXPECT_EQ(window->IDC_PRE_Delta()->text(), shown) << "a failed reading leaves the comparison";
    EXPECT_EQ(window->chart().mWithinTolerance, 0);
}

// preCalLayout needs just the window's rectangle and the width of the Update button, so the places
// can be checked without a window or the fixture.
TEST(PreCalLayout, TheFirstPassOnAFullHdDisplay)
{
    const auto layout = [](int width, int height) { return preCalLayout(QRect(0, 0, width, height), 128); };
    // The bar is centred: (1920 - 557) / 2 gives 681. Cancel follows 20 pixels after it, at 681 +
    // 557 + 20 = 1258. Continue likewise stands 20 pixels after the 128 wide Update button, at
    // 1330 + 128 + 20 = 1478.
    const ui::measuring::Layout l = layout(1920, 1080);
    // The bar and Cancel stand above the three messages.
    EXPECT_EQ(l.place("DProgressBar1"), QRect(681, 950, 557, 20));
    EXPECT_EQ(l.place("ID_Cancel").topLeft(), QPoint(1258, 950));
    EXPECT_EQ(l.place("GraphicCanvas").topLeft(), QPoint(1330, 284));
    EXPECT_EQ(l.place("ID_Update").topLeft(), QPoint(1330, 787));
    EXPECT_EQ(l.place("ID_Continue").topLeft(), QPoint(1478, 787));
    // The two widths pin the switch between the narrow and the wide bar: 1024 still gets the
    // narrow one, and a single pixel more gets the wide one.
    EXPECT_EQ(layout(1024, 768).place("DProgressBar1").width(), 307);
    EXPECT_EQ(layout(1025, 768).place("DProgressBar1").width(), 557);
    for (const QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(1020, 730), QSize(2560, 1440)}) {
        SCOPED_TRACE(size.width());
        const ui::measuring::Layout m = layout(size.width(), size.height());
        EXPECT_EQ(m.place("FinishMsg1").width(), size.width());
        // QRect::bottom() is the last row inside the rectangle, so + 3 leaves two free rows. At
        // 1920 x 1080 the bar ends at row 969 and the message starts at 972.
        EXPECT_EQ(m.place("FinishMsg1").top(), m.place("DProgressBar1").bottom() + 3)
            << "\"Measuring…\" under the bar, not over it";
    }
}

// A pass must work from the window's geometry and not from where the controls stand now. Otherwise
// each pass would shift or widen them a little more.
TEST_F(PreCalWindowTest, EveryLayoutPassGivesTheFirstPassesPlaces)
{
    auto window = open();
    // 128 is the width of Update with its English caption, which is short enough to need no
    // widening.
    const ui::measuring::Layout expected = preCalLayout(window->geometry(), 128);
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        window->PositionControlsOnThisDevice();
        EXPECT_EQ(window->Patch1()->geometry(), QRect(0, 0, window->width(), window->height()));
        // The layout's names must equal the object names of the controls, because findChild looks
        // them up by name and its result is used at once.
        for (const ui::measuring::Control& c : expected.controls)
            EXPECT_EQ(window->findChild<QWidget*>(c.name)->geometry(), c.place) << c.name;
    }
}

TEST_F(PreCalWindowTest, ALongUpdateCaptionWidensTheButton)
{
    // The widening goes in steps and not per character: 7 characters add nothing, 8 and 11 both
    // add 5, and 12 adds 8. The rows stand on both sides of each step.
    struct Row {
        int characters, widening;
    } rows[] = {{7, 0}, {8, 5}, {11, 5}, {12, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.characters);
        EXPECT_EQ(updateWidening(row.characters), row.widening);
        const QString caption(row.characters, QChar('U'));
        // Replaces one caption and passes the other keys on to the real texts. It has to be in
        // place before open(), since the caption is read while the window is built.
        ui.world.context.build.texts = [caption](QStringView key) -> std::optional<QString> {
            if (key == u"Vosk3_10_Strings.IDS_Update")
                return caption;
            return texts::textForKey(key);
        };
        auto window = open();
        EXPECT_EQ(window->ID_Update()->width(), 128 + row.widening);
        const ui::measuring::Layout l = preCalLayout(window->geometry(), 128 + row.widening);
        EXPECT_EQ(window->ID_Update()->x(), l.place("GraphicCanvas").left()) << "the layout sets its left edge again";
        // Continue has to move along with the wider button. With 12 characters it stands 128 + 8 +
        // 20 = 156 pixels to the right of the panel's left edge.
        EXPECT_EQ(window->ID_Continue()->x(), l.place("GraphicCanvas").left() + 128 + row.widening + 20);
    }
}

TEST_F(PreCalWindowTest, ReturnPushesUpdateWhileItIsShownElseContinue)
{
    auto window = adjusting();
    // Focus can be held only in an active window, and an offscreen platform need not activate one,
    // so the check counts just when the window is active.
    EXPECT_TRUE(window->ID_Update()->hasFocus() || !window->isActiveWindow());
    const int reads = sensor.reads;
    // The key arrives as a string holding character 13, the carriage return. The count of sensor
    // readings shows which button it pressed, as Update takes exactly one.
    EXPECT_TRUE(window->Event_KeyDown(QString(QChar(13))));
    EXPECT_EQ(sensor.reads, reads + 1) << "Update read the white";
    EXPECT_TRUE(window->isVisible());

    // Hiding Update is the one thing changed between the two presses, so its visibility alone
    // decides where Return goes.
    window->HideUpdateButton();
    EXPECT_TRUE(window->Event_KeyDown(QString(QChar(13))));
    EXPECT_EQ(window->mMsg, 1) << "Continue ran the last step";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->mSampler, nullptr) << "closing releases the task";
}

// Each block destroys its window before the next one opens, since all three use the same display,
// tracker and main window doubles.
TEST_F(PreCalWindowTest, ContinueEndsTheRunWithOneAndCancelWithTwo)
{
    {
        auto window = adjusting();
        window->ID_Continue()->click();
        // The run is already over here, so DoModal hands back the stored result and does not wait
        // for more input.
        EXPECT_EQ(window->DoModal(), 1);
        EXPECT_EQ(window->mMsg, 1);
        EXPECT_EQ(window->FinishMsg1()->text(), QString::fromUtf8("Measuring…")) << "no finish cue";
    }
    {
        auto window = adjusting();
        window->ID_Cancel()->click();
        window->ID_Cancel_Action();  // a second press while the first is handled is ignored
        EXPECT_EQ(window->DoModal(), 2);
    }
    {
        // The window manager's close is that Cancel, the main window back.
        auto window = adjusting();
        // The native window exists only after show(), and windowHandle() is null before that.
        // Closing through it takes the path of a close from outside the program.
        window->show();
        // Set by hand, so that the check at the end proves the cancel brought the main window
        // back.
        mainWindow.visible = false;
        ASSERT_TRUE(window->windowHandle());
        window->windowHandle()->close();
        EXPECT_TRUE(window->m_isCanceling);
        EXPECT_EQ(window->DoModal(), 2);
        EXPECT_TRUE(mainWindow.visible);
    }
}

// The sensor reads no light (the lens cap on): the sanity check closes the window from inside
// its own step, and the closing window lets its task go only once that step has returned.
TEST_F(PreCalWindowTest, AFailedSanityCheckEndsTheRunWithItsMessage)
{
    // The same near-black reading is returned for all patch colours, so white is no brighter than
    // black.
    sensor.reading = [](uint32_t) { return XYZ{0.02, 0.02, 0.03}; };
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    auto window = open();
    window->show();
    // Starting still succeeds. The failure comes later, from a step run by the timer, so the ticks
    // below are needed to reach it.
    ASSERT_EQ(window->FinishCreateSelf(0), 0);
    for (int i = 0; i < 40 && window->mSampler; ++i)
        clock->advance(std::chrono::milliseconds(300));
    EXPECT_EQ(window->mSampler, nullptr) << "the closed window has let its task go";
    EXPECT_EQ(window->DoModal(), kSanityFailed);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->repeating());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(mainWindow.visible);
    clock->advance(std::chrono::seconds(3));  // later ticks find nothing to run
}

}  // namespace
