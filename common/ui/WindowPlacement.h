#pragma once
// Places windows on the display being worked on, by the display's id and a placement mode
// (1 centre, 2 and 6 upper left at an eighth of the free space, 3 lower right, 4 cover in full
// screen, 5 keep on the display, 8 as 1, others to the display's top-left corner).
#include <QRect>
#include <QVector>

#include <cstdint>

class QWidget;

namespace zentyr::ui {

using DisplayId = uint32_t;

// The active displays in the system's order with their desktop rectangles, and the main
// screen's. The programs answer it from their display services; tests from fake screens.
class DisplayLayout {
public:
    struct Display {
        DisplayId id = 0;
        QRect rect;
    };
    virtual ~DisplayLayout() = default;
    virtual QVector<Display> activeDisplays() const = 0;
    virtual QRect mainScreen() const = 0;
};

class WindowPlacement {
public:
    // The programs' mode tables differ in one place: with the analysis table
    // PositionWindowOnCurrentDevice mode 4 covers the display in full screen too.
    enum class Table { Calibration, Analysis };
    explicit WindowPlacement(const DisplayLayout& layout, Table table = Table::Calibration)
        : m_layout(layout), m_table(table)
    {
    }

    // True while a placement runs, so that moved events caused by it can be told apart.
    bool gPositioning = false;

    // Display 0 is the main screen; an id no active display has leaves the window alone.
    void PositionWindowOnThisDevice(QWidget* window, DisplayId id, int mode);
    // On the current display (0 for none), with the modes 1, 3, 5, 6 and 7 of this form.
    void PositionWindowOnCurrentDevice(QWidget* window, DisplayId currentDisplay, int mode);
    // Centred over the main window; nothing without one.
    void PositionWindowOnCurrentDevice(QWidget* window, const QWidget* mainWindow);
    // The window's top-left corner on the display, edges included.
    bool WindowIsOnThisDevice(const QWidget* window, DisplayId id) const;
    // The display's desktop rectangle; false for an id no active display has.
    bool displayRect(DisplayId id, QRect& rect) const;

private:
    const DisplayLayout& m_layout;
    Table m_table;
};

// The window's frame moved within the part of the display (global) windows may take, clear of
// `avoid` (the sensor's spot), as near its place as one is; false, the window unmoved, where
// there is none.
bool keepFrameWithinClearOf(QWidget& window, const QRect& display, const QRect& avoid);

// A control's position in screen coordinates: its own, its containers' and its window's.
int AbsoluteLeft(const QWidget* control);
int AbsoluteTop(const QWidget* control);
// Strictly inside the control's rectangle, in the coordinates of its left and top.
bool PointInControl(int x, int y, const QWidget* control);

// App.DoCenterOnMainScreen of both programs: centred across the main screen, its top a quarter
// (halfway: half) of the height the window leaves free, cut toward zero.
void DoCenterOnMainScreen(const DisplayLayout& layout, QWidget* window, bool halfway);

}  // namespace zentyr::ui
