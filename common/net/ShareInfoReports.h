#pragma once
// The reports as the programs write and send them. One object per program holds the module's
// state (the pending error, the last report's name) and is passed to every caller.
//
// The document: "Report" with "ReportType" (the program's), "Version" "1.0", "DateUnix",
// "DateText", "Application", "OperatingSystem", the program's sections (ShareInfoLocal), and
// "Error" while an error is pending. Every text element holds one text node, empty ones too.
// It is written whole to "ShareInfo/<name>.xml" under the preferences folder, zipped and posted
// as the form field "Report" over https to the configured report host.
//
// Nothing is written or sent without the user's consent (ReportSettings::consent), except a
// report the user asked for (WriteFileOnRequest). No report text carries the user's home
// folder ("~" stands in its place) or a hardware address.
//
// Uploads run on the network manager's (the main) thread; a call from another thread hands
// the upload over and waits at most for the time-out. Failures go to Utils.DebugMsgBox.
#include "common/net/ShareInfo.h"
#include "common/net/ShareInfoRecord.h"
#include "common/net/ShareInfoSystem.h"

#include <QDateTime>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>

#include <chrono>
#include <functional>
#include <mutex>

class QNetworkAccessManager;

namespace zentyr::net {

struct ReportSettings {
    QString preferencesFolder;  // the calibration program's preferences folder, for both programs
    QUrl reportHost;            // https only; no default is built in
    std::chrono::milliseconds timeout{20000};
    qint64 answerLimit = 64 * 1024;  // bytes of a server answer kept
    QList<QSslCertificate> extraCaCertificates{};
    std::function<bool()> consent{};                                   // "shareInformation"; none: no consent
    QString applicationVersion{};                                      // major.minor.patch; empty: the application's
    QString languageKey = QStringLiteral("Kzm_21_Strings.kLanguage");  // the catalogue's language code
    std::function<QDateTime()> now{};                                  // none: the computer's clock
    ReportSystem system{};
};

inline constexpr char kErrorReportPath[] = "/errorreport/";
inline constexpr char kShareInfoPath[] = "/shareinfo/";
inline constexpr char kReportField[] = "Report";

class ShareInfoReports : public ShareInfo {
public:
    ShareInfoReports(QNetworkAccessManager& network, ReportSettings settings);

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

    /// True from SetError until a report has carried the error section.
    bool mWasError() const;
    QString reportFolder() const;

private:
    QDateTime now() const;
    QDomDocument createRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport);
    // No display given: the program's choice (ShareInfoLocal::currentDisplay).
    bool writeFile(const store::RecordGamma* gamma, const QString& reportName, const QDomDocument* analysisReport);
    QString post(const QByteArray& zip, const QString& fileName, bool forHelp);

    QNetworkAccessManager& m_network;
    ReportSettings m_settings;
    ShareInfoLocal* m_local = nullptr;
    mutable std::recursive_mutex m_lock;  // SendXML may run on another thread

    bool m_wasError = false;
    int64_t m_errorCode = 0;
    QString m_errorMessage, m_errorWhere, m_exceptionType, m_errorStack, m_errorRawStack;
    QString m_xmlFilename;
    bool m_requested = false;  // the last report was asked for by the user: sent without consent

    QList<QPointer<QNetworkReply>> m_background;  // the uploads not waited for
};

/// The name of CreateUniqueName for that moment.
QString CreateUniqueName(const QDateTime& moment, const QString& extension);
/// The file zipped (one entry, its own name); empty when it cannot be read or compressed.
QByteArray zipFile(const QString& path);

}  // namespace zentyr::net
