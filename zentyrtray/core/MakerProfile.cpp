/*
 * Reads the private data of a display's profile through a plugin target and judges the profile by
 * the version found there.
 */
#include "zentyrtray/core/MakerProfile.h"

#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QDir>

namespace zentyr::tray {

std::optional<PrivateData> readPrivateData(UtilityApp& app, plugins::IGamma& display)
{
    TrayPlugins* plugins = app.services().plugins;
    std::unique_ptr<TrayTarget> target = plugins ? plugins->newTintaraTarget() : nullptr;
    if (!target)
        return std::nullopt;
    std::optional<PrivateData> data;
    // The proxy answers "unknown" when the library gives no path.
    const QString path = display.GetProfilePath();
    if (QDir::isAbsolutePath(path)) {
        target->SetFSSpec(path, 0);
        // The read is tried only after the open has answered 0; if either fails, data stays empty.
        if (target->OpenTarget() == 0 && target->ReadTarget() == 0) {
            data = PrivateData{target->PD_GetVersion(), {}};
            if (data->version > 2)
                data->targetName = target->PD_GetTargetName();
        }
    }
    target->CloseTarget();
    return data;
}

int64_t IsOrvantaProfile(UtilityApp& app, plugins::IGamma& display)
{
    const std::optional<PrivateData> data = readPrivateData(app, display);
    // Version 2 gives -1 and version 3 gives 0. Unreadable data gives 0 as well, so 0 does not
    // prove that the profile is the system's own.
    return data && data->version <= 2 ? -1 : 0;
}

}  // namespace zentyr::tray
