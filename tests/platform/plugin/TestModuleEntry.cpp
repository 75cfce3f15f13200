/*
 * Binds the host before registering, since registration goes through the bound host, and exports
 * the module record under an unmangled name.
 */
#include "tests/platform/plugin/TestModuleCore.h"

namespace {
void load(ZPHost* host, ZPResolver resolver)
{
    zentyr::plugin::testmodule::host().bind(host, resolver);
    zentyr::plugin::testmodule::registerAll();
}
}  // namespace

extern "C" __attribute__((visibility("default")))
const ZPModule ZentyrPluginModule = {ZP_INTERFACE_VERSION, "TestModule", &load};
