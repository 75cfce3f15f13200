/*
 * Routes Return and Escape to a window's default and cancel buttons. Key events come in through
 * applyKeyRule and key characters through processKeyText, and both end in pushRoleButton, which
 * clicks the first usable button of the role. The default role is Qt's own flag, the cancel role a
 * dynamic property.
 */
#include "common/ui/builder/DialogKeys.h"

#include "common/ui/builder/FocusRing.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTextEdit>
#include <QVariant>

namespace zentyr::ui::builder {

void setButtonRole(QPushButton& button, ButtonRole role, bool on)
{
    // Keys follow the roles only: no button becomes default by taking the focus.
    button.setAutoDefault(false);
    if (role == ButtonRole::Default) {
        button.setDefault(on);
        // The style draws a default button alike with the focus and without it.
        if (on)
            addFocusRing(button);
    } else {
        button.setProperty("cancel", on);
    }
}

bool hasButtonRole(const QPushButton& button, ButtonRole role)
{
    return role == ButtonRole::Default ? button.isDefault() : button.property("cancel").toBool();
}

bool pushRoleButton(QWidget& window, ButtonRole role)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        // The search also descends into child windows such as nested dialogs, whose buttons must
        // not answer for this one.
        if (button->window() != &window || !hasButtonRole(*button, role))
            continue;
        // A hidden or disabled button is passed over, so a later one with the same role can still
        // be clicked.
        if (button->isVisibleTo(&window) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool applyKeyRule(QWidget& window, QObject* target, const QKeyEvent& key)
{
    // Enter on the number pad carries the keypad modifier and must count as a plain key.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a multi-line editor Return has to stay a line break.
        if (qobject_cast<QTextEdit*>(target) || qobject_cast<QPlainTextEdit*>(target))
            return false;
        // The key counts as handled even when no button could be pushed, unlike in processKeyText,
        // which returns whether one was clicked.
        pushRoleButton(window, ButtonRole::Default);
        return true;
    case Qt::Key_Escape: pushRoleButton(window, ButtonRole::Cancel); return true;
    default: return false;
    }
}

bool processKeyText(QWidget& window, const QString& key)
{
    if (key.isEmpty())
        return false;
    switch (key.at(0).unicode()) {
    case 13:
    case 3: return pushRoleButton(window, ButtonRole::Default);
    case 27: return pushRoleButton(window, ButtonRole::Cancel);
    default: return false;
    }
}

bool ProcessKeyDown(QWidget* window, const QString& key) { return window && processKeyText(*window, key); }

bool PushNormalButton(QWidget* window, int kind)
{
    if (!window || (kind != 0 && kind != 1))
        return false;
    return pushRoleButton(*window, kind == 0 ? ButtonRole::Default : ButtonRole::Cancel);
}

}  // namespace zentyr::ui::builder
