#pragma once
// The calibration application's Utils functions that read its globals: the program mode,
// placement and errors on the current display, the welcome page and the display-matching
// track's brightness checks.
#include "common/texts/HelpFiles.h"
#include "common/ui/ErrorDisplay.h"
#include "zentyrcal/app/Globals.h"

#include <functional>
#include <vector>

namespace zentyr::app::Utils {

// The preference "programMode": 0 simplest, 1 middle, 2 full user interface level.
int AppFlavor(const Globals& globals);

void PositionWindowOnCurrentDevice(const Globals& globals, ui::WindowPlacement& placement, QWidget* window, int mode);
// On the current display object's display; the dialog service's placer puts it there.
void DisplayError(const Globals& globals, ui::DialogService& dialogs, const QString& message, int64_t code,
                  const QString& source, const QString& method, bool fatal, int mode);

// Shows the welcome page (an existing file, not a folder) unless the user turned it off.
void DisplayWelcomeWagon(const Globals& globals, const base::HelpLocation& location, const QString& name,
                         const std::function<void(const QString& page)>& showWelcome);

// matchMonitor: one entry per display of the tracker, true for those chosen for matching.
// Both walk the chosen displays and make the one that was current current again.
base::Result<bool> isBrightnessMeasurementNecessary(Globals& globals, plugin::PluginHost& host,
                                                    const std::vector<bool>& matchMonitor);
base::Status ResetCorrectedBrightness(Globals& globals, plugin::PluginHost& host,
                                      const std::vector<bool>& matchMonitor);

// True exactly on the display-matching track of the wizard.
bool IsUnisync();

}  // namespace zentyr::app::Utils
