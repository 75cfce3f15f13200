#include "zentyrtray/app/WhatsNewHost.h"

#include "common/net/NetSettings.h"
#include "common/net/WhatsNewCheck.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/ReadOnlyPreferences.h"
#include "common/ui/DialogService.h"

namespace zentyr::tray {
namespace {

// The calibration program's settings as its file stands: read only, so that no default of ours
// (nor of that program, which only it knows) goes into its file before it ever ran.
net::NetSettings calibrationProgramSettings(const QString& program)
{
    const QString name = program.isEmpty() ? QStringLiteral("ZentyrCal") : program;
    store::ReadOnlyPreferences settings(QString::fromLatin1(store::kCompanyFolder), name,
                                        QString::fromLatin1(store::kPreferencesFileName));
    return net::NetSettings::fromPreferences(settings);
}

}  // namespace

std::optional<WhatsNewRecord> HostWhatsNewSource::fetch()
{
    const net::NetSettings settings = calibrationProgramSettings(m_app.globals().gMainAppName);
    net::HttpsClient client(m_network, settings.extraCaCertificates);
    net::WhatsNewCheck check(client, settings.softwareUpdateServer, [this](const QString& text) {
        if (m_app.services().dialogs)
            m_app.services().dialogs->message({m_app.errors().boxTitle(), text, {}, 0});
    });
    WhatsNewRecord record;
    if (!check.FinishCreateSelf() ||
        !check.CheckForWhatsNewInfo(record.version, record.expiration, record.url, record.reason))
        return std::nullopt;
    return record;
}

}  // namespace zentyr::tray
