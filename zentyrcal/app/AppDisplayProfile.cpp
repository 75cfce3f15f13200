/*
 * Answers questions about the current display from the globals, the plugin host and the colour
 * manager. The globals are consulted on each call, so a changed display object is picked up at
 * once, and a missing display or sensor gives an empty text, the caller's default or a code.
 */
#include "zentyrcal/app/AppDisplayProfile.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/store/records/CMSSupport.h"
#include "platform/colordevice/ColorDevice.h"
#include "zentyrcal/app/Globals.h"

namespace zentyr::app {
namespace {

namespace d = plugins::declarations;

// The proxy names a missing profile "unknown"; the questions here want it empty.
QString knownOrEmpty(const QString& text) { return text == QStringLiteral("unknown") ? QString() : text; }

}  // namespace

// The display name is no member of the shared proxy: called by declaration here.
QString HostAppDisplayProfile::monitorName() const
{
    ZPObject* object = m_globals.gGamma.get();
    // The cast fixes the calling signature, so it must match the declaration looked up. No object
    // and no such method both end in an empty name.
    auto getName = object
        ? reinterpret_cast<void (*)(ZPObject*, ZPString**)>(m_host.findMethod(object, d::kGetMonitorName))
        : nullptr;
    if (!getName)
        return {};
    plugin::StringRef name(std::string_view{});
    getName(object, name.out());
    return QString::fromStdString(name.text());
}

QString HostAppDisplayProfile::recordValue(const QString& key, const QString& defaultValue) const
{
    store::DisplayInfo* records = m_globals.displayInfo();
    // The caller's default comes back here when there is no display or no record store; otherwise
    // GetValue decides.
    if (!records || !m_globals.gGamma)
        return defaultValue;
    return records->GetValue(m_globals.gammaObject(), key, defaultValue);
}

void HostAppDisplayProfile::profileName(QString& name, QString& extension) const
{
    // Cleared first, so without a display the caller gets two empty texts, not its old ones.
    name.clear();
    extension.clear();
    if (m_globals.gGamma)
        store::CMSSupport::GetProfileName(m_globals.gammaObject(), name, extension);
}

QString HostAppDisplayProfile::profilePath() const
{
    QString path;
    if (m_globals.gGamma)
        store::CMSSupport::GetProfilePath(m_globals.gammaObject(), path);
    return knownOrEmpty(path);
}

int32_t HostAppDisplayProfile::readAmbientLight(colour::XYZColor& color)
{
    // Without a sensor the colour is left untouched, so callers must check the code before using
    // it.
    if (!m_globals.gSensor)
        return plugins::kMemberMissing;
    return m_globals.sensorObject().ReadAmbientLight(color);
}

colordevice::AssignmentOutcome HostAppDisplayProfile::setProfile(display::DisplayId id, const QString& path)
{
    return m_colorDevice.setProfile(id, path);
}

}  // namespace zentyr::app
