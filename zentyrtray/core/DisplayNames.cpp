/*
 * Works out a display's shortened library name, the user's name for it and its system identifier,
 * falling back to the shortened name where no user name is recorded.
 */
#include "zentyrtray/core/DisplayNames.h"

#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QStringList>

namespace zentyr::tray {

QString shortenedDisplayName(const QString& name)
{
    QStringList pieces = name.split(QLatin1Char('-'));
    // "Panel-27-1" becomes "Panel-27", and "Panel-Main" stays whole because its last piece has
    // four characters. A name without a hyphen is never cut.
    if (pieces.size() >= 2 && pieces.last().size() <= 3) {
        pieces.removeLast();
        return pieces.join(QLatin1Char('-'));
    }
    return name;
}

void GetDisplayNameAndIDConvoluted(UtilityApp& app, plugins::IGamma* display, QString& name, QString& userName,
                                   uint32_t& displayId)
{
    if (!display) {
        name.clear();
        userName.clear();
        displayId = 0;
        return;
    }
    TrayPlugins* plugins = app.services().plugins;
    name = shortenedDisplayName(plugins ? plugins->GetMonitorName(*display) : QString());
    const store::DisplayInfo* records = app.displayRecords();
    // Without a record the store answers its own name instead of a value.
    userName = records && display->mDI_Index() != -1
        ? records->GetValue(*display, QStringLiteral("DisplayNameUser"), {})
        : QStringLiteral("DisplayInfo.GetValue");
    // A display without a record and a store without a value both arrive here with the same marker
    // text, so one test covers both.
    if (userName.compare(QLatin1String("DisplayInfo.GetValue"), Qt::CaseInsensitive) == 0)
        userName = name;
    displayId = display->GetMonitorHandle();
}

}  // namespace zentyr::tray
