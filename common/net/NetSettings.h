#pragma once
// The hosts the suite talks to and the CA certificates it trusts beyond the system's, as
// settings of the calibration program's store. A key that is missing or empty keeps the
// default: each host defaults to our one https address (the monitor database's too).
// The certificate setting names a PEM file; it only ever adds trust (a test's own CA).
#include <QList>
#include <QSslCertificate>
#include <QUrl>

namespace zentyr::store {
class Preferences;
}

namespace zentyr::net {

inline constexpr char kOurServer[] = "https://updates.orvanta.com";

struct NetSettings {
    static constexpr char kSoftwareUpdateServerSetting[] = "SoftwareUpdateServer";
    static constexpr char kReportServerSetting[] = "ReportServer";
    static constexpr char kTrustedCertificatesSetting[] = "TrustedCACertificates";

    QUrl softwareUpdateServer = QUrl(QString::fromLatin1(kOurServer));  ///< the update and what's-new host
    QUrl reportServer = QUrl(QString::fromLatin1(kOurServer));
    QList<QSslCertificate> extraCaCertificates;

    static NetSettings fromPreferences(store::Preferences& preferences);
};

// The host address with the path put in place of its own; no query.
QUrl addressOnHost(const QUrl& host, const QString& path);

}  // namespace zentyr::net
