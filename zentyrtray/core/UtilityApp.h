#pragma once
// The application object of ZentyrTray: one per run, holding the utility's state and globals,
// with the operations the other parts of the utility call under their own names. The code
// lives in small classes by concern (state, other programs and the sensor, flags and log,
// errors, alerts, status icon, text helpers, the calibration program's search); the start-up,
// the status menu and the commands come with the parts that add theirs.
#include "common/store/records/DisplayInfo.h"
#include "common/store/records/RecordGamma.h"
#include "zentyrtray/core/Alerts.h"
#include "zentyrtray/core/CallbackObject.h"
#include "zentyrtray/core/ErrorHandling.h"
#include "zentyrtray/core/FlagsAndLog.h"
#include "zentyrtray/core/Globals.h"
#include "zentyrtray/core/ProgramMutexes.h"
#include "zentyrtray/core/StatusIcon.h"
#include "zentyrtray/core/TextHelpers.h"
#include "zentyrtray/core/TrayPictures.h"
#include "zentyrtray/core/UtilityServices.h"
#include "zentyrtray/core/UtilityState.h"

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace zentyr::tray {

class UtilityApp {
public:
    explicit UtilityApp(UtilityServices services);
    UtilityApp(const UtilityApp&) = delete;
    UtilityApp& operator=(const UtilityApp&) = delete;

    UtilityServices& services() { return m_services; }
    Globals& globals() { return m_globals; }
    UtilityState& state() { return m_state; }
    TrayPictures& pictures() { return m_pictures; }
    Alerts& alerts() { return m_alerts; }

    // Room-light level bounds: a level at or below one is in its class.
    static float AmbientVeryLowLevel() { return 3.0f; }
    static float AmbientModeratelyLowLevel() { return 13.0f; }
    static float AmbientMediumLevel() { return 30.0f; }
    static float AmbientHighLevel() { return 65.0f; }

    // Life cycle (the start-up and the quit path are the program's, zentyrtray/app).
    // Raises the utility's visible window, if any, and counts the utility as active.
    void DoActivate();
    bool _FileQuit_Action();
    void DoEnableMenuItems() {}
    void DoQuit(const QString& text = {}) { m_mutexes.DoQuit(text); }

    // Other programs and the sensor.
    bool VoskIsRunning() { return m_mutexes.VoskIsRunning(); }
    bool QorvelIsRunning() { return m_mutexes.QorvelIsRunning(); }
    bool DoMutexSetBusy() { return m_mutexes.DoMutexSetBusy(); }
    void DoMutexClearBusy() { m_mutexes.DoMutexClearBusy(); }
    void SaveVoskStatus(bool running) { m_mutexes.SaveVoskStatus(running); }
    bool VoskStatusChanged(bool& running) { return m_mutexes.VoskStatusChanged(running); }
    bool IsSensorAvailable() { return m_mutexes.IsSensorAvailable(); }

    // Flags and log.
    FlagsAndLog& log() { return m_log; }
    void FlagsInit() { m_log.FlagsInit(); }
    void LogInit() { m_log.LogInit(); }
    void LogWrite(const QString& text, bool timeStamp, int64_t before, int64_t after)
    {
        m_log.LogWrite(text, timeStamp, before, after);
    }
    void StatusLogAdd(const QString& text) { m_log.StatusLogAdd(text); }

    // Errors (Utils.DisplayError and Utils.DebugMsgBox included).
    static bool GetExceptionData(const std::exception_ptr& error, int64_t& number, QString& text)
    {
        return ErrorHandling::GetExceptionData(error, number, text);
    }
    void HandleExceptionByCode(const std::exception_ptr& error, int64_t module, int64_t code, bool flag)
    {
        m_errors.HandleExceptionByCode(error, module, code, flag);
    }
    void DisplayError(const QString& message, int64_t code, const QString& source, const QString& location, bool fatal,
                      int placement) const
    {
        m_errors.DisplayError(message, code, source, location, fatal, placement);
    }
    static void DebugMsgBox(const QString& text) { ErrorHandling::DebugMsgBox(text); }
    ErrorHandling& errors() { return m_errors; }

    // Version, stage and names.
    QString GetVersionString(const QString& prefix) const;
    void GetStageStrings(QString& shortWord, QString& longWord);
    QString resourcesFolder() const;
    static QString GetOSUserName();

    // The callback object handed to both libraries (kept in fRBA).
    plugin::ObjectRef fRBA;
    plugin::ObjectRef newCallbackObject(plugin::PluginHost& host);

    // Status icon and visibility.
    void DoSetMenuIcon(int64_t ambient, int64_t lut, int64_t recal, int64_t certified)
    {
        m_statusIcon.DoSetMenuIcon(ambient, lut, recal, certified);
    }
    void DoSetToolTip() { m_statusIcon.DoSetToolTip(); }
    void DoMakeCocoaMenuClickActionAvailable() { m_statusIcon.DoMakeCocoaMenuClickActionAvailable(); }
    bool IsMyProcessVisible() const { return m_statusIcon.IsMyProcessVisible(); }
    void DoSetVisibility(bool visible) { m_statusIcon.DoSetVisibility(visible); }

    // Pictures and sound.
    PictureRef GetZentyrIcon() { return m_pictures.ZentyrCUtilityIcon(); }
    // The click sound, when there is one; a sound that cannot be played changes nothing.
    void playClick();

    // Text helpers and prompts.
    TextHelpers& text() { return m_text; }
    bool DoTextPrompt(const QString& prompt, bool showCancel, int64_t screenIndex)
    {
        return m_text.DoTextPrompt(prompt, showCancel, screenIndex);
    }
    bool DoTextPromptWithReply(const QString& prompt, QString& reply, bool showCancel, int64_t screenIndex)
    {
        return m_text.DoTextPromptWithReply(prompt, reply, showCancel, screenIndex);
    }
    int32_t TickCount() const { return m_text.TickCount(); }

    // Alerts, about box, notifications and placement.
    bool DoAlert(const QString& message, bool offerDontShow, bool showCancel, bool dismissItself)
    {
        return m_alerts.DoAlert(message, offerDontShow, showCancel, dismissItself);
    }
    void DoAbout(bool atStartup, bool showUserName) { m_alerts.DoAbout(atStartup, showUserName); }
    static UserNotification CreateOSXNotification(const QString& title, const QString& subTitle,
                                                  const QString& informativeText)
    {
        return Alerts::CreateOSXNotification(title, subTitle, informativeText);
    }
    static void DoCenterOnMainScreen(QWidget* window, bool centreVertically)
    {
        Alerts::DoCenterOnMainScreen(window, centreVertically);
    }

    // The calibration program beside the utility, searched in fAppFolder.
    void SetMainAppName();
    // Links each display object of the tracker to its record in the found calibration
    // program's records (DisplayInfo.UpdateGammaObjects).
    void UpdateGammaObjects(ZPObject* tracker);
    void UpdateGammaObjects(std::span<store::RecordGamma* const> tracker);
    // The records the last UpdateGammaObjects read; null before the first.
    const store::DisplayInfo* displayRecords() const { return m_displayRecords.get(); }

    // The status-menu commands: run by the dispatcher the program installs; without one the
    // entry keeps what it receives, in order.
    void DoHandleZentyrAMenu(int64_t command, const QString& title)
    {
        if (m_menuHandler)
            m_menuHandler(command, title);
        else
            m_receivedCommands.emplace_back(command, title);
    }
    const std::vector<std::pair<int64_t, QString>>& receivedCommands() const { return m_receivedCommands; }
    void setMenuHandler(std::function<void(int64_t, const QString&)> handler) { m_menuHandler = std::move(handler); }
    // Room-light profile switching for the displays now attached, through the refresh the
    // background tasks install (installRoomLightSwitching); nothing until then.
    void DoRefreshRLSDisplays(bool checkMonitors)
    {
        if (m_roomLightRefresh)
            m_roomLightRefresh(checkMonitors);
    }
    void setRoomLightRefresh(std::function<void(bool)> refresh) { m_roomLightRefresh = std::move(refresh); }

private:
    UtilityServices m_services;
    Globals m_globals;
    UtilityState m_state;
    ErrorHandling m_errors;
    FlagsAndLog m_log;
    ProgramMutexes m_mutexes;
    TrayPictures m_pictures;
    StatusIcon m_statusIcon;
    TextHelpers m_text;
    Alerts m_alerts;
    CallbackContext m_callbackContext;
    std::unique_ptr<store::DisplayInfo> m_displayRecords;
    std::vector<std::pair<int64_t, QString>> m_receivedCommands;
    std::function<void(bool)> m_roomLightRefresh;
    std::function<void(int64_t, const QString&)> m_menuHandler;
};

}  // namespace zentyr::tray
