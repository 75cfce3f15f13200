#pragma once
// Defers a window's end-of-move work until the drag is over: the first moved event starts a
// one-shot timer; while the mouse button is down (anywhere on the screen) it fires again one
// period later; once the button is up it stops and calls its receiver once. Where the button
// state cannot be read, every moved event starts the period over instead.
//
// The timer is a child of its owner window, so it dies with it, and it holds the owner
// weakly: a timer pending when its owner closes never calls it.
#include "common/ui/DialogContext.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zentyr::ui {

class WindowMovedReceiver {
public:
    virtual ~WindowMovedReceiver() = default;
    virtual void DoWindowsWindowMovedMouseUp() = 0;
};

class WindowMovedTimer : public QTimer {
    Q_OBJECT
public:
    WindowMovedTimer(QWidget& owner, WindowMovedReceiver& receiver, int periodMs, MouseButtonState buttons);

    void Init(int periodMs);
    void Start();
    void Stop();
    // The owner's moved event: starts the timer unless one is pending.
    void windowMoved();

private:
    void fired();

    QPointer<QWidget> m_owner;
    WindowMovedReceiver* m_receiver;
    MouseButtonState m_buttons;
};

}  // namespace zentyr::ui
