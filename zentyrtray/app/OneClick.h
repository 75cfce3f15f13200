#pragma once
// One-click calibration: the displays the status menu offers (a record and "UseThisDisplay" 1,
// in tracker order) and the hand-off file the calibration program reads at its start,
// "oneclickcalibration.txt" in the utility's preferences folder: "1", the display name, "True".
//
// The display is named by its index in the list the menu was built from, never recovered from
// the entry's title, so a name holding "Calibrate " or "..." reaches the calibration program
// whole; a line break in it becomes a blank, so that the file keeps its three lines.
#include "zentyrtray/core/UtilityApp.h"

namespace zentyr::tray {

// "Calibrate..." without its "...": the start of every one-click entry's title.
QString oneClickBaseTitle();
// Appends to fOneClickNames and fOneClickIsCalibrated (the caller empties them).
void DoGetOneClickDisplayInfo(UtilityApp& app);
// The hand-off file for fOneClickNames[index], written whole or not at all, then the
// calibration program launched when one was found. False when no file was written.
bool DoOneClickCalibration(UtilityApp& app, int64_t index);
// The recalibration range has no entries: nothing.
inline void DoOneClickRecalibration(UtilityApp&, const QString&) {}
QString oneClickFilePath();

}  // namespace zentyr::tray
