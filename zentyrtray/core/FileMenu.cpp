/*
 * Keeps the menu bar as two constant tables and builds it from them, with a single route that
 * sends the Quit item to the application object.
 */
#include "zentyrtray/core/FileMenu.h"

#include "zentyrtray/core/UtilityApp.h"

namespace zentyr::tray {
namespace {

using ui::builder::key;

constexpr ui::builder::MenuSpec kMenus[] = {{"FileMenu", key("UtilityStrings.kFile")}};
constexpr ui::builder::MenuItemSpec kItems[] = {
    {"FileMenu", "FileQuit", key("Vosk3_10_Strings.IDS_Quit"), nullptr, true}};

}  // namespace

std::span<const ui::builder::MenuSpec> fileMenus() { return kMenus; }
std::span<const ui::builder::MenuItemSpec> fileMenuItems() { return kItems; }

ui::builder::MenuBarTable buildFileMenu(QMenuBar& bar, const ui::builder::BuildContext& context, UtilityApp& app)
{
    ui::builder::CommandRoute route;
    // The route holds app by reference, so app must outlive every use of the route. The item is
    // matched by its table name, not by its translated text.
    route.application = [&app](const QString& item) {
        if (item != QLatin1String("FileQuit"))
            return false;
        app._FileQuit_Action();
        return true;
    };
    return ui::builder::buildMenuBar(bar, kMenus, kItems, context, std::move(route));
}

}  // namespace zentyr::tray
