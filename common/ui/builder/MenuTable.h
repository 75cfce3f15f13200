#pragma once
// Menu bars as tables. Shortcuts are written as the framework writes them ("Cmd+Q",
// "Shift+Cmd+S"); Cmd reads as Ctrl. A chosen item's name goes to the window, then to the
// page it shows, then to the application; the first that handles it ends the route.
// Items marked for automatic enabling are enabled whenever their menu is brought up to
// date; the others wait for the window's enabling hook.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlRecords.h"

#include <QHash>
#include <QKeySequence>
#include <QString>

#include <functional>
#include <span>

class QAction;
class QMenuBar;

namespace zentyr::ui::builder {

struct MenuSpec {
    const char* name;
    TextRef title;
};
// name "-" is a separator.
struct MenuItemSpec {
    const char* menu;
    const char* name;
    TextRef title;
    const char* shortcut = nullptr;
    bool autoEnable = true;
};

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
    // Automatic items on, the others off, then the enabling hook.
    void refresh() const;
    std::function<void(const MenuBarTable&)> enableItems;

private:
    friend MenuBarTable buildMenuBar(QMenuBar&, std::span<const MenuSpec>, std::span<const MenuItemSpec>,
                                     const BuildContext&, CommandRoute);
    QHash<QString, QAction*> m_items;
    QHash<QString, bool> m_automatic;
};

MenuBarTable buildMenuBar(QMenuBar& bar, std::span<const MenuSpec> menus, std::span<const MenuItemSpec> items,
                          const BuildContext& context, CommandRoute route);

}  // namespace zentyr::ui::builder
