#pragma once
// The calibration application's one application object. It carries the run-wide state
// (AppState) and answers under its own member names; the work is done by one small class per
// concern (gates, alerts, ...), all standing on the services the maker hands in. The program
// makes one and makes it current only for the one handler of unhandled exceptions
// (ZentyrCalApplication), which reaches it through App::instance(); every other part is handed
// it, or a narrow interface of it, by whoever made that part. Tests make their own App over
// their doubles and never make it current.
#include "common/net/IntroLog.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/AppColorSpaces.h"
#include "zentyrcal/app/AppCoordination.h"
#include "zentyrcal/app/AppDisplayNames.h"
#include "zentyrcal/app/AppDisplayTypes.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppExceptions.h"
#include "zentyrcal/app/AppFoldersFlags.h"
#include "zentyrcal/app/AppGates.h"
#include "zentyrcal/app/AppImageImport.h"
#include "zentyrcal/app/AppLutWaits.h"
#include "zentyrcal/app/AppPrinting.h"
#include "zentyrcal/app/AppRoomLight.h"
#include "zentyrcal/app/AppRuns.h"
#include "zentyrcal/app/AppSensorGate.h"
#include "zentyrcal/app/AppSoftProof.h"
#include "zentyrcal/app/AppSoftProofHost.h"
#include "zentyrcal/app/AppSoftwareUpdate.h"
#include "zentyrcal/app/AppState.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/app/AppTitles.h"
#include "zentyrcal/app/AppWhatsNew.h"
#include "zentyrcal/app/ShellHost.h"
#include "zentyrcal/app/mirelMainWindow.h"

#include <memory>

class QMenuBar;

namespace zentyr::app {

// True exactly for the framework events the application object handles: Open, Close,
// EnableMenuItems and UnhandledException.
bool IsEventImplemented(const QString& eventName);

class App final : public AppState, public AppImageImport {
public:
    explicit App(AppEnvironment environment);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The current application object; only after the program made one current.
    static App& instance();
    static bool exists();
    void makeCurrent();

    const AppEnvironment& environment() const { return m_env; }
    // The newer generation's main window; nothing assigns it, the application releases it.
    QPointer<mirelMainWindow> AppDialogMirel;
    // The main window plugs itself in once it exists.
    void setMainWindow(MainWindowAccess* mainWindow) { m_env.mainWindow = mainWindow; }

    // Start-up, quit and the Close event (AppStartup.cpp). Event_Open runs the start-up once and
    // answers false when it quit or stopped; DoQuit is the one quit path and may be called again.
    bool Event_Open();
    void DoQuit();
    void Event_Close();
    void CheckStartupKey();
    static void CheckScreenDepth() {}
    static void Constructor() {}
    // The diagnostic log, made first at start-up: memory only, no file, nothing adds to it.
    std::unique_ptr<net::IntroLog> Logger;
    // The menu bar of start-up until the main window takes it; none before step 16.
    QMenuBar* menuBar() const { return m_menuBar.get(); }

    // Menu commands (AppMenuCommands.cpp): the handler of an item by its name, false when none
    // handled it; then each handler and what it calls.
    bool menuCommand(const QString& item);
    bool _FileQuit_Action();
    bool _MenuItemSaveTargetAs_Action();
    bool _MenuItemPreferences_Action();
    bool _MenuItemRenameDisplay_Action();
    bool _MenuItemCurves_Action();
    bool _MenuItemInformation_Action();
    bool _MenuItemColorimeter_Action();
    bool _MenuItemHistory_Action();
    bool _MenuItemEditCurves_Action();
    bool _MenuItemHelp_Action();
    bool _MenuItemWhatsNew_Action();
    bool _MenuItemVideoHelp_Action();
    bool _MenuItemAbout_Action();
    bool _MenuItemSoftwareUpdate_Action();
    void DoMenuItemColorimeter();
    void DoMenuItemCurves();
    void DoMenuItemEditCurves();
    void DoMenuItemHistory();
    void DoMenuItemInformation();
    static void DoMenuItemLaunchUtility() {}
    void DoMenuItemRenameDisplay();
    // The preferences dialog, modal; then the netbook palette follows "netbook_controls".
    void ShowPreferencesDialog();

    // Support folders, debug flags and log.
    void FoldersInit() { m_folders.FoldersInit(); }
    void FlagsInit() { m_folders.FlagsInit(); }
    static void LogInit() { AppFoldersFlags::LogInit(); }
    static void LogWrite(const QString& text, bool flag, int64_t a, int64_t b)
    {
        AppFoldersFlags::LogWrite(text, flag, a, b);
    }
    base::Folder resourcesFolder() { return m_folders.resourcesFolder(); }
    static QString writableAppFolder() { return AppFoldersFlags::writableAppFolder(); }

    // Process coordination and the one-click hand-off.
    static bool ProfileManagementIsOpen() { return AppCoordination::ProfileManagementIsOpen(); }
    static bool UtilityRunning() { return AppCoordination::UtilityRunning(); }
    static bool UtilityIsRunning() { return AppCoordination::UtilityIsRunning(); }
    bool IsOneClickCalibration() const { return m_coordination.IsOneClickCalibration(); }
    void ReadOneClickCalibrationFile() { m_coordination.ReadOneClickCalibrationFile(); }
    void DoUpdateUtilityInfoFile() { m_coordination.DoUpdateUtilityInfoFile(); }

    // Video-card LUT settling waits.
    void AllowEventsFor(int64_t ticks) { m_lutWaits.AllowEventsFor(ticks); }
    void SetKnownLUT(display::DisplayId displayID) { m_lutWaits.SetKnownLUT(displayID); }
    void WaitForKnownLUT(display::DisplayId displayID) { m_lutWaits.WaitForKnownLUT(displayID); }
    void WaitForLUT(display::DisplayId displayID) { m_lutWaits.WaitForLUT(displayID); }

    // User interface level and feature gates.
    bool IsRunningAsKestel() const { return m_gates.IsRunningAsKestel(); }
    bool IsRunningAsBrann() const { return m_gates.IsRunningAsBrann(); }
    bool IsRunningAsVantri() const { return m_gates.IsRunningAsVantri(); }
    static bool IsRunningAsZentyr() { return AppGates::IsRunningAsZentyr(); }
    static bool IsRunningAsZentyrBrann() { return AppGates::IsRunningAsZentyrBrann(); }
    static bool IsRunningAsZarkel() { return AppGates::IsRunningAsZarkel(); }
    bool IsOneClickCalibrationAllowed() const { return m_gates.IsOneClickCalibrationAllowed(); }
    bool IsProfileManagementAllowed() const { return m_gates.IsProfileManagementAllowed(); }
    bool IsRoomLightSwitchingAllowed() const { return m_gates.IsRoomLightSwitchingAllowed(); }
    bool IsSoftProofAllowed() const { return m_gates.IsSoftProofAllowed(); }
    bool IsTopLevelFeatures() const { return m_gates.IsTopLevelFeatures(); }
    static bool UseCustomCursors() { return AppGates::UseCustomCursors(); }
    static QColor GetCustomBackColor() { return AppGates::GetCustomBackColor(); }
    static QColor GetCustomLighterRectColor() { return AppGates::GetCustomLighterRectColor(); }
    static QColor GetCustomLighterUIBackColor() { return AppGates::GetCustomLighterUIBackColor(); }
    static QColor GetCustomLinkColor() { return AppGates::GetCustomLinkColor(); }
    static QColor GetCustomRectColor() { return AppGates::GetCustomRectColor(); }
    static QColor GetCustomTextColor() { return AppGates::GetCustomTextColor(); }
    int64_t ToolsCorrectionEnable(bool enable) { return m_gates.ToolsCorrectionEnable(enable); }
    void SwitchToMode(const QString& mode) { m_gates.SwitchToMode(mode); }

    // Alerts, prompts and window utilities.
    bool DoAlert(const QString& message, bool withDontShowAgain, bool showCancel, bool keepPlacement)
    {
        return m_alerts.DoAlert(message, withDontShowAgain, showCancel, keepPlacement);
    }
    bool DoScreenCenteredAlert(const QString& message, display::DisplayId gammaDisplay, bool withDontShowAgain,
                               bool showCancel, bool keepPlacement)
    {
        return m_alerts.DoScreenCenteredAlert(message, gammaDisplay, withDontShowAgain, showCancel, keepPlacement);
    }
    bool DoTextPrompt(const QString& title, const QString& prompt, const QString& mask, QString& reply)
    {
        return m_alerts.DoTextPrompt(title, prompt, mask, reply);
    }
    void DoBeep() { m_alerts.DoBeep(); }
    void DoCenterOnMainScreen(QWidget* window, bool halfway) { m_alerts.DoCenterOnMainScreen(window, halfway); }
    void DoActivate() { m_alerts.DoActivate(); }
    void DisableDontShowAgain() { m_alerts.DisableDontShowAgain(); }
    int64_t DeleteEntireFolder(const base::Folder& folder, bool continueOnError)
    {
        return m_alerts.DeleteEntireFolder(folder, continueOnError);
    }
    static void DoShowProjectorCalibrationInstructions() { AppAlerts::DoShowProjectorCalibrationInstructions(); }

    // Unhandled exceptions.
    bool Event_UnhandledException(const std::exception_ptr& error)
    {
        return m_exceptions.Event_UnhandledException(error);
    }
    static bool GetExceptionData(const std::exception_ptr& error, int64_t& code, QString& name)
    {
        return app::GetExceptionData(error, code, name);
    }
    void DoHandleWindowsError999() { m_exceptions.DoHandleWindowsError999(); }

    // Display types, backlight popups and system checks.
    void IndexBacklightPopupsInit() { m_displayTypes.IndexBacklightPopupsInit(); }
    int64_t IndexBacklightPopupToFirmware(int64_t position) const
    {
        return m_displayTypes.IndexBacklightPopupToFirmware(position);
    }
    int64_t IndexFirmwareToBacklightPopup(int64_t mode, bool admitNewTypes) const
    {
        return m_displayTypes.IndexFirmwareToBacklightPopup(mode, admitNewTypes);
    }
    void GetDisplayTypes() { m_displayTypes.GetDisplayTypes(); }
    static bool HasHighBrightness() { return AppDisplayTypes::HasHighBrightness(); }
    static bool HasMiniLEDDIsplayType() { return AppDisplayTypes::HasMiniLEDDIsplayType(); }
    static bool HasOLEDDIsplayType() { return AppDisplayTypes::HasOLEDDIsplayType(); }
    static bool IsHighBrightnessAllowed() { return AppDisplayTypes::IsHighBrightnessAllowed(); }
    static bool IsInvisible(const QString& name) { return AppDisplayTypes::IsInvisible(name); }
    static bool IsBigSurOrLaterOnIntel() { return AppDisplayTypes::IsBigSurOrLaterOnIntel(); }
    static bool IsBigSurOrLaterOnM1() { return AppDisplayTypes::IsBigSurOrLaterOnM1(); }
    void ShowNetBookWindow() { m_displayTypes.ShowNetBookWindow(); }
    void HideNetbookWindow() { m_displayTypes.HideNetbookWindow(); }
    void CloseNetbookWindow() { m_displayTypes.CloseNetbookWindow(); }

    // Version string, titles and name constants.
    static QString GetVersionString(const QString& templateText) { return AppTitles::GetVersionString(templateText); }
    static void GetStageStrings(QString& shortWord, QString& longWord)
    {
        AppTitles::GetStageStrings(applicationVersionNumbers().stage, shortWord, longWord);
    }
    static void AddArchitecureToTitle(QString& title) { AppTitles::AddArchitecureToTitle(title); }
    static QPixmap GetZentyrIcon() { return AppTitles::GetZentyrIcon(); }
    static QString kCompanyName(const QString& language = {});
    static QString kAppNameSub(const QString& language = {});
    static QString kCompanyNameSub(const QString& language = {});

    // The colour space and profile of the display under a window, the profile folders.
    base::Result<colordevice::DisplayColorSpace> DoGetNSColorSpaceForWindow(const QWidget* window) const
    {
        return m_colorSpaces.DoGetNSColorSpaceForWindow(window);
    }
    base::Result<colordevice::DisplayColorSpace> DoGetNSColorSpaceForDesktopWindow(const QWidget* window) const
    {
        return m_colorSpaces.DoGetNSColorSpaceForDesktopWindow(window);
    }
    static std::optional<colordevice::DisplayColorSpace> DoGetAppleColorSpaceForDesktopWindow(const QWidget* window)
    {
        return AppColorSpaces::DoGetAppleColorSpaceForDesktopWindow(window);
    }
    std::optional<DisplayProfileObject> DoGetDisplayProfile(const QWidget* window) const
    {
        return m_colorSpaces.DoGetDisplayProfile(window);
    }
    QString GetWindowProfile(int64_t handle, int64_t left, int64_t top, int64_t width, int64_t height,
                             std::optional<DisplayProfileObject>& profile) const
    {
        return m_colorSpaces.GetWindowProfile(handle, left, top, width, height, profile);
    }
    static std::optional<QString> DoGetSystemProfilesFolder(int64_t domain)
    {
        return AppColorSpaces::DoGetSystemProfilesFolder(domain);
    }
    static std::optional<QString> DoGetCSProfileFolderFromParent(const std::optional<QString>& parent)
    {
        return AppColorSpaces::DoGetCSProfileFolderFromParent(parent);
    }

    // Display names and identifiers of the current display object.
    void GetDisplayNameAndIDConvoluted(QString& displayName, QString& userDisplayName,
                                       display::DisplayId& displayId) const;
    static QString XCleanDisplayName(const QString& name) { return AppDisplayNames::XCleanDisplayName(name); }
    static QString XCleanManufacturer(const QString& name) { return AppDisplayNames::XCleanManufacturer(name); }
    static QString XExtractManufacturer(QString& name) { return AppDisplayNames::XExtractManufacturer(name); }
    static int64_t XGetMonitorVIDPID(display::DisplayId id, QString& vendor, QString& product, QString& vendorHex,
                                     QString& productHex, QString& serial, QString& name, bool& hasVendor,
                                     bool& hasProduct)
    {
        return AppDisplayNames::XGetMonitorVIDPID(id, vendor, product, vendorHex, productHex, serial, name, hasVendor,
                                                  hasProduct);
    }
    static QString XGetNameFromDesc(const void* profile, bool flag)
    {
        return AppDisplayNames::XGetNameFromDesc(profile, flag);
    }
    static QString XHex4(int64_t value) { return AppDisplayNames::XHex4(value); }
    static QString XRemoveString(const QString& text, const QString& part)
    {
        return AppDisplayNames::XRemoveString(text, part);
    }

    // Whether the current display's profile serves the soft proof, and whether the tuning may rewrite it.
    bool IsZentyrProofableProfile() const;
    bool IsZentyrTuneableProfile() const;

    // Room-light switching.
    static float AmbientVeryLowLevel() { return AppRoomLight::AmbientVeryLowLevel(); }
    static float AmbientModeratelyLowLevel() { return AppRoomLight::AmbientModeratelyLowLevel(); }
    static float AmbientMediumLevel() { return AppRoomLight::AmbientMediumLevel(); }
    static float AmbientHighLevel() { return AppRoomLight::AmbientHighLevel(); }
    bool IsRoomLightSwitchingOn() const { return m_roomLight.IsRoomLightSwitchingOn(); }
    static bool IsRLSProfileName(const QString& name, bool& isLow, bool& isMed, bool& isHigh, QString& baseName)
    {
        return AppRoomLight::IsRLSProfileName(name, isLow, isMed, isHigh, baseName);
    }
    bool DoEvalRoomLightSwitching(const QString& profileName, QString& newName)
    {
        return m_roomLight.DoEvalRoomLightSwitching(profileName, newName);
    }
    void DoRoomLightSwitch() { m_roomLight.DoRoomLightSwitch(); }

    // The sample output profiles for the soft proof, and the device preview.
    void DoTestAndInstallDefaultSoftProofProfiles() { m_softProof.DoTestAndInstallDefaultSoftProofProfiles(); }
    void DoViewSoftProof(bool unused)
    {
        AppSoftProofHost host(*this);
        m_softProof.DoViewSoftProof(unused, host);
    }

    // The what's-new note: at start (false) and from the Help menu (true); the manual update check.
    void DoWhatsNewCheck(bool userAsked) { m_whatsNew.DoWhatsNewCheck(userAsked); }
    void DoMenuItemSoftwareUpdate() { m_softwareUpdate.DoMenuItemSoftwareUpdate(); }
    void AutomaticSoftwareUpdateCheck() { m_softwareUpdate.AutomaticSoftwareUpdateCheck(); }

    // Target and curve files of the current display object.
    void OpenTarget() { m_targetFiles.OpenTarget(); }
    void OpenTargetFile(const QString& path) { m_targetFiles.OpenTargetFile(path); }
    void OpenCurveFile(const QString& path) { m_targetFiles.OpenCurveFile(path); }
    void SaveTarget() { m_targetFiles.SaveTarget(); }
    int64_t SaveCurve(QString& name, QString& path) { return m_targetFiles.SaveCurve(name, path); }
    static QString GetUntitledTargetNameOnly(const QString& language)
    {
        return AppTargetFiles::GetUntitledTargetNameOnly(language);
    }

    // Printing the display information; the page set-up kept while the program runs.
    void PrintInformation() { m_printing.PrintInformation(); }
    bool DoPageSetup(bool showDialog) { return m_printing.DoPageSetup(showDialog); }
    void ClearPrintParms() { m_printing.ClearPrintParms(); }

    // Measurement runs and the sensor gate before them; the program binds what they reach.
    void setRunBindings(RunBindings bindings) { m_runBindings = std::move(bindings); }
    int64_t CalibrateAndProfile(int64_t unused, int64_t quiet) { return m_runs.CalibrateAndProfile(unused, quiet); }
    int64_t CalibrateOnly(int64_t quiet, int64_t taskList) { return m_runs.CalibrateOnly(quiet, taskList); }
    int64_t Calibrate_(QString& message, int64_t taskList) { return m_runs.Calibrate_(message, taskList); }
    int64_t PreCalibrate() { return m_runs.PreCalibrate(); }
    int64_t Profile() { return m_runs.Profile(); }
    int64_t Profile_(QString& message, const QString& profileName, int64_t listKind, int64_t skipMeasurement,
                     int64_t saveProfile)
    {
        return m_runs.Profile_(message, profileName, listKind, skipMeasurement, saveProfile);
    }
    int64_t Validate(int64_t listKind, bool showResults) { return m_runs.Validate(listKind, showResults); }
    int64_t Validate_(int64_t listKind) { return m_runs.Validate_(listKind); }
    bool SensorIsSelected(bool showMessages, bool unused, int64_t reportErrors)
    {
        return m_sensorGate.SensorIsSelected(showMessages, unused, reportErrors);
    }
    static bool SensorSupportsMonitor() { return AppSensorGate::SensorSupportsMonitor(); }
    static bool IsCreltaSensor(const QString& serial) { return AppSensorGate::IsCreltaSensor(serial); }
    bool DoingAmbientLight() const { return m_sensorGate.DoingAmbientLight(); }

private:
    ImageImportServices imageImportServices() override { return {m_env, *this, m_alerts}; }
    bool startUp();
    // The phases of the start-up, in their order.
    void askFirstRunQuestions(store::Preferences& prefs);
    void bindMenuBar();
    void removeSoftProofLeftovers();
    void removeWriterLeftovers();
    void refreshMonitorList();
    bool showSplashForAWhile();
    void chooseOneClickDisplay();
    void showMainWindow();
    void makeMenuBar();
    void showToolWindow(QPointer<QWidget>& global, tools::ToolWindow kind);

    AppEnvironment m_env;
    AppFoldersFlags m_folders;
    AppGates m_gates;
    AppCoordination m_coordination;
    AppLutWaits m_lutWaits;
    AppDisplayTypes m_displayTypes;
    AppAlerts m_alerts;
    AppExceptions m_exceptions;
    AppRoomLight m_roomLight;
    AppWhatsNew m_whatsNew;
    AppColorSpaces m_colorSpaces;
    AppSoftProof m_softProof;
    std::unique_ptr<QMenuBar> m_menuBar;
    RunBindings m_runBindings;
    AppSensorGate m_sensorGate;
    AppRuns m_runs;
    AppSoftwareUpdate m_softwareUpdate;
    AppTargetFiles m_targetFiles;
    AppPrinting m_printing;
};

}  // namespace zentyr::app
