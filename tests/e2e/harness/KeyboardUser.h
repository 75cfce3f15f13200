#pragma once
// The user with the keyboard alone: keys typed on the X server through xdotool, as a keyboard's
// come, to whichever window the server gives its focus. A control is reached by Tab (and by
// Shift+Tab when Tab has gone round), each stop brought into the view of the page that scrolls
// it, and worked with space, Return and the arrows: a control the keys never reach, a focus that
// Tab cannot move on, a stop left out of view fails the run with the stops the keys met. Each key
// waits for the program to have it; what it sets going is the caller's to wait on.
#include "tests/e2e/harness/RunLog.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace zentyr::e2e {

class KeyboardUser {
public:
    using Fail = std::function<void(const QString& why)>;

    KeyboardUser(RunLog& log, Fail fail);
    ~KeyboardUser();
    KeyboardUser(const KeyboardUser&) = delete;
    KeyboardUser& operator=(const KeyboardUser&) = delete;

    /// The one the run's clicks go through instead, while it lives; nullptr for a mouse run.
    static KeyboardUser* active();

    /// Types one key (an xdotool name: "Tab", "shift+Tab", "space", "Return", "Down") on the
    /// server; false when the program never got it.
    bool key(const QString& name);
    /// Brings the focus onto the control, its window active; false (and failed) otherwise.
    bool reach(QWidget* control, const QString& what);
    /// Reached, then space: a button pressed, a box ticked. A radio button of an exclusive group
    /// is reached through its group with the arrows, which check it.
    bool press(QAbstractButton* button, const QString& what);
    /// Reached, its list opened with space, the row found with the arrows, Return.
    bool choose(QComboBox* popup, int row);
    /// Reached, all it holds selected and the text typed over it.
    bool type(QLineEdit* field, const QString& text);

private:
    bool windowActive(QWidget& window, const QString& what);
    bool arrowsTo(QAbstractButton* radio, const QString& what);
    bool step(const QString& name);

    RunLog& m_log;
    Fail m_fail;
    class Presses;
    Presses* m_presses;
};

}  // namespace zentyr::e2e
