#pragma once
// The page area of a main window whose fixed layout can be larger than its screen's available
// area (a small display, or a large one at a high scale): the window then takes what the area
// holds beside its frame and menu bar, the place keeper moves its frame within the area (left and
// top edges first), and the page area scrolls, so that every control can be reached with the
// mouse. A screen that holds the layout keeps the window's size and place as they are; one made
// larger again gives the window its layout's size back.
#include "common/ui/builder/FrameOnScreen.h"

#include <QScrollArea>

class QMainWindow;

namespace zentyr::ui {

class ScreenFittedArea : public QScrollArea {
public:
    // Makes the area the window's central widget, holding content at its own fixed size.
    static ScreenFittedArea& install(QMainWindow& window, QWidget& content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // What the window's screen leaves for the page area: its available area less the window's
    // frame and menu bar.
    QSize room() const;
    // The layout is larger than the room: the page area scrolls.
    bool scrolls() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The page scrolls to a control as the keys bring it into view (scrollsAPage), not where a
    // hidden control passes its focus on.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

private:
    ScreenFittedArea(QMainWindow& window, QWidget& content);
    void refit();

    QMainWindow& m_window;
    QSize m_room;
};

// True for a main window with such a page area: its placements keep its frame on the display.
bool keepsFrameOnScreen(const QWidget& window);
// True while that page area scrolls: the window is as large as its screen leaves, and its frame
// is kept within the screen after every move.
bool scrollsToFitItsScreen(const QWidget& window);

}  // namespace zentyr::ui
