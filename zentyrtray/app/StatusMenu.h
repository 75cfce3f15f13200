#pragma once
// The status item's menu, rebuilt at every click from one table of fixed entries (title, tag,
// enable rule) and the one-click rows of the displays offered. An entry only hands its tag,
// title and display index to the command timer, which runs the command 500 ms later.
//
// The menu is one QMenu for the life of the item whose actions are renewed at every build: a
// panel that opens the exported menu itself holds on to the object it was given.
#include "zentyrtray/app/MenuStatusItem.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QList>

#include <functional>
#include <memory>

class QAction;

namespace zentyr::tray {

class StatusMenu {
public:
    using ItemFactory = std::function<std::unique_ptr<MenuStatusItem>()>;
    // whatsNewPrefsCheck: UtilityApp.DoWhatsNewPrefsCheck, asked first at every build.
    StatusMenu(UtilityApp& app, ItemFactory makeItem, std::function<void()> whatsNewPrefsCheck);
    ~StatusMenu();

    void DoBuildZentyrAMenu();
    void DoRebuildZentyrAMenu();
    // The click: the display check, the front step while the profile window is open, the
    // rebuild and, when openMenu, the menu opened under the item.
    void Run(bool openMenu = true);

    QMenu* fNSMenu() const { return m_menu.get(); }
    const QList<QAction*>& fNSMenuItems() const { return m_items; }
    MenuStatusItem* fNSStatusItem() const { return m_item.get(); }

    static constexpr int64_t kPeriod = 500;  ///< the command timer's delay

private:
    void addEntry(const QString& title, int64_t tag, bool enabled, int64_t displayIndex = -1);
    void addSeparator();

    UtilityApp& m_app;
    ItemFactory m_makeItem;
    std::function<void()> m_whatsNewPrefsCheck;
    std::unique_ptr<MenuStatusItem> m_item;
    std::unique_ptr<QMenu> m_menu;
    QList<QAction*> m_items;
};

}  // namespace zentyr::tray
