/*
 * Builds the application's three menu bars from constant tables of menus and items. Each bar's
 * constructor adds its menus one by one through addMenuFrom, and makeApplicationMenuBar picks the
 * bar by level. The same tables also feed the static declarations, so an edit to a row reaches
 * both the built bar and its declaration. Menus and items are found again later by the object
 * names given in the tables.
 */
#include "zentyrcal/app/AppMenuBars.h"

#include "common/ui/builder/TableCheck.h"

#include <QMenu>

#include <iterator>
#include <vector>

namespace zentyr::app {
namespace {

using ui::builder::key;
using ui::builder::literal;
using ui::builder::MenuItemKind;
using ui::builder::MenuItemSpec;
using ui::builder::MenuSpec;

// The text is given as a key into the string tables, not as the words shown. `menu` repeats the
// name of the menu that the row's table is used with, such as "FileMenu" for kFileMenu.
constexpr MenuItemSpec item(const char* menu, const char* name, const char* textKey,
                            MenuItemKind kind = MenuItemKind::Item)
{
    return {menu, name, key(textKey), nullptr, true, kind, false};
}
// The three shortcut items: the shortcut acts whichever window of the program is active.
constexpr MenuItemSpec item(const char* menu, const char* name, const char* textKey, MenuItemKind kind,
                            const char* shortcut)
{
    return {menu, name, key(textKey), shortcut, true, kind, true};
}
// The dash is a literal, not a key, and the fields left out take their defaults. Separators carry
// names of their own like the other rows.
constexpr MenuItemSpec separator(const char* menu, const char* name) { return {menu, name, literal("-")}; }

// Used by both the large and the medium bar, each with its own item table. The name is what
// ChildMenu searches for, so renaming it breaks lookups by the old name.
constexpr MenuSpec kFileMenu{"FileMenu", key("Vosk3_10_Strings.Menu_File")};
constexpr MenuSpec kToolsMenu{"MenuTools", key("Vosk3_10_Strings.Menu_Tools")};
constexpr MenuSpec kGoMenu{"MenuGo", key("Vosk3_10_Strings.Menu_Go")};
constexpr MenuSpec kHelpMenu{"MenuHelp", key("Vosk3_10_Strings.Menu_Help")};

// Names within a menu must differ, separators included, because ChildItem finds an entry by its
// name alone.
constexpr MenuItemSpec kLargeFileItems[] = {
    item("FileMenu", "MenuItemSaveTargetAs", "Vosk3_10_Strings.MenuItem_SaveTargetAs", MenuItemKind::Item, "Cmd+S"),
    separator("FileMenu", "UntitledSeparator5"),
    item("FileMenu", "MenuItemPreferences", "Vosk3_10_Strings.MenuItem_Preferences", MenuItemKind::Preferences,
         "Cmd+,"),
    item("FileMenu", "MenuItemRenameDisplay", "Vosk3_10_StringsCHANGED.MenuItem_RenameDisplay"),
    separator("FileMenu", "UntitledItem"),
    item("FileMenu", "FileQuit", "Vosk3_10_Strings.MenuItem_Quit", MenuItemKind::Quit, "Cmd+Q"),
};
constexpr MenuItemSpec kToolsItems[] = {
    item("MenuTools", "MenuItemCurves", "Vosk3_10_Strings.MenuItem_Curves"),
    item("MenuTools", "MenuItemInformation", "Vosk3_10_Strings.MenuItem_Information"),
    item("MenuTools", "MenuItemColorimeter", "Vosk3_10_Strings.MenuItem_Colorimeter"),
    item("MenuTools", "MenuItemHistory", "Vosk3_10_Strings.MenuItem_History"),
    separator("MenuTools", "UntitledSeparator0"),
    item("MenuTools", "MenuItemEditCurves", "Vosk3_10_Strings.MenuItem_EditCurves"),
};
// The large bar's File items without MenuItemSaveTargetAs and the separator after it. The rows are
// written out twice, so a change to a shared item has to be made in both tables.
constexpr MenuItemSpec kMediumFileItems[] = {
    item("FileMenu", "MenuItemPreferences", "Vosk3_10_Strings.MenuItem_Preferences", MenuItemKind::Preferences,
         "Cmd+,"),
    item("FileMenu", "MenuItemRenameDisplay", "Vosk3_10_StringsCHANGED.MenuItem_RenameDisplay"),
    separator("FileMenu", "UntitledSeparator"),
    item("FileMenu", "FileQuit", "Vosk3_10_Strings.MenuItem_Quit", MenuItemKind::Quit, "Cmd+Q"),
};
// The small bar has no File menu, so Preferences and the rename item sit here. A lookup has to
// name "MenuGo" on this bar, where the other two bars need "FileMenu".
constexpr MenuItemSpec kGoItems[] = {
    item("MenuGo", "MenuItemGoFullCalibration", "Vosk3_10_Strings.MenuItem_GoFullCalibration"),
    separator("MenuGo", "UntitledSeparator3"),
    item("MenuGo", "MenuItemPreferences", "Vosk3_10_Strings.MenuItem_Preferences", MenuItemKind::Preferences, "Cmd+,"),
    item("MenuGo", "MenuItemRenameDisplay", "Vosk3_10_StringsCHANGED.MenuItem_RenameDisplay"),
};
// Shared by all three bars; a row added here appears in each of them.
constexpr MenuItemSpec kHelpItems[] = {
    item("MenuHelp", "MenuItemHelp", "Vosk3_10_Strings.IDS_Help"),
    item("MenuHelp", "MenuItemWhatsNew", "DallowStrings.kWhatsNew"),
    item("MenuHelp", "MenuItemVideoHelp", "Vosk3_10_StringsCHANGED.MenuItem_PlayIntroductionVideo"),
    item("MenuHelp", "MenuItemAbout", "Vosk3_10_Strings.MenuItem_About", MenuItemKind::AppleAbout),
    item("MenuHelp", "MenuItemSoftwareUpdate", "Vosk3_10_Strings.MenuItem_SoftwareUpdate", MenuItemKind::AppleOther),
};

// Joins the tables into one flat list in the order given. Nothing is lost by that, since each row
// names its own menu.
ui::builder::MenuBarDeclaration declareBar(const char* name, std::vector<MenuSpec> menus,
                                           std::initializer_list<std::span<const MenuItemSpec>> tables)
{
    ui::builder::MenuBarDeclaration bar{QString::fromUtf8(name), std::move(menus), {}};
    for (std::span<const MenuItemSpec> table : tables)
        bar.items.insert(bar.items.end(), table.begin(), table.end());
    return bar;
}

// Constructed during static initialisation, which works because the tables are constexpr and so
// already in place. The menus and tables listed must be kept in step with what the matching
// constructor adds: a menu added in one place only leaves the declaration and the real bar
// different.
const ui::builder::DeclareMenuBar kLargeDeclared{
    declareBar("MenuBarLargeDallow", {kFileMenu, kToolsMenu, kHelpMenu}, {kLargeFileItems, kToolsItems, kHelpItems})};
const ui::builder::DeclareMenuBar kMediumDeclared{
    declareBar("MenuBarMediumMacDallow", {kFileMenu, kHelpMenu}, {kMediumFileItems, kHelpItems})};
const ui::builder::DeclareMenuBar kSmallDeclared{
    declareBar("MenuBarSmallMacDallow", {kGoMenu, kHelpMenu}, {kGoItems, kHelpItems})};

}  // namespace

// Stores the context and the route but adds no menus; each derived constructor does that once this
// part is complete, since addMenuFrom needs both.
AppMenuBar::AppMenuBar(const ui::builder::BuildContext& context, ui::builder::CommandRoute route)
    : m_context(context), m_route(std::move(route))
{
}

void AppMenuBar::addMenuFrom(const MenuSpec& menu, std::span<const MenuItemSpec> items)
{
    // The route goes along with every menu, so the items of all menus on a bar share one command
    // route.
    m_table.appendMenu(*this, menu, items, m_context, m_route);
    m_table.refresh();
}

QMenu* AppMenuBar::ChildMenu(const QString& name) const
{
    // The cast gives null when the object of that name is not a menu, so callers must test the
    // result.
    return qobject_cast<QMenu*>(ui::builder::childNamed(*this, name));
}

// Searches inside the named menu only, because item names repeat between menus:
// MenuItemPreferences is in both the File and the Go tables. An unknown menu gives null, as does a
// name that belongs to something other than an action.
QAction* AppMenuBar::ChildItem(const QString& menu, const QString& item) const
{
    const QMenu* owner = ChildMenu(menu);
    return owner ? qobject_cast<QAction*>(ui::builder::childNamed(*owner, item)) : nullptr;
}

MenuBarLargeDallow::MenuBarLargeDallow(const ui::builder::BuildContext& context, ui::builder::CommandRoute route)
    : AppMenuBar(context, std::move(route))
{
    // The order of these calls is the order in which the menus are appended to the bar.
    FileMenu();
    MenuTools();
    MenuHelp();
}
void MenuBarLargeDallow::FileMenu() { addMenuFrom(kFileMenu, kLargeFileItems); }
void MenuBarLargeDallow::MenuTools() { addMenuFrom(kToolsMenu, kToolsItems); }
void MenuBarLargeDallow::MenuHelp() { addMenuFrom(kHelpMenu, kHelpItems); }

MenuBarMediumMacDallow::MenuBarMediumMacDallow(const ui::builder::BuildContext& context,
                                               ui::builder::CommandRoute route)
    : AppMenuBar(context, std::move(route))
{
    // There is no Tools menu on this bar, so ChildMenu("MenuTools") finds nothing here and code
    // shared between the bars must allow for null.
    FileMenu();
    MenuHelp();
}
void MenuBarMediumMacDallow::FileMenu() { addMenuFrom(kFileMenu, kMediumFileItems); }
void MenuBarMediumMacDallow::MenuHelp() { addMenuFrom(kHelpMenu, kHelpItems); }

MenuBarSmallMacDallow::MenuBarSmallMacDallow(const ui::builder::BuildContext& context, ui::builder::CommandRoute route)
    : AppMenuBar(context, std::move(route))
{
    MenuGo();
    MenuHelp();
}
void MenuBarSmallMacDallow::MenuGo() { addMenuFrom(kGoMenu, kGoItems); }
void MenuBarSmallMacDallow::MenuHelp() { addMenuFrom(kHelpMenu, kHelpItems); }

// The caller owns the returned bar. The route is moved into whichever bar is made, and since each
// branch returns, it is moved only once.
std::unique_ptr<AppMenuBar> makeApplicationMenuBar(int level, const ui::builder::BuildContext& context,
                                                   ui::builder::CommandRoute route)
{
    if (level == 2)
        return std::make_unique<MenuBarLargeDallow>(context, std::move(route));
    if (level == 1)
        return std::make_unique<MenuBarMediumMacDallow>(context, std::move(route));
    // Every level other than 1 and 2 ends here, so 0, 3 and negative values all give the small
    // bar; there is no failure result.
    return std::make_unique<MenuBarSmallMacDallow>(context, std::move(route));
}

}  // namespace zentyr::app
