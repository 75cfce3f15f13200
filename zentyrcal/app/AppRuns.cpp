/*
 * Runs calibration, pre-calibration, profiling and validation, each from the sensor gate through
 * its window to the closing message. The public entries test the gate first and return a fixed
 * code if it fails; otherwise they prepare the sensor or display and call runWindow, which opens
 * the bound window and tidies the display according to its end code. The methods with a trailing
 * underscore do the run itself, and Calibrate_ and Profile_ add their outcome to a message that
 * the entry shows later. Tool windows are refreshed before that message, so they are up to date
 * while it is on screen.
 */
#include "zentyrcal/app/AppRuns.h"

#include "common/texts/Kzm_21_Strings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "platform/colordevice/ColorDevice.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppSensorGate.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/RuntimeExceptions.h"
#include "zentyrcal/tools/ToolWindow.h"

namespace zentyr::app {

namespace {

namespace Vosk3_10_Strings = texts::Vosk3_10_Strings;

// The end code of a full run is 1. A failed gate answers 2 for the calibrations and the
// pre-calibration but 0 for profiling and validation, so callers can test for 1 alone but must not
// take 0 as success.
constexpr int64_t kCompleted = 1;
constexpr int64_t kCalibrationGateFailed = 2;
constexpr int64_t kMeasuringGateFailed = 0;
constexpr int64_t kProfileListKind = 1;

[[noreturn]] void missing(const char* what)
{
    throw RuntimeException(ExceptionKind::NilObject, QString::fromLatin1(what));
}

}  // namespace

// The monitor check is made only once a sensor is selected, as the second test is skipped when the
// first fails.
bool AppRuns::passGate() { return m_gate.SensorIsSelected(true, false, 0) && AppSensorGate::SensorSupportsMonitor(); }

RunWorld& AppRuns::world() const
{
    if (!m_bindings.world)
        missing("there is no sensor or display object for the run");
    return *m_bindings.world;
}

int64_t AppRuns::runWindow(RunWindowKind kind, int64_t selector)
{
    if (!m_bindings.windows)
        missing("there is no run window");
    const int64_t code = m_bindings.windows->run(kind, selector);
    // A run that stopped short leaves its measuring ramps in the video LUT; the display shows
    // its installed profile again.
    if (code != kCompleted)
        world().LoadLUTFromProfile();
    // A check or a profiling leaves nothing for what follows: where a desktop's colour daemon
    // keeps the display, the ramp it measured through goes back to it. A calibration's stays for
    // its save.
    else if ((kind == RunWindowKind::Validate || kind == RunWindowKind::Profile) && m_env.colorDevice)
        m_env.colorDevice->handBackToDesktops();
    return code;
}

void AppRuns::showCompletion(const QString& text)
{
    // An empty message shows nothing; Profile relies on this when the run stopped short or the
    // name prompt was cancelled.
    if (!text.isEmpty())
        Utils::DisplayError(m_env.globals, m_env.dialogs, text, 0, {}, {}, false, 6);
}

void AppRuns::RefreshToolWindows()
{
    if (m_bindings.toolWindows)
        m_bindings.toolWindows->refreshTargetWindows();
}

int64_t AppRuns::Calibrate_(QString& message, int64_t taskList)
{
    if (!m_env.gamma || !m_env.gamma->exists())
        missing("there is no current display object");
    // The display object must be there, since it is switched on and told of its target before the
    // window opens.
    m_env.gamma->GammaOn();
    world().TargetHasChanged();
    const int64_t code = runWindow(RunWindowKind::Calibrate, taskList);
    // The text is appended, so what the caller already put into the message stays in front of it.
    message += code == kCompleted ? Vosk3_10_Strings::IDS_CalibrationComplete()
                                  : Vosk3_10_Strings::IDS_CalibrationNotComplete();
    message += QLatin1Char('\n');
    return code;
}

int64_t AppRuns::runCalibration(int64_t quiet, int64_t taskList)
{
    QString message;
    const int64_t code = Calibrate_(message, taskList);
    RefreshToolWindows();
    // Only 0 shows the message; any other value keeps the run silent, and the code is returned
    // either way.
    if (quiet == 0)
        showCompletion(message);
    return code;
}

int64_t AppRuns::CalibrateOnly(int64_t quiet, int64_t taskList)
{
    if (!passGate())
        return kCalibrationGateFailed;
    // A local made after the gate, so a refused run never takes the hold; it lives until the
    // function returns, through the completion message too.
    const StayAwakeHold hold(world());
    return runCalibration(quiet, taskList);
}

int64_t AppRuns::CalibrateAndProfile(int64_t, int64_t quiet)
{
    if (!passGate())
        return kCalibrationGateFailed;
    return runCalibration(quiet, 0);
}

int64_t AppRuns::PreCalibrate()
{
    if (!passGate())
        return kCalibrationGateFailed;
    world().SetAttached(0);
    return runWindow(RunWindowKind::PreCalibrate, 0);
}

int64_t AppRuns::Profile()
{
    if (!passGate())
        return kMeasuringGateFailed;
    const StayAwakeHold hold(world());
    world().SetAttached(0);
    QString message;
    // An empty name, a measurement first and a saved profile afterwards: the name is then asked
    // for in the prompt.
    const int64_t code = Profile_(message, {}, kProfileListKind, 0, 1);
    RefreshToolWindows();
    showCompletion(message);
    return code;
}

int64_t AppRuns::Profile_(QString& message, const QString& profileName, int64_t listKind, int64_t skipMeasurement,
                          int64_t saveProfile)
{
    int64_t code = kCompleted;
    if (skipMeasurement == 0)
        code = runWindow(RunWindowKind::Profile, listKind);
    // Skipping the measurement leaves the code at 1, so the save goes ahead. A run that stopped
    // short returns its own code here, with the message untouched.
    if (code != kCompleted || saveProfile != 1)
        return code;
    QString name = profileName;
    const bool cancelled = m_alerts.DoTextPrompt(texts::Kzm_21_Strings::kSaveAs(),
                                                 Vosk3_10_Strings::IDS_SaveProfileAs() + QLatin1Char(':'), {}, name);
    // Cancelling the prompt is no failure: the code is still 1 and nothing is added to the
    // message.
    if (cancelled)
        return code;
    // The writer cleans the name and keeps the file in the profile folder; the display's own
    // profile stays as it is.
    const int32_t written = world().SaveProfileToDisk(name, static_cast<int32_t>(skipMeasurement), false);
    // The writer reports success as 0, the runs as 1, so 0 becomes 1 here; a failure such as -2 is
    // returned as it is.
    code = written == 0 ? kCompleted : written;
    message += code == kCompleted ? Vosk3_10_Strings::IDS_ProfileCreated() : Vosk3_10_Strings::IDS_ProfileNotCreated();
    return code;
}

int64_t AppRuns::Validate(int64_t listKind, bool showResults)
{
    if (!passGate())
        return kMeasuringGateFailed;
    const StayAwakeHold hold(world());
    world().SetAttached(0);
    const int64_t code = Validate_(listKind);
    RefreshToolWindows();
    // A validation that stopped short shows nothing here; its code alone tells the caller.
    if (showResults && code == kCompleted) {
        // A target of -1 ends with the plain completion text; any other target needs the results
        // window, and an unbound one throws only now, after the run.
        if (world().GetTargetKelvin() == -1) {
            showCompletion(Vosk3_10_Strings::IDS_ValidationComplete());
        } else {
            if (!m_bindings.hooks.showValidationResults)
                missing("there is no validation results window");
            m_bindings.hooks.showValidationResults();
        }
    }
    return code;
}

int64_t AppRuns::Validate_(int64_t listKind) { return runWindow(RunWindowKind::Validate, listKind); }

}  // namespace zentyr::app
