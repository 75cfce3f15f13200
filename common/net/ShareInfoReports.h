#pragma once
// The reports as this program writes and sends them: the recorded error and the application
// and system lines, written atomically to "ShareInfo/<name>.xml" under the preferences folder,
// zipped and posted as the form field "Report" over https to the configured report host.
// Uploads run on the network manager's (the main) thread; a call from another thread hands
// the upload over and waits at most for the time-out. Failures are logged and absorbed.
// Whether to send at all is the caller's business: it asks the "shareInformation" consent.
#include "common/net/ShareInfo.h"

#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>

#include <chrono>
#include <mutex>

class QNetworkAccessManager;

namespace zentyr::net {

struct ReportSettings {
    QString preferencesFolder;  // the application's preferences folder
    QUrl reportHost;            // https only; no default is built in
    std::chrono::milliseconds timeout{20000};
    qint64 answerLimit = 64 * 1024;  // bytes of a server answer kept
    QList<QSslCertificate> extraCaCertificates{};
};

inline constexpr char kErrorReportPath[] = "/errorreport/";
inline constexpr char kShareInfoPath[] = "/shareinfo/";
inline constexpr char kReportField[] = "Report";

class ShareInfoReports : public ShareInfo {
public:
    ShareInfoReports(QNetworkAccessManager& network, ReportSettings settings);

    void SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
                  const QStringList& stack, const QStringList& rawStack) override;
    void WriteFile(const QString& reportName) override;
    std::optional<QString> FindXML() override;
    QString SendXML(const std::optional<QString>& file, bool forHelp) override;
    void CleanUpThreads() override;

    /// The report document as WriteFile writes it (the recorded error, if any).
    QByteArray reportDocument(qint64 secondsSince1970) const;
    QString reportFolder() const;

private:
    struct RecordedError {
        int64_t code = 0;
        QString message, where, exceptionType, stack, rawStack;
    };
    QString post(const QByteArray& zip, const QString& fileName, bool forHelp);

    QNetworkAccessManager& m_network;
    ReportSettings m_settings;
    mutable std::mutex m_lock;  // SendXML may run on another thread
    std::optional<RecordedError> m_error;
    QString m_lastName;
    QList<QPointer<QNetworkReply>> m_background;  // the uploads not waited for
};

/// The file zipped (one entry, its own name); empty when it cannot be read or compressed.
QByteArray zipFile(const QString& path);

}  // namespace zentyr::net
