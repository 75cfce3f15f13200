#include "common/net/NetSettings.h"

#include "common/base/RegularFile.h"
#include "common/store/prefs/Preferences.h"

#include <QLoggingCategory>

namespace zentyr::net {
namespace {

Q_LOGGING_CATEGORY(lcSettings, "zentyr.net.settings")

constexpr qint64 kCertificateFileLimit = 1024 * 1024;

}  // namespace

NetSettings NetSettings::fromPreferences(store::Preferences& preferences)
{
    NetSettings settings;
    if (const QString host = preferences.GetValue(kSoftwareUpdateServerSetting); !host.isEmpty())
        settings.softwareUpdateServer = QUrl(host);
    if (const QString host = preferences.GetValue(kReportServerSetting); !host.isEmpty())
        settings.reportServer = QUrl(host);
    if (const QString file = preferences.GetValue(kTrustedCertificatesSetting); !file.isEmpty()) {
        const auto pem = base::readRegularFile(file, kCertificateFileLimit);
        if (pem)
            settings.extraCaCertificates = QSslCertificate::fromData(pem.value(), QSsl::Pem);
        if (settings.extraCaCertificates.isEmpty())
            qCWarning(lcSettings) << "no CA certificate read from the" << kTrustedCertificatesSetting << "setting";
    }
    return settings;
}

QUrl addressOnHost(const QUrl& host, const QString& path)
{
    QUrl url = host;
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

}  // namespace zentyr::net
