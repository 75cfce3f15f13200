/*
 * Describes the File menu in constant tables that the shared builder turns into a menu bar, and
 * holds the XML file type with the function that makes a dialog filter of it.
 */
#include "zentyrcalqorvel/app/MenuBarMac.h"

#include <QMenuBar>

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;

constexpr MenuSpec kMenus[] = {{"FileMenu", key("Qorvel_Strings1.Menu_File")}};
// The first field of an item must repeat a menu name from kMenus, which is what ties the item to
// its menu.
constexpr MenuItemSpec kItems[] = {
    {"FileMenu", "MenuItemAbout", key("Qorvel_Strings1.MenuItem_About")},
    {"FileMenu", "FilePageSetup", key("Qorvel_Strings1.kFilePageSetup")},
    // Never from the catalogue: the same in every language.
    {"FileMenu", "FileQuit", literal("&Quit"), "Cmd+Q"},
};

}  // namespace

MenuBarTable MenuBarMac(QMenuBar& bar, const BuildContext& context)
{
    return buildMenuBar(bar, kMenus, kItems, context, {});
}

namespace FileTypes1 {

const FileType& Xml()
{
    // Built once, at the first call, so the returned reference stays valid until the program ends.
    static const FileType pXml{
        QStringLiteral("xml"),          {QStringLiteral(".xml")}, QString(), QStringLiteral("????"), QString(), true,
        QStringLiteral(", public.data")};
    return pXml;
}

QString dialogFilter(const FileType& type)
{
    QStringList patterns;
    // Extensions must carry their dot, since only the star is added: ".a" and ".b" of a type named
    // "t" give "t (*.a *.b)".
    for (const QString& extension : type.extensions)
        patterns << QLatin1Char('*') + extension;
    return type.name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace FileTypes1
}  // namespace zentyr::qorvel
