#pragma once
// The display tracker as both programs start it: made and initialised once, and every
// display's record written through a GammaObject of it.
#include "common/base/Result.h"
#include "common/store/records/DisplayInfo.h"
#include "platform/plugin/PluginHost.h"

namespace zentyr::plugins {

// An empty tracker is made and initialised (the library enumerates the displays); an existing
// one is kept as it is. A class or member the library lacks fails with missingCode.
base::Status ensureTracker(plugin::PluginHost& host, plugin::ObjectRef& tracker, int missingCode);
// DisplayInfo.WriteDatabase over the tracker's display objects.
base::Status writeDisplayRecords(const plugin::PluginHost& host, ZPObject* tracker, store::DisplayInfo& records);

}  // namespace zentyr::plugins
