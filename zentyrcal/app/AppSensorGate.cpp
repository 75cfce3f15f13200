/*
 * Decides whether a measurement run may start, by asking the current sensor object for its device.
 * SensorIsSelected first waits, within a limit, for the tray utility to let go, then opens the
 * sensor and checks that it is there. If it is missing, the user is told and sent to the
 * preferences, and the sensor is asked once more. The sensor object is fetched through world() at
 * each stage, because the preferences can exchange it.
 */
#include "zentyrcal/app/AppSensorGate.h"

#include "common/texts/Vosk3_10_Strings.h"
#include "platform/system/Clock.h"
#include "platform/usb/AccessRefusal.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/AppCoordination.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/RuntimeExceptions.h"

#include <algorithm>
#include <thread>

namespace zentyr::app {

namespace {
constexpr int32_t kSensorModel = 1;
}

void AppSensorGate::blockFor(system::Clock& clock, std::chrono::milliseconds duration)
{
    system::blockFor(clock, duration);
}

RunWorld& AppSensorGate::world() const
{
    if (!m_bindings.world)
        throw RuntimeException(ExceptionKind::NilObject, QStringLiteral("there is no sensor object"));
    return *m_bindings.world;
}

int64_t AppSensorGate::ticks() const
{
    // Clock time in sixtieths of a second: 2.5 s is 2,500,000 microseconds, times 60, over
    // 1,000,000, so 150 ticks.
    return std::chrono::duration_cast<std::chrono::microseconds>(m_env.clock.now()).count() * 60 / 1000000;
}

void AppSensorGate::pause()
{
    const std::chrono::milliseconds duration(kPauseMs);
    if (m_bindings.hooks.sleepCurrentThread)
        m_bindings.hooks.sleepCurrentThread(duration);
    else
        blockFor(m_env.clock, duration);
}

void AppSensorGate::waitForUtility()
{
    const int64_t start = ticks();
    while (AppCoordination::UtilityRunning()) {
        pause();
        // The limit has to be passed, not just reached. With pauses of exactly 500 ms, 30 ticks
        // each, the 20th gives 600 and waits on; the 21st gives 630 and ends the wait.
        if (ticks() - start > kUtilityWaitTicks)
            break;
        std::this_thread::yield();  // background work, never the event loop
    }
}

bool AppSensorGate::SensorIsSelected(bool showMessages, bool, int64_t reportErrors)
{
    waitForUtility();
    // Still busy after the wait: the user hears it, and the device's own claim decides.
    if (AppCoordination::UtilityRunning())
        m_alerts.DoBeep();
    RunWorld& sensor = world();
    (void)usb::takeAccessRefusal();  // only what this opening meets
    (void)sensor.Initialize(kSensorModel, static_cast<int32_t>(reportErrors));
    if (!sensor.DeviceIsPresent()) {
        // Read before the showMessages test, so a quiet call also uses up the refusal its own
        // opening met.
        const std::optional<usb::AccessRefusal> refused = usb::takeAccessRefusal();
        if (!showMessages)
            return false;
        // A colorimeter this user may not open: no sensor chosen in the preferences opens it.
        if (refused) {
            Utils::DisplayError(m_env.globals, m_env.dialogs, QString::fromStdString(usb::accessRefusalText(*refused)),
                                0, {}, {}, false, 6);
            return false;
        }
        Utils::DisplayError(m_env.globals, m_env.dialogs, texts::Vosk3_10_Strings::IDS_SelectSensor(), 0, {}, {}, false,
                            6);
        if (!m_bindings.hooks.showPreferencesDialog)
            throw RuntimeException(ExceptionKind::NilObject, QStringLiteral("there is no preferences dialog"));
        // The opening is not repeated here after the dialog; the check below only asks the object
        // then in place.
        m_bindings.hooks.showPreferencesDialog();
    }
    // The dialog may have put another sensor object in place.
    if (world().DeviceIsPresent())
        return true;
    ui::DisplayStrError(m_env.dialogs, m_env.globals.currentDisplayId(),
                        texts::Vosk3_10_Strings::IDS_NoSensorSelected(), 0, QStringLiteral("App"),
                        QStringLiteral("SensorIsSelected"), false);
    return false;
}

// Needs both the length and the prefix: "10234567" passes, "1023456" and "20234567" do not.
bool AppSensorGate::IsCreltaSensor(const QString& serial) { return serial.size() == 8 && serial.startsWith("10"); }

bool AppSensorGate::DoingAmbientLight() const
{
    if (!m_env.gamma || !m_env.gamma->exists())
        throw RuntimeException(ExceptionKind::NilObject, QStringLiteral("there is no current display object"));
    return m_env.gamma->mAmbientLight() == 1;
}

}  // namespace zentyr::app
