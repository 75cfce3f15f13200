/*
 * Answers display-profile requests by passing them to the colour device and the display services.
 * Failed lookups come back as an empty list, an empty string or 0 instead of an error.
 * Associations and desktop notices go by the display's uuid, so those methods look the display up
 * first; reading and setting a profile path take the display id directly.
 */
#include "zentyrtray/profiles/DisplayProfilePlugin.h"

#include "common/texts/UtilityStrings.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "zentyrtray/core/ColorDeviceBinding.h"
#include "zentyrtray/core/ProfileLookup.h"

namespace zentyr::tray {

QStringList ColorDeviceProfilePlugin::GetInstalledProfilePathsArray() { return m_device.installedProfiles(); }

QStringList ColorDeviceProfilePlugin::GetAssociatedProfilePathsArray(uint32_t displayId)
{
    const auto display = m_displays.display(displayId);
    return display.ok() ? m_device.associatedProfiles(display.value().uuid) : QStringList();
}

uint32_t ColorDeviceProfilePlugin::DisplayIDForWindow(int64_t left, int64_t top, int64_t width, int64_t height)
{
    const auto id = m_displays.displayForRect(QRect(int(left), int(top), int(width), int(height)));
    // 0 stands for no display found.
    return id.ok() ? id.value() : 0;
}

QString ColorDeviceProfilePlugin::GetProfilePath(uint32_t displayId)
{
    const auto path = m_device.profilePath(displayId);
    return path.ok() ? path.value() : QString();
}

bool ColorDeviceProfilePlugin::SetProfile(uint32_t displayId, const QString& profilePath, QString& refusal)
{
    const base::Status set = m_device.setProfile(displayId, profilePath).status;
    // refusal is written only on failure; after success it keeps what the caller had in it.
    if (!set.ok())
        refusal = QString::fromStdString(set.error().message);
    return set.ok();
}

std::optional<QString> ColorDeviceProfilePlugin::profilesFolder(int64_t domain)
{
    return DoGetSystemProfilesFolder(domain);
}

QString ColorDeviceProfilePlugin::desktopNotToldNotice(uint32_t displayId)
{
    const auto display = m_displays.display(displayId);
    // An unknown display gives an empty notice.
    return display.ok() ? desktopNotToldText(m_device.desktopNotTold(display.value().uuid)) : QString();
}

QString ColorDeviceProfilePlugin::profileFileRemoved(const QString& profilePath)
{
    const base::Status forgotten = m_device.forgetProfile(profilePath);
    if (forgotten.ok())
        return {};
    // Two lines, the general notice and then the device's own message; an empty result means the
    // device reported no failure.
    return texts::UtilityStrings::kDesktopNotToldOfRemoval() + QLatin1Char('\n') +
        QString::fromStdString(forgotten.error().message);
}

}  // namespace zentyr::tray
