/*
 * Looks up a library member afresh on each call and invokes it on the given object, doing nothing
 * when either is absent.
 */
#include "common/plugins/TrackerCommands.h"

#include "common/plugins/PluginDeclarations.h"

namespace zentyr::plugins {

bool setCurrentDisplay(const plugin::PluginHost& host, ZPObject* tracker, int32_t index)
{
    // Resolved from the class name, not from the object, so tracker must be an instance of that
    // class.
    const plugin::Member<void(int32_t)> setCurrent(host, declarations::kTrackerClass,
                                                   declarations::kSetCurrentGammaIndex);
    if (!setCurrent || !tracker)
        return false;
    setCurrent(tracker, index);
    return true;
}

void setSensorAttached(const plugin::PluginHost& host, ZPObject* sensor, int32_t attached)
{
    if (!sensor)
        return;
    if (auto set = reinterpret_cast<void (*)(ZPObject*, int32_t)>(host.findMethod(sensor, declarations::kSetAttached)))
        set(sensor, attached);
}

}  // namespace zentyr::plugins
