// Menu bars from tables: Cmd shortcuts read as Ctrl, commands routed window -> page ->
// application by item name, automatic enabling, item kinds as menu roles, named separators,
// program-wide shortcuts and the check of declared bars.
#include "common/ui/builder/MenuTable.h"
#include "common/ui/builder/TableCheck.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::ui::builder {
namespace {

constexpr MenuSpec kMenus[] = {{"FileMenu", literal("File")}, {"EditMenu", literal("Edit")}};
// A row gives the menu, the item's name, its text, its shortcut and whether it is enabled
// automatically, which is the default. The row named "-" is a separator that cannot be looked up
// afterwards.
constexpr MenuItemSpec kItems[] = {
    {"FileMenu", "FileSave", literal("Save"), "Cmd+S"},
    {"FileMenu", "-", {}},
    {"FileMenu", "FileQuit", literal("Quit"), "Cmd+Q"},
    {"EditMenu", "EditCopy", literal("Copy"), "Shift+Cmd+C"},
    {"EditMenu", "EditSpecial", literal("Special"), nullptr, false},
};

TEST(MenuTable, CommandsGoWindowThenPageThenApplication)
{
    QStringList log;
    // Makes a handler that logs before it answers, so the log shows who was asked and not just who
    // acted. True ends the route. The name and the items are captured by value because the handler
    // outlives this call.
    auto handles = [&log](const char* who, QStringList items) {
        return [&log, who, items](const QString& item) {
            log << QStringLiteral("%1 %2").arg(QString::fromUtf8(who), item);
            return items.contains(item);
        };
    };
    QMainWindow w;
    const BuildContext context;
    const MenuBarTable menus = buildMenuBar(
        *w.menuBar(), kMenus, kItems, context,
        {handles("window", {"FileSave"}), handles("page", {"EditCopy"}), handles("application", {"FileQuit"})});
    w.show();
    w.activateWindow();
    // A window's shortcuts act while it is active, so keys sent earlier could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    struct Case {
        const char* name;
        QKeySequence keys;
        QStringList route;
    } cases[] = {
        {"Ctrl+S stops at the window", QKeySequence(Qt::CTRL | Qt::Key_S), {"window FileSave"}},
        {"Ctrl+Shift+C goes on to the page",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
         {"window EditCopy", "page EditCopy"}},
        {"Ctrl+Q reaches the application",
         QKeySequence(Qt::CTRL | Qt::Key_Q),
         {"window FileQuit", "page FileQuit", "application FileQuit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The routes are compared whole, so entries of the case before must not remain.
        log.clear();
        QTest::keySequence(&w, c.keys);
        EXPECT_EQ(log, c.route);
    }
    EXPECT_EQ(menus.item("FileSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(menus.item("FileSave")->text(), "Save");
}

TEST(MenuTable, AutomaticItemsAreEnabledTheOthersByTheWindow)
{
    QMainWindow w;
    const BuildContext context;
    MenuBarTable menus = buildMenuBar(*w.menuBar(), kMenus, kItems, context, {});
    EXPECT_TRUE(menus.item("FileSave")->isEnabled());
    EXPECT_FALSE(menus.item("EditSpecial")->isEnabled());
    // Set after the build, so it takes effect at refresh(). The table is const here, but the
    // actions it hands out can still be changed.
    menus.enableItems = [](const MenuBarTable& table) { table.item("EditSpecial")->setEnabled(true); };
    menus.refresh();
    EXPECT_TRUE(menus.item("EditSpecial")->isEnabled());
    EXPECT_EQ(menus.item("-"), nullptr);
}

constexpr MenuSpec kAppMenus[] = {{"FileMenu", literal("File")}};
// The last field makes a shortcut program-wide; Prefs and Quit set it, the others keep the
// window's scope. Line1 is a separator through its text "-", which leaves its name free for
// lookups.
constexpr MenuItemSpec kAppItems[] = {
    {"FileMenu", "Prefs", literal("Preferences..."), "Cmd+,", true, MenuItemKind::Preferences, true},
    {"FileMenu", "Line1", literal("-")},
    {"FileMenu", "Quit", literal("Quit"), "Cmd+Q", true, MenuItemKind::Quit, true},
    {"FileMenu", "About", literal("About"), nullptr, true, MenuItemKind::AppleAbout},
    {"FileMenu", "Update", literal("Update"), nullptr, true, MenuItemKind::AppleOther},
};

TEST(MenuTable, KindsAreRolesSeparatorsAreNamedItemsAndShortcutsCanBeProgramWide)
{
    QMainWindow w;
    const BuildContext context;
    QStringList chosen;
    // The window and page handlers are empty and are passed over, so the command arrives at the
    // application's. The comma expression there appends the item and then answers true.
    const MenuBarTable menus = buildMenuBar(*w.menuBar(), kAppMenus, kAppItems, context,
                                            {{}, {}, [&chosen](const QString& item) { return chosen << item, true; }});
    EXPECT_EQ(menus.item("Prefs")->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(menus.item("Quit")->menuRole(), QAction::QuitRole);
    EXPECT_EQ(menus.item("About")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(menus.item("Update")->menuRole(), QAction::ApplicationSpecificRole);
    EXPECT_EQ(menus.item("Prefs")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(menus.item("Prefs")->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(menus.item("About")->shortcutContext(), Qt::WindowShortcut);
    QAction* line = menus.item("Line1");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isSeparator());
    EXPECT_TRUE(line->isEnabled() && line->isVisible());
    EXPECT_TRUE(line->shortcut().isEmpty());
    QMenu* file = menus.menu("FileMenu");
    ASSERT_NE(file, nullptr);
    // The same call works on both levels: on the bar it finds a menu, on a menu an item, and an
    // unknown name gives null.
    EXPECT_EQ(childNamed(*w.menuBar(), "FileMenu"), file);
    EXPECT_EQ(childNamed(*file, "Line1"), line);
    EXPECT_EQ(childNamed(*file, "Nothing"), nullptr);
    // The five rows include the separator. Roles may make the platform show an item elsewhere, but
    // the menu's own list of actions keeps it.
    EXPECT_EQ(file->actions().size(), 5) << "every item stays in the menu its table names";

    // Another top-level window of the program is active: the program-wide shortcut still acts.
    w.show();
    // Has no parent and no menu bar, so while it is active a shortcut of window scope in w would
    // not fire. Ctrl+Q arrives solely because Quit is program-wide.
    QWidget tool;
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    QTest::keySequence(&tool, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(chosen, QStringList{"Quit"});
}

TEST(MenuTable, TheCheckNamesTheFaultsOfADeclaredBar)
{
    // The first item is in order and must yield no message; each of the other five has one fault.
    // "open" clashes with "Open" because names are compared without regard to case, and Copy names
    // a menu that the bar does not declare.
    const MenuBarDeclaration bar{"Bar",
                                 {{"FileMenu", literal("File")}},
                                 {{"FileMenu", "Open", key("Texts.kOpen")},
                                  {"FileMenu", "-", {}},
                                  {"FileMenu", "Line", literal("-"), "Cmd+L"},
                                  {"FileMenu", "open", literal("Again")},
                                  {"EditMenu", "Copy", literal("Copy")},
                                  {"FileMenu", "Odd", literal("Odd"), "Cmd+Nothing+Such"}}};
    // Knows a single key. The empty optional is how the check learns that a text key is unknown.
    const TextResolver texts = [](QStringView key) -> std::optional<QString> {
        if (key == u"Texts.kOpen")
            return QStringLiteral("Open");
        return std::nullopt;
    };
    const QStringList problems = checkMenuBar(bar, texts);
    const QStringList expected{"Bar: a separator of FileMenu without a name", "Bar: the separator Line has a shortcut",
                               "Bar: open is declared twice", "Bar: Copy is in the undeclared menu EditMenu",
                               "Bar: Odd's shortcut \"Cmd+Nothing+Such\" cannot be read"};
    // Compares the order too: the messages follow the order of the rows.
    EXPECT_EQ(problems, expected);
    // Menu titles are resolved like item texts, so an unknown key is reported even for a menu
    // without items.
    const MenuBarDeclaration unknown{"Bar", {{"FileMenu", key("Texts.kFile")}}, {}};
    EXPECT_EQ(checkMenuBar(unknown, texts),
              QStringList{"Bar: FileMenu's title names the unknown text key \"Texts.kFile\""});
}

}  // namespace
}  // namespace zentyr::ui::builder
