/*
 * Creates the display tracker on first use and hands its display objects to the record store to be
 * written.
 */
#include "common/plugins/TrackerStart.h"

#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"

#include <string>

namespace zentyr::plugins {
namespace d = declarations;

base::Status ensureTracker(plugin::PluginHost& host, plugin::ObjectRef& tracker, int missingCode)
{
    // Names the missing class or member in the failure text, under the caller's own code.
    const auto missing = [missingCode](const char* what) {
        return base::Status::failure(missingCode, std::string("the plug-in member or class is missing: ") + what);
    };
    if (tracker)
        return {};
    plugin::ObjectRef made(host.newInstance(d::kTrackerClass));
    if (!made)
        return missing(d::kTrackerClass);
    tracker = made;
    plugin::Member<void(int32_t)> initialize(host, d::kTrackerClass, d::kTrackerInitialize);
    if (!initialize)
        return missing(d::kTrackerInitialize);
    initialize(tracker.get(), 0);  // the argument is not used
    return {};
}

base::Status writeDisplayRecords(const plugin::PluginHost& host, ZPObject* tracker, store::DisplayInfo& records)
{
    std::vector<GammaObject> objects = GammaObject::trackerObjects(host, tracker);
    // These pointers refer to elements of objects, so that vector must not grow or be destroyed
    // before WriteDatabase returns.
    std::vector<store::RecordGamma*> gammas;
    for (GammaObject& object : objects)
        gammas.push_back(&object);
    return records.WriteDatabase(gammas);
}

}  // namespace zentyr::plugins
