/*
 * Picks the profile of a low, medium or high set that suits the ambient light and makes it the
 * display's profile. DoRoomLightSwitch takes the current profile's name and path, has
 * DoEvalRoomLightSwitching derive the wanted name, and looks for that file in the same folder. The
 * evaluation splits the suffix off, takes a sensor reading and compares its class with the current
 * one. Each failed condition ends the switch early, before anything is changed, so setProfile is
 * reached only with an existing file of another class.
 */
#include "zentyrcal/app/AppRoomLight.h"

#include "common/texts/ZentyrStrings.h"
#include "common/ui/DialogService.h"

#include "zentyrcal/app/AppDisplayNames.h"
#include "zentyrcal/app/AppDisplayProfile.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppGates.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace zentyr::app {
namespace {

// IsRLSProfileName cuts these off by fixed lengths, 4, 4 and 5 characters, so a changed suffix
// needs its length changed there too.
const QString kLow = QStringLiteral("_low"), kMed = QStringLiteral("_med"), kHigh = QStringLiteral("_high");

// A level equal to a border belongs to the lower class.
const QString& suffixForLevel(int64_t level)
{
    // The borders are 13 and 30: levels 13, 14, 30 and 31 give "_low", "_med", "_med" and "_high".
    if (level <= static_cast<int64_t>(AppRoomLight::AmbientModeratelyLowLevel()))
        return kLow;
    if (level <= static_cast<int64_t>(AppRoomLight::AmbientMediumLevel()))
        return kMed;
    return kHigh;
}

}  // namespace

bool AppRoomLight::IsRoomLightSwitchingOn() const
{
    // exists() comes before the mode is read, so a missing display object counts as switched off.
    return m_env.gamma && m_env.gamma->exists() && m_env.gamma->mAmbientLight() == 2;
}

bool AppRoomLight::IsRLSProfileName(const QString& profileName, bool& isLow, bool& isMed, bool& isHigh,
                                    QString& baseName)
{
    // The comparison is case-sensitive and at most one flag can be true. "Office_med" gives the
    // base "Office", "Office_high" loses five characters to give the same, and "Office_MED" is no
    // member of a set.
    isLow = profileName.endsWith(kLow);
    isMed = profileName.endsWith(kMed);
    isHigh = profileName.endsWith(kHigh);
    if (isLow || isMed)
        baseName = profileName.left(profileName.size() - 4);
    else if (isHigh)
        baseName = profileName.left(profileName.size() - 5);
    return isLow || isMed || isHigh;
}

bool AppRoomLight::DoEvalRoomLightSwitching(const QString& profileName, QString& newName)
{
    // Cleared first, so that every false answer leaves the new name empty.
    newName.clear();
    if (!m_gates.IsRoomLightSwitchingAllowed() || !m_env.displayProfile)
        return false;
    bool isLow = false, isMed = false, isHigh = false;
    QString baseName;
    if (!IsRLSProfileName(profileName, isLow, isMed, isHigh, baseName))
        return false;
    colour::XYZColor reading;
    // Zero means a good reading; any other code ends the evaluation with no new name.
    if (m_env.displayProfile->readAmbientLight(reading) != 0)
        return false;
    // The fraction is cut before the borders are applied, so a reading of 13.9 counts as 13 and is
    // still "_low", while 14.0 is "_med".
    const QString& wanted = suffixForLevel(static_cast<int64_t>(std::trunc(reading.Y)));
    const QString& current = isLow ? kLow : isMed ? kMed : kHigh;
    // The right member is already in use, so there is nothing to switch.
    if (wanted == current)
        return false;
    newName = baseName + wanted;
    return true;
}

void AppRoomLight::DoRoomLightSwitch()
{
    if (!m_gates.IsRoomLightSwitchingAllowed() || !m_env.gamma || !m_env.gamma->exists() || !m_env.displayProfile)
        return;
    QString name, extension;
    m_env.displayProfile->profileName(name, extension);
    const QString path = m_env.displayProfile->profilePath();
    // The extension may come with or without its dot. "icc" becomes ".icc", so that "Office_low"
    // gives "Office_low.icc"; an empty extension stays empty and adds no dot.
    if (!extension.isEmpty() && !extension.startsWith(QLatin1Char('.')))
        extension.prepend(QLatin1Char('.'));
    QString newName;
    if (!DoEvalRoomLightSwitching(name, newName))
        return;
    const QFileInfo current(path);
    if (path.isEmpty() || !current.exists())
        return;
    // Only a regular file beside the current profile is made the display's profile.
    const QFileInfo sibling(current.dir(), newName + extension);
    // A set may lack the wanted member; the display then keeps the profile it has.
    if (!sibling.isFile())
        return;
    QString displayName, userName;
    display::DisplayId displayId = 0;
    AppDisplayNames::GetDisplayNameAndIDConvoluted(m_env.displayProfile, m_env.gamma->GetMonitorHandle(), displayName,
                                                   userName, displayId);
    // A failure leaves the display its profile and says nothing; a switch the desktop's colour
    // settings were not told of is said, as the save says it: their profile is another.
    const colordevice::AssignmentOutcome set = m_env.displayProfile->setProfile(
        displayId, current.dir().absolutePath() + QLatin1Char('/') + sibling.fileName());
    // Only a successful switch with a text in desktopUntold raises the alert, and that text
    // follows on its own line.
    if (set.ok() && !set.desktopUntold.isEmpty()) {
        ui::AlertRequest alert;
        alert.message = texts::ZentyrStrings::IDS_DesktopNotTold() + QLatin1Char('\n') + set.desktopUntold;
        alert.display = displayId;
        (void)m_env.dialogs.alert(alert);
    }
}

}  // namespace zentyr::app
