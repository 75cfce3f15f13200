#pragma once
// RB_Access: the host callback object handed to both plug-in libraries. The libraries look its
// methods up by declaration on every call; what it lacks they answer with their defaults
// (ProfileName_, which they hold a caller for but never call, is left out).
#include "platform/plugin/PluginHost.h"
#include "zentyrcal/app/AppIdentity.h"

#include <QString>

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
};

// The texts the libraries ask for by id (GetStringVal_).
QString hostString(const HostCallbackContext& context, int32_t id);

// Registers the class with the host once; later calls do nothing.
void registerHostCallbackClass(plugin::PluginHost& host);
// A new RB_Access object answering from the context, which must outlive it.
plugin::ObjectRef newHostCallback(plugin::PluginHost& host, const HostCallbackContext* context);

}  // namespace zentyr::app
