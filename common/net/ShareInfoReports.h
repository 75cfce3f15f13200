#pragma once
// The reports as the programs write and send them. One object per program holds the module's
// state (the pending error, the last report's name) and is passed to every caller.
//
// The document: "Report" with "ReportType" (the program's), "Version" "1.0", "DateUnix",
// "DateText", "Application", "OperatingSystem", the program's sections (ShareInfoLocal), and
// "Error" while an error is pending. Every text element holds one text node, empty ones too.
// It is written whole to "ShareInfo/<name>.xml" under the preferences folder, zipped into a
// one-entry archive beside it and posted as the form field "Report" over https to the
// configured report host (UploadCURL.h).
//
// Nothing is written or sent without the user's consent (ReportSettings::consent), except a
// report the user asked for (WriteFileOnRequest). No report text carries the user's home
// folder ("~" stands in its place) or a hardware address.
//
// An error report is sent on the calling thread, which waits for its answer (at most a little
// over 5 s); a usage report runs on the upload worker and the caller goes on at once. The
// uploads stay listed until the object goes, which aborts what still runs. Failures go to
// Utils.DebugMsgBox.
#include "common/net/ShareInfo.h"
#include "common/net/ShareInfoRecord.h"
#include "common/net/ShareInfoSystem.h"
#include "common/net/UploadCURL.h"

#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QUrl>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QNetworkAccessManager;

namespace zentyr::net {

struct ReportSettings {
    QString preferencesFolder;       // the calibration program's preferences folder, for both programs
    QUrl reportHost;                 // https only; no default is built in
    qint64 answerLimit = 64 * 1024;  // bytes of a server answer kept
    QList<QSslCertificate> extraCaCertificates{};
    std::function<bool()> consent{};                                   // "shareInformation"; none: no consent
    QString applicationVersion{};                                      // major.minor.patch; empty: the application's
    QString languageKey = QStringLiteral("Kzm_21_Strings.kLanguage");  // the catalogue's language code
    std::function<QDateTime()> now{};                                  // none: the computer's clock
    std::shared_ptr<system::Clock> clock{};                            // the uploads' 5 s; none: the process clock
    ReportSystem system{};
};

inline constexpr char kErrorReportPath[] = "/errorreport/";
inline constexpr char kShareInfoPath[] = "/shareinfo/";
inline constexpr char kReportField[] = "Report";

class ShareInfoReports : public ShareInfo {
public:
    ShareInfoReports(QNetworkAccessManager& network, ReportSettings settings);
    ~ShareInfoReports() override;

    // The program's own steps of every report; none: only the report's type of its own.
    void setLocal(ShareInfoLocal* local) { m_local = local; }

    bool ShareInformation() override;
    void SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
                  const QStringList& stack, const QStringList& rawStack) override;
    void WriteFile(const QString& reportName) override;
    void WriteFile(const store::RecordGamma* gamma, const QString& reportName,
                   const QDomDocument* analysisReport) override;
    void WriteFileOnRequest(const QString& reportName) override;
    std::optional<QString> FindXML() override;
    QString SendXML(const std::optional<QString>& file, bool forHelp) override;
    void CleanUpThreads() override;

    /// The report for the display (none: every display) and the analysis report; consumes the
    /// pending error. The program's steps may throw: the error then stays pending.
    QDomDocument CreateRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport);
    void AddApplication(QDomDocument& document, QDomElement& parent);
    void AddOS(QDomDocument& document, QDomElement& parent, const store::RecordGamma* gamma);
    void AddError(QDomDocument& document, QDomElement& parent);
    /// "<day>.<month>.<year>-<hour>.<minute>.<second>.<extension>" of now, without leading zeros.
    QString CreateUniqueName(const QString& extension);
    /// The report zipped into a new archive beside it (one entry, the report's bytes); none
    /// when the report cannot be read or the archive not written.
    std::optional<QString> CompressXML(const QString& report);
    /// Every usage upload made so far, finished ones too.
    const std::vector<std::shared_ptr<UploadCURLThread>>& mRunningUploads() const { return m_runningUploads; }

    /// True from SetError until a report has carried the error section.
    bool mWasError() const;
    QString reportFolder() const;

private:
    QDateTime now() const;
    QDomDocument createRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport);
    // No display given: the program's choice (ShareInfoLocal::currentDisplay).
    bool writeFile(const store::RecordGamma* gamma, const QString& reportName, const QDomDocument* analysisReport);
    QString send(const QString& report, bool isError);
    UploadSetup uploadSetup() const;

    QNetworkAccessManager& m_network;
    ReportSettings m_settings;
    ShareInfoLocal* m_local = nullptr;
    mutable std::recursive_mutex m_lock;  // SendXML may run on another thread

    bool m_wasError = false;
    int64_t m_errorCode = 0;
    QString m_errorMessage, m_errorWhere, m_exceptionType, m_errorStack, m_errorRawStack;
    QString m_xmlFilename;
    bool m_requested = false;  // the last report was asked for by the user: sent without consent

    std::unique_ptr<UploadWorker> m_worker;  // made with the first usage upload
    std::vector<std::shared_ptr<UploadCURLThread>> m_runningUploads;
};

/// The name of CreateUniqueName for that moment.
QString CreateUniqueName(const QDateTime& moment, const QString& extension);

}  // namespace zentyr::net
