#pragma once
// A simulated ZentyrD (vendor 0x085C, product 0x0A00): four detectors (red, green, blue, clear),
// a factory calibration per display id 0-3 (gain code, integration in milliseconds, 3 × 3 matrix
// from dark-corrected channels 0-2 to XYZ for that slot's display technology) and trims and
// dark offsets per gain code 0-3.
#include "sim/colorimeter/ZentyrDfDevice.h"

#include <string>

namespace zentyr::sim::colorimeter {

struct ZentyrDFactoryData {
    std::string hardwareText = "ZD10";  ///< 4 characters
    std::string serial = "ZD000001";    ///< 8 characters
    uint16_t configurationVersion = 0x0700;
    struct Slot {
        // ×4 for 80 ms: the counters reach full scale on a white of about 2300 cd/m², above the
        // brightest displays sold, and still count some 28 a cd/m² for the dark grays. (200 ms
        // stopped them at about 930 cd/m²: a 1000 cd/m² white read low and off in colour.)
        uint8_t gainCode = 1;
        uint16_t integrationMs = 80;
        std::array<float, 9> matrix{};  ///< X = m0·d0 + m1·d1 + m2·d2, then Y, Z
        uint8_t extra = 0;
    };
    std::array<Slot, 4> calibrations;
    struct TrimDark {
        std::array<uint8_t, 4> trims{};
        std::array<uint8_t, 4> darks{};
    };
    std::array<TrimDark, 4> byGain;
};

class ZentyrDDevice : public ZentyrDfDevice {
public:
    static constexpr uint16_t kProductId = 0x0A00;

    /// Without factory data the device is calibrated for the display technologies, one per display id.
    ZentyrDDevice(std::shared_ptr<system::Clock> clock, std::shared_ptr<LightSource> light, uint64_t seed,
                  std::optional<ZentyrDFactoryData> factory = std::nullopt);
    const ZentyrDFactoryData& factoryData() const { return m_factory; }

protected:
    std::optional<Answer> answer(uint8_t code, const std::vector<uint8_t>& payload) override;

private:
    ZentyrDFactoryData calibrated() const;
    Answer configurationRecord(const std::vector<uint8_t>& payload);
    Answer staticConfiguration(const std::vector<uint8_t>& payload);
    Answer trimAndDark(const std::vector<uint8_t>& payload);
    Answer calibrationMatrix(const std::vector<uint8_t>& payload);
    Answer rawMeasurement(const std::vector<uint8_t>& payload);

    ZentyrDFactoryData m_factory;
};

}  // namespace zentyr::sim::colorimeter
