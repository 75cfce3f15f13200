#pragma once
// The application menu bar: File with Quit only (no shortcut), as a menu table of the builder.
// A program without windows shows no menu bar on Linux, so the status menu's Quit stays the
// user's way out.
#include "common/ui/builder/MenuTable.h"

#include <span>

namespace zentyr::tray {

class UtilityApp;

std::span<const ui::builder::MenuSpec> fileMenus();
std::span<const ui::builder::MenuItemSpec> fileMenuItems();
// Quit goes to _FileQuit_Action, which quits without asking.
ui::builder::MenuBarTable buildFileMenu(QMenuBar& bar, const ui::builder::BuildContext& context, UtilityApp& app);

}  // namespace zentyr::tray
