#pragma once
// What a measurement run reaches outside the engine, each through a narrow interface: the
// display object and the sensor (the plug-in proxies), the dialogs, the application's
// services, the main window, the menu bar, the current display's record, the display
// history, the video LUT and the one clock. The program binds them to its objects; tests
// hand in doubles.
#include "common/plugins/IGamma.h"
#include "common/plugins/ISensor.h"
#include "common/ui/ErrorDisplay.h"
#include "platform/display/DisplayServices.h"
#include "platform/system/Clock.h"
#include "zentyrcal/tools/DisplayHistory.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zentyr::store {
class Preferences;
}

namespace zentyr::engine {

// The application object's services a run uses.
class IAppServices {
public:
    virtual ~IAppServices() = default;
    // Waits ticks / 60 s while events go on being processed.
    virtual void AllowEventsFor(int64_t ticks) = 0;
    // The application's process-events call: handles what is pending and returns.
    virtual void ProcessEvents() = 0;
    virtual bool AppDialogExists() const = 0;
    virtual void HideNetbookWindow() = 0;
    virtual void ShowNetBookWindow() = 0;
    virtual QString fAppFolder() const = 0;
    virtual int64_t m_displayType() const = 0;
    virtual void setDisplayType(int64_t code) = 0;
    virtual int64_t fIndexWideLED() const = 0;
    virtual int64_t IndexBacklightPopupToFirmware(int64_t index) const = 0;
    // The application's exception handling, told of a step that raised one.
    virtual void UnhandledException(const std::exception& error) = 0;
};

// The main window, hidden while a run measures.
class IMainWindowHost {
public:
    virtual ~IMainWindowHost() = default;
    virtual void hide() = 0;
    virtual void show() = 0;
};

// The system menu bar, hidden while a measurement window is open.
class IMenuBar {
public:
    virtual ~IMenuBar() = default;
    virtual bool present() const = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
};

// The record of the current display (DisplayInfo on the current display object) and the
// monitor database's sensor mode for it.
class IDisplayRecord {
public:
    virtual ~IDisplayRecord() = default;
    virtual QString GetValue(const QString& key, const QString& defaultValue) const = 0;
    virtual void SetValue(const QString& key, const QString& value) = 0;
    // Writes the record file (company "Orvanta", the program's folder).
    virtual void WriteRecord() = 0;
    // -1 when the display is not listed.
    virtual int64_t SensorMode() const = 0;
};

// The display tracker: makes the current display object one of a calibration kind
// (LutorixTracker.ReplaceCurrent, 1 CCalG, 2 CCalGB) and the program's current object
// (Globals.RefreshGammaObject); the run's gamma stands for the new object from then on.
class IGammaTracker {
public:
    virtual ~IGammaTracker() = default;
    virtual void ReplaceCurrent(int64_t kind) = 0;
};

// A step that cannot go on: the framework's exceptions, each with the code the run ends with.
class StepError : public std::logic_error {
public:
    StepError(int64_t code, const char* what) : std::logic_error(what), m_code(code) {}
    int64_t code() const { return m_code; }

private:
    int64_t m_code;
};
inline constexpr int64_t kNilObjectCode = 9001, kIllegalCastCode = 9002;
// A missing display object, sensor or record where a step uses it.
class NilObjectError : public StepError {
public:
    explicit NilObjectError(const char* what) : StepError(kNilObjectCode, what) {}
};
// The display object is not of the kind a step needs.
class IllegalCastError : public StepError {
public:
    explicit IllegalCastError(const char* what) : StepError(kIllegalCastCode, what) {}
};

struct EngineContext {
    plugins::IGamma* gamma = nullptr;
    plugins::ISensor* sensor = nullptr;
    ui::DialogService* dialogs = nullptr;
    // The program's capture of the libraries' reports, for a step that tells a failure in one
    // box of its own; none: they show their own.
    ui::LibraryReportTaking takingLibraryReports;
    store::Preferences* preferences = nullptr;  // the don't-show-again answers
    IAppServices* app = nullptr;
    IMainWindowHost* mainWindow = nullptr;
    IMenuBar* menuBar = nullptr;
    IDisplayRecord* record = nullptr;
    tools::IDisplayHistory* history = nullptr;
    IGammaTracker* tracker = nullptr;              // windows that switch the display object's kind
    display::DisplayServices* displays = nullptr;  // the video LUT
    std::shared_ptr<system::Clock> clock;
    std::function<int64_t()> programMode;  // Utils.AppFlavor
    bool realCRT = false;                  // Globals.gRealCRT
    QString dataFolder;                    // where a readings log would go

    plugins::IGamma& Gamma() const;
    plugins::ISensor& Sensor() const;
    IDisplayRecord& Record() const;
    system::Clock& Clock() const;
    int64_t AppFlavor() const { return programMode ? programMode() : 0; }
    display::DisplayId currentDisplay() const { return gamma ? gamma->GetMonitorHandle() : 0; }
};

}  // namespace zentyr::engine
