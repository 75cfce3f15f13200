#pragma once
// A simulated ZentyrF (vendor 0x085C, product 0x0A0A, or 0x0A0B for the second variant): six
// detectors, a factory calibration per display id 0-6 (gain code, integration, 6 × 3 matrix
// from dark-corrected channels to X, Y, Z, then a scale and an offset per output), trims and
// darks per gain code, and XYZ computed by the device itself (0xFA, 0xFB). The calibration of
// display id 5 uses channels 0-2 only; its rows for channels 3-5 are zero.
#include "sim/colorimeter/ZentyrDfDevice.h"

#include <string>

namespace zentyr::sim::colorimeter {

struct ZentyrFFactoryData {
    std::string hardwareText = "ZF10";
    std::string serial = "ZF000001";
    uint16_t configurationVersion = 0x0908;
    uint8_t directXyz = 1;          ///< configuration byte 19
    uint16_t storedSlots = 0x007F;  ///< bit i: display id i has a calibration
    struct Slot {
        // ×4 for the 300 ms of that gain: full scale on a white of about 2500 cd/m², some 26
        // counts a cd/m² for the dark grays. (×16 for 200 ms stopped at about 930 cd/m².)
        uint8_t gainCode = 1;
        uint16_t setting = 200;  ///< the integration it was made with
        std::array<uint8_t, 6> channelBytes{};
        std::array<float, 18> matrix{};  ///< channel j, output k at 3j + k
        std::array<float, 6> scaleOffset{1, 0, 1, 0, 1, 0};
        uint8_t extra = 0;
    };
    std::array<Slot, 7> calibrations;
    struct TrimDark {
        uint16_t integrationMs = 200;
        std::array<uint8_t, 6> first{}, second{}, darks{};
    };
    std::array<TrimDark, 4> byGain;
};

class ZentyrFDevice : public ZentyrDfDevice {
public:
    static constexpr uint16_t kProductId = 0x0A0A;
    static constexpr uint16_t kSecondProductId = 0x0A0B;
    static constexpr int kChannelsOnlyDisplay = 5;

    ZentyrFDevice(std::shared_ptr<system::Clock> clock, std::shared_ptr<LightSource> light, uint64_t seed,
                  uint16_t productId = kProductId, std::optional<ZentyrFFactoryData> factory = std::nullopt);
    const ZentyrFFactoryData& factoryData() const { return m_factory; }

protected:
    std::optional<Answer> answer(uint8_t code, const std::vector<uint8_t>& payload) override;

private:
    ZentyrFFactoryData calibrated() const;
    /// The first `used` channels' least-squares fit to x̄, ȳ, z̄ × 683: [channel][output].
    std::vector<std::array<double, 3>> colourMatchingFit(int used, uint16_t integrationMs, int gainCode) const;
    bool stored(uint8_t display) const;
    std::array<float, 3> xyzFromCounts(uint8_t display, const std::vector<uint16_t>& counts) const;
    static std::vector<uint8_t> xyzRecord(const std::array<float, 3>& xyz);
    Answer configurationRecord(const std::vector<uint8_t>& payload);
    Answer calibrationMatrix(const std::vector<uint8_t>& payload);
    Answer trimAndDark(const std::vector<uint8_t>& payload);
    Answer rawMeasurement(const std::vector<uint8_t>& payload);
    Answer measuredXyz(const std::vector<uint8_t>& payload);
    Answer xyzOfCounts(const std::vector<uint8_t>& payload);

    ZentyrFFactoryData m_factory;
};

}  // namespace zentyr::sim::colorimeter
