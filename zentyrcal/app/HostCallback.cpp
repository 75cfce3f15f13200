/*
 * Implements the object through which the plug-in libraries call back for preferences, numbers,
 * texts, error boxes and the profile name. Each entry resolves the library's object to its
 * HostCallbackContext through contextOf, and without a context the library's own value stays as it
 * was. Error reports of both kinds meet in report, which shows them or hands them to the innermost
 * LibraryReportCapture. The texts asked for by id, including those of errors reported by id, come
 * from hostString.
 */
#include "zentyrcal/app/HostCallback.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/Catalogue.h"
#include "platform/plugin/CallbackDeclarations.h"
#include "platform/plugin/HostClass.h"
#include "platform/usb/AccessRefusal.h"

#include <QCoreApplication>
#include <QThread>

namespace zentyr::app {
namespace {

// Declared ahead to break a circle: contextOf needs the class, the class needs the method table,
// and the functions in that table call contextOf.
extern const ZPClassDefinition kCallbackClass;

// The context to answer from; none off the main thread, so the caller keeps its own answer.
const HostCallbackContext* contextOf(ZPObject* self)
{
    return onMainThread() ? plugin::contextOf<HostCallbackContext>(self, kCallbackClass) : nullptr;
}

// Preference ids the libraries ask for.
const char* preferenceKey(int32_t id)
{
    switch (id) {
    case 0: return "CAM_Mode";
    case 1: return "ICC_FileVersion";
    case 3: return "sensorType";
    case 4: return "sensorPort";
    default: return nullptr;
    }
}

void getPrefsVal(ZPObject* self, int32_t id, int32_t* value)
{
    const HostCallbackContext* context = contextOf(self);
    if (!context)
        return;
    // An id without a key, such as 2, is answered with -888. A missing store is different: the
    // value the library preset is then left untouched.
    const char* key = preferenceKey(id);
    if (!key) {
        *value = -888;
        return;
    }
    if (store::Preferences* store = context->preferences ? context->preferences() : nullptr)
        *value = static_cast<int32_t>(store->GetValueInteger(QString::fromLatin1(key)));
}

void getIntegerVal(ZPObject* self, int32_t id, int32_t* value)
{
    // Only id 0 has a number; any other id gets -777.
    if (const HostCallbackContext* context = contextOf(self))
        *value = id == 0 ? context->version.number() : -777;
}

void getStringVal(ZPObject* self, int32_t id, ZPString** value)
{
    const HostCallbackContext* context = contextOf(self);
    if (!value || !context)
        return;
    // The slot owns its string, so the old one is given up before the new one takes its place;
    // without this it would leak.
    plugin::PluginHost::release(*value);
    *value = plugin::PluginHost::makeString(hostString(*context, id).toStdString());
}

void report(const HostCallbackContext* context, const QString& message, int32_t code, ZPString* file, int32_t line,
            int32_t fatal)
{
    if (!context || !context->displayError)
        return;
    // A capture takes only the message; the code, file and line are dropped. A report with fatal
    // equal to 1 passes by the capture and is still shown, while any other value counts as not
    // fatal.
    if (LibraryReportCapture* capture = currentLibraryReportCapture(); capture && fatal != 1) {
        capture->take(message);
        return;
    }
    // Library messages are in the system's encoding, which is UTF-8 here.
    context->displayError(message, code, QString::fromUtf8(plugin::PluginHost::text(file)), QString::number(line),
                          fatal == 1);
}

void displayError(ZPObject* self, ZPString* message, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t)
{
    report(contextOf(self), QString::fromUtf8(plugin::PluginHost::text(message)), code, file, line, fatal);
}

void displayStrError(ZPObject* self, int32_t id, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t)
{
    const HostCallbackContext* context = contextOf(self);
    if (!context)
        return;
    // "No sensor detected" for a colorimeter that is there but refused to this user says why.
    constexpr int32_t kSensorNotDetected = 34;
    // When there is no refusal to tell, id 34 goes on like any other id, and hostString looks it
    // up in the catalogue because 34 lies between 19 and 48.
    if (id == kSensorNotDetected)
        if (const std::optional<usb::AccessRefusal> refused = usb::takeAccessRefusal()) {
            report(context, QString::fromStdString(usb::accessRefusalText(*refused)), code, file, line, fatal);
            return;
        }
    report(context, hostString(*context, id), code, file, line, fatal);
}

int32_t profileName(ZPObject* self, ZPString** name)
{
    const HostCallbackContext* context = contextOf(self);
    if (!context || !context->profileName || !name)
        return plugin::callbacks::kNoProfileNameAnswer;
    // The library's text is in the system's encoding, UTF-8 here.
    QString text = QString::fromUtf8(plugin::PluginHost::text(*name));
    // The callback edits text in place, and the edited text is written back whatever the result,
    // so a cancel also replaces the library's string. The old string may be released afterwards
    // because text is already a copy of it.
    const int result = context->profileName(text);
    plugin::PluginHost::release(*name);
    *name = plugin::PluginHost::makeString(text.toStdString());
    return result;
}

// In the class table's slot order.
const ZPMethodDefinition kMethods[] = {
    {reinterpret_cast<void*>(&displayError), plugin::callbacks::kDisplayError, 0},
    {reinterpret_cast<void*>(&displayStrError), plugin::callbacks::kDisplayStrError, 0},
    {reinterpret_cast<void*>(&getIntegerVal), plugin::callbacks::kGetIntegerVal, 0},
    {reinterpret_cast<void*>(&getPrefsVal), plugin::callbacks::kGetPrefsVal, 0},
    {reinterpret_cast<void*>(&getStringVal), plugin::callbacks::kGetStringVal, 0},
    {reinterpret_cast<void*>(&profileName), plugin::callbacks::kProfileName, 0},
};

const ZPClassDefinition kCallbackClass =
    plugin::hostClass<HostCallbackContext>(plugins::declarations::kCallbackClass, kMethods);

}  // namespace

namespace {
LibraryReportCapture* g_capture = nullptr;  // the libraries answer on the main thread only
}  // namespace

// Remembers the capture that was active and takes its place; the destructor puts the old one back.
// Captures must therefore end in the reverse order of their creation, as local variables do: with
// A outside B, the end of B makes A current again, and the end of A restores what was there before
// it.
LibraryReportCapture::LibraryReportCapture() : m_outer(g_capture) { g_capture = this; }

LibraryReportCapture::~LibraryReportCapture() { g_capture = m_outer; }

LibraryReportCapture* currentLibraryReportCapture() { return g_capture; }

int32_t takingLibraryReports(const std::function<int32_t()>& call, QStringList& reports)
{
    const LibraryReportCapture capture;
    const int32_t result = call();
    // Replaces what reports held before, so messages from an earlier call do not linger.
    reports = capture.messages();
    return result;
}

bool onMainThread()
{
    // Before the application object exists this is false on every thread, so library calls are
    // refused then as well.
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

QString hostString(const HostCallbackContext& context, int32_t id)
{
    switch (id) {
    case 0: return texts::DialogStrings::IDS_Splash_Copyright();
    case 1: return QString::fromLatin1(kApplicationName);
    case 2: return context.version.shortText() + QLatin1Char('-') + QString::number(context.version.nonRelease);
    case 4:
    case 5: {
        // One callback delivers both values, and the id picks which one is returned: 4 the
        // version, 5 the serial number.
        QString version, serial;
        if (!context.sensorInformation || !context.sensorInformation(version, serial))
            return QStringLiteral("not present");
        return id == 4 ? version : serial;
    }
    case 16: return QStringLiteral("Targets");
    case 17: return QStringLiteral("Curves");
    case 18: return QStringLiteral("2.2-6500");
    default: break;
    }
    // Ids 16 to 18 are missing from the ranges because the switch has answered them. An id outside
    // the ranges, or one the catalogue has no text for, ends in the fallback: id 3 gives "unknown
    // string 3".
    const bool catalogueId = (id >= 6 && id <= 15) || (id >= 19 && id <= 48);
    if (const std::optional<QString> text = catalogueId ? texts::pluginText(id) : std::nullopt)
        return *text;
    return QStringLiteral("unknown string ") + QString::number(id);
}

void registerHostCallbackClass(plugin::PluginHost& host)
{
    if (!host.findClass(plugins::declarations::kCallbackClass))
        host.registerClass(&kCallbackClass);
}

plugin::ObjectRef newHostCallback(plugin::PluginHost& host, const HostCallbackContext* context)
{
    return plugin::newContextObject(host, kCallbackClass, context);
}

}  // namespace zentyr::app
