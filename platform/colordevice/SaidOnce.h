#pragma once
// The folder's warnings that are said once per process (colord's refusals, the own-ramps note's
// troubles) ask here by their text: true the first time only.
namespace zentyr::colordevice {

bool saidForTheFirstTime(const char* what);

}  // namespace zentyr::colordevice
