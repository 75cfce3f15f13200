#pragma once
// The check over every declared window and page: names with their indexes unique in a
// window, parents declared before their children, every text key resolved, every binding on
// a declared control with a handler of the event's signature, every kind registered. Tab
// indexes may repeat and controls may lie outside their parent (some windows do so).
//
// Each window's source file declares its tables once, at namespace scope:
//   const builder::DeclareWindow kDeclared{builder::declare("AlertDialog", &kWindow, {kControls}, kBindings)};
// and each program's tests run checkDeclaredWindows() with its kinds and catalogue. Menu bars
// are declared the same way (DeclareMenuBar) and checked with the windows: names unique in a
// bar, every item in a declared menu, every text key resolved, every separator named and
// without a shortcut, every shortcut readable.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlRecords.h"
#include "common/ui/builder/Events.h"
#include "common/ui/builder/MenuTable.h"
#include "common/ui/builder/WindowSpec.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <vector>

namespace zentyr::ui::builder {

class KindRegistry;

struct WindowDeclaration {
    QString name;
    const WindowSpec* window = nullptr;  // nullptr for a page
    std::vector<std::span<const ControlSpec>> controls;
    std::vector<BindingInfo> bindings;
};

template <class... Bindings>
WindowDeclaration declare(const char* name, const WindowSpec* window,
                          std::initializer_list<std::span<const ControlSpec>> controls, const Bindings&... bindings)
{
    WindowDeclaration declaration{QString::fromUtf8(name), window, {controls.begin(), controls.end()}, {}};
    [[maybe_unused]] auto add = [&declaration](const auto& table) {
        for (const auto& binding : table)
            declaration.bindings.push_back(binding.info());
    };
    (add(bindings), ...);
    return declaration;
}

// Every window declared so far in this process (the libraries' declarations join at load).
const std::vector<WindowDeclaration>& declaredWindows();

struct DeclareWindow {
    explicit DeclareWindow(WindowDeclaration declaration);
};

struct MenuBarDeclaration {
    QString name;
    std::vector<MenuSpec> menus;
    std::vector<MenuItemSpec> items;
};
const std::vector<MenuBarDeclaration>& declaredMenuBars();
struct DeclareMenuBar {
    explicit DeclareMenuBar(MenuBarDeclaration declaration);
};
QStringList checkMenuBar(const MenuBarDeclaration& bar, const TextResolver& texts);

// The faults of one window, each naming the window and the control; empty when sound.
QStringList checkWindow(const WindowDeclaration& window, const KindRegistry& kinds, const TextResolver& texts);
// Every declared window and menu bar.
QStringList checkDeclaredWindows(const KindRegistry& kinds, const TextResolver& texts);

}  // namespace zentyr::ui::builder
