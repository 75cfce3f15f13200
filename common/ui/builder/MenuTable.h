#pragma once
// Menu bars as tables. Shortcuts are written as the framework writes them ("Cmd+Q",
// "Shift+Cmd+S"); Cmd reads as Ctrl. A chosen item's name goes to the window, then to the
// page it shows, then to the application; the first that handles it ends the route.
// Items marked for automatic enabling are enabled whenever their menu is brought up to
// date; the others wait for the window's enabling hook. The items that belong to an
// application menu carry its Qt menu role; where the desktop has no such menu (Linux) they
// stay in the menu their table names.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlRecords.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QString>

#include <functional>
#include <span>

class QMenu;
class QMenuBar;

namespace zentyr::ui::builder {

struct MenuSpec {
    const char* name;
    TextRef title;
};
// The framework's item classes: a plain item, the application menu's preferences and quit
// commands, and an item shown in the application menu (the About command or another).
enum class MenuItemKind : uint8_t { Item, Preferences, Quit, AppleAbout, AppleOther };
QAction::MenuRole menuRoleOf(MenuItemKind kind);

// A separator is an item with the text "-": named, or the unnamed name "-".
struct MenuItemSpec {
    const char* menu;
    const char* name;
    TextRef title;
    const char* shortcut = nullptr;
    bool autoEnable = true;
    MenuItemKind kind = MenuItemKind::Item;
    bool programWide = false;  ///< the shortcut also acts while another window of the program is active
};
bool isSeparator(const MenuItemSpec& item);

struct CommandRoute {
    std::function<bool(const QString& item)> window;
    std::function<bool(const QString& item)> page;
    std::function<bool(const QString& item)> application;

    // True when one of the three handled the item.
    bool dispatch(const QString& item) const;
};

QKeySequence shortcutFrom(const char* text);

class MenuBarTable {
public:
    QAction* item(const QString& name) const { return m_items.value(name); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    // Automatic items on, the others off, then the enabling hook.
    void refresh() const;
    std::function<void(const MenuBarTable&)> enableItems;

    // Builds one menu, enabled and visible, and its items of `items` (rows of other menus are
    // skipped), after the menus already in the bar.
    QMenu* appendMenu(QMenuBar& bar, const MenuSpec& menu, std::span<const MenuItemSpec> items,
                      const BuildContext& context, const CommandRoute& route);

private:
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_items;
    QHash<QString, bool> m_automatic;
};

// The direct child menu or item of that name (the framework's Child), or nullptr.
QObject* childNamed(const QObject& parent, const QString& name);

MenuBarTable buildMenuBar(QMenuBar& bar, std::span<const MenuSpec> menus, std::span<const MenuItemSpec> items,
                          const BuildContext& context, CommandRoute route);

}  // namespace zentyr::ui::builder
