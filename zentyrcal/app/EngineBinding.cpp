/*
 * Connects the measurement engine to the application, its windows and the current display's
 * record. Small adapters forward the engine's calls, and RunServices gathers them with the proxies
 * and settings of one run into the context the engine receives.
 */
#include "zentyrcal/app/EngineBinding.h"

#include "common/store/device/SensorMode.h"
#include "common/store/records/DeviceSupport.h"
#include "common/store/records/DisplayInfo.h"
#include "common/ui/ErrorDisplay.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/HostCallback.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace zentyr::app {

void AppEngineServices::ProcessEvents() { QCoreApplication::processEvents(); }

void AppEngineServices::UnhandledException(const std::exception& error)
{
    // Shown on the current display and marked as not fatal.
    const AppEnvironment& env = m_app.environment();
    ui::DisplayError(env.dialogs, env.globals.currentDisplayId(), QString::fromUtf8(error.what()), 0,
                     QStringLiteral("App"), QStringLiteral("UnhandledException"), false, 6);
}

void MainWindowHost::hide()
{
    if (m_access && m_access->exists())
        m_access->instance().hide();
}

void MainWindowHost::show()
{
    if (m_access && m_access->exists())
        m_access->instance().show();
}

// The bar is held by a QPointer, which turns null when the bar is destroyed, so later calls find
// no bar instead of a dangling pointer.
bool QtMenuBar::visible() const { return m_bar && m_bar->isVisible(); }

void QtMenuBar::setVisible(bool visible)
{
    if (m_bar)
        m_bar->setVisible(visible);
}

QString StoreDisplayRecord::GetValue(const QString& key, const QString& defaultValue) const
{
    return m_records.GetValue(m_gamma, key, defaultValue);
}

void StoreDisplayRecord::SetValue(const QString& key, const QString& value) { m_records.SetValue(m_gamma, key, value); }
void StoreDisplayRecord::WriteRecord() { m_records.WriteRecord(m_gamma); }

int64_t StoreDisplayRecord::SensorMode() const
{
    // Without a monitor list the mode is -1.
    return m_monitors ? store::MonitorListTechnology::SensorMode(*m_monitors, m_records, m_gamma) : -1;
}

// The context points at members of this object, and the record refers to m_gamma, so the object
// must stay in place and outlive the users of its context. The pointers in parts are borrowed and
// must last as long.
RunServices::RunServices(App& app, Parts parts)
    : m_gamma(app.environment().globals.gammaObject()), m_sensor(app.environment().globals.sensorObject()), m_app(app)
{
    Globals& globals = app.environment().globals;
    if (store::DisplayInfo* records = globals.displayInfo())
        m_record = std::make_unique<StoreDisplayRecord>(*records, m_gamma, parts.monitors);
    // The proxies exist either way; a null pointer tells the engine that there is no display
    // object or sensor behind them.
    m_context.gamma = globals.gGamma ? &m_gamma : nullptr;
    m_context.sensor = globals.gSensor ? &m_sensor : nullptr;
    m_context.dialogs = &app.environment().dialogs;
    m_context.takingLibraryReports = &takingLibraryReports;
    m_context.preferences = globals.gNewPrefs.get();
    m_context.app = &m_app;
    m_context.mainWindow = parts.mainWindow;
    m_context.menuBar = parts.menuBar;
    m_context.record = m_record.get();
    m_context.history = parts.history;
    m_context.displays = app.environment().displays;
    m_context.clock = std::move(parts.clock);
    // Evaluated at each call, so a changed program mode shows during the run, whereas realCRT
    // below is fixed when the run is made.
    m_context.programMode = [&globals] { return Utils::AppFlavor(globals); };
    m_context.realCRT = globals.gRealCRT != 0;
    m_context.dataFolder = App::writableAppFolder();
    m_luminance.fullCalibration = [&globals] { return globals.gFullCalibration; };
    // Without display facts monitorName stays unset. The lambda copies the pointer, because the
    // variable ends with this statement.
    if (store::DisplayFacts* facts = app.environment().displayFacts)
        m_luminance.monitorName = [facts](display::DisplayId id) {
            return store::DeviceSupport::GetMonitorNameNEW(*facts, id);
        };
    m_luminance.cursor = parts.cursor;
}

}  // namespace zentyr::app
