/*
 * Models how a panel's control settings alter the signal and the light, including the drift after
 * a change. The setters clamp their values, keep a copy of the old settings and pass it to
 * changed(), which draws a new drift if anything differs. lightFactors() and settling() compute
 * the decay from the clock when they are called, so no timer is needed. The same seed and the same
 * sequence of changes give the same drifts again.
 */
#include "sim/panel/PanelControls.h"

#include "platform/system/Clock.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zentyr::sim {

namespace {

struct Preset {
    const char* name;
    std::array<int, 3> gains;
};

// Colour presets as panels ship them: fixed gain sets, named for what they aim at.
constexpr Preset kPresets[] = {
    {"Native", {100, 100, 100}},
    {"Warm", {100, 91, 79}},
    {"Cool", {86, 93, 100}},
    {"sRGB", {100, 96, 91}},
};

// The backlight at brightness 0 still gives a tenth of full light.
constexpr double kDimmestBacklight = 0.1;
// A full-range change leaves at most this relative offset to settle.
constexpr double kMaxDrift = 0.02;

int clampControl(int value) { return std::clamp(value, 0, 100); }

}  // namespace

SimClock processSeconds()
{
    return [] { return std::chrono::duration<double>(system::processClock()->now()).count(); };
}

PanelControls::PanelControls(uint64_t seed, SimClock clock) : m_clock(std::move(clock)), m_random(seed)
{
    m_changedAt = m_clock();
}

QStringList PanelControls::presetNames()
{
    QStringList names;
    for (const Preset& preset : kPresets)
        names << preset.name;
    return names;
}

void PanelControls::setBrightness(int value)
{
    const PanelSettings before = m_settings;
    m_settings.brightness = clampControl(value);
    changed(before);
}

void PanelControls::setContrast(int value)
{
    const PanelSettings before = m_settings;
    m_settings.contrast = clampControl(value);
    changed(before);
}

void PanelControls::setGains(const std::array<int, 3>& gains)
{
    const PanelSettings before = m_settings;
    for (int channel = 0; channel < 3; ++channel)
        m_settings.gains[channel] = clampControl(gains[channel]);
    m_settings.preset = "Custom";
    changed(before);
}

bool PanelControls::applyPreset(const QString& name)
{
    for (const Preset& preset : kPresets) {
        if (name.compare(preset.name, Qt::CaseInsensitive) != 0)
            continue;
        const PanelSettings before = m_settings;
        m_settings.gains = preset.gains;
        // The table's spelling is kept, so a request for "warm" is recorded as "Warm".
        m_settings.preset = preset.name;
        changed(before);
        return true;
    }
    return false;
}

void PanelControls::setSettings(const PanelSettings& settings)
{
    const PanelSettings before = m_settings;
    m_settings.brightness = clampControl(settings.brightness);
    m_settings.contrast = clampControl(settings.contrast);
    for (int channel = 0; channel < 3; ++channel)
        m_settings.gains[channel] = clampControl(settings.gains[channel]);
    m_settings.preset = settings.preset;
    changed(before);
}

Rgb PanelControls::signal(const Rgb& drive) const
{
    const double contrastGain = m_settings.contrast / 50.0;
    Rgb out{};
    // Clipping comes after both factors: a drive of 0.8 at contrast 75 reaches 1.2, and a gain of
    // 80 brings it back to 0.96, unclipped.
    for (int channel = 0; channel < 3; ++channel)
        out[channel] = std::clamp(drive[channel] * contrastGain * m_settings.gains[channel] / 100.0, 0.0, 1.0);
    return out;
}

double PanelControls::backlight(int brightness) const
{
    // Brightness 50 gives 0.1 + 0.9 × 0.5 = 0.55.
    return kDimmestBacklight + (1.0 - kDimmestBacklight) * brightness / 100.0;
}

Rgb PanelControls::lightFactors() const
{
    // A clock reading earlier than the change counts as no time passed, which keeps the decay at
    // or below 1.
    const double decay = std::exp(-std::max(0.0, m_clock() - m_changedAt) / m_timeConstant);
    const double level = backlight(m_settings.brightness);
    return {level * (1.0 + m_drift[0] * decay), level * (1.0 + m_drift[1] * decay), level * (1.0 + m_drift[2] * decay)};
}

bool PanelControls::settling(double relative) const
{
    // The largest drift, 0.02, needs ln(200), about 5.3 time constants, to fall to 1e-4: some 8 to
    // 21 seconds.
    const double decay = std::exp(-std::max(0.0, m_clock() - m_changedAt) / m_timeConstant);
    return std::any_of(m_drift.begin(), m_drift.end(),
                       [&](double drift) { return std::fabs(drift * decay) > relative; });
}

void PanelControls::changed(const PanelSettings& before)
{
    // Setting the same values again neither restarts the drift nor uses up random numbers.
    if (before == m_settings)
        return;
    // The larger the change, the larger the offset left to settle; its sign is the panel's.
    double size =
        std::fabs(m_settings.brightness - before.brightness) + std::fabs(m_settings.contrast - before.contrast);
    for (int channel = 0; channel < 3; ++channel)
        size += std::fabs(m_settings.gains[channel] - before.gains[channel]);
    // Native to Warm changes the gains by 0 + 9 + 21 = 30, so no channel starts more than 0.02 ×
    // 0.3 = 0.006 off.
    const double scale = kMaxDrift * std::min(1.0, size / 100.0);
    std::uniform_real_distribution<double> offset(-1.0, 1.0);
    std::uniform_real_distribution<double> seconds(1.5, 4.0);
    const double common = offset(m_random);
    // The shared draw weighs most, so the channels drift largely together; the weights add up to
    // 1, which keeps each offset within the scale.
    for (double& drift : m_drift)
        drift = scale * (0.8 * common + 0.2 * offset(m_random));
    m_timeConstant = seconds(m_random);
    m_changedAt = m_clock();
}

}  // namespace zentyr::sim
