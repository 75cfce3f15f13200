#pragma once
// A class of the host's own, such as the callback object a program hands to the libraries:
// no superclass, no constructor, properties or constants, and each object holding one pointer
// to the host's context, which must outlive the object.
#include "platform/plugin/PluginHost.h"

#include <cstddef>

namespace zentyr::plugin {

template <typename Context>
struct ContextSlot {
    const Context* context = nullptr;
};

template <typename Context, size_t N>
constexpr ZPClassDefinition hostClass(const char* name, const ZPMethodDefinition (&methods)[N])
{
    return {
        ZP_INTERFACE_VERSION,     name,    nullptr, sizeof(ContextSlot<Context>), nullptr, nullptr, nullptr, 0, methods,
        static_cast<uint32_t>(N), nullptr, 0};
}

/// The context an object of the class holds; nullptr for none.
template <typename Context>
const Context* contextOf(ZPObject* self, const ZPClassDefinition& definition)
{
    auto* slot = static_cast<ContextSlot<Context>*>(PluginHost::objectData(self, &definition));
    return slot ? slot->context : nullptr;
}

/// A new object of the class (registered with the host on first use) holding the context.
template <typename Context>
ObjectRef newContextObject(PluginHost& host, const ZPClassDefinition& definition, const Context* context)
{
    if (!host.findClass(definition.name))
        host.registerClass(&definition);
    ObjectRef object(host.newInstance(definition.name));
    if (object)
        static_cast<ContextSlot<Context>*>(PluginHost::objectData(object.get(), &definition))->context = context;
    return object;
}

}  // namespace zentyr::plugin
