#pragma once
// The reports as the programs write and send them: "Report" with the report type, version,
// date, the application and system sections, the program's own sections (ShareInfoLocal) and
// the recorded error, written atomically to "ShareInfo/<name>.xml" under the preferences
// folder, zipped and posted as the form field "Report" over https to the configured report host.
// Uploads run on the network manager's (the main) thread; a call from another thread hands
// the upload over and waits at most for the time-out. Failures are logged and absorbed.
// Whether to send at all is the caller's business: it asks the "shareInformation" consent.
#include "common/net/ShareInfo.h"
#include "common/net/ShareInfoRecord.h"

#include <QDateTime>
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
    QString preferencesFolder;  // the calibration program's preferences folder, for both programs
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

    // The program's own steps of every report; none: no type and no sections of its own.
    void setLocal(ShareInfoLocal* local) { m_local = local; }

    void SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
                  const QStringList& stack, const QStringList& rawStack) override;
    void WriteFile(const QString& reportName) override;
    void WriteFile(const store::RecordGamma* gamma, const QString& reportName,
                   const QDomDocument* analysisReport) override;
    std::optional<QString> FindXML() override;
    QString SendXML(const std::optional<QString>& file, bool forHelp) override;
    void CleanUpThreads() override;

    /// The report document: "Report", the program's type, "Version" "1.0", "DateUnix",
    /// "DateText", "Application", "System", the program's sections, then the recorded error
    /// (which it then forgets). The program's steps may throw; the error stays recorded then.
    QDomDocument CreateRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport,
                              const QDateTime& now);
    /// True from SetError until a report has carried the error section.
    bool mWasError() const;
    QString reportFolder() const;

private:
    struct RecordedError {
        int64_t code = 0;
        QString message, where, exceptionType, stack, rawStack;
    };
    // CreateRecord holding the lock.
    QDomDocument createRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport,
                              const QDateTime& now);
    QString post(const QByteArray& zip, const QString& fileName, bool forHelp);

    QNetworkAccessManager& m_network;
    ReportSettings m_settings;
    ShareInfoLocal* m_local = nullptr;
    mutable std::mutex m_lock;  // SendXML may run on another thread
    std::optional<RecordedError> m_error;
    QString m_lastName;
    QList<QPointer<QNetworkReply>> m_background;  // the uploads not waited for
};

/// The file zipped (one entry, its own name); empty when it cannot be read or compressed.
QByteArray zipFile(const QString& path);

}  // namespace zentyr::net
