#pragma once
// Base of the canvases that draw themselves (the measurement patch): it takes the control's
// Open and Paint and hands its subclass onOpen, onChangeSize before every paint (width and
// height 0 keep the size; a larger height refreshes the window afterwards) and onPaint.
// Back-buffering is decided once at Open from the system's version; without such a query, as
// here, it stays off and the subclass paints straight into the control.
#include "common/ui/builder/Events.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QPainter;

namespace zentyr::ui {

// Back-buffering only below system version 10.0 (&h1000); no answer leaves it off.
bool backBufferingFor(std::optional<int> systemVersion);

class DoubleBufferCanvas : public QWidget, public builder::HandlesFirst {
    Q_OBJECT
public:
    explicit DoubleBufferCanvas(QWidget* parent = nullptr);

    // The control's open handling: the builder runs it before the window's Open handlers.
    void Event_Open();
    void handleFirst(builder::Event event) override;

    // The back buffer, made or grown to at least the control's size; it never shrinks. With
    // back-buffering off what is drawn there stays off screen.
    QImage& Graphics();
    // Repaints the control without erasing its background.
    void Redraw() { update(); }

    bool doubleBuffered() const { return mDoubleBuffer; }
    int windowRefreshes() const { return m_windowRefreshes; }

    bool UseInvalidateRECT = false;

protected:
    virtual void onOpen() {}
    virtual void onChangeSize(QPainter&, int& /*width*/, int& /*height*/) {}
    virtual void onPaint(QPainter&) {}

    void paintEvent(QPaintEvent* event) override;

private:
    void CheckBackBuffer();

    QImage mBackBuffer;
    bool mDoubleBuffer = false;
    int m_windowRefreshes = 0;
};

}  // namespace zentyr::ui
