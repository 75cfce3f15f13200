#pragma once
// What the main window and the wizard pages need of the application: its steps, the display
// being worked on, the stores and library objects of the run the pages read and change, and
// the main window. The pages reach the application through this and their own worlds only;
// the stores and "make display N current" through this alone.
// The application answers it over its globals (GlobalsWizardApp); tests use a double.
#include "common/base/Result.h"
#include "common/ui/WindowPlacement.h"
#include "platform/system/KeyState.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace zentyr::plugins {
class GammaObject;
}  // namespace zentyr::plugins

namespace zentyr::plugin {
class ObjectRef;
class PluginHost;
}  // namespace zentyr::plugin

namespace zentyr::tools {
class OpenToolWindows;
}  // namespace zentyr::tools

namespace zentyr::store {
class DisplayFacts;
class DisplayInfo;
class Kwx_Prefs;
class XmlPreferences;
}  // namespace zentyr::store

namespace zentyr::app {

class MainWindowAccess;

// What every page enables of the active menu bar: the Go menu's items with the display
// information and matching items, and the Go and Action menus; each null where the bar has none.
struct WizardMenus {
    std::array<QAction*, 8> items;
    QMenu* go;
    QMenu* action;
};

// The calibration libraries as the pages reach them: the host (none in tests without
// libraries) and the run's display tracker, current display object and sensor object, each a
// null object where there is none.
struct LibraryObjects {
    plugin::PluginHost* host;
    const plugin::ObjectRef& tracker;
    const plugin::ObjectRef& display;
    const plugin::ObjectRef& sensor;
};

class WizardApp {
public:
    virtual ~WizardApp() = default;

    virtual ui::WindowPlacement& placement() = 0;

    virtual void DoQuit() = 0;
    virtual void DoBeep() = 0;
    // The preference "programMode".
    virtual int AppFlavor() const = 0;
    virtual bool IsOneClickCalibration() const = 0;
    // App.fOneClickCalibrationPromptForName: a one-click run asks for the profile's name.
    virtual bool oneClickPromptForName() const = 0;
    virtual bool IsSoftProofAllowed() const { return AppFlavor() == 2; }
    // Closes the open device preview (App.fSoftProofDialog) and forgets it; nothing when none.
    virtual void closeSoftProofDialog() = 0;
    // The application's quit request from the main window's close: App.mMainAppWindow cleared first.
    virtual void mainWindowClosed() { DoQuit(); }

    // Displays of the tracker, and the system id of the current one.
    virtual int displayCount() const = 0;
    virtual ui::DisplayId currentDisplayId() const = 0;
    // The current display holds a calibration and has a display record.
    virtual bool currentDisplayCalibratedWithRecord() const = 0;

    // The framework's plain message box (diagnostics).
    virtual void MsgBox(const QString& text) = 0;
    // A whole help page of the language folder in the help viewer, or the message that it is missing.
    virtual void DisplayHelpFile(const QString& name) = 0;
    // An http or https address in the user's web browser, through the system's checked opener;
    // false when it was refused or could not be opened.
    virtual bool openWebLink(const QString& link) = 0;

    // The current display in the monitor database (-1: unknown), with no side effect.
    virtual int64_t lookUpMakeAndModel(QString& make, QString& model) const = 0;
    // Writes the make and model into the current display's record file.
    virtual void storeMakeAndModel(const QString& make, const QString& model) = 0;
    // Refreshes the current display's record, marks it identified ("NewMonitorList" "0") and writes it.
    virtual void markDisplayIdentified() = 0;
    // The display's gamut and backlight technologies in the monitor database (each
    // kTechnologyUnknown where it names none), with no side effect.
    virtual void lookUpTechnology(const plugins::GammaObject& display, int64_t& gamut, int64_t& backlight) = 0;

    // The folder `name` in the program's preferences folder, made when missing.
    virtual base::Result<QString> preferencesChildFolder(const QString& name) const = 0;
    // The folder the program writes its own files to (its readings among them).
    virtual QString writableAppFolder() const = 0;
    // The system's folder of colour profiles; none where it has none.
    virtual std::optional<QString> systemProfilesFolder() const = 0;

    // Read from the keyboard at the moment of asking.
    virtual bool controlKeyHeld() const { return system::processKeyState().isDown(system::Key::Control); }
    // The catalogue's language code ("ENU" in English).
    virtual QString languageCode() const;
    // App.DoingAmbientLight: room-light mode 1 of the current display object; without one the
    // nil-object error.
    virtual bool DoingAmbientLight() const = 0;

    // The run's stores, none before start-up has read them: the program's preferences, the
    // store shared with the tray, the display records and what the system reports of a display.
    virtual store::XmlPreferences* preferences() = 0;
    virtual store::Kwx_Prefs* trayPreferences() = 0;
    virtual store::DisplayInfo* displayRecords() = 0;
    virtual store::DisplayFacts* displayFacts() = 0;

    virtual LibraryObjects library() = 0;
    // The tracker's current display := index, then the current display object read again: false,
    // changing nothing, where the tracker cannot set it; the failure of reading the object again.
    virtual base::Result<bool> makeDisplayCurrent(int index) = 0;
    // Utils.ResetCorrectedBrightness: the chosen displays of the tracker (one entry each) are
    // measured again by the matching track.
    virtual base::Status resetCorrectedBrightness(const std::vector<bool>& matchMonitor) = 0;

    // Set when a run is a full calibration; cleared by the step that stamps it in the record.
    virtual bool fullCalibration() = 0;
    virtual void setFullCalibration(bool full) = 0;
    // The run's handling of a CRT (1: none).
    virtual int realCRT() = 0;
    virtual void setRealCRT(int handling) = 0;
    // The open tool windows: asked, refreshed and shown.
    virtual tools::OpenToolWindows& toolWindows() = 0;
    virtual WizardMenus wizardMenus() = 0;
    // None where the application has no main window (tests of a page alone).
    virtual MainWindowAccess* mainWindow() = 0;
};

}  // namespace zentyr::app
