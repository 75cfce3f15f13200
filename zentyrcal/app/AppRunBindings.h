#pragma once
// The program's side of the run entries: HostRunWorld over the globals' sensor and display
// objects and the calibration library's globals, EngineRunWindows over the engine's run
// windows, each made for one run over the program's services as they are then.
#include "zentyrcal/wizard/AppRunWorld.h"
#include "zentyrcal/app/EngineBinding.h"
#include "zentyrcal/engine/ProfileDialogs.h"

#include <functional>

namespace zentyr::ui {
struct DialogContext;
}

namespace zentyr::app {

class HostRunWorld : public RunWorld {
public:
    HostRunWorld(Globals& globals, const plugin::PluginHost& host) : m_globals(globals), m_host(host) {}

    int32_t Initialize(int32_t model, int32_t reportErrors) override;
    bool DeviceIsPresent() override;
    void SetAttached(int32_t attached) override;
    void TargetHasChanged() override;
    int32_t GetTargetKelvin() const override;
    int32_t SaveProfileToDisk(const QString& name, int32_t singlePointGamma, bool setSystemProfile) override;
    void LoadLUTFromProfile() override;
    uint64_t StayAwake() override;
    void GoBackToSleep(uint64_t handle) noexcept override;

private:
    ZPObject* sensor() const;
    ZPObject* gamma() const;
    template <typename Fn>
    Fn global(const char* declaration) const;

    Globals& m_globals;
    const plugin::PluginHost& m_host;
};

// A calibration window of the program's own making over the run's context: FinishCreateSelf
// with the selector, then DoModal's end code.
using CalibrateWindowRun =
    std::function<int64_t(const ui::DialogContext& ui, const engine::EngineContext& engine, int64_t selector)>;

struct EngineRunParts {
    const plugin::PluginHost* host = nullptr;
    const ui::DialogContext* dialogContext = nullptr;
    RunServices::Parts services;                // main window, menu bar, history, monitors, clock, cursor
    engine::MeasuringWindowServices measuring;  // the end-of-reading sound
    CalibrateWindowRun calibrate;               // none: the engine's CalibrateDialog over the run's services
};

class EngineRunWindows : public RunWindows {
public:
    EngineRunWindows(App& app, EngineRunParts parts) : m_app(app), m_parts(std::move(parts)) {}
    int64_t run(RunWindowKind kind, int64_t selector) override;

private:
    App& m_app;
    EngineRunParts m_parts;
};

}  // namespace zentyr::app
