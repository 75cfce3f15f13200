/*
 * Drives a single sensor object through services supplied by the caller, several of which may be
 * absent and then have a fallback or are skipped. Init creates the sensor and the other methods
 * work on it. NeedsCalibration and Calibrate run Init themselves, but the measuring methods do not
 * and simply fail if no sensor has been opened. Pauses go through sleep and elapsed time through
 * ticks, so a replacement sleep must let the same clock advance.
 */
#include "zentyrcalqorvel/engine/Measurements.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/plugins/SensorObject.h"
#include "common/texts/AnalysisEngine.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/DialogService.h"
#include "platform/plugin/PluginHost.h"
#include "platform/process/ProgramMutexes.h"
#include "platform/system/SystemServices.h"
#include "platform/usb/AccessRefusal.h"

#include <cmath>

namespace zentyr::qorvel {
namespace {

constexpr int32_t kInitializeModel = 0, kReportErrors = 1;
constexpr int32_t kReadDisplayType = 0, kDarkCounts = 0;

}  // namespace

// Gives null when the host makes no object. With this as makeSensor, Init then holds no sensor and
// tries to make one again at its next call.
std::unique_ptr<plugins::ISensor> makeZentyrC(plugin::PluginHost& host)
{
    plugin::ObjectRef object(host.newInstance(plugins::declarations::kZentyrCClass));
    if (!object)
        return nullptr;
    return std::make_unique<plugins::SensorObject>(host, std::move(object));
}

Measurements::Measurements(MeasurementsServices services) : m_services(std::move(services))
{
    // Filled in once here, so ticks and sleep can use the clock without testing it.
    if (!m_services.clock)
        m_services.clock = system::processClock();
}

Measurements::~Measurements() = default;

// The clock's count is taken as microseconds: 250000 gives 15 ticks.
double Measurements::ticks() const { return double(m_services.clock->now().count()) * 60.0 / 1e6; }

void Measurements::sleep(std::chrono::milliseconds duration)
{
    if (m_services.sleep)
        m_services.sleep(duration);
    else if (isGuiThread())
        system::blockFor(*m_services.clock, duration);  // the user interface waits too
    else
        m_services.clock->wait(duration);
}

void Measurements::message(const QString& text)
{
    if (m_services.dialogs)
        m_services.dialogs->message({.message = text});
}

bool Measurements::Init()
{
    const auto utilityRunning = [this] {
        return m_services.utilityRunning ? m_services.utilityRunning() : process::UtilityRunning();
    };
    // The limit of 600 ticks is 10 seconds and each pause is 30 ticks. The comparison is strict,
    // so with exact pauses the loop gives up after the 21st, at 630 ticks.
    const int64_t start = int64_t(ticks());
    while (utilityRunning()) {
        sleep(kUtilityPause);
        if (int64_t(ticks()) - start > kUtilityWaitTicks)
            break;
    }
    // Still busy after the wait: the user hears it, and the device's own claim decides.
    if (utilityRunning() && m_services.system)
        (void)m_services.system->beep();
    if (!m_sensor && m_services.makeSensor)
        m_sensor = m_services.makeSensor();
    (void)usb::takeAccessRefusal();  // only what this opening meets
    // A sensor kept from an earlier call is initialised and reset again too. The result of
    // Initialize is dropped, since presence afterwards is what decides.
    if (m_sensor) {
        (void)m_sensor->Initialize(kInitializeModel, kReportErrors);
        m_sensor->ResetCalibration(m_services.sensorMode ? m_services.sensorMode() : plugins::ISensor::kZB_STANDARD);
        if (m_sensor->DeviceIsPresent())
            return true;
    }
    // A colorimeter that is there but refused to this user: say which, and how to grant it.
    const std::optional<usb::AccessRefusal> refused = usb::takeAccessRefusal();
    message(refused ? QString::fromStdString(usb::accessRefusalText(*refused))
                    : texts::Qorvel_Strings1::kCantOpenSensor());
    return false;
}

bool Measurements::IsAvailable() { return m_sensor && m_sensor->DeviceIsPresent(); }

// More than a query: through Init it can wait, reset the calibration and show the failure message.
// False can also mean that there is no sensor.
bool Measurements::NeedsCalibration()
{
    (void)Init();
    return IsAvailable() && m_sensor->NeedsBlackCalibration();
}

// True also when the sensor asked for no calibration. A failed one still closes the progress
// display before false is returned.
bool Measurements::Calibrate()
{
    bool result = Init();
    if (!IsAvailable())
        return false;
    if (m_sensor->NeedsBlackCalibration()) {
        if (m_services.windows)
            m_services.windows->showCalibrationProgress();
        if (m_sensor->DoBlackCalibration() != 0)
            result = false;
        if (m_services.windows)
            m_services.windows->closeCalibrationProgress();
    }
    return result;
}

colour::XYZColor Measurements::Measure()
{
    colour::XYZColor reading{};
    (void)measure(reading);
    return reading;
}

bool Measurements::measure(colour::XYZColor& reading, const std::function<bool()>& runWanted)
{
    // Cleared before the first exit, so no failure leaves the caller an old value.
    reading = {0, 0, 0};
    if (!IsAvailable())
        return false;
    // The reading goes to a local first because throughOwnRamp may call read more than once; the
    // caller's variable is set only after success. Without throughOwnRamp, runWanted is not
    // consulted.
    colour::XYZColor taken{};
    const auto read = [&]() -> int64_t {
        // Time spent switching the light on counts toward settling: if that took 5 ticks, 10
        // remain, and 166.7 ms is rounded up to 167. The loop measures again after each sleep, so
        // one that ends early is made up.
        const double start = ticks();
        (void)m_sensor->SetLED(plugins::ISensor::kLedOn, 0);
        // 15 ticks from just before the light went on.
        for (double left = start + kSettleTicks - ticks(); left > 0; left = start + kSettleTicks - ticks())
            sleep(std::chrono::milliseconds(int64_t(std::ceil(left * 1000.0 / 60.0))));
        (void)m_sensor->SetLED(plugins::ISensor::kLedOff, 0);
        taken = {};
        return m_sensor->ReadXYZ(taken, kReadDisplayType, kDarkCounts);
    };
    if ((m_services.throughOwnRamp ? m_services.throughOwnRamp(read, runWanted) : read()) != 0)
        return false;  // the sensor object's placeholder stays out of the report
    reading = taken;
    return true;
}

bool Measurements::measure(PatchColour colour, std::chrono::milliseconds delay, colour::XYZColor& reading)
{
    // The patch is repainted before the delay starts, so the whole delay passes with the new
    // colour showing. The light's settling time comes on top: a delay of 500 ms means at least 750
    // ms before the sensor is read.
    requireGuiThread("Measurements::measure with a patch colour");
    if (m_services.windows) {
        m_services.windows->setPatchColour(colour);
        m_services.windows->refreshPatch();
    }
    sleep(delay);
    return measure(reading);
}

void Measurements::showReadingFailed() { message(texts::AnalysisEngine::kSensorReadingFailed()); }

}  // namespace zentyr::qorvel
