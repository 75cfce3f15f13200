#pragma once
// What the run entries and the sensor gate reach outside the application object: the sensor
// object and the current display object's run members with the library's stay-awake timer
// (RunWorld), the four run windows on their one protocol (RunWindows), the windows other
// parts of the program own (RunHooks) and the open tool windows. The program binds them in
// AppRunBindings.h; tests hand in doubles.
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace zentyr::tools {
class OpenToolWindows;
}  // namespace zentyr::tools

namespace zentyr::app {

class RunWorld {
public:
    virtual ~RunWorld() = default;
    // Globals.gSensor as it is at each call: the preferences dialog may replace it.
    virtual int32_t Initialize(int32_t model, int32_t reportErrors) = 0;
    virtual bool DeviceIsPresent() = 0;
    virtual void SetAttached(int32_t attached) = 0;
    // The current display object.
    virtual void TargetHasChanged() = 0;
    virtual int32_t GetTargetKelvin() const = 0;
    // The display profile written into the user's profile folder: 0 or the writer's code.
    virtual int32_t SaveProfileToDisk(const QString& name, int32_t singlePointGamma, bool setSystemProfile) = 0;
    // The current display's video LUT from its installed profile's vcgt again.
    virtual void LoadLUTFromProfile() = 0;
    // The library's keep-awake timer; 0 when the desktop refused, which GoBackToSleep ignores.
    virtual uint64_t StayAwake() = 0;
    virtual void GoBackToSleep(uint64_t handle) noexcept = 0;
};

enum class RunWindowKind { Calibrate, PreCalibrate, Profile, Validate };

class RunWindows {
public:
    virtual ~RunWindows() = default;
    // Makes the window (its Open sets up the task), FinishCreateSelf with the selector, then
    // DoModal; the window goes once DoModal has answered its end code.
    virtual int64_t run(RunWindowKind kind, int64_t selector) = 0;
};

struct RunHooks {
    std::function<void()> showPreferencesDialog;               // App.ShowPreferencesDialog, modal
    std::function<void()> showValidationResults;               // the results window's one instance, modal
    // SleepCurrentThread; none: the thread blocks until the clock has moved on, no events run.
    std::function<void(std::chrono::milliseconds)> sleepCurrentThread;
};

struct RunBindings {
    RunWorld* world = nullptr;
    RunWindows* windows = nullptr;
    RunHooks hooks;
    tools::OpenToolWindows* toolWindows = nullptr;  // refreshed after a run; none: none refreshed
};

// Taken for one run; released on every way out, a step that throws included.
class StayAwakeHold {
public:
    explicit StayAwakeHold(RunWorld& world) : m_world(world), m_handle(world.StayAwake()) {}
    ~StayAwakeHold() { m_world.GoBackToSleep(m_handle); }
    StayAwakeHold(const StayAwakeHold&) = delete;
    StayAwakeHold& operator=(const StayAwakeHold&) = delete;

private:
    RunWorld& m_world;
    uint64_t m_handle;
};

}  // namespace zentyr::app
