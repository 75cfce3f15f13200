#pragma once
// RB_Access: the host callback object handed to both plug-in libraries. The libraries look its
// six methods up by declaration on every call. Each answers on the main thread only: a call
// from another thread is refused (nothing shown, the library's preset or default answer kept),
// since the dialogs and the stores it reaches belong to the main thread.
#include "platform/plugin/PluginHost.h"
#include "zentyrcal/app/AppIdentity.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zentyr::store {
class Preferences;
}

namespace zentyr::app {

struct HostCallbackContext {
    std::function<store::Preferences*()> preferences;  // the application's store, or none
    AppVersion version;
    // The sensor's version and serial number; false when no sensor is present.
    std::function<bool(QString& version, QString& serial)> sensorInformation;
    // message, code, source file, line as text, fatal
    std::function<void(const QString&, int, const QString&, const QString&, bool)> displayError;
    // The profile-name dialog: name in, the field out; 1 OK, 2 Cancel.
    std::function<int(QString& name)> profileName;
};

// While one lives, the libraries' error reports are kept here instead of shown: a caller that
// tells the failure in a box of its own takes their words into it (one failure, one box).
// Captures nest; the innermost takes the reports.
class LibraryReportCapture {
public:
    LibraryReportCapture();
    ~LibraryReportCapture();
    LibraryReportCapture(const LibraryReportCapture&) = delete;
    LibraryReportCapture& operator=(const LibraryReportCapture&) = delete;
    const QStringList& messages() const { return m_messages; }
    void take(const QString& message) { m_messages << message; }

private:
    LibraryReportCapture* m_outer;
    QStringList m_messages;
};
// The capture that takes the libraries' reports now; nullptr when they are shown.
LibraryReportCapture* currentLibraryReportCapture();
// `call` under a capture of its own, its reports handed back in `reports` (empty where the
// libraries said nothing): for a caller whose one box tells the failure.
int32_t takingLibraryReports(const std::function<int32_t()>& call, QStringList& reports);

// True on the thread of the application object (QCoreApplication), the only one that may
// answer the libraries.
bool onMainThread();

// The texts the libraries ask for by id (GetStringVal_).
QString hostString(const HostCallbackContext& context, int32_t id);

// Registers the class with the host once; later calls do nothing.
void registerHostCallbackClass(plugin::PluginHost& host);
// A new RB_Access object answering from the context, which must outlive it.
plugin::ObjectRef newHostCallback(plugin::PluginHost& host, const HostCallbackContext* context);

}  // namespace zentyr::app
