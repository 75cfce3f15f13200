#pragma once
// The program's side of a measurement run: the application object, the main window, the menu
// bar and the current display's record behind the engine's narrow interfaces, and one run's
// services (the display object and sensor proxies as they are now, the history) made from the
// globals.
#include "common/plugins/GammaObject.h"
#include "common/plugins/SensorObject.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/engine/CoreLuminance.h"
#include "zentyrcal/engine/EngineServices.h"

#include <QMenuBar>
#include <QPointer>

#include <memory>

namespace zentyr::store {
class DisplayInfo;
class MonitorList;
}  // namespace zentyr::store

namespace zentyr::app {

class AppEngineServices : public engine::IAppServices {
public:
    explicit AppEngineServices(App& app) : m_app(app) {}
    void AllowEventsFor(int64_t ticks) override { m_app.AllowEventsFor(ticks); }
    void ProcessEvents() override;
    bool AppDialogExists() const override { return m_app.AppDialogExists; }
    void HideNetbookWindow() override { m_app.HideNetbookWindow(); }
    void ShowNetBookWindow() override { m_app.ShowNetBookWindow(); }
    QString fAppFolder() const override { return m_app.fAppFolder.value_or(QString()); }
    int64_t m_displayType() const override { return m_app.m_displayType; }
    void setDisplayType(int64_t code) override { m_app.m_displayType = code; }
    int64_t fIndexWideLED() const override { return m_app.fIndexWideLED; }
    int64_t IndexBacklightPopupToFirmware(int64_t index) const override
    {
        return m_app.IndexBacklightPopupToFirmware(index);
    }
    // The application's handler: the error dialog with what went wrong.
    void UnhandledException(const std::exception& error) override;

private:
    App& m_app;
};

// The main window through its access; nothing while it does not exist.
class MainWindowHost : public engine::IMainWindowHost {
public:
    explicit MainWindowHost(MainWindowAccess* access) : m_access(access) {}
    void hide() override;
    void show() override;

private:
    MainWindowAccess* m_access;
};

class QtMenuBar : public engine::IMenuBar {
public:
    explicit QtMenuBar(QMenuBar* bar) : m_bar(bar) {}
    bool present() const override { return !m_bar.isNull(); }
    bool visible() const override;
    void setVisible(bool visible) override;

private:
    QPointer<QMenuBar> m_bar;
};

// The record of one display object in the run's record table.
class StoreDisplayRecord : public engine::IDisplayRecord {
public:
    StoreDisplayRecord(store::DisplayInfo& records, const store::RecordGamma& gamma, const store::MonitorList* monitors)
        : m_records(records), m_gamma(gamma), m_monitors(monitors)
    {
    }
    QString GetValue(const QString& key, const QString& defaultValue) const override;
    void SetValue(const QString& key, const QString& value) override;
    void WriteRecord() override;
    int64_t SensorMode() const override;

private:
    store::DisplayInfo& m_records;
    const store::RecordGamma& m_gamma;
    const store::MonitorList* m_monitors;
};

// What one run stands on, made when the run's window opens: the current display object and
// sensor as they are then.
class RunServices {
public:
    struct Parts {
        engine::IMainWindowHost* mainWindow = nullptr;
        engine::IMenuBar* menuBar = nullptr;
        tools::IDisplayHistory* history = nullptr;
        const store::MonitorList* monitors = nullptr;
        std::shared_ptr<system::Clock> clock;
        ui::CursorControl* cursor = nullptr;  // kept shown while the user turns the display's controls
    };
    RunServices(App& app, Parts parts);
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    const engine::EngineContext& context() const { return m_context; }
    // The run's display-object proxy, which a tracker binds again when it replaces the object.
    plugins::GammaObject& gamma() { return m_gamma; }
    // What the luminance tasks reach besides: the full-calibration choice, display names, the cursor.
    const engine::LuminanceServices& luminanceServices() const { return m_luminance; }

private:
    plugins::GammaObject m_gamma;
    plugins::SensorObject m_sensor;
    AppEngineServices m_app;
    std::unique_ptr<StoreDisplayRecord> m_record;
    engine::EngineContext m_context;
    engine::LuminanceServices m_luminance;
};

}  // namespace zentyr::app
