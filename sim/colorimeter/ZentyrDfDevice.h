#pragma once
// The command-and-response device side shared by the simulated ZentyrD and ZentyrF: interface 0
// with bulk OUT 0x01 and bulk IN 0x81, an opening vendor request, command frames
//   code, nonce (low byte first), payload length (high, low), payload
// and responses
//   nonce echoed (low byte first), status, payload length (high, low), payload
// whose stored records end in an 8-bit sum of their other bytes.
//
// Detectors give counts = integration × gain × trim factor × Σ S(λ)·L(λ)·Δλ × responsivity,
// plus the stored dark offset of the gain, with shot noise, up to 65535 (full scale). A trim other than
// the factory's for that gain changes the channel's response by 1 % per step.
#include "sim/colorimeter/LightSource.h"
#include "sim/colorimeter/SimulatedDevice.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentyr::sim::colorimeter {

class ZentyrDfDevice : public SimulatedDevice {
public:
    static constexpr uint8_t kBulkOut = 0x01;
    static constexpr uint8_t kBulkIn = 0x81;
    static constexpr int kGains[4] = {1, 4, 16, 64};  ///< by gain code
    /// Response status bytes; only 0 means success to the host.
    /// kOverRange: a channel the device's own XYZ needs stood at full scale.
    enum Status : uint8_t {
        kOk = 0,
        kUnknownCommand = 1,
        kBadLength = 2,
        kBadArgument = 3,
        kNotOpened = 4,
        kOverRange = 5
    };
    static constexpr uint16_t kFullScale = 65535;  ///< where the 16-bit counters stop

    struct Detectors {
        std::vector<Spectrum> sensitivities;
        double responsivity;  ///< counts per second at gain 1 per unit of Σ S·L·Δλ
        double ambientCountsPerLux;  ///< what the room-light reading (0xD4) gives per lux
    };

    void setRoomLight(RoomLight room);
    /// The last command frame the device took, as it arrived.
    std::vector<uint8_t> lastFrame() const;

protected:
    struct Answer {
        uint8_t status = kOk;
        std::vector<uint8_t> payload;
        int checksumAt = -1;  ///< payload index of its checksum byte
        int64_t delayUs = 0;  ///< until the response is ready
    };

    ZentyrDfDevice(std::string model, uint16_t productId, std::shared_ptr<system::Clock> clock,
                   std::shared_ptr<LightSource> light, uint64_t seed, Detectors detectors);

    /// The model's commands; nullopt for a code it does not know.
    virtual std::optional<Answer> answer(uint8_t code, const std::vector<uint8_t>& payload) = 0;

    /// Counts of every channel for one window; `trimSteps[i]` is channel i's summed trim deviation.
    std::vector<uint16_t> measure(uint16_t integrationMs, int gainCode, const std::vector<int>& trimSteps,
                                  const std::vector<uint8_t>& darks);
    /// Noise-free signal counts per unit radiance spectrum (for the factory calibration).
    std::vector<double> unitResponse(const Spectrum& radiance, uint16_t integrationMs, int gainCode) const;

    static Answer fail(uint8_t status) { return Answer{status, {}, -1, 0}; }
    /// A stored record answered whole: its last byte sealed as the checksum.
    static Answer sealed(std::vector<uint8_t> record);

    /// What the configuration record (0xC2) says of a model and its factory data.
    struct Configuration {
        const std::string& hardwareText;  ///< 4 characters
        const std::string& serial;        ///< 8 characters
        uint16_t version;
        uint8_t directXyz;     ///< whether the device computes XYZ itself
        uint16_t storedSlots;  ///< bit i: display id i has a calibration
        size_t slotCount;
    };
    /// Response to 0xC2: the 37-byte configuration record.
    static Answer configurationAnswer(const Configuration& configuration);

    /// A gain's trim deviations (one a channel) and dark offsets, from the model's factory data
    /// and the trim bytes the host sent.
    struct Trims {
        std::vector<int> steps;
        std::vector<uint8_t> darks;
    };
    /// Response to a raw measurement (integration in ms, high byte first; gain code; the model's
    /// trim bytes): every channel's counts, ready when the integration is over. A gain code
    /// above 3 is a bad argument.
    Answer rawCounts(const std::vector<uint8_t>& payload, const std::function<Trims(uint8_t gainCode)>& trims);

    /// One row of a model's command table: the payload size it takes and its handler.
    template <typename Model>
    struct Command {
        uint8_t code;
        size_t payloadLength;
        Answer (Model::*handle)(const std::vector<uint8_t>& payload);
    };
    template <typename Model, size_t N>
    static std::optional<Answer> dispatch(Model& model, const Command<Model> (&table)[N], uint8_t code,
                                          const std::vector<uint8_t>& payload)
    {
        for (const auto& row : table)
            if (row.code == code)
                return payload.size() == row.payloadLength ? (model.*row.handle)(payload) : fail(kBadLength);
        return std::nullopt;
    }
    /// Response to command 0xD4: the ambient level, when asked with its register bytes.
    Answer ambient(const std::vector<uint8_t>& payload);
    /// Sets the last byte of a record to the 8-bit sum of the others.
    static void seal(std::vector<uint8_t>& record);
    static void put16(std::vector<uint8_t>& out, size_t at, uint16_t v);
    static void putFloat(std::vector<uint8_t>& out, size_t at, float v);
    /// Writes `text` into `size` bytes at `at`, cut or padded with spaces.
    static void putText(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t size);
    static uint16_t get16(const std::vector<uint8_t>& in, size_t at);

private:
    usb::UsbError vendorRequest(const usb::ControlSetup& setup, std::vector<uint8_t>& data) override;
    usb::UsbError bulkWritten(uint8_t endpoint, const std::vector<uint8_t>& data) override;
    void claimed() override { m_opened = false; }

    std::shared_ptr<LightSource> m_light;
    Detectors m_detectors;
    RoomLight m_room;
    bool m_opened = false;
    std::vector<uint8_t> m_lastFrame;
};

}  // namespace zentyr::sim::colorimeter
