/*
 * Answers the profile overview page by asking the application object and its environment anew on
 * each call, with an empty list or name when the service or display is absent.
 */
#include "zentyrcal/app/HostProfileOverviewWorld.h"

#include "common/store/records/CMSSupport.h"
#include "platform/colordevice/ColorDevice.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/DisplayAnalysisHandOff.h"
#include "zentyrcal/app/HostWorldParts.h"

namespace zentyr::pages {

QStringList HostProfileOverviewWorld::installedProfiles()
{
    colordevice::ColorDevice* device = m_app.environment().colorDevice;
    return device ? device->installedProfiles() : QStringList();
}

QString HostProfileOverviewWorld::currentProfileName()
{
    // Both strings stay empty without a current display; the extension is fetched along with the
    // name and dropped.
    QString name, extension;
    if (plugins::IGamma* display = host::currentGamma(m_app, m_gamma))
        store::CMSSupport::GetProfileName(*display, name, extension);
    return name;
}

void HostProfileOverviewWorld::PrintInformation() { m_app.PrintInformation(); }

void HostProfileOverviewWorld::GoDisplayAnalysis() { app::QorvelHandOff(m_app).GoDisplayAnalysis(); }

}  // namespace zentyr::pages
