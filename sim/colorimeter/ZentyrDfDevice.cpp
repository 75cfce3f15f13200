/*
 * Turns command frames into queued responses and light into detector counts for the models derived
 * from it. A host must send the opening vendor request after claiming the interface; then
 * bulkWritten checks a frame, passes code and payload to the model's answer and queues the result
 * with its nonce, status and delay. Measurements run from unitResponse, which is free of noise,
 * through measure, which adds trim, noise, dark offset and the full-scale limit. The remaining
 * helpers encode records, with integers high byte first and floats low byte first.
 */
#include "sim/colorimeter/ZentyrDfDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zentyr::sim::colorimeter {

using usb::UsbError;

ZentyrDfDevice::ZentyrDfDevice(std::string model, uint16_t productId, std::shared_ptr<system::Clock> clock,
                               std::shared_ptr<LightSource> light, uint64_t seed, Detectors detectors)
    : SimulatedDevice(
          std::move(model),
          vendorDevice(productId, 0, {{kBulkOut, usb::EndpointType::Bulk, 64}, {kBulkIn, usb::EndpointType::Bulk, 64}}),
          std::move(clock), seed),
      m_light(std::move(light)), m_detectors(std::move(detectors))
{
}

void ZentyrDfDevice::setRoomLight(RoomLight room)
{
    std::lock_guard lock(m_mutex);
    m_room = room;
}

std::vector<uint8_t> ZentyrDfDevice::lastFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_lastFrame;
}

UsbError ZentyrDfDevice::vendorRequest(const usb::ControlSetup& setup, std::vector<uint8_t>& data)
{
    // The opening request: host to device, vendor, interface; request 2, value 2, no data.
    if (setup.requestType == 0x41 && setup.request == 2 && setup.value == 2 && setup.index == 0 && data.empty()) {
        // claimed() clears this flag, so a new claim needs a new opening request.
        m_opened = true;
        return UsbError::None;
    }
    return UsbError::Stall;
}

UsbError ZentyrDfDevice::bulkWritten(uint8_t endpoint, const std::vector<uint8_t>& frame)
{
    if (endpoint != kBulkOut)
        return UsbError::Stall;
    // Kept before the checks, so lastFrame also shows frames that are refused.
    m_lastFrame = frame;
    const uint8_t nonceLow = frame.size() > 1 ? frame[1] : 0;
    const uint8_t nonceHigh = frame.size() > 2 ? frame[2] : 0;
    Answer a;
    // The size test comes first because get16 throws on a frame without bytes 3 and 4. A 7-byte
    // payload makes a frame of 12 bytes whose length field reads 7.
    if (frame.size() < 5 || frame.size() != 5u + get16(frame, 3))
        a = fail(kBadLength);
    else if (!m_opened)
        a = fail(kNotOpened);
    else if (auto known = answer(frame[0], std::vector<uint8_t>(frame.begin() + 5, frame.end())))
        a = std::move(*known);
    else
        a = fail(kUnknownCommand);
    // A failing answer must leave checksumAt at -1, since its index would point past the emptied
    // payload.
    if (a.status != kOk)
        a.payload.clear();
    std::vector<uint8_t> response = {nonceLow, nonceHigh, a.status, 0, 0};
    put16(response, 3, static_cast<uint16_t>(a.payload.size()));
    response.insert(response.end(), a.payload.begin(), a.payload.end());
    clearIn(kBulkIn);  // a new command drops an answer nobody read
    // The checksum index moves by the 5 header bytes: 9 in a 10-byte record becomes 14 in the
    // response.
    queueIn(kBulkIn,
            {std::move(response), nowUs() + a.delayUs, frame.empty() ? Fault::kAnyCode : frame[0],
             a.checksumAt >= 0 ? 5 + a.checksumAt : -1});
    // A refused command is still a successful transfer; the host learns of the refusal from the
    // status byte.
    return UsbError::None;
}

// For a responsivity of 60000, gain code 1 (×4) and 80 ms, the integral is multiplied by 60000 × 4
// × 80 ÷ 1000 = 19200. Trims and darks are left out, so calibrations built on this hold for
// factory trims.
std::vector<double> ZentyrDfDevice::unitResponse(const Spectrum& radiance, uint16_t integrationMs, int gainCode) const
{
    std::vector<double> out;
    for (const auto& s : m_detectors.sensitivities)
        out.push_back(integrate(s, radiance) * m_detectors.responsivity * kGains[gainCode & 3] * integrationMs /
                      1000.0);
    return out;
}

std::vector<uint16_t> ZentyrDfDevice::measure(uint16_t integrationMs, int gainCode, const std::vector<int>& trimSteps,
                                              const std::vector<uint8_t>& darks)
{
    const auto signal = unitResponse(m_light ? m_light->spectrumUnderSensor() : Spectrum{}, integrationMs, gainCode);
    std::vector<uint16_t> counts;
    for (size_t i = 0; i < signal.size(); ++i) {
        // A missing step counts as 0, and the factor stops at 0: -120 steps would otherwise give
        // -0.2.
        const double trim = std::max(0.0, 1.0 + 0.01 * (i < trimSteps.size() ? trimSteps[i] : 0));
        const double dark = i < darks.size() ? darks[i] : 0;
        // The dark offset is added after the noise and is not scaled by the trim. The limit comes
        // before the cast because converting a double beyond the 16-bit range is undefined.
        counts.push_back(static_cast<uint16_t>(std::min(double(kFullScale), noisyCount(signal[i] * trim) + dark)));
    }
    return counts;
}

ZentyrDfDevice::Answer ZentyrDfDevice::sealed(std::vector<uint8_t> record)
{
    seal(record);
    // Taken before the return, where the move would already have emptied the record.
    const int checksumAt = static_cast<int>(record.size()) - 1;
    return Answer{kOk, std::move(record), checksumAt, 0};
}

ZentyrDfDevice::Answer ZentyrDfDevice::configurationAnswer(const Configuration& configuration)
{
    std::vector<uint8_t> c(37, 0);
    putText(c, 0, configuration.hardwareText, 4);
    putText(c, 4, configuration.serial, 8);
    put16(c, 17, configuration.version);
    c[19] = configuration.directXyz;
    put16(c, 20, configuration.storedSlots);
    c[35] = static_cast<uint8_t>(configuration.slotCount);
    return sealed(std::move(c));
}

ZentyrDfDevice::Answer ZentyrDfDevice::rawCounts(const std::vector<uint8_t>& payload,
                                                 const std::function<Trims(uint8_t gainCode)>& trims)
{
    const uint16_t integration = get16(payload, 0);
    const uint8_t gain = payload[2];
    if (gain > 3)
        return fail(kBadArgument);
    // The callback may index by gain, as the range has just been checked.
    const Trims t = trims(gain);
    const auto counts = measure(integration, gain, t.steps, t.darks);
    std::vector<uint8_t> r(2 * counts.size(), 0);
    for (size_t i = 0; i < counts.size(); ++i)
        put16(r, 2 * i, counts[i]);
    // The counts are computed when the command arrives; just the response waits, 80000 µs for 80
    // ms.
    return Answer{kOk, r, -1, int64_t(integration) * 1000};
}

ZentyrDfDevice::Answer ZentyrDfDevice::ambient(const std::vector<uint8_t>& payload)
{
    if (payload.size() != 2 || payload[0] != 0x65 || payload[1] != 0x10)
        return fail(kBadArgument);
    std::vector<uint8_t> r(6, 0);
    put16(r, 0, static_cast<uint16_t>(std::min(65535.0, noisyCount(m_room.lux * m_detectors.ambientCountsPerLux))));
    return Answer{kOk, r, -1, 0};
}

void ZentyrDfDevice::seal(std::vector<uint8_t>& record)
{
    // The sum wraps modulo 256: bytes 200 and 100 give 44. The record needs at least the one byte
    // that receives it.
    uint8_t sum = 0;
    for (size_t i = 0; i + 1 < record.size(); ++i)
        sum = static_cast<uint8_t>(sum + record[i]);
    record.back() = sum;
}

void ZentyrDfDevice::put16(std::vector<uint8_t>& out, size_t at, uint16_t v)
{
    out.at(at) = static_cast<uint8_t>(v >> 8);
    out.at(at + 1) = static_cast<uint8_t>(v & 0xFF);
}

void ZentyrDfDevice::putFloat(std::vector<uint8_t>& out, size_t at, float v)
{
    // 1.0f has the bits 0x3F800000 and is written as 00 00 80 3F.
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.at(at + i) = static_cast<uint8_t>(bits >> (8 * i));  // little-endian
}

void ZentyrDfDevice::putText(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        out[at + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

uint16_t ZentyrDfDevice::get16(const std::vector<uint8_t>& in, size_t at)
{
    return static_cast<uint16_t>((in.at(at) << 8) | in.at(at + 1));
}

}  // namespace zentyr::sim::colorimeter
