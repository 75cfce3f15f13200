#pragma once
// A small plug-in for the host's tests: a base class and a subclass that hold native objects
// the way the real libraries do, a structure, tab-padded declarations and a host callback.
#include "platform/plugin/ModuleSupport.h"

namespace zentyr::plugin::testmodule {

HostApi& host();
void registerAll();

}  // namespace zentyr::plugin::testmodule
