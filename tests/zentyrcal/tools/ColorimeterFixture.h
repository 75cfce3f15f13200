/*
 * Builds the surroundings of a colorimeter window, with services that write into counters and
 * lists the tests read afterwards. The constructor fills in the services before a window exists; a
 * test may replace some, then calls open for a hidden window or shown for an active one. The
 * callbacks capture the fixture, so the destructor deletes the window while the members they use
 * are still alive. Each pause is recorded, moves the clock and then runs onPause, which lets a
 * test change something at a chosen simulated time.
 */
#pragma once
// The colorimeter window offscreen over a recording sensor, scripted dialogs, a ManualClock the
// window's pauses move on, the key state's Shift set by hand and a colour space by the window's place.
#include "common/ui/ScriptedDialogService.h"
#include "platform/system/KeyState.h"
#include "platform/system/ManualClock.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/zentyrcal/tools/RecordingSensor.h"
#include "zentyrcal/tools/Colorimeter.h"

#include <QPointer>

namespace zentyr::test {

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints and is merely counted.
        return false;
    }
};

class ColorimeterTest : public testing::Test {
protected:
    ColorimeterTest()
    {
        dialogs.setTextResolver(&catalogueText);
        services.context = &world.context;
        // The deleter does nothing because the sensor is a member of the fixture and must not be
        // freed by the last shared_ptr.
        services.sensor = [this] { return std::shared_ptr<plugins::ISensor>(&sensor, [](plugins::ISensor*) {}); };
        services.utilityRunning = [this] { return utilityBusy; };
        services.beep = [this] { ++beeps; };
        services.sensorIsSelected = [this](bool report, bool second, int64_t value) {
            selectedCalls << QStringLiteral("%1 %2 %3").arg(report).arg(second).arg(value);
            return sensorSelected;
        };
        services.colorSpace = [this](const QWidget& window) -> base::Result<colordevice::DisplayColorSpace> {
            ++colorSpaceCalls;
            // The window's left edge decides: from the width of the left display onwards the
            // answer is Adobe RGB, before it sRGB.
            const QColorSpace space(window.x() >= kLeftRect.width() ? QColorSpace::AdobeRgb : QColorSpace::SRgb);
            return colordevice::DisplayColorSpace{space.iccProfile(), space};
        };
        services.dialogs = &dialogs;
        services.currentDisplay = [] { return kRightDisplay; };
        services.clock = clock;
        services.pause = [this](std::chrono::milliseconds duration) {
            pauses.push_back(duration);
            // The clock moves before the hook runs, so onPause sees the time at the end of the
            // pause.
            clock->advance(duration);
            if (onPause)
                onPause();
        };
        system::installProcessKeyState(keys);
        services.closed = [this] { ++closes; };
    }
    ~ColorimeterTest() override
    {
        // Does nothing when the window has already been deleted, since the QPointer is null by
        // then.
        delete window.data();
        system::installProcessKeyState(nullptr);
    }

    tools::Colorimeter& open()
    {
        // The constructor already uses the services, so replacements have to be in place before
        // this. A previous window is not deleted here; a test that opens several deletes each one
        // itself.
        window = new tools::Colorimeter(services);
        return *window;
    }
    // Shown and activated, as the menu command leaves it.
    tools::Colorimeter& shown()
    {
        tools::Colorimeter& w = open();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    QStringList problems() const { return dialogs.problems(); }

    DialogWorld world;
    RecordingSensor sensor;
    ui::ScriptedDialogService dialogs;
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    tools::ColorimeterServices services;
    QPointer<tools::Colorimeter> window;
    std::shared_ptr<system::ManualKeyState> keys = std::make_shared<system::ManualKeyState>();
    bool utilityBusy = false, sensorSelected = true;
    int beeps = 0, closes = 0, colorSpaceCalls = 0;
    QStringList selectedCalls;
    std::vector<std::chrono::milliseconds> pauses;
    std::function<void()> onPause;
};

}  // namespace zentyr::test
