#include "zentyrtray/app/WhatsNewHost.h"

#include "common/net/NetSettings.h"
#include "common/net/WhatsNewCheck.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

namespace zentyr::tray {
namespace {

// The calibration program's settings, read only when that program has written its file (the
// store writes back what it reads, which the program's own start does alike).
net::NetSettings calibrationProgramSettings(const QString& program)
{
    const QString name = program.isEmpty() ? QStringLiteral("ZentyrCal") : program;
    const base::Result<QString> folder =
        store::PreferencesUtils::GetFolderItemForPreferencesFolder(QString::fromLatin1(store::kCompanyFolder), name);
    if (!folder.ok() ||
        !QFileInfo(QDir(folder.value()).filePath(QString::fromLatin1(store::kPreferencesFileName))).isFile())
        return {};
    store::XmlPreferences settings(QString::fromLatin1(store::kCompanyFolder), name,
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
