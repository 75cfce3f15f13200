/*
 * Builds the object through which the plug-in libraries call back into the utility. Each function
 * that answers or reports first finds the CallbackContext behind the object it was called on, then
 * uses the error handler or the version held there.
 */
#include "zentyrtray/core/CallbackObject.h"

#include "common/plugins/PluginDeclarations.h"
#include "platform/plugin/CallbackDeclarations.h"
#include "platform/plugin/HostClass.h"

namespace zentyr::tray {
namespace {

// Declared ahead because contextOf needs the class definition, while the definition's method table
// holds functions that call contextOf.
extern const ZPClassDefinition kCallbackClass;

const CallbackContext* contextOf(ZPObject* self) { return plugin::contextOf<CallbackContext>(self, kCallbackClass); }

void show(ZPObject* self, const QString& message, int32_t code, ZPString* file, int32_t line, int32_t fatal)
{
    // Without a context or an error handler the report is dropped silently.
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

// Id 0 answers the version number; another id, or an object without a context, answers -777. A
// null target is left alone.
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

// kMethods holds the functions as untyped pointers, so the compiler cannot check their parameters
// against the declaration texts: a change to one side must be made on the other.
const ZPClassDefinition kCallbackClass =
    plugin::hostClass<CallbackContext>(plugins::declarations::kCallbackClass, kMethods);

}  // namespace

plugin::ObjectRef newCallbackObject(plugin::PluginHost& host, const CallbackContext* context)
{
    return plugin::newContextObject(host, kCallbackClass, context);
}

}  // namespace zentyr::tray
