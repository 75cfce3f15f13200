// A module of an older interface: the host must refuse it before it registers anything.
#include "platform/plugin/PluginAbi.h"

#include <cstdlib>

namespace {
void load(ZPHost*, ZPResolver) { std::abort(); }
}  // namespace

extern "C" __attribute__((visibility("default"))) const ZPModule ZentyrPluginModule = {12, "OldModule", &load};
