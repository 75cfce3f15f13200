#pragma once
// RB_Access: the object the utility hands to both plug-in libraries, which look its methods up
// by declaration on every call. The libraries' error reports go to the error window; the
// integer query answers the version number; the preference and string queries leave their
// argument as the library passed it.
#include "platform/plugin/PluginHost.h"
#include "zentyrtray/core/ErrorHandling.h"
#include "zentyrtray/core/TrayIdentity.h"

namespace zentyr::tray {

struct CallbackContext {
    const ErrorHandling* errors = nullptr;
    TrayVersion version;
};

// A new RB_Access object answering from the context, which must outlive it (the class is
// registered with the host on first use).
plugin::ObjectRef newCallbackObject(plugin::PluginHost& host, const CallbackContext* context);

}  // namespace zentyr::tray
