#pragma once
// What the module registers, in this order: the structures and class Lutorix, the tracker, the
// three calibration classes, the Utility and CMSSupport global methods, and the target class.
namespace zentyr::lutorix {

void PluginEntry();
void PluginEntryGamma();
void PluginEntryGammaTracker();
void PluginEntryCalG();
void PluginEntryCalGB();
void PluginEntryCalRGB();
void PluginEntryUtility();
void PluginEntryCMSSupport();
void PluginEntryTintaraTarget();

}  // namespace zentyr::lutorix
