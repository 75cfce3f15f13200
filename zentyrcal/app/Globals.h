#pragma once
// The objects the whole calibration application shares: the display list and the current
// display object (Lutorix), the sensor object (Photrix), the preference stores, the host
// callback object, the open tool windows, the menus of the active menu bar and a few flags.
// One instance per run, made by the application and passed to whoever needs it.
#include "common/base/Result.h"
#include "common/plugins/GammaObject.h"
#include "common/plugins/SensorObject.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayFacts.h"
#include "common/store/records/DisplayInfo.h"
#include "common/ui/DialogService.h"
#include "platform/plugin/PluginHost.h"
#include "zentyrcal/app/HostCallback.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QMenuBar;

namespace zentyr::app {

// What the globals reach outside themselves at start-up.
struct GlobalsServices {
    plugin::PluginHost* host = nullptr;            // with both libraries loaded
    ui::DialogService* dialogs = nullptr;          // the no-display message and the libraries' errors
    store::DisplayFacts* displayFacts = nullptr;   // for the display records
    display::DisplayServices* displays = nullptr;  // the records' vendor and product ids
    std::function<void()> quit;                    // the framework's quit request
};

// Codes of a start-up that did not finish.
enum GlobalsError { kNoMonitors = 1, kMissingMember = 2, kNoPreferences = 3, kNoTracker = 4, kNoRecords = 5 };

class Globals {
public:
    explicit Globals(GlobalsServices services);
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    plugin::ObjectRef gGamma;
    plugin::ObjectRef gGammaTracker;
    plugin::ObjectRef gSensor;
    std::shared_ptr<store::XmlPreferences> gNewPrefs;
    std::shared_ptr<store::Kwx_Prefs> gKwx_Prefs;
    plugin::ObjectRef gRBA;
    int gPlatform = 1;
    int gReplay = 0;
    int gRealCRT = 0;
    int gAlwaysRestore = 0;
    bool gFullCalibration = false;
    bool gPrinting = false;

    QPointer<QWidget> gColorimeter, gCurves, gCurvesEdit, gHistory, gInfo;
    QPointer<QMenu> FileMenu, MenuAction, MenuGo, MenuHelp, MenuTools;
    QPointer<QAction> MenuItemAssistant, MenuItemCalibrationOff, MenuItemCalibrationOn, MenuItemConsole,
        MenuItemMatchDisplays;
    QPointer<QAction> MenuItemEditDisplayInformation, MenuItemGoBeforeAfter, MenuItemGoCheckCalibration,
        MenuItemGoCurrentSettings, MenuItemGoFullCalibration, MenuItemGoSelectDisplay, MenuItemGoSelectTarget;
    QPointer<QAction> MenuItemHelp;

    // Start-up in its fixed order; stops at the first step that fails. It first attaches the
    // simulated hardware when ZENTYR_SIMULATE=1 asks for it. With no display it
    // shows "No monitors found -- exiting application", asks the framework to quit and answers
    // kNoMonitors.
    base::Status Constructor();
    // At quit: both libraries forget the callback object, then the sensor, the tray's store and
    // the display tracker go.
    void Destructor();
    // softProofFolder: the program's sample content, the device preview's default location.
    void LoadPreferences(const QString& softProofFolder = {});
    void LoadPreferencesMonitor(const QString& softProofFolder = {});
    base::Status OpenSensor(int sensorType);
    base::Status OpenSensor(const QString& sensorName);
    void CloseSensor();
    base::Status RefreshGammaObject();
    // The tracker's current display := index (through plugins::setCurrentDisplay), then gGamma
    // read again. False, changing nothing, where there is no tracker or the library cannot set
    // its current display (the tracker itself refuses an index outside its list and keeps its
    // current one); the failure of RefreshGammaObject where the object cannot be read again.
    base::Result<bool> makeDisplayCurrent(int index);
    // Typed proxies of gGamma and gSensor as they are now.
    plugins::GammaObject gammaObject() const;
    plugins::SensorObject sensorObject() const;

    // Each global gets the child of its own name: menus of the bar, items of their menu.
    void bindMenus(const QMenuBar* menuBar);

    // The display records of the run, filled by Constructor: every caller reads and writes this
    // one table (through a GammaObject of the display), so no change waits for a folder read.
    // None before Constructor has read them.
    store::DisplayInfo* displayInfo() { return m_displayInfo.get(); }

    // The plug-in host the globals were made over; none in tests without libraries.
    plugin::PluginHost* host() const { return m_services.host; }
    store::DisplayFacts* displayFacts() const { return m_services.displayFacts; }

    // The current display object's display id, 0 when there is none.
    uint32_t currentDisplayId() const;

    // The key rule of every window (common/ui/builder/DialogKeys.h): Return or Enter pushes
    // the first visible, enabled default button, Escape the first visible, enabled cancel
    // button (a push button whose "cancel" property is true).
    static bool ProcessKeyDown(QWidget* window, const QString& key);
    static bool PushNormalButton(QWidget* window, int kind);

private:
    base::Status newSensor(bool zentyrC);
    // Hands object (or none) to both libraries; the declaration of a set-object global that is
    // missing, nullptr when both took it.
    const char* setLibrariesCallbackObject(ZPObject* object);
    base::Status WriteDatabase();
    bool sensorInformation(QString& version, QString& serial) const;
    GlobalsServices m_services;
    HostCallbackContext m_callbackContext;
    std::unique_ptr<store::DisplayInfo> m_displayInfo;
};

}  // namespace zentyr::app
