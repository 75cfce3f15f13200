#pragma once
// The sensor wrapper behind globals.gmeasure: it waits while the tray utility holds the sensor,
// opens the ZentyrC (made once, at the first Init, and kept), has it dark-calibrated when it
// asks, and takes single readings with the indicator light on for the settling time. Every
// wait is on the one clock, so ZENTYR_SIM_TIMESCALE compresses it; the ticks are that clock's
// sixtieths of a second.
#include "common/colour/Types.h"
#include "common/plugins/ISensor.h"
#include "platform/system/Clock.h"
#include "zentyrcalqorvel/engine/TestWindows.h"

#include <chrono>
#include <functional>
#include <memory>

namespace zentyr::plugin {
class PluginHost;
}
namespace zentyr::system {
class SystemServices;
}
namespace zentyr::ui {
class DialogService;
}

namespace zentyr::qorvel {

struct MeasurementsServices {
    std::function<std::unique_ptr<plugins::ISensor>()> makeSensor;  // the CZentyrC; none: no sensor
    std::function<bool()> utilityRunning;  // App.UtilityRunning; none: the named mutex "ZentyrABusy"
    std::function<int()> sensorMode;       // globals.gSensorMode; none: 2
    ui::DialogService* dialogs = nullptr;
    system::SystemServices* system = nullptr;  // the beep
    TestWindows* windows = nullptr;            // the calibration progress and the patch window
    std::shared_ptr<system::Clock> clock;      // none: the process clock
    // App.SleepCurrentThread; none: a worker waits on the clock, the GUI thread blocks.
    std::function<void(std::chrono::milliseconds)> sleep;
    // Takes one reading (its code) through the measured display's own ramp, from either thread;
    // none: through whatever ramp the display shows. The reading's run still wanted (may be
    // none: always), asked just before each hold of the ramp.
    std::function<int64_t(const std::function<int64_t()>& read, const std::function<bool()>& runWanted)> throughOwnRamp;
};

// The ZentyrC of the loaded colorimeter library, made without arguments.
std::unique_ptr<plugins::ISensor> makeZentyrC(plugin::PluginHost& host);

class Measurements {
public:
    static constexpr int kUtilityWaitTicks = 600;
    static constexpr std::chrono::milliseconds kUtilityPause{500};
    static constexpr double kSettleTicks = 15;

    explicit Measurements(MeasurementsServices services = {});
    virtual ~Measurements();

    void setWindows(TestWindows* windows) { m_services.windows = windows; }

    // GUI thread. True when the sensor is present after opening; else "Can't open sensor!".
    bool Init();
    bool IsAvailable();
    bool NeedsCalibration();
    bool Calibrate();
    // One reading; (0, 0, 0) without a sensor or when the reading failed.
    colour::XYZColor Measure();

    // The worker's form: one reading, no window, through the display's own ramp. False (and
    // (0, 0, 0)) when none was taken: no sensor, the sensor's read failed (the placeholder it
    // leaves is never data), or another program rewrote the ramp during every try. A run let go
    // (`runWanted` false) holds the ramp no more.
    bool measure(colour::XYZColor& reading, const std::function<bool()>& runWanted = {});
    // GUI thread: the patch colour to the patch window, repainted at once, the whole delay,
    // then one reading.
    bool measure(PatchColour colour, std::chrono::milliseconds delay, colour::XYZColor& reading);
    // The one message of a failed reading.
    void showReadingFailed();

    plugins::ISensor* sensor() const { return m_sensor.get(); }

    // App.SleepCurrentThread: a worker waits on the clock, the GUI thread blocks.
    void sleep(std::chrono::milliseconds duration);

private:
    double ticks() const;
    void message(const QString& text);

    MeasurementsServices m_services;
    std::unique_ptr<plugins::ISensor> m_sensor;
};

}  // namespace zentyr::qorvel
