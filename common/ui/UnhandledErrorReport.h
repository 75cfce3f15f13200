#pragma once
// What both programs do with an exception nothing caught, before they quit: the plain message
// box with its kind, number, message and cleaned stack; with the user's consent
// ("shareInformation") an error report written and sent at once on this thread. A failure on
// the way ends these steps and leaves only a developer message; the caller quits after it.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>

namespace zentyr::store {
class Preferences;
class RecordGamma;
}  // namespace zentyr::store

namespace zentyr::net {
class ShareInfo;
}

namespace zentyr::ui {

class DialogService;

// The box's text: "App.UnhandledException", the type, "Error = n", "Message = ...", a blank
// line, "Stack" and the cleaned stack lines, each line but the last ended by "\n".
QString unhandledExceptionText(const QString& type, int64_t errorNumber, const QString& message,
                               const QStringList& cleanedStack);

struct UnhandledErrorReporting {
    DialogService* dialogs = nullptr;
    store::Preferences* preferences = nullptr;    // where the consent is read; none: no report
    net::ShareInfo* reports = nullptr;            // none: no report
    QString reportName;                           // the report file's name without ".xml"
    const store::RecordGamma* display = nullptr;  // the display the report names; none: the program's choice
};

void showAndReportUnhandled(const std::exception_ptr& error, const UnhandledErrorReporting& reporting);

}  // namespace zentyr::ui
