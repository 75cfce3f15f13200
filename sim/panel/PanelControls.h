#pragma once
// The panel's on-screen controls, as a person turns them, and how the light settles after a
// change. Signal stage (before the panel's response): contrast scales the drive, the R/G/B
// gains scale each channel, both clip at full scale. Light stage (after it): brightness sets
// the backlight, which dims the black too. After a change the light drifts for a few seconds
// from a seeded, per-channel offset towards its new level.
#include "sim/panel/PanelProfile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <random>

namespace zentyr::sim {

using SimClock = std::function<double()>;  ///< seconds, monotonic
/// The process clock (system::processClock()) in seconds, asked at each reading, so that a
/// compressed simulation compresses the drift with everything else.
SimClock processSeconds();

struct PanelSettings {
    int brightness = 100;                     ///< 0..100; 100 is the panel as its profile describes it
    int contrast = 50;                        ///< 0..100; 50 leaves the signal as it is
    std::array<int, 3> gains{100, 100, 100};  ///< 0..100 per channel
    QString preset = "Native";
    bool operator==(const PanelSettings&) const = default;
};

class PanelControls {
public:
    explicit PanelControls(uint64_t seed = 1, SimClock clock = processSeconds());

    static QStringList presetNames();
    const PanelSettings& settings() const { return m_settings; }
    void setBrightness(int value);
    void setContrast(int value);
    void setGains(const std::array<int, 3>& gains);
    /// False (and nothing changes) for an unknown preset name.
    bool applyPreset(const QString& name);
    /// All controls at once, as one change that settles once (the values clamped).
    void setSettings(const PanelSettings& settings);

    /// The drive (after the video LUT) as the panel's response receives it.
    Rgb signal(const Rgb& drive) const;
    /// Per channel, what multiplies the light of the panel's response now (backlight and drift).
    Rgb lightFactors() const;
    /// True while the light still drifts by more than `relative` of its level (1e-4: noticeably).
    bool settling(double relative = 1e-4) const;

private:
    void changed(const PanelSettings& before);
    double backlight(int brightness) const;

    PanelSettings m_settings;
    SimClock m_clock;
    std::mt19937_64 m_random;
    double m_changedAt = 0;
    double m_timeConstant = 2.0;
    Rgb m_drift{0, 0, 0};  // relative offset of each channel's light just after the last change
};

}  // namespace zentyr::sim
