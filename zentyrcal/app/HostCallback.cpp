#include "zentyrcal/app/HostCallback.h"

#include "zentyrcal/app/PluginDeclarations.h"
#include "zentyrcal/app/Preferences.h"

namespace zentyr::app {
namespace {

struct Slot {
    const HostCallbackContext* context;
};

extern const ZPClassDefinition kCallbackClass;

const HostCallbackContext* contextOf(ZPObject* self)
{
    auto* slot = static_cast<Slot*>(plugin::PluginHost::objectData(self, &kCallbackClass));
    return slot ? slot->context : nullptr;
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
    const char* key = preferenceKey(id);
    if (!key) {
        *value = -888;
        return;
    }
    if (const auto store = context && context->preferences ? context->preferences() : nullptr)
        *value = store->GetValueInteger(QString::fromLatin1(key));
}

void getIntegerVal(ZPObject* self, int32_t id, int32_t* value)
{
    const HostCallbackContext* context = contextOf(self);
    *value = id == 0 && context ? context->versionNumber : -777;
}

void displayError(ZPObject* self, ZPString* message, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t)
{
    const HostCallbackContext* context = contextOf(self);
    if (!context || !context->displayError)
        return;
    // Library messages are in the system's encoding, which is UTF-8 here.
    context->displayError(QString::fromUtf8(plugin::PluginHost::text(message)), code,
                          QString::fromUtf8(plugin::PluginHost::text(file)), QString::number(line), fatal == 1);
}

const ZPMethodDefinition kMethods[] = {
    {reinterpret_cast<void*>(&getPrefsVal), declarations::kGetPrefsVal, 0},
    {reinterpret_cast<void*>(&getIntegerVal), declarations::kGetIntegerVal, 0},
    {reinterpret_cast<void*>(&displayError), declarations::kDisplayError, 0},
};

const ZPClassDefinition kCallbackClass = {ZP_INTERFACE_VERSION, declarations::kCallbackClass, nullptr, sizeof(Slot), nullptr,
                                          nullptr, nullptr, 0, kMethods, 3, nullptr, 0};

}  // namespace

void registerHostCallbackClass(plugin::PluginHost& host)
{
    if (!host.findClass(declarations::kCallbackClass))
        host.registerClass(&kCallbackClass);
}

plugin::ObjectRef newHostCallback(plugin::PluginHost& host, const HostCallbackContext* context)
{
    registerHostCallbackClass(host);
    plugin::ObjectRef object(host.newInstance(declarations::kCallbackClass));
    if (object)
        static_cast<Slot*>(plugin::PluginHost::objectData(object.get(), &kCallbackClass))->context = context;
    return object;
}

}  // namespace zentyr::app
