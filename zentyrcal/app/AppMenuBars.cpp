#include "zentyrcal/app/AppMenuBars.h"

#include <iterator>
#include <vector>

namespace zentyr::app {
namespace {

using ui::builder::key;
using ui::builder::MenuItemSpec;
using ui::builder::MenuSpec;

constexpr MenuItemSpec kHelpItems[] = {
    {"MenuHelp", "MenuItemHelp", key("Vosk3_10_Strings.IDS_Help")},
    {"MenuHelp", "MenuItemWhatsNew", key("DallowStrings.kWhatsNew")},
    {"MenuHelp", "MenuItemVideoHelp", key("Vosk3_10_StringsCHANGED.MenuItem_PlayIntroductionVideo")},
    {"MenuHelp", "MenuItemAbout", key("Vosk3_10_Strings.MenuItem_About")},
    {"MenuHelp", "MenuItemSoftwareUpdate", key("Vosk3_10_Strings.MenuItem_SoftwareUpdate")},
};

constexpr MenuSpec kLargeMenus[] = {
    {"FileMenu", key("Vosk3_10_Strings.Menu_File")},
    {"MenuTools", key("Vosk3_10_Strings.Menu_Tools")},
    {"MenuHelp", key("Vosk3_10_Strings.Menu_Help")},
};
constexpr MenuItemSpec kLargeItems[] = {
    {"FileMenu", "MenuItemSaveTargetAs", key("Vosk3_10_Strings.MenuItem_SaveTargetAs"), "Cmd+S"},
    {"FileMenu", "-", {}},
    {"FileMenu", "MenuItemPreferences", key("Vosk3_10_Strings.MenuItem_Preferences"), "Cmd+,"},
    {"FileMenu", "MenuItemRenameDisplay", key("Vosk3_10_StringsCHANGED.MenuItem_RenameDisplay")},
    {"FileMenu", "-", {}},
    {"FileMenu", "FileQuit", key("Vosk3_10_Strings.MenuItem_Quit"), "Cmd+Q"},
    {"MenuTools", "MenuItemCurves", key("Vosk3_10_Strings.MenuItem_Curves")},
    {"MenuTools", "MenuItemInformation", key("Vosk3_10_Strings.MenuItem_Information")},
    {"MenuTools", "MenuItemColorimeter", key("Vosk3_10_Strings.MenuItem_Colorimeter")},
    {"MenuTools", "MenuItemHistory", key("Vosk3_10_Strings.MenuItem_History")},
    {"MenuTools", "-", {}},
    {"MenuTools", "MenuItemEditCurves", key("Vosk3_10_Strings.MenuItem_EditCurves")},
};

constexpr MenuSpec kMediumMenus[] = {
    {"FileMenu", key("Vosk3_10_Strings.Menu_File")},
    {"MenuHelp", key("Vosk3_10_Strings.Menu_Help")},
};
constexpr MenuItemSpec kMediumItems[] = {
    {"FileMenu", "MenuItemPreferences", key("Vosk3_10_Strings.MenuItem_Preferences"), "Cmd+,"},
    {"FileMenu", "MenuItemRenameDisplay", key("Vosk3_10_StringsCHANGED.MenuItem_RenameDisplay")},
    {"FileMenu", "-", {}},
    {"FileMenu", "FileQuit", key("Vosk3_10_Strings.MenuItem_Quit"), "Cmd+Q"},
};

constexpr MenuSpec kSmallMenus[] = {
    {"MenuGo", key("Vosk3_10_Strings.Menu_Go")},
    {"MenuHelp", key("Vosk3_10_Strings.Menu_Help")},
};
constexpr MenuItemSpec kSmallItems[] = {
    {"MenuGo", "MenuItemGoFullCalibration", key("Vosk3_10_Strings.MenuItem_GoFullCalibration")},
    {"MenuGo", "-", {}},
    {"MenuGo", "MenuItemPreferences", key("Vosk3_10_Strings.MenuItem_Preferences"), "Cmd+,"},
    {"MenuGo", "MenuItemRenameDisplay", key("Vosk3_10_StringsCHANGED.MenuItem_RenameDisplay")},
};

}  // namespace

std::unique_ptr<QMenuBar> makeApplicationMenuBar(int level, const ui::builder::BuildContext& context,
                                                 ui::builder::CommandRoute route)
{
    std::span<const MenuSpec> menus = kSmallMenus;
    std::span<const MenuItemSpec> items = kSmallItems;
    if (level == 2) {
        menus = kLargeMenus;
        items = kLargeItems;
    } else if (level == 1) {
        menus = kMediumMenus;
        items = kMediumItems;
    }
    // Every bar ends with the same Help menu.
    std::vector<MenuItemSpec> all(items.begin(), items.end());
    all.insert(all.end(), std::begin(kHelpItems), std::end(kHelpItems));
    auto bar = std::make_unique<QMenuBar>();
    ui::builder::buildMenuBar(*bar, menus, all, context, std::move(route));
    return bar;
}

}  // namespace zentyr::app
