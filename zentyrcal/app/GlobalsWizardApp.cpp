/*
 * Answers the wizard's requests from the run's globals. runGlobals() is asked on each request and
 * its result is not stored, so an answer reflects the globals at that moment. The pointers
 * returned are not owned by the caller: the preferences are null until they have been loaded, the
 * display records until start-up has opened them.
 */
#include "zentyrcal/app/GlobalsWizardApp.h"

#include "common/plugins/GammaObject.h"
#include "common/store/device/SensorMode.h"
#include "zentyrcal/app/AppColorSpaces.h"
#include "zentyrcal/app/AppFoldersFlags.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/app/AppUtils.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/prefs/XmlPreferences.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/ShellHost.h"

namespace zentyr::app {

store::XmlPreferences* GlobalsWizardApp::preferences() { return runGlobals().gNewPrefs.get(); }

store::Kwx_Prefs* GlobalsWizardApp::trayPreferences() { return runGlobals().gKwx_Prefs.get(); }

store::DisplayInfo* GlobalsWizardApp::displayRecords() { return runGlobals().displayInfo(); }

store::DisplayFacts* GlobalsWizardApp::displayFacts() { return runGlobals().displayFacts(); }

LibraryObjects GlobalsWizardApp::library()
{
    Globals& globals = runGlobals();
    return {globals.host(), globals.gGammaTracker, globals.gGamma, globals.gSensor};
}

base::Result<bool> GlobalsWizardApp::makeDisplayCurrent(int index) { return runGlobals().makeDisplayCurrent(index); }

base::Status GlobalsWizardApp::resetCorrectedBrightness(const std::vector<bool>& matchMonitor)
{
    Globals& globals = runGlobals();
    // The call below takes the host by reference, so its absence has to be caught here.
    if (!globals.host())
        return base::Error{kNoTracker, "there is no plug-in host"};
    return Utils::ResetCorrectedBrightness(globals, *globals.host(), matchMonitor);
}

bool GlobalsWizardApp::fullCalibration() { return runGlobals().gFullCalibration; }

void GlobalsWizardApp::setFullCalibration(bool full) { runGlobals().gFullCalibration = full; }

int GlobalsWizardApp::realCRT() { return runGlobals().gRealCRT; }

void GlobalsWizardApp::setRealCRT(int handling) { runGlobals().gRealCRT = handling; }

// No kind gets a window here; GlobalsToolWindows::showWindow accepts a null result from a maker
// and shows nothing.
QWidget* GlobalsWizardApp::makeToolWindow(tools::ToolWindow) { return nullptr; }

WizardMenus GlobalsWizardApp::wizardMenus()
{
    Globals& g = runGlobals();
    // The eight actions are filled in by position and share one type, so a changed order would
    // compile and switch the wrong items. An unbound or destroyed action or menu comes out as
    // null.
    return {{g.MenuItemEditDisplayInformation.data(), g.MenuItemGoCheckCalibration.data(),
             g.MenuItemGoCurrentSettings.data(), g.MenuItemGoFullCalibration.data(), g.MenuItemGoSelectDisplay.data(),
             g.MenuItemGoSelectTarget.data(), g.MenuItemMatchDisplays.data(), g.MenuItemGoBeforeAfter.data()},
            g.MenuGo.data(),
            g.MenuAction.data()};
}

void GlobalsWizardApp::lookUpTechnology(const plugins::GammaObject& display, int64_t& gamut, int64_t& backlight)
{
    // Set before the early return, so the caller gets defined values even without display records.
    gamut = store::kTechnologyUnknown;
    backlight = store::kTechnologyUnknown;
    const store::DisplayInfo* records = displayRecords();
    if (!records)
        return;
    // Reading the database takes its key only: no download settings, no certificates.
    store::XmlPreferences* settings = preferences();
    // Missing preferences do not end the lookup: the list is then built from default settings.
    const store::MonitorList list(settings ? store::MonitorDatabaseSettings::fromPreferences(*settings)
                                           : store::MonitorDatabaseSettings{});
    store::MonitorListTechnology::GetGamutBacklight(list, *records, display, gamut, backlight);
}

base::Result<QString> GlobalsWizardApp::preferencesChildFolder(const QString& name) const
{
    // The app:: prefix is needed: the bare name would find this method itself and recurse without
    // end.
    return app::preferencesChildFolder(name);
}

QString GlobalsWizardApp::writableAppFolder() const { return AppFoldersFlags::writableAppFolder(); }

std::optional<QString> GlobalsWizardApp::systemProfilesFolder() const
{
    return AppColorSpaces::DoGetSystemProfilesFolder(0);
}

}  // namespace zentyr::app
