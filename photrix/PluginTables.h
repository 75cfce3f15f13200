#pragma once
// The registration of the sensor library: four classes and one global method, in this order.
namespace zentyr::photrix {

void PluginEntry();
void PluginEntrySensor();   // class Photrix: 26 methods, 21 constants
void PluginEntryZentyrC();  // 16 methods
void PluginEntryZentyrD();  // 16 methods
void PluginEntryZentyrF();  // 17 methods
void PluginEntryUtility();  // "RBA_SetObject_Photrix( obj As Object )"

}  // namespace zentyr::photrix
