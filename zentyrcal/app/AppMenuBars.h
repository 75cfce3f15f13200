#pragma once
// The calibration program's three menu bars, chosen by the user interface level ("programMode"):
// 2 the large bar (File, Tools, Help), 1 the medium bar (File, Help), any other value the small
// bar (Go, Help). Each bar's constructor runs its builder operations in order, each appending
// one menu from its table. Every menu and item is enabled and visible; a chosen item goes by
// its name to the route. Cmd+S, Cmd+, and Cmd+Q are Ctrl+S, Ctrl+Comma and Ctrl+Q, and act in
// every window of the program: only the main window carries the bar here.
#include "common/ui/builder/MenuTable.h"

#include <QMenuBar>

#include <memory>

class QAction;
class QMenu;

namespace zentyr::app {

class AppMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The bar's menu of that name (the framework's Child), or nullptr.
    QMenu* ChildMenu(const QString& name) const;
    // The item of that name in the menu of that name, or nullptr.
    QAction* ChildItem(const QString& menu, const QString& item) const;
    const ui::builder::MenuBarTable& table() const { return m_table; }

protected:
    AppMenuBar(const ui::builder::BuildContext& context, ui::builder::CommandRoute route);
    void addMenuFrom(const ui::builder::MenuSpec& menu, std::span<const ui::builder::MenuItemSpec> items);

private:
    ui::builder::BuildContext m_context;
    ui::builder::CommandRoute m_route;
    ui::builder::MenuBarTable m_table;
};

class MenuBarLargeDallow : public AppMenuBar {
    Q_OBJECT
public:
    MenuBarLargeDallow(const ui::builder::BuildContext& context, ui::builder::CommandRoute route);
    void FileMenu();
    void MenuTools();
    void MenuHelp();
};

class MenuBarMediumMacDallow : public AppMenuBar {
    Q_OBJECT
public:
    MenuBarMediumMacDallow(const ui::builder::BuildContext& context, ui::builder::CommandRoute route);
    void FileMenu();
    void MenuHelp();
};

class MenuBarSmallMacDallow : public AppMenuBar {
    Q_OBJECT
public:
    MenuBarSmallMacDallow(const ui::builder::BuildContext& context, ui::builder::CommandRoute route);
    void MenuGo();
    void MenuHelp();
};

std::unique_ptr<AppMenuBar> makeApplicationMenuBar(int level, const ui::builder::BuildContext& context,
                                                   ui::builder::CommandRoute route);

}  // namespace zentyr::app
