/*
 * Exports the module record whose load function binds the host first, because registration already
 * calls through it.
 */
#include "tests/zentyrcal/app/FakeLibraries.h"

namespace {
void load(ZPHost* host, ZPResolver resolver)
{
    zentyr::test::fakes::photrixHost().bind(host, resolver);
    zentyr::test::fakes::registerPhotrix();
}
}  // namespace

extern "C" __attribute__((visibility("default"))) const ZPModule ZentyrPluginModule = {ZP_INTERFACE_VERSION, "FakePhotrix", &load};
