/*
 * Takes one room-light reading on request and reports the outcome in an alert. It pauses the
 * room-light timer, claims the busy state, reads the sensor and releases it, then frees the busy
 * state, refreshes the displays after a successful reading and runs the timer's body. If the busy
 * state is already entered, it only alerts and leaves the timer alone.
 */
#include "zentyrtray/tasks/ManualMeasurement.h"

#include "common/texts/UtilityStrings.h"
#include "common/texts/UtilityStringsCHANGED.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/tasks/AmbientLightTimer.h"

namespace zentyr::tray {

void TakeManualMeasurement(UtilityApp& app)
{
    namespace u = texts::UtilityStrings;
    // Read before DoActivate, which may change it, so that the end can hide the application again.
    const bool wasHidden = !app.IsMyProcessVisible();
    app.DoActivate();
    UtilityState& state = app.state();
    AmbientLightTimer* timer = state.fTimerAmbientLight;
    const auto alert = [&app](const QString& text) { app.DoAlert(text, false, false, true); };
    if (state.fMutexBusyEntered) {
        alert(texts::UtilityStringsCHANGED::kSensorBusy());
    } else {
        const bool wasEnabled = timer ? timer->Disable() : false;
        bool measured = false;
        app.DoMutexSetBusy();
        {
            // This scope destroys the sensor object before the busy state is cleared.
            std::unique_ptr<TraySensor> sensor;
            if (app.globals().IsZentyrC() && app.services().plugins)
                sensor = app.services().plugins->newZentyrC();
            if (!sensor) {
                alert(u::kSensorError());
            } else {
                bool present = sensor->DeviceIsPresent();
                // An absent sensor gets one try at initialization; presence is asked again only if
                // that answers 0.
                if (!present && sensor->Initialize(0, 0) == 0)
                    present = sensor->DeviceIsPresent();
                colour::XYZColor reading;
                if (!present) {
                    alert(u::kSensorNotFound());
                } else if (sensor->ReadAmbientLight(reading) != 0) {
                    alert(u::kSensorError());
                } else {
                    QString name;
                    if (timer) {
                        timer->ClearMeasurements();
                        timer->StoreValue(reading);
                    }
                    alert(u::kCurrent() + QLatin1Char(' ') +
                          AmbientLightTimer::GetLightLevelString(float(reading.Y), name));
                    measured = true;
                }
                sensor->Release();
            }
        }
        app.DoMutexClearBusy();
        if (measured)
            app.DoRefreshRLSDisplays(true);
        if (timer) {
            // A timer that was off is not enabled here, but its body runs either way, also after a
            // failed reading.
            if (wasEnabled)
                timer->Enable();
            timer->AmbientLightTimerEvent();
        }
    }
    if (wasHidden)
        app.DoSetVisibility(false);
}

}  // namespace zentyr::tray
