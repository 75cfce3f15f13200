#include "zentyrtray/core/CallbackObject.h"

#include "common/plugins/PluginDeclarations.h"
#include "platform/plugin/CallbackDeclarations.h"

#include <iterator>

namespace zentyr::tray {
namespace {

struct Slot {
    const CallbackContext* context;
};

extern const ZPClassDefinition kCallbackClass;

const CallbackContext* contextOf(ZPObject* self)
{
    auto* slot = static_cast<Slot*>(plugin::PluginHost::objectData(self, &kCallbackClass));
    return slot ? slot->context : nullptr;
}

void show(ZPObject* self, const QString& message, int32_t code, ZPString* file, int32_t line, int32_t fatal)
{
    const CallbackContext* context = contextOf(self);
    if (!context || !context->errors)
        return;
    // The libraries' texts are UTF-8, the system's encoding here.
    context->errors->DisplayError(message, code, QString::fromUtf8(plugin::PluginHost::text(file)),
                                  QString::number(line), fatal == 1, 6);
}

void displayError(ZPObject* self, ZPString* message, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t)
{
    show(self, QString::fromUtf8(plugin::PluginHost::text(message)), code, file, line, fatal);
}

// The message is the text GetStringVal_ gives for the id: the utility gives none.
void displayStrError(ZPObject* self, int32_t, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t)
{
    show(self, QString(), code, file, line, fatal);
}

void getIntegerVal(ZPObject* self, int32_t id, int32_t* value)
{
    const CallbackContext* context = contextOf(self);
    if (value)
        *value = id == 0 && context ? context->version.number() : -777;
}

void leaveInteger(ZPObject*, int32_t, int32_t*) {}
void leaveString(ZPObject*, int32_t, ZPString**) {}

// In the order of the class table.
const ZPMethodDefinition kMethods[] = {
    {reinterpret_cast<void*>(&displayError), plugin::callbacks::kDisplayError, 0},
    {reinterpret_cast<void*>(&displayStrError), plugin::callbacks::kDisplayStrError, 0},
    {reinterpret_cast<void*>(&getIntegerVal), plugin::callbacks::kGetIntegerVal, 0},
    {reinterpret_cast<void*>(&leaveInteger), plugin::callbacks::kGetPrefsVal, 0},
    {reinterpret_cast<void*>(&leaveString), plugin::callbacks::kGetStringVal, 0},
};

const ZPClassDefinition kCallbackClass = {ZP_INTERFACE_VERSION,
                                          plugins::declarations::kCallbackClass,
                                          nullptr,
                                          sizeof(Slot),
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          0,
                                          kMethods,
                                          std::size(kMethods),
                                          nullptr,
                                          0};

}  // namespace

void registerCallbackClass(plugin::PluginHost& host)
{
    if (!host.findClass(plugins::declarations::kCallbackClass))
        host.registerClass(&kCallbackClass);
}

plugin::ObjectRef newCallbackObject(plugin::PluginHost& host, const CallbackContext* context)
{
    registerCallbackClass(host);
    plugin::ObjectRef object(host.newInstance(plugins::declarations::kCallbackClass));
    if (object)
        static_cast<Slot*>(plugin::PluginHost::objectData(object.get(), &kCallbackClass))->context = context;
    return object;
}

}  // namespace zentyr::tray
