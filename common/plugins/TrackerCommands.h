#pragma once
// Commands on the library objects that no proxy object carries: the display tracker's current
// display and the sensor object's attached flag, each resolved from the declarations' table.
#include "platform/plugin/PluginHost.h"

#include <cstdint>

namespace zentyr::plugins {

// SetCurrentGammaObject on the tracker; false where there is no tracker or the library lacks
// the member (the tracker itself refuses an index outside its list and keeps its current one).
bool setCurrentDisplay(const plugin::PluginHost& host, ZPObject* tracker, int32_t index);

// SetAttached on the sensor object; nothing where there is no sensor or its class lacks it.
void setSensorAttached(const plugin::PluginHost& host, ZPObject* sensor, int32_t attached);

}  // namespace zentyr::plugins
