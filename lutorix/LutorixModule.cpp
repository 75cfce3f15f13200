// The module's load entry: keep the host, then register everything in order.
#include "lutorix/HostCallbacks.h"
#include "lutorix/Registration.h"

namespace {
void load(ZPHost* host, ZPResolver resolver)
{
    zentyr::lutorix::hostApi().bind(host, resolver);
    zentyr::lutorix::PluginEntry();
}
}  // namespace

extern "C" __attribute__((visibility("default")))
const ZPModule ZentyrPluginModule = {ZP_INTERFACE_VERSION, "Lutorix", &load};
