// Menu bars from tables: Cmd shortcuts read as Ctrl, commands routed window -> page ->
// application by item name, automatic enabling.
#include "common/ui/builder/MenuTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::ui::builder {
namespace {

// The first column of kMenus is the name the item rows below refer to, so a row joins a menu by
// that name and not by the title shown.
constexpr MenuSpec kMenus[] = {{"FileMenu", literal("File")}, {"EditMenu", literal("Edit")}};
// The second column is the name an item is looked up and routed by. The trailing false on
// EditSpecial takes it out of automatic enabling, so it stays disabled until window code enables
// it.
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
    // Each handler logs before it answers, so the log also shows the levels that declined.
    // Returning true ends the route. The handlers keep a reference to log, which therefore has to
    // outlive them.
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
    // Shortcuts fire only in an active window, so without this wait the key presses below could
    // reach nothing.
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
    // The hook is set after the bar was built, so its effect is looked for only after refresh().
    menus.enableItems = [](const MenuBarTable& table) { table.item("EditSpecial")->setEnabled(true); };
    menus.refresh();
    EXPECT_TRUE(menus.item("EditSpecial")->isEnabled());
    // A separator cannot be looked up: its name gives null, which a caller must not dereference.
    EXPECT_EQ(menus.item("-"), nullptr);
}

}  // namespace
}  // namespace zentyr::ui::builder
