#pragma once
// A run window as the calibration and pre-calibration windows make one: the measurement
// window's table extended by a message, Continue and Cancel, and a task it is given.
#include "common/ui/Cursor.h"
#include "common/ui/CustomColors.h"
#include "common/ui/MeasurementKinds.h"
#include "platform/system/ManualClock.h"
#include "tests/common/ui/DialogFixture.h"
#include "zentyrcal/engine/CoreSampleDialog.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace zentyr::test {

struct EngineDialogWorld {
    EngineDialogWorld() { ui::registerMeasurementKinds(world.kinds, &cursor, nullptr); }
    DialogWorld world;
    ui::CursorControl cursor;
};

class RunWindow : public engine::CoreSampleDialog {
public:
    RunWindow(const ui::DialogContext& ui, engine::EngineContext engine);
    // Continue and Cancel as their buttons do it.
    void pressContinue() { OnOK(); }
    void pressCancel()
    {
        m_isCanceling = true;
        OnCancel();
    }
    int completedEvents = 0;
};

// A run window with a call list, so that a view double can record on it.
class CallsRunWindow : public RunWindow {
public:
    using RunWindow::RunWindow;
    QStringList calls;
};

// Moves the clock on one timer period at a time from the event loop while the window is open
// (or until ticks periods), so a modal run goes on as it would on the wall clock.
class ClockDriver : public QObject {
public:
    ClockDriver(system::ManualClock& clock, QWidget& window, int ticks = 400);
    int ticksDriven() const { return m_ticks; }
    std::function<void(int tick)> onTick;  // after each period

private:
    system::ManualClock& m_clock;
    QPointer<QWidget> m_window;
    QTimer m_timer;
    int m_ticks = 0, m_limit;
    bool m_seenOpen = false;
};

// The contrast of a line's words over what the window shows behind them (the pixel inside the
// line's top-left corner, which its centred words leave free), 1 to 21 as the accessibility
// guidelines reckon it (4.5 the least for text to be read).
inline double contrastOfWords(const QLabel& line, QWidget& window)
{
    using ui::CustomColors::relativeLuminance;
    const QImage shown = window.grab().toImage();
    const QPoint corner = line.mapTo(&window, QPoint(1, 1)) * shown.devicePixelRatio();
    const double words = relativeLuminance(line.palette().color(QPalette::WindowText));
    const double back = relativeLuminance(shown.pixelColor(corner));
    return (std::max(words, back) + 0.05) / (std::min(words, back) + 0.05);
}

}  // namespace zentyr::test
