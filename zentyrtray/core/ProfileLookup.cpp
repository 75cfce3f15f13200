#include "zentyrtray/core/ProfileLookup.h"

#include "common/store/records/DeviceSupport.h"
#include "platform/colordevice/ColorDevice.h"
#include "zentyrtray/core/DisplayNames.h"
#include "zentyrtray/core/ProfileTexts.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QFileInfo>

#include <algorithm>

namespace zentyr::tray {
namespace {

// Two paths of one file give the same text.
QString comparablePath(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

}  // namespace

void DoGetThisDisplayInfo(UtilityApp& app, const QString& profileFile, QString& name, QString& userName,
                          uint32_t& displayId)
{
    if (!app.globals().gGammaTracker) {
        name = QStringLiteral("Unknown displayName (-1)");
        userName = QStringLiteral("Unknown displayNameUser (-1)");
        return;
    }
    TrayPlugins* plugins = app.services().plugins;
    if (!plugins)
        return;
    app.UpdateGammaObjects(app.globals().gGammaTracker.get());
    const QString wanted = comparablePath(profileFile);
    for (const auto& display : plugins->gammaObjects(app.globals().gGammaTracker.get())) {
        const QString path = display->GetProfilePath();
        if (!OpenedProfile::open(path)) {
            QString profileName, extension;
            display->GetProfileName(profileName, extension);
            if ((profileName + extension).isEmpty()) {
                name = QStringLiteral("Unknown displayName (-2)");
                userName = QStringLiteral("Unknown displayNameUser (-2)");
            }
        }
        if (comparablePath(path).compare(wanted, Qt::CaseInsensitive) == 0) {
            GetDisplayNameAndIDConvoluted(app, display.get(), name, userName, displayId);
            return;
        }
    }
}

bool DoGetDisplayInfoForID(UtilityApp& app, uint32_t displayId, QString& name, QString& userName)
{
    store::DisplayFacts* facts = app.services().displayFacts;
    if (displayId == 0 || !facts || !facts->activeDisplays().contains(displayId))
        return false;
    TrayPlugins* plugins = app.services().plugins;
    if (plugins && app.globals().gGammaTracker) {
        app.UpdateGammaObjects(app.globals().gGammaTracker.get());
        const auto displays = plugins->gammaObjects(app.globals().gGammaTracker.get());
        for (const auto& display : displays) {
            if (display->GetMonitorHandle() != displayId)
                continue;
            uint32_t id = 0;
            GetDisplayNameAndIDConvoluted(app, display.get(), name, userName, id);
            // A user name that is only the model's name (no record, or none of the user's own)
            // tells two displays of one model not apart: then the system's name with the
            // display's place ("Name-2"), which its record starts with.
            const auto sameModel = [&](const std::unique_ptr<plugins::IGamma>& other) {
                return other->GetMonitorHandle() != displayId &&
                    shortenedDisplayName(plugins->GetMonitorName(*other)).compare(name, Qt::CaseInsensitive) == 0;
            };
            if (userName.compare(name, Qt::CaseInsensitive) == 0 &&
                std::any_of(displays.begin(), displays.end(), sameModel))
                userName = store::DeviceSupport::GetMonitorNameNEW(*facts, displayId);
            return true;
        }
    }
    // No object yet: the system's name with the display's place ("Name-2"), which displays of
    // one model do not share.
    userName = store::DeviceSupport::GetMonitorNameNEW(*facts, displayId);
    name = shortenedDisplayName(userName);
    return true;
}

std::optional<QString> DoGetSystemProfilesFolder(int64_t domain)
{
    return DoGetCSProfileFolderFromParent(colordevice::profileFolderOfDomain(domain));
}

std::optional<QString> DoGetCSProfileFolderFromParent(const std::optional<QString>& parent)
{
    // The "ColorSync/Profiles" below a library folder is that folder itself here.
    return parent;
}

}  // namespace zentyr::tray
