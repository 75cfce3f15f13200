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
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zentyr::qorvel {
namespace {

using test::onModalRun;
using namespace std::chrono_literals;

class PromptTest : public testing::Test {
protected:
    test::TestWindowsWorld world;
    AnalysisTestWindows windows{world.services};
};

struct Member {
    const char* name;
    std::function<PromptWindow&(AnalysisTestWindows&)> open;
    QString text;
    QRect textPlace;
};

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
    QCoreApplication::setApplicationName("ZentyrCalQorvel");
    QCoreApplication::setApplicationVersion("4.2.1");
    for (const Member& member : members()) {
        SCOPED_TRACE(member.name);
        PromptWindow& window = member.open(windows);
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
        QImage canvas(466, 182, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            ui::paintDialogBackground(window, painter);
        }
        EXPECT_EQ(QColor(canvas.pixel(464, 180)), QColor(0x2F2F2F)) << "one pixel beyond the size";
        EXPECT_EQ(QColor(test::grabbed(window).pixel(463, 5)), QColor(0x2F2F2F));
        window.close();
    }
}

TEST_F(PromptTest, EachNewWindowIsPlacedOnTheDisplayUnderTestThen)
{
    world.layout.displays[2] = QRect(1920, 0, 2560, 1440);
    const struct {
        const char* name;
        uint32_t display;
        QPoint place;
    } cases[] = {{"first display", 1, {182, 112}}, {"second display", 2, {2182, 157}}};
    for (const Member& member : members())
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(member.name) + ", " + row.name);
            world.display = row.display;
            PromptWindow& window = member.open(windows);
            EXPECT_EQ(window.pos(), row.place);
            window.close();
        }
    world.display = 99;  // detached since
    PromptWindow& stays = windows.next();
    EXPECT_NE(stays.pos(), QPoint(182, 112));
    EXPECT_NE(stays.pos(), QPoint(2182, 157));
}

// Over the measuring screens, each prompt on the display under test (the progress box while the
// patches are read among them): its frame, as a window manager may draw it, on the display and
// off the sensor's spot and the check's reach; its controls on it, none over another; the
// design's size and place where those fit.
TEST_F(PromptTest, OnEveryMeasuringScreenThePromptsKeepTheSensorsSpotClear)
{
    world.globals.currentthread = 1;
    const std::pair<const char*, std::function<PromptWindow&(AnalysisTestWindows&)>> prompts[] = {
        {"wndProgress", [](auto& w) -> PromptWindow& { return w.progress(); }},
        {"wndPlaceSensor", [](auto& w) -> PromptWindow& { return w.placeSensor(); }},
        {"wndCalibrationProgress", [](auto& w) -> PromptWindow& { return w.calibrationProgress(); }},
        {"wndNext", [](auto& w) -> PromptWindow& { return w.next(); }},
        {"wndOSDSettings", [](auto& w) -> PromptWindow& { return w.osdSettings(); }},
    };
    for (const QSize size : test::kMeasuringScreens) {
        SCOPED_TRACE(test::screenName(size));
        const QRect display(QPoint(0, 0), size);
        world.layout.displays[1] = display;
        const QRect clear = ui::measuring::keptClearOn(display);
        for (const auto& [name, open] : prompts) {
            SCOPED_TRACE(name);
            PromptWindow& prompt = open(windows);
            const QRect frame = prompt.geometry().marginsAdded(ui::measuring::kFrameAllowance);
            EXPECT_TRUE(display.contains(frame)) << "off the display " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            EXPECT_FALSE(frame.intersects(clear)) << "over the sensor's spot or the check's reach";
            std::vector<QByteArray> names;
            std::vector<test::PlacedControl> controls;
            const QList<QWidget*> children = prompt.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            names.reserve(children.size());
            for (QWidget* control : children) {
                names.push_back(control->objectName().toLatin1());
                controls.push_back({names.back().constData(), control->geometry()});
            }
            test::expectLaidOut(QRect(QPoint(0, 0), prompt.size()), QRect(), controls);
            if (const QLabel* text = prompt.text()) {
                EXPECT_LE(text->fontMetrics()
                              .boundingRect(QRect(0, 0, text->width(), 10000), Qt::TextWordWrap, text->text())
                              .height(),
                          text->height())
                    << "the text whole in its label";
            }
            if (size.width() >= 1024 && size.height() >= 768) {
                EXPECT_EQ(prompt.size(), QSize(464, 180));
                EXPECT_EQ(prompt.pos(), QPoint((size.width() - 464) / 8, (size.height() - 180) / 8));
            }
            prompt.close();
        }
    }
}

// A test waiting at the place-the-sensor prompt: it notes whether the placement resumed it.
class WaitingTest : public Task {
public:
    std::atomic<int> resumed{0};

protected:
    void run() override
    {
        if (pause({Resume::Placement()}) == PauseEnd::Resumed)
            ++resumed;
    }
};

TEST_F(PromptTest, OkResumesTheTestTheNumberNamesAndCloses)
{
    const struct {
        const char* name;
        int currentthread;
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
        for (std::shared_ptr<Task>* holder : holders) {
            tests.push_back(std::make_shared<WaitingTest>());
            tests.back()->Run();
            *holder = tests.back();
        }
        if (row.emptyHolder)
            world.globals.gammut.reset();
        world.globals.currentthread = row.currentthread;
        onModalRun<wndPlaceSensor>([](wndPlaceSensor& prompt) { prompt.cmdOKforMeasurement()->click(); });
        windows.showPlaceSensorPrompt();
        EXPECT_EQ(windows.openPlaceSensor(), nullptr) << "closed";
        if (row.resumed >= 0) {
            EXPECT_TRUE(tests[row.resumed]->join(5000ms));
        }
        std::this_thread::sleep_for(50ms);  // a wrong resume would have ended its test by now
        for (size_t i = 0; i < tests.size(); ++i) {
            tests[i]->release();
            EXPECT_TRUE(tests[i]->join(5000ms));
            EXPECT_EQ(tests[i]->resumed, int(i) == row.resumed ? 1 : 0) << "holder " << i;
        }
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
    world.globals.currentthread = 0;
    bool stayed = false, handled = true;
    onModalRun<wndPlaceSensor>([&](wndPlaceSensor& prompt) {
        QTest::keyClick(&prompt, Qt::Key_Escape);
        stayed = prompt.isVisible();
        handled = prompt.Event_KeyDown(QStringLiteral("\x1b"));
        prompt.cmdOKforMeasurement()->click();
    });
    windows.showPlaceSensorPrompt();
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(handled) << "Escape pushes nothing";
    EXPECT_EQ(observed, QStringList(3, "wndPlaceSensor window")) << "the observer hears of every modal showing";
}

TEST_F(PromptTest, ASecondRequestOpensANewPromptPlacedAgain)
{
    world.layout.displays[2] = QRect(1920, 0, 2560, 1440);
    QPoint first, second;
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
    std::function<void()> whileCalibrating;
    bool present = true, asks = true;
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
        bool shown, calibrated;
    } cases[] = {
        {"asks for none", true, false, 0, false, true},
        {"not present", false, true, 0, false, false},
        {"asks and succeeds", true, true, 0, true, true},
        {"asks and fails", true, true, 7, true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        bool shownDuring = false;
        MeasurementsServices services;
        services.makeSensor = [&]() -> std::unique_ptr<plugins::ISensor> {
            auto sensor = std::make_unique<DarkSensor>();
            sensor->present = row.present;
            sensor->asks = row.asks;
            sensor->result = row.result;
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
        services.sleep = [this](std::chrono::milliseconds time) { world.clock->advance(time); };
        Measurements measurements(std::move(services));
        EXPECT_EQ(measurements.Calibrate(), row.calibrated);
        EXPECT_EQ(shownDuring, row.shown);
        EXPECT_EQ(windows.openCalibrationProgress(), nullptr);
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
    EXPECT_FALSE(progress.Event_KeyDown("\r"));
    EXPECT_EQ(windows.openCalibrationProgress(), &progress);
    windows.closeCalibrationProgress();
    EXPECT_EQ(windows.openCalibrationProgress(), nullptr);
}

TEST_F(PromptTest, NextClosesTheMeasurementCompletedPromptEscapeDoesNot)
{
    windows.closeNext();  // not open: nothing happens
    EXPECT_EQ(windows.openNext(), nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        wndNext& next = windows.next();
        EXPECT_EQ(next.Print()->text(), texts::Qorvel_Strings1::kNext());
        EXPECT_EQ(next.Print()->geometry(), QRect(321, 135, 115, 22));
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
    for (const QString& fault : ui::builder::checkDeclaredWindows(world.kinds, &test::qorvelText))
        if (fault.startsWith("wnd"))
            faults << fault;
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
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
