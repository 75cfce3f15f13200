#pragma once
// The usage and error reports as the error dialog uses them: record an error for the next
// report, write the report, find the file written last, send it. The real reports are built
// elsewhere; the error dialog knows only this interface. Failures inside are absorbed.
#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace zentyr::store {
class RecordGamma;
}

namespace zentyr::net {

class ShareInfo {
public:
    virtual ~ShareInfo() = default;

    /// The one consent gate of the reports the program makes of its own accord: whether the
    /// user shares information ("shareInformation" of the calibration program's store). Without
    /// it WriteFile writes nothing and SendXML sends nothing.
    virtual bool ShareInformation() { return false; }
    /// Records the error for the next report written by WriteFile.
    virtual void SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
                          const QStringList& stack, const QStringList& rawStack) = 0;
    /// Writes the report (for the current display) to "<reportName>.xml" in the report folder.
    virtual void WriteFile(const QString& reportName) = 0;
    /// The same for the given display (none: the program's choice) with a copy of the analysis
    /// report (none: no copy); a report that cannot be built writes nothing.
    virtual void WriteFile(const store::RecordGamma* gamma, const QString& reportName,
                           const QDomDocument* analysisReport)
    {
        (void)gamma;
        (void)analysisReport;
        WriteFile(reportName);
    }
    /// WriteFile for a report the user asked for (the error dialog's Help): written whatever
    /// the consent, and the next SendXML sends it.
    virtual void WriteFileOnRequest(const QString& reportName) { WriteFile(reportName); }
    /// The file WriteFile wrote last; nothing when it or its folder is missing.
    virtual std::optional<QString> FindXML() = 0;
    /// Sends the file: for online help at once, answering the server's reply trimmed; else in
    /// the background, answering an empty text. For help it is called on a thread of its own,
    /// whose answer the caller stops waiting for after its time-out.
    virtual QString SendXML(const std::optional<QString>& file, bool forHelp) = 0;
    /// Tells every background upload still running to stop (at quit).
    virtual void CleanUpThreads() {}
};

// The report type of an error sent from the error dialog.
inline constexpr const char* kErrorDialogReportType = "CheckErrorDialog";
inline constexpr const char* kReportName = "Report";

// The help server's answer as a web address to open: only an http or https address of at
// most maxLength characters; anything else counts as no answer.
std::optional<QUrl> helpPageAddress(const QString& answer, int maxLength = 2048);

}  // namespace zentyr::net
