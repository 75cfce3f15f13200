#pragma once
// RB_Access: the host callback object handed to both plug-in libraries. The libraries look its
// methods up by declaration on every call; what it lacks they answer with their defaults.
// Here: preferences by id, the version number and the error report; the text methods come
// with the text catalogue.
#include "platform/plugin/PluginHost.h"

#include <QString>

#include <functional>
#include <memory>

namespace zentyr::app {

class PreferencesStore;

struct HostCallbackContext {
    std::function<std::shared_ptr<PreferencesStore>()> preferences;  // the application's store, or none
    int versionNumber = 0;
    // message, code, source file, line as text, fatal
    std::function<void(const QString&, int, const QString&, const QString&, bool)> displayError;
};

// Registers the class with the host once; later calls do nothing.
void registerHostCallbackClass(plugin::PluginHost& host);
// A new RB_Access object answering from the context, which must outlive it.
plugin::ObjectRef newHostCallback(plugin::PluginHost& host, const HostCallbackContext* context);

}  // namespace zentyr::app
