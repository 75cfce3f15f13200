#pragma once
// What the main window and the wizard need of the application object and of the display
// being worked on. The application implements it; tests use a double.
#include "common/ui/WindowPlacement.h"
#include "platform/system/KeyState.h"

#include <QString>

#include <cstdint>

namespace zentyr::app {

class Globals;

class WizardApp {
public:
    virtual ~WizardApp() = default;

    virtual Globals& globals() = 0;
    virtual ui::WindowPlacement& placement() = 0;

    virtual void DoQuit() = 0;
    virtual void DoBeep() = 0;
    // The preference "programMode".
    virtual int AppFlavor() const = 0;
    virtual bool IsOneClickCalibration() const = 0;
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

    // Read from the keyboard at the moment of asking.
    virtual bool controlKeyHeld() const { return system::processKeyState().isDown(system::Key::Control); }
    // The catalogue's language code ("ENU" in English).
    virtual QString languageCode() const;
    // App.DoingAmbientLight: room-light mode 1 of the current display object; without one the
    // nil-object error.
    virtual bool DoingAmbientLight() const = 0;
};

}  // namespace zentyr::app
