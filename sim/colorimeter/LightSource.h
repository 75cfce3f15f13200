#pragma once
// What the simulated sensors see: the light under the measuring head and the room light that
// reaches the ambient-light sensor.
#include "sim/colorimeter/Spectrum.h"

#include <mutex>

namespace zentyr::sim::colorimeter {

class LightSource {
public:
    virtual ~LightSource() = default;
    /// Spectral radiance under the sensor at this moment.
    virtual Spectrum spectrumUnderSensor() = 0;
};

/// A source that shows whatever it was last given; tests and the capped sensor use it.
class FixedLightSource : public LightSource {
public:
    FixedLightSource() = default;
    explicit FixedLightSource(const Spectrum& s) : m_spectrum(s) {}
    void set(const Spectrum& s)
    {
        std::lock_guard lock(m_mutex);
        m_spectrum = s;
    }
    Spectrum spectrumUnderSensor() override
    {
        std::lock_guard lock(m_mutex);
        return m_spectrum;
    }

private:
    std::mutex m_mutex;
    Spectrum m_spectrum{};
};

/// Room light at the ambient sensor: illuminance and the share of infrared (channel 1 ÷
/// channel 0 of a broadband/infrared photodiode pair: about 0.3 for fluorescent light, 0.6 to
/// 0.8 for incandescent light).
struct RoomLight {
    double lux = 0.0;
    double infraredRatio = 0.3;
};

}  // namespace zentyr::sim::colorimeter
