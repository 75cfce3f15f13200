#pragma once
// The one key rule of every window: Return and Enter push the visible, enabled default
// button, Escape the visible, enabled cancel button. A hidden or disabled button takes no
// key, and QDialog's own Escape (reject) and auto-default never apply: the keys are taken
// whether or not a button answers them. A multi-line text area keeps its Return.
//
// A button's roles are its QPushButton default flag and its "cancel" property.
class QKeyEvent;
class QString;
class QObject;
class QPushButton;
class QWidget;

namespace zentyr::ui::builder {

enum class ButtonRole { Default, Cancel };

void setButtonRole(QPushButton& button, ButtonRole role, bool on);
bool hasButtonRole(const QPushButton& button, ButtonRole role);

// Pushes the first visible, enabled button of the window with the role; false when none.
bool pushRoleButton(QWidget& window, ButtonRole role);

// The rule for one key press reaching target in window; true when the key is taken.
bool applyKeyRule(QWidget& window, QObject* target, const QKeyEvent& key);

// The rule for a key given as text ("\r", "\x03" Enter, "\x1b" Escape); true when a button
// was pushed.
bool processKeyText(QWidget& window, const QString& key);

// Globals.ProcessKeyDown and Globals.PushNormalButton of both programs: the rules above for
// a window that may be none, and a kind (0 default, 1 cancel; any other pushes nothing).
bool ProcessKeyDown(QWidget* window, const QString& key);
bool PushNormalButton(QWidget* window, int kind);

}  // namespace zentyr::ui::builder
