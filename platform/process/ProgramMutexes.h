#pragma once
// The named mutexes by which the programs see each other, and the test both the calibration
// and the analysis program make of the tray utility's.
#include <QString>

namespace zentyr::process {

inline constexpr char kUtilityBusyMutex[] = "ZentyrABusy";

// True while another holder has the mutex. A test that cannot be made (no lock folder) says
// nobody holds it: the callers would wait for ever otherwise.
bool heldElsewhere(const char* name);
// App.UtilityRunning: the tray utility is busy with the colorimeter.
bool UtilityRunning();

}  // namespace zentyr::process
