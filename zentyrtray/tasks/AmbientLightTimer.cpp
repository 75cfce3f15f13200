/*
 * Takes room-light readings at intervals and turns the recent ones into a status text, a menu icon
 * level and a refresh of the room-light displays. Each tick runs AmbientLightTimerEvent:
 * TakeMeasurement puts a reading at the front of the series, GetStatus compares the level name of
 * the average with that of a reference, and Start arms the next tick. The timer is single-shot, so
 * the chain goes on only because the event re-arms it. Results go to the shared UtilityState,
 * where the timer also registers itself.
 */
#include "zentyrtray/tasks/AmbientLightTimer.h"

#include "common/texts/UtilityStrings.h"
#include "common/texts/UtilityStringsCHANGED.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/tasks/DisplayChecks.h"

#include <cmath>

namespace zentyr::tray {
namespace {

QString levelName(float level)
{
    namespace v = texts::Vosk3_10_Strings;
    // -1 is GetAverageLevel's sign for no readings, and it converts to float exactly, so equality
    // is enough. The tests below depend on their order: the first bound not below the level wins,
    // and a level equal to a bound takes that bound's name.
    if (level == -1.0f)
        return texts::UtilityStrings::kWaitingForMeasurements();
    if (UtilityApp::AmbientVeryLowLevel() >= level)
        return v::IDS_STRL5555();
    if (UtilityApp::AmbientModeratelyLowLevel() >= level)
        return v::IDS_STRL5556();
    if (UtilityApp::AmbientMediumLevel() >= level)
        return v::IDS_STRL5557();
    if (UtilityApp::AmbientHighLevel() >= level)
        return v::IDS_STRL5558();
    return v::IDS_STRL5559();
}

}  // namespace

AmbientLightTimer::AmbientLightTimer(UtilityApp& app) : GatedTimer(app, gates::kAmbientLight)
{
    Stop();
    fEnabled = true;
    // The array starts as zeros, which would count as readings; -1 marks the entries empty.
    ClearMeasurements();
    m_app.state().fTimerAmbientLight = this;
}

AmbientLightTimer::~AmbientLightTimer()
{
    // Another timer may have registered since, and its pointer must stay.
    if (m_app.state().fTimerAmbientLight == this)
        m_app.state().fTimerAmbientLight = nullptr;
}

void AmbientLightTimer::Start(int64_t milliseconds)
{
    const int64_t minutes = preferenceInteger(m_app, QStringLiteral("MeasureAmbient"));
    // With a preference of 5, -1 becomes 300000 ms. An explicit period is used as given, but only
    // while the preference is above 0.
    if (milliseconds == -1)
        milliseconds = minutes * 60000;
    if (minutes > 0) {
        setMode(Mode::Single);
        SetPeriod(milliseconds);
    } else {
        Stop();
    }
}

bool AmbientLightTimer::Disable()
{
    const bool was = fEnabled;
    fEnabled = false;
    return was;
}

void AmbientLightTimer::AmbientLightTimerEvent()
{
    bool measured = false;
    // While disabled, the event only re-arms, so a later Enable takes effect at the next tick.
    if (fEnabled) {
        UtilityState& state = m_app.state();
        measured = TakeMeasurement();
        if (measured) {
            bool changed = false;
            state.fStatusAmbient = GetStatus(changed) + Globals::LineFeed(1);
            // Level 2 reports a changed light level, 0 an unchanged one and 1, below, a failed
            // reading.
            m_app.DoSetMenuIcon(changed ? 2 : 0, -1, -1, -1);
        } else {
            m_app.DoSetMenuIcon(1, -1, -1, -1);
            state.fStatusAmbient =
                texts::UtilityStringsCHANGED::IDS_AmbientMonitoringSuspended1() + Globals::LineFeed(1);
        }
        state.fStatusAmbient += Globals::LineFeed(1);
    }
    if (measured)
        m_app.DoRefreshRLSDisplays(true);
    Start(-1);
}

bool AmbientLightTimer::TakeMeasurement()
{
    bool ok = false;
    m_app.DoMutexSetBusy();
    {
        // The device is opened and released for every reading, inside the busy lock.
        std::unique_ptr<TraySensor> sensor;
        if (m_app.globals().IsZentyrC() && m_app.services().plugins)
            sensor = m_app.services().plugins->newZentyrC();
        if (sensor) {
            // An absent device gets one Initialize, and only a second presence check lets the
            // reading go ahead.
            bool present = sensor->DeviceIsPresent();
            if (!present && sensor->Initialize(0, 0) == 0)
                present = sensor->DeviceIsPresent();
            colour::XYZColor reading;
            if (present && sensor->ReadAmbientLight(reading) == 0) {
                StoreValue(reading);
                ok = true;
            }
            sensor->Release();
        }
    }
    m_app.DoMutexClearBusy();
    return ok;
}

void AmbientLightTimer::StoreValue(const colour::XYZColor& reading)
{
    // Shifts from the old end so that no value is overwritten before it is copied: 10, 20, 30, 40,
    // 50 and a new 7 become 7, 10, 20, 30, 40.
    for (int i = kSeriesLength - 2; i >= 0; --i)
        fAmbientVals[size_t(i) + 1] = fAmbientVals[size_t(i)];
    fAmbientVals[0] = int64_t(std::trunc(reading.Y));
}

int64_t AmbientLightTimer::GetAverageLevel() const
{
    int64_t sum = 0, count = 0;
    for (const int64_t value : fAmbientVals)
        if (value != -1) {
            sum += value;
            ++count;
        }
    // Readings of 10 and 11 with three empty entries give 10.5, truncated to 10.
    return count == 0 ? -1 : int64_t(std::trunc(double(sum) / double(count)));
}

QString AmbientLightTimer::GetLightLevelString(float level, QString& name)
{
    name = levelName(level);
    return texts::UtilityStringsCHANGED::kAmbientLightLevel() + name;
}

QString AmbientLightTimer::GetStatus(bool& changed)
{
    namespace c = texts::UtilityStringsCHANGED;
    UtilityState& state = m_app.state();
    if (const auto& prefs = m_app.globals().gPrefs)
        prefs->ReadFile();  // the calibration program may have written "AmbientLevel" since
    changed = false;
    const int64_t calibration = preferenceInteger(m_app, QStringLiteral("AmbientLevel"));
    const int64_t average = GetAverageLevel();
    state.fCurrentAmbientAverageVal = average;

    const bool againstCalibration = calibration >= 1;
    const int64_t reference = againstCalibration ? calibration : fAmbientVals[0];
    QString referenceName, currentName, newestName;
    GetLightLevelString(float(reference), referenceName);
    GetLightLevelString(float(average), currentName);
    GetLightLevelString(float(fAmbientVals[0]), newestName);

    bool calm = true;
    // Names are compared, not numbers, so drift within one level is no change. In a room-light set
    // the wording stays calm, yet the change is still reported for the icon.
    if (currentName.compare(referenceName, Qt::CaseInsensitive) != 0) {
        changed = true;
        calm = state.fIsInRLSSet;
    }
    QString text = againstCalibration ? (calm ? c::IDS_AmbientStatus1() : c::IDS_AmbientStatus2())
                                      : (calm ? c::IDS_AmbientStatus3() : c::IDS_AmbientStatus4());
    // The sentences against the newest reading name it as the current level and the average
    // as the average; those against the calibration level name the average as the current one.
    const QString first = againstCalibration ? currentName : newestName;
    const QString second = againstCalibration ? referenceName : currentName;
    text.replace(QStringLiteral("#1"), first, Qt::CaseInsensitive);
    text.replace(QStringLiteral("#2"), second, Qt::CaseInsensitive);
    return text;
}

}  // namespace zentyr::tray
