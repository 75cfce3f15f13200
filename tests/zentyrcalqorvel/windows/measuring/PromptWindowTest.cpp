// The prompt family over the fake displays: the look and the placement of every member, the
// place-the-sensor prompt's OK over real waiting tests in the holders, the keys, the dark
// calibration's progress prompt and the measurement-completed prompt, the tables check.
#include "common/plugins/ISensor.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/support/MeasuringScreens.h"
#include "tests/zentyrcalqorvel/windows/measuring/TestWindowsWorld.h"
#include "zentyrcalqorvel/engine/Measurements.h"
#include "zentyrcalqorvel/engine/Task.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace zentyr::qorvel {
namespace {

using test::onModalRun;
using namespace std::chrono_literals;

// Opens the prompt windows of a measuring run over fake displays and checks their look, placement,
// layout, texts, keys and closing. Tests change the world's display, layout and currentthread
// before a window opens, because a new window is placed and laid out by what they say then. A
// modal prompt is driven by a hook given to onModalRun before the call that shows it, and the hook
// has to end the prompt so that the call returns. Real waiting tasks in the holders show which one
// OK resumes, and a fake sensor looks at the screen from inside the calibration.
class PromptTest : public testing::Test {
protected:
    test::TestWindowsWorld world;
    // Built from world.services, so world has to stay declared above it: members are made in the
    // order of their declaration.
    AnalysisTestWindows windows{world.services};
};

// One row of the expected look: open brings the window up through the windows object, and the
// other fields are what that window must then show.
struct Member {
    const char* name;
    std::function<PromptWindow&(AnalysisTestWindows&)> open;
    QString text;
    // Left, top, width and height of the text label within the window, not on the display.
    QRect textPlace;
};

// The three prompts that share one size and picture and differ in name, text and the label's box.
// The table is built anew on each call, so the texts are read at that time.
std::vector<Member> members()
{
    namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
    return {
        {"wndPlaceSensor",
         [](auto& w) -> PromptWindow& { return w.placeSensor(); },
         Qorvel_Strings1::kPlaceSensorPrompt(),
         {115, 26, 318, 46}},
        {"wndCalibrationProgress",
         [](auto& w) -> PromptWindow& { return w.calibrationProgress(); },
         Qorvel_Strings1::kSensorCalibrationInProgress(),
         {117, 26, 291, 43}},
        {"wndNext",
         [](auto& w) -> PromptWindow& { return w.next(); },
         Qorvel_Strings1::kMeasurementCompleted(),
         {115, 26, 316, 34}},
    };
}

TEST_F(PromptTest, EveryMemberOpensDarkWithThePictureAndTheGreyText)
{
    // Set before the first window opens, since the expected title carries this version number.
    QCoreApplication::setApplicationName("ZentyrCalQorvel");
    QCoreApplication::setApplicationVersion("4.2.1");
    for (const Member& member : members()) {
        SCOPED_TRACE(member.name);
        PromptWindow& window = member.open(windows);
        // The object name is what progressOnScreen and the declared-windows check find a window
        // by, so it has to match exactly.
        EXPECT_EQ(window.objectName(), member.name);
        EXPECT_EQ(window.size(), QSize(464, 180));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(window.windowTitle(), "ZentyrCal 4.2.1");
        EXPECT_EQ(window.AlertCanvas()->geometry(), QRect(30, 26, 64, 64));
        EXPECT_EQ(window.AlertCanvas()->backdrop().size(), QSize(64, 64));
        EXPECT_EQ(window.text()->text(), member.text);
        EXPECT_EQ(window.text()->geometry(), member.textPlace);
        EXPECT_EQ(window.text()->palette().color(QPalette::WindowText), QColor(0x9A9A9A));
        EXPECT_EQ(window.text()->font().pixelSize(), 13);
        EXPECT_EQ(window.pos(), QPoint(182, 112)) << "(1920 - 464) / 8, (1080 - 180) / 8 cut";
        // Two pixels wider and higher than the 464 by 180 window and filled white, so a pixel the
        // background painter leaves out stays white and fails the comparison with 0x2F2F2F.
        QImage canvas(466, 182, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&canvas);
            ui::paintDialogBackground(window, painter);
        }
        EXPECT_EQ(QColor(canvas.pixel(464, 180)), QColor(0x2F2F2F)) << "one pixel beyond the size";
        // Column 463 is the last one of a window 464 wide, so the dark background has to reach the
        // right edge in the real window too.
        EXPECT_EQ(QColor(test::grabbed(window).pixel(463, 5)), QColor(0x2F2F2F));
        window.close();
    }
}

TEST_F(PromptTest, EachNewWindowIsPlacedOnTheDisplayUnderTestThen)
{
    // The second display starts where the first one ends, at x 1920, so a place on it must include
    // the display's own origin.
    world.layout.displays[2] = QRect(1920, 0, 2560, 1440);
    const struct {
        const char* name;
        uint32_t display;
        // An eighth of the free space is left before the window: on the second display (2560 -
        // 464) / 8 = 262, and 1920 + 262 = 2182; (1440 - 180) / 8 = 157.5, cut to 157.
        QPoint place;
    } cases[] = {{"first display", 1, {182, 112}}, {"second display", 2, {2182, 157}}};
    for (const Member& member : members())
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(member.name) + ", " + row.name);
            // Changed while the member is closed: the place is chosen at opening, and the close at
            // the end of each pass makes the next opening choose again.
            world.display = row.display;
            PromptWindow& window = member.open(windows);
            EXPECT_EQ(window.pos(), row.place);
            window.close();
        }
    world.display = 99;  // detached since
    // Display 99 is not in the layout. The prompt must still open, at neither of the two known
    // places; where it lands is left open here.
    PromptWindow& stays = windows.next();
    EXPECT_NE(stays.pos(), QPoint(182, 112));
    EXPECT_NE(stays.pos(), QPoint(2182, 157));
}

// Every member of the family as a run opens it, the reference-file window over a folder with one
// file, the uniformity result window new each time.
std::vector<std::pair<const char*, std::function<PromptWindow&(AnalysisTestWindows&)>>>
everyMember(const TestWindowServices& services)
{
    // The entries take the windows object as an argument, but the result window's entry keeps a
    // reference to services, so services has to outlive the returned list.
    return {
        {"wndProgress", [](auto& w) -> PromptWindow& { return w.progress(); }},
        {"wndPlaceSensor", [](auto& w) -> PromptWindow& { return w.placeSensor(); }},
        {"wndCalibrationProgress", [](auto& w) -> PromptWindow& { return w.calibrationProgress(); }},
        {"wndNext", [](auto& w) -> PromptWindow& { return w.next(); }},
        {"wndOSDSettings", [](auto& w) -> PromptWindow& { return w.osdSettings(); }},
        {"wndPlaceSensorToMeasureUniformity", [](auto& w) -> PromptWindow& { return w.uniformityPrompt(); }},
        {"wndNextUniformityResult",
         [&services](auto&) -> PromptWindow& { return *new wndNextUniformityResult(services); }},
        {"wndCalibrationAccuracy", [](auto& w) -> PromptWindow& { return w.calibrationAccuracy(); }},
    };
}

// The direct children's boxes in window coordinates, keyed by object name. Of two children with
// the same name only the later one is kept, so the comparisons rely on the names being distinct.
std::map<QString, QRect> placesOf(const QWidget& window)
{
    std::map<QString, QRect> places;
    for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places[control->objectName()] = control->geometry();
    return places;
}

// The prompt's frame, as a window manager may draw it, on the display and off what the sensor
// needs clear; its controls on it, none over another (in its compact form, as it declares them);
// every text whole.
void expectLaidOutOn(const QRect& display, const PromptWindow& prompt)
{
    // The client area grown by the allowance for title bar and borders, so a prompt that fits only
    // without its frame fails.
    const QRect frame = prompt.geometry().marginsAdded(ui::measuring::kFrameAllowance);
    EXPECT_TRUE(display.contains(frame)) << "off the display " << frame.x() << "," << frame.y() << " " << frame.width()
                                         << "x" << frame.height();
    EXPECT_FALSE(frame.intersects(test::sensorsArea(display))) << "over the sensor's spot or the check's reach";
    const std::map<QString, QRect> places = placesOf(prompt);
    // Owns the characters that the control entries point to, so it has to live until the layout
    // checks below are done.
    std::vector<QByteArray> names;
    ui::measuring::Layout controls;
    names.reserve(places.size());
    for (const auto& [control, place] : places) {
        names.push_back(control.toLatin1());
        controls.controls.push_back({names.back().constData(), place});
    }
    // Only a prompt that was laid out compactly has a value here. Its declared layout is then
    // compared with the real window, so the two cannot drift apart.
    if (const std::optional<ui::measuring::Layout>& compact = prompt.compactLayout())
        test::expectTheDeclarationIsTheWindows(prompt, *compact, ui::measuring::EveryState);
    // Works in the prompt's own coordinates, from (0, 0), as the places do; the display and the
    // sensor's area were dealt with above in display coordinates.
    test::expectLaidOut(QRect(QPoint(0, 0), prompt.size()), QRect(), controls);
    for (const QLabel* text : prompt.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Measures the wrapped text at the label's real width in a box 10000 high, so the height
        // found is what the text needs and not what the label allows it.
        EXPECT_LE(text->fontMetrics()
                      .boundingRect(QRect(0, 0, text->width(), 10000), Qt::TextWordWrap, text->text())
                      .height(),
                  text->height())
            << text->objectName().toStdString() << ": the text whole in its label";
    }
}

// Each prompt on the display under test (the progress box while the patches are read among
// them) laid out there; where the design's box fits beside the spot, the design's size and
// places, and its place where that is off the spot too.
TEST_F(PromptTest, OnEveryMeasuringScreenEveryPromptHoldsItsControlsApartAndOffTheSpot)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    QDir().mkpath(program.filePath("Data/Qorvel"));
    QFile reference(program.filePath("Data/Qorvel/Colors24.txt"));
    // Opening for writing creates the file, empty; its presence in the folder is what the
    // reference-file window needs here.
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    world.services.programFolder = program.path();
    world.globals.currentthread = 4;  // the brightness test: the preset prompt's Cancel shown
    // Made after programFolder is set, and used instead of the fixture's object of the same name,
    // which was built before that.
    AnalysisTestWindows windows(world.services);
    const auto prompts = everyMember(windows.services());

    // The boxes of each prompt as it opens on the world's initial display, the yardstick for the
    // screens below.
    std::map<std::string, std::map<QString, QRect>> design;
    for (const auto& [name, open] : prompts) {
        PromptWindow& prompt = open(windows);
        design[name] = placesOf(prompt);
        // The window's own size goes in under a null name, next to the controls' boxes; it is
        // taken out again before the controls are compared.
        design[name][QString()] = QRect(QPoint(), prompt.size());
        prompt.close();
    }

    const struct {
        QSize screen;
        bool designFits;   // the design's box fits beside the spot
        // At 960 by 540 the design's place would be ((960 - 464) / 8, (540 - 180) / 8) = (62, 45).
        // The box still keeps its design size there, but its position is not pinned.
        bool designPlace;  // and its own place is off the spot
    } screens[] = {
        {{640, 360}, false, false}, {{683, 384}, false, false}, {{800, 600}, true, true},  {{960, 540}, true, false},
        {{1024, 768}, true, true},  {{1280, 720}, true, true},  {{1366, 768}, true, true}, {{1920, 1080}, true, true},
        {{2560, 1440}, true, true}, {{3840, 2160}, true, true},
    };
    for (const auto& row : screens) {
        SCOPED_TRACE(test::screenName(row.screen));
        const QRect display(QPoint(0, 0), row.screen);
        // Replaced while the prompts are closed, so that each one opened below is laid out for
        // this screen.
        world.layout.displays[1] = display;
        for (const auto& [name, open] : prompts) {
            SCOPED_TRACE(name);
            PromptWindow& prompt = open(windows);
            const std::map<QString, QRect> places = placesOf(prompt);
            // Holds on each screen, also on the two smallest, where the design's size is not
            // expected and only these general rules apply.
            expectLaidOutOn(display, prompt);
            if (row.designFits) {
                EXPECT_EQ(QRect(QPoint(), prompt.size()), design[name][QString()]);
                // A copy, because the entry for the window's size is erased from it and the design
                // is needed again for the next screen.
                std::map<QString, QRect> expected = design[name];
                expected.erase(QString());
                EXPECT_EQ(places, expected) << "the design's places";
            }
            if (row.designPlace) {
                // For a prompt of 464 by 180 on 800 by 600 this gives 336 / 8 = 42 and 420 / 8 =
                // 52.5, cut to 52.
                EXPECT_EQ(
                    prompt.pos(),
                    QPoint((row.screen.width() - prompt.width()) / 8, (row.screen.height() - prompt.height()) / 8));
            }
            // Closed so that the next screen's opening starts from a fresh placement.
            prompt.close();
        }
    }
}

// The texts a run sets before it shows a prompt (a preset's name is the user's own): whole on the
// small screens, the prompt laid out again for them.
TEST_F(PromptTest, ATextSetBeforeTheShowingIsWholeOnTheSmallScreens)
{
    world.globals.currentthread = 5;
    // Long enough to wrap over several lines, which makes the label outgrow its usual height and
    // puts the second layout to the test.
    const QString longPreset = QStringLiteral(
        "Set OSD to 'Evening cinema: a warm white, little blue light, the backlight at a third, the local "
        "dimming and the motion smoothing off, the sharpness at its lowest'");
    const struct {
        const char* name;
        QString text;
        // The function under test as the run calls it: it sets the text and shows the prompt
        // modally in one step.
        std::function<void(AnalysisTestWindows&, const QString&)> show;
    } prompts[] = {
        {"a long preset name", longPreset, [](auto& w, const QString& text) { w.showPresetPrompt(text); }},
        {"a brightness", QStringLiteral("Set brightness to 25%"),
         [](auto& w, const QString& text) { w.showPresetPrompt(text); }},
        {"a uniformity result", QStringLiteral("Review the results for the Screen Uniformity at Brightness Level 66%"),
         [](auto& w, const QString& text) { w.showUniformityResult(text); }},
    };
    for (const QSize size : {QSize(640, 360), QSize(683, 384)}) {
        SCOPED_TRACE(test::screenName(size));
        const QRect display(QPoint(0, 0), size);
        world.layout.displays[1] = display;
        for (const auto& prompt : prompts) {
            SCOPED_TRACE(prompt.name);
            // Set by the hook and checked after the call. Without it, a prompt that never appeared
            // would skip the checks in the hook and the test would still pass.
            bool shown = false;
            onModalRun([&](QWidget& window) {
                // The hook is registered for a plain widget because the rows show different
                // classes; each of them is a PromptWindow, which makes the cast valid.
                auto& up = static_cast<PromptWindow&>(window);
                EXPECT_EQ(up.text()->text(), prompt.text);
                expectLaidOutOn(display, up);
                shown = true;
                up.close();
            });
            prompt.show(windows, prompt.text);
            EXPECT_TRUE(shown);
        }
        // Closed between the two sizes, so that no preset prompt is carried over from one display
        // to the next.
        windows.closeOSDSettings();
    }
}

// A test waiting at the place-the-sensor prompt: it notes whether the placement resumed it.
class WaitingTest : public Task {
public:
    // Atomic because the task adds to it while it runs and the test reads it from outside.
    std::atomic<int> resumed{0};

protected:
    void run() override
    {
        // Only a placement counts as a resume. When the wait ends in another way, as by the
        // release in the test below, the count stays 0 and the task simply finishes.
        if (pause({Resume::Placement()}) == PauseEnd::Resumed)
            ++resumed;
    }
};

TEST_F(PromptTest, OkResumesTheTestTheNumberNamesAndCloses)
{
    const struct {
        const char* name;
        int currentthread;
        // The numbers 1, 4, 5 and 6 name the holders 0 to 3 in the order listed below; for the
        // others OK only closes the prompt.
        int resumed;  // index into the holders, -1 for none
        bool emptyHolder = false;
    } cases[] = {
        {"gamut", 1, 0},           {"brightness and contrast", 4, 1}, {"OSD presets", 5, 2},
        {"colour accuracy", 6, 3}, {"before any test", 0, -1},        {"screen uniformity", 2, -1},
        {"tone response", 3, -1},  {"no such test", 7, -1},           {"empty holder", 1, -1, true},
    };
    std::shared_ptr<Task>* holders[] = {&world.globals.gammut, &world.globals.contrast, &world.globals.osd,
                                        &world.globals.calibrationAccuracy};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::shared_ptr<WaitingTest>> tests;
        // All four holders get a waiting test in each case, so that a resume of the wrong one
        // would show and not only a missing resume.
        for (std::shared_ptr<Task>* holder : holders) {
            tests.push_back(std::make_shared<WaitingTest>());
            tests.back()->Run();
            *holder = tests.back();
        }
        // Number 1 then names a holder with nothing in it. The task itself lives on in tests, so
        // it can still be released and checked below.
        if (row.emptyHolder)
            world.globals.gammut.reset();
        world.globals.currentthread = row.currentthread;
        // Given before the show, because showPlaceSensorPrompt returns only once the prompt is
        // closed, and the click has to come from within.
        onModalRun<wndPlaceSensor>([](wndPlaceSensor& prompt) { prompt.cmdOKforMeasurement()->click(); });
        windows.showPlaceSensorPrompt();
        EXPECT_EQ(windows.openPlaceSensor(), nullptr) << "closed";
        // The check keeps -1 from being used as an index.
        if (row.resumed >= 0) {
            EXPECT_TRUE(tests[row.resumed]->join(5000ms));
        }
        std::this_thread::sleep_for(50ms);  // a wrong resume would have ended its test by now
        // Releases the tests that still wait, so that each can be joined, then compares the
        // counts: exactly one holder at 1 where the row names one, otherwise all at 0.
        for (size_t i = 0; i < tests.size(); ++i) {
            tests[i]->release();
            EXPECT_TRUE(tests[i]->join(5000ms));
            EXPECT_EQ(tests[i]->resumed, int(i) == row.resumed ? 1 : 0) << "holder " << i;
        }
        // Works off events that are still queued, so that none of them runs in the next case.
        QCoreApplication::processEvents();
    }
}

TEST_F(PromptTest, ReturnAndEnterActAsOkEscapeDoesNothing)
{
    QStringList observed;
    world.dialogs.setObserver([&observed](QWidget& window, ui::DialogKind kind) {
        observed << window.objectName() + " " + ui::dialogKindName(kind);
    });
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto waiting = std::make_shared<WaitingTest>();
        waiting->Run();
        world.globals.contrast = waiting;
        world.globals.currentthread = 4;
        onModalRun<wndPlaceSensor>([key](wndPlaceSensor& prompt) { QTest::keyClick(&prompt, key); });
        windows.showPlaceSensorPrompt();
        EXPECT_TRUE(waiting->join(5000ms)) << "the key resumed the test";
        EXPECT_EQ(waiting->resumed, 1);
        EXPECT_EQ(windows.openPlaceSensor(), nullptr);
    }
    // With number 0 the closing OK has no test to resume, so this part is about the keys alone.
    world.globals.currentthread = 0;
    bool stayed = false, handled = true;
    onModalRun<wndPlaceSensor>([&](wndPlaceSensor& prompt) {
        QTest::keyClick(&prompt, Qt::Key_Escape);
        stayed = prompt.isVisible();
        // Calls the handler directly as well; its result says whether the key was taken, which the
        // window staying open would not tell.
        handled = prompt.Event_KeyDown(QStringLiteral("\x1b"));
        // Escape leaves the prompt up, so something else has to end the modal run.
        prompt.cmdOKforMeasurement()->click();
    });
    windows.showPlaceSensorPrompt();
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(handled) << "Escape pushes nothing";
    // Three entries, one for each showing: Return, Enter and the Escape round.
    EXPECT_EQ(observed, QStringList(3, "wndPlaceSensor window")) << "the observer hears of every modal showing";
}

TEST_F(PromptTest, ASecondRequestOpensANewPromptPlacedAgain)
{
    world.layout.displays[2] = QRect(1920, 0, 2560, 1440);
    QPoint first, second;
    // Becomes null when the window is destroyed, which tells a prompt that is gone from one that
    // is merely hidden.
    QPointer<wndPlaceSensor> firstWindow;
    onModalRun<wndPlaceSensor>([&](wndPlaceSensor& prompt) {
        first = prompt.pos();
        firstWindow = &prompt;
        prompt.cmdOKforMeasurement()->click();
    });
    windows.showPlaceSensorPrompt();
    EXPECT_TRUE(firstWindow.isNull()) << "gone after OK";
    world.display = 2;
    onModalRun<wndPlaceSensor>([&](wndPlaceSensor& prompt) {
        second = prompt.pos();
        prompt.cmdOKforMeasurement()->click();
    });
    windows.showPlaceSensorPrompt();
    EXPECT_EQ(first, QPoint(182, 112));
    EXPECT_EQ(second, QPoint(2182, 157));
}

// A sensor that asks for a dark calibration or not, and looks at the screen while it calibrates.
class DarkSensor : public plugins::ISensor {
public:
    // Has to be set before a calibration starts, since calling an empty std::function throws.
    std::function<void()> whileCalibrating;
    bool present = true, asks = true;
    // What DoBlackCalibration returns: with 0 the calibration counts as done, with the 7 of the
    // failing case it does not.
    int32_t result = 0;
    bool DeviceIsPresent() override { return present; }
    int32_t GetDeviceInformation(QString&, QString&) override { return 0; }
    int32_t GetSensorType() override { return 1; }
    int32_t ReadAmbientLight(XYZ&) override { return 0; }
    int32_t ReadLuminance(double&) override { return 0; }
    int32_t ReadXYZ(int32_t, XYZ&, int32_t, int32_t) override { return 0; }
    int32_t ReadXYZ(XYZ&, int32_t, int32_t) override { return 0; }
    void ResetCalibration(int32_t) override {}
    void SetColor(int32_t, int32_t, int32_t) override {}
    int32_t Initialize(int32_t, int32_t) override { return 0; }
    bool NeedsBlackCalibration() override { return asks; }
    int32_t DoBlackCalibration() override
    {
        whileCalibrating();
        return result;
    }
    int32_t SetLED(int32_t, int32_t) override { return 0; }
};

// Searches the application's top-level windows instead of asking the windows object, so it also
// finds a progress prompt that object no longer knows of.
bool progressOnScreen()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "wndCalibrationProgress" && window->isVisible())
            return true;
    return false;
}

TEST_F(PromptTest, TheDarkCalibrationShowsItsProgressOnlyWhileItRuns)
{
    const struct {
        const char* name;
        bool present, asks;
        int32_t result;
        // A sensor that asks for no calibration counts as calibrated without a prompt, while an
        // absent one fails even though it would ask.
        bool shown, calibrated;
    } cases[] = {
        {"asks for none", true, false, 0, false, true},
        {"not present", false, true, 0, false, false},
        {"asks and succeeds", true, true, 0, true, true},
        {"asks and fails", true, true, 7, true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Changed only from within DoBlackCalibration, so it stays false in the two cases where
        // the sensor is not told to calibrate.
        bool shownDuring = false;
        MeasurementsServices services;
        services.makeSensor = [&]() -> std::unique_ptr<plugins::ISensor> {
            auto sensor = std::make_unique<DarkSensor>();
            sensor->present = row.present;
            sensor->asks = row.asks;
            sensor->result = row.result;
            // Runs in the middle of Calibrate, the one moment at which the prompt has to be
            // visible, known to the windows object and showing its text.
            sensor->whileCalibrating = [&] {
                shownDuring = progressOnScreen() && windows.openCalibrationProgress() &&
                    windows.openCalibrationProgress()->StaticText1()->text() ==
                        texts::Qorvel_Strings1::kSensorCalibrationInProgress();
            };
            return sensor;
        };
        services.utilityRunning = [] { return false; };
        services.dialogs = &world.dialogs;
        services.windows = &windows;
        services.clock = world.clock;
        // Moves the fake clock on instead of waiting, so pauses in the measuring code take no real
        // time.
        services.sleep = [this](std::chrono::milliseconds time) { world.clock->advance(time); };
        // The services are moved in, so they have to be complete before this line.
        Measurements measurements(std::move(services));
        EXPECT_EQ(measurements.Calibrate(), row.calibrated);
        EXPECT_EQ(shownDuring, row.shown);
        EXPECT_EQ(windows.openCalibrationProgress(), nullptr);
        // Lets pending events run before the screen is searched, so a window whose closing is
        // still under way is not counted.
        QCoreApplication::processEvents();
        EXPECT_FALSE(progressOnScreen());
    }
}

TEST_F(PromptTest, NoKeyDoesAnythingInTheCalibrationProgress)
{
    wndCalibrationProgress& progress = windows.calibrationProgress();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(&progress, key);
        EXPECT_TRUE(progress.isVisible());
    }
    // A carriage return given straight to the handler is refused too, so the open window is not
    // just a matter of the key going astray.
    EXPECT_FALSE(progress.Event_KeyDown("\r"));
    EXPECT_EQ(windows.openCalibrationProgress(), &progress);
    // Neither of the keys nor a button ended it; the call made by the code that runs the
    // calibration does.
    windows.closeCalibrationProgress();
    EXPECT_EQ(windows.openCalibrationProgress(), nullptr);
}

TEST_F(PromptTest, NextClosesTheMeasurementCompletedPromptEscapeDoesNot)
{
    windows.closeNext();  // not open: nothing happens
    EXPECT_EQ(windows.openNext(), nullptr);
    // Each pass calls next() again because the key at its end closes the window.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        wndNext& next = windows.next();
        EXPECT_EQ(next.Print()->text(), texts::Qorvel_Strings1::kNext());
        EXPECT_EQ(next.Print()->geometry(), QRect(321, 135, 115, 22));
        // Escape goes first, to the same window the accepted key then closes, so the window was
        // able to take keys when it ignored Escape.
        QTest::keyClick(&next, Qt::Key_Escape);
        EXPECT_TRUE(next.isVisible());
        EXPECT_EQ(windows.openNext(), &next);
        QTest::keyClick(&next, key);
        EXPECT_EQ(windows.openNext(), nullptr);
    }
    windows.next().Print()->click();
    EXPECT_EQ(windows.openNext(), nullptr);
}

TEST(PromptTables, PassTheTablesCheck)
{
    test::TestWindowsWorld world;
    QStringList faults;
    // The check covers the declared windows in general; only faults that begin with this family's
    // prefix count here.
    for (const QString& fault : ui::builder::checkDeclaredWindows(world.kinds, &test::qorvelText))
        if (fault.startsWith("wnd"))
            faults << fault;
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    // A window that is not declared at all yields no fault, so the names are looked up separately.
    QStringList declared;
    for (const auto& window : ui::builder::declaredWindows())
        declared << window.name;
    for (const char* name :
         {"wndPatch", "wndTarget", "wndPlaceSensor", "wndCalibrationProgress", "wndNext", "wndProgress",
          "wndOSDSettings", "wndPlaceSensorToMeasureUniformity", "wndNextUniformityResult", "wndCalibrationAccuracy"})
        EXPECT_TRUE(declared.contains(name)) << name;
}

}  // namespace
}  // namespace zentyr::qorvel
