/*
 * Gathers the rows of other combo boxes into one menu at each release of the mouse and reports the
 * choice by signal, leaving those boxes untouched. Each action carries its popup and row as data,
 * which is read back once the menu closes.
 */
#include "common/ui/MultiPopupMenu.h"

#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/PopupMenu.h"

#include <QMenu>
#include <QMouseEvent>

namespace zentyr::ui {

// The default opener blocks until the menu closes and returns null when it is dismissed;
// setMenuOpener can put another in its place.
MultiPopupMenu::MultiPopupMenu(QWidget* parent)
    : QComboBox(parent), m_open([](QMenu& menu, QPoint at) { return menu.exec(at); })
{
    setProperty("consumedEvents",
                QStringList{QStringLiteral("Change"), QStringLiteral("MouseDown"), QStringLiteral("MouseUp")});
}

bool MultiPopupMenu::AddMenu(QComboBox* menu, const QString& caption)
{
    if (!menu)
        return false;
    // The two lists run in parallel: a popup and its caption share one index, so both must grow
    // together.
    mMenus.append(menu);
    mMenuNames.append(caption);
    return true;
}

void MultiPopupMenu::SetCaption(const QString& caption)
{
    clear();
    addItem(caption);
    setCurrentIndex(0);
}

std::optional<PopupMenuItem> MultiPopupMenu::itemOf(const QAction* action)
{
    if (!action || !action->data().canConvert<PopupMenuItem>())
        return std::nullopt;
    return action->data().value<PopupMenuItem>();
}

void MultiPopupMenu::addSubmenu(QMenu& root, int index) const
{
    QComboBox* popup = mMenus[index];
    const QString& caption = mMenuNames[index];
    if (popup->count() == 0) {
        root.addAction(caption);  // a plain item without a tag: choosing it raises nothing
        return;
    }
    QMenu* submenu = root.addMenu(caption);
    // isHidden asks for the popup's own state, so a hidden parent does not by itself take the
    // check away.
    const bool marked = !popup->isHidden();
    for (int row = 0; row < popup->count(); ++row) {
        // A popup's row "-" is its separator, no row to choose.
        if (popup->itemText(row) == QLatin1StringView(builder::PopupMenu::kSeparator)) {
            submenu->addSeparator();
            continue;
        }
        QAction* item = submenu->addAction(popup->itemText(row));
        // The tag holds the popup's own row number, separators counted: in "A", "-", "B" the row
        // "B" is 2.
        item->setData(QVariant::fromValue(PopupMenuItem{row, popup}));
        if (marked && row == popup->currentIndex()) {
            item->setCheckable(true);
            item->setChecked(true);
        }
    }
}

void MultiPopupMenu::mousePressEvent(QMouseEvent* event)
{
    event->accept();  // never the base's own row list
}

void MultiPopupMenu::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!rect().contains(event->position().toPoint()))
        return;
    // Checked before anything is built, as addSubmenu uses each popup without testing it.
    for (const QPointer<QComboBox>& popup : mMenus)
        if (!popup)
            return;  // a popup gone with its window: no menu
    QMenu root(this);
    for (int i = 0; i < mMenus.size(); ++i)
        addSubmenu(root, i);
    const std::optional<PopupMenuItem> chosen =
        itemOf(m_open(root, QPoint(AbsoluteLeft(this), AbsoluteTop(this) + height())));
    // The popup can be destroyed while the menu is open; the guarded pointer is then null and
    // nothing is raised.
    if (chosen && chosen->Menu)
        emit Change(chosen->Menu, chosen->Index);
}

}  // namespace zentyr::ui
