/*
 * Exports the module record the host loads; the host handle is bound before PluginEntry runs, so
 * entry code can use it.
 */
#include "photrix/HostCallbacks.h"
#include "photrix/PluginTables.h"

namespace {
void load(ZPHost* host, ZPResolver resolver)
{
    zentyr::photrix::libraryHost().bind(host, resolver);
    zentyr::photrix::PluginEntry();
}
}  // namespace

extern "C" __attribute__((visibility("default")))
const ZPModule ZentyrPluginModule = {ZP_INTERFACE_VERSION, "Photrix", &load};
