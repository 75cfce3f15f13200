/*
 * Answers the host's control requests from a small register state and turns the light under the
 * sensor into timed pulse packets. A counts request takes the current spectrum, weighs it with
 * each stored sensitivity, applies gain and trim, adds dark pulses and noise, and queues the
 * result for the moment the window ends. Gain, trims and enable flags written earlier therefore
 * shape the next reading. The ambient sensor is a separate path, fed by the room light and its own
 * timing. Public accessors that touch changing state take the lock; the private helpers rely on
 * their caller for it.
 */
#include "sim/colorimeter/ZentyrCDevice.h"

#include <algorithm>
#include <cmath>

namespace zentyr::sim::colorimeter {

using usb::UsbError;

namespace {

constexpr uint8_t kVendorOut = 0x40;
constexpr uint8_t kVendorIn = 0xC0;
constexpr size_t kMaxEepromChunk = 128;
constexpr int kGainRegister = 7;
constexpr int kFirstTrimRegister = 28;
constexpr double kMicrosecondsPerTick = 65.0 / 8.0;
constexpr int kGains[4] = {1, 4, 16, 64};
// Pulses per second a detector gives in the dark (version 10 stores none).
constexpr double kDarkRates[8] = {0.8, 1.1, 0.6, 0.9, 1.3, 0.7, 1.0, 0.5};

// Trims travel as sign and magnitude, with bit 5 set for zero and above: 3 becomes 35, -3 becomes
// 3. Magnitudes must stay below 32, or a negative trim would decode as a positive one.
uint8_t encodeTrim(int trim) { return static_cast<uint8_t>(trim < 0 ? -trim : trim + 32); }
int decodeTrim(uint8_t v) { return v >= 32 ? v - 32 : -int(v); }

void put24le(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    out[at + 2] = static_cast<uint8_t>((v >> 16) & 0xFF);
}

// One tick is 8.125 µs, so a window of 1,000,000 µs is 123,077 ticks. The longest 24-bit time in
// microseconds still fits in 24 bits as ticks.
uint32_t ticks(double us) { return static_cast<uint32_t>(std::lround(us / kMicrosecondsPerTick)); }

// Lux per channel-0 count (at 16× gain and 402 ms) of the T, FN and CL package for a channel
// ratio r; the inverse of the data sheet's formula for light of that infrared share.
double luxPerCount(double r)
{
    if (r <= 0.50)
        return 0.0304 - 0.062 * std::pow(r, 1.4);
    if (r <= 0.61)
        return 0.0224 - 0.031 * r;
    if (r <= 0.80)
        return 0.0128 - 0.0153 * r;
    return 0.00146 - 0.00112 * r;
}

struct AmbientTiming {
    double integrationMs;
    double countsScale;  ///< raw counts per nominal (402 ms) count
    double maxCount;
};

// The table is indexed by the low two bits of the timing register, so the last entry repeats the
// 402 ms one to cover the value 3.
constexpr AmbientTiming kAmbientTimings[4] = {
    {13.7, 1024.0 / 0x7517, 5047}, {101.0, 1024.0 / 0x0FE7, 37177}, {402.0, 1.0, 65535}, {402.0, 1.0, 65535}};

}  // namespace

ZentyrCDevice::ZentyrCDevice(std::shared_ptr<system::Clock> clock, std::shared_ptr<LightSource> light, uint64_t seed,
                             ZentyrCCalibration calibration)
    : SimulatedDevice("ZentyrC", vendorDevice(kProductId, 0, {{kBulkIn, usb::EndpointType::Bulk, 64}}),
                      std::move(clock), seed),
      m_light(std::move(light)), m_calibration(std::move(calibration)), m_eeprom(buildZentyrCEeprom(m_calibration))
{
    // A base constructor cannot reach this class's override, so the power-up state is set here,
    // once m_calibration, which supplies the trims, exists.
    poweredUp();
}

std::vector<uint8_t> ZentyrCDevice::eeprom() const
{
    std::lock_guard lock(m_mutex);
    return m_eeprom;
}

void ZentyrCDevice::setRoomLight(RoomLight room)
{
    std::lock_guard lock(m_mutex);
    m_room = room;
}

void ZentyrCDevice::setAmbientTiming(uint8_t timing)
{
    std::lock_guard lock(m_mutex);
    m_ambientTiming = timing;
}

ZentyrCDevice::State ZentyrCDevice::state() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

int ZentyrCDevice::countsRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_countsRequests;
}

void ZentyrCDevice::setCountsObserver(std::function<void(int)> observer)
{
    std::lock_guard lock(m_mutex);
    m_countsObserver = std::move(observer);
}

// Restores what the host can write. The request count, the observer, the room light and the
// ambient timing lie outside State and survive.
void ZentyrCDevice::poweredUp()
{
    m_state = State{};
    m_state.enable.fill(1);
    // Gain index 2 and the trims stored for that index belong together: trimFactor then starts at
    // exactly 1.
    m_state.registers[kGainRegister] = 2 << 4;  // 16×
    for (int i = 0; i < 4; ++i)
        m_state.registers[kFirstTrimRegister + i] = encodeTrim(m_calibration.trims[2][i]);
    m_ambientOnSinceUs = 0;
}

int ZentyrCDevice::gainIndex() const { return (m_state.registers[kGainRegister] >> 4) & 3; }

// Gain relative to the one the sensitivities refer to. With a reference of 16, index 3 (64×) gives
// 4 and index 0 gives 1/16.
double ZentyrCDevice::gainFactor() const
{
    const double reference =
        m_calibration.hardwareVersion == 5 && m_calibration.xyzScaleNumerator ? m_calibration.xyzScaleNumerator : 16.0;
    return kGains[gainIndex()] / reference;
}

double ZentyrCDevice::trimFactor(int detector) const
{
    if (m_calibration.hardwareVersion != 5 || detector > 3)
        return 1.0;
    // Each trim step away from the value stored for the present gain changes the rate by 1 %. If
    // the gain changes and the register keeps -3 where -4 is stored, the factor is 1.01.
    const int written = decodeTrim(m_state.registers[kFirstTrimRegister + detector]);
    return std::max(0.0, 1.0 + 0.01 * (written - m_calibration.trims[gainIndex()][detector]));
}

double ZentyrCDevice::darkRate(int detector) const
{
    if (m_calibration.hardwareVersion != 5)
        return kDarkRates[detector];
    // Version 5 takes its dark rate from the calibration, per gain; a zero divisor means no dark
    // pulses.
    if (detector > 3 || m_calibration.darkDivisor == 0)
        return 0.0;
    return double(m_calibration.darks[gainIndex()][detector]) / m_calibration.darkDivisor;
}

std::array<double, 8> ZentyrCDevice::signalRates(const Spectrum& radiance) const
{
    std::array<double, 8> rates{};
    const bool version5 = m_calibration.hardwareVersion == 5;
    for (size_t n = 0; n < m_calibration.sensitivities.size() && n < kDetectorOfStoredChannel.size(); ++n) {
        // Stored channels are not in detector order on version 10: channel 0 drives detector 1.
        // Detectors without a channel keep the rate 0.
        const int detector = version5 ? int(n) : kDetectorOfStoredChannel[n];
        rates[detector] = gainFactor() * trimFactor(detector) * integrate(m_calibration.sensitivities[n], radiance) /
            m_calibration.k();
    }
    return rates;
}

UsbError ZentyrCDevice::vendorRequest(const usb::ControlSetup& setup, std::vector<uint8_t>& data)
{
    struct Request {
        uint8_t code;
        uint8_t requestType;
    };
    static constexpr Request kRequests[] = {
        {0xC1, kVendorOut}, {0xC4, kVendorIn}, {0xD2, kVendorIn},  {0xD3, kVendorOut}, {0xE2, kVendorOut},
        {0xF0, kVendorIn},  {0xF1, kVendorIn}, {0xF3, kVendorOut}, {0xF4, kVendorIn},  {0xF6, kVendorOut}};
    // A known code with the wrong direction or type stalls just like an unknown one, before any
    // state changes.
    const auto known = std::find_if(std::begin(kRequests), std::end(kRequests),
                                    [&](const Request& r) { return r.code == setup.request; });
    if (known == std::end(kRequests) || known->requestType != setup.requestType)
        return UsbError::Stall;
    // On entry the size of data is the length the host asked for. It is saved because reply
    // replaces data and must not return more than that.
    const size_t asked = data.size();
    auto reply = [&](std::vector<uint8_t> bytes) {
        bytes.resize(std::min(bytes.size(), asked));
        data = std::move(bytes);
        return UsbError::None;
    };
    switch (setup.request) {
    case 0xC1: return startReading(setup, data);
    case 0xC4: return readEeprom(setup, data);
    case 0xD2:
        if (setup.value != 0xFF && setup.value > 7)
            return UsbError::Stall;
        return reply({m_state.enable.begin(), m_state.enable.end()});
    case 0xD3:
        if (setup.value == 0xFF)
            m_state.enable.fill(static_cast<uint8_t>(setup.index));
        else if (setup.value <= 7)
            m_state.enable[setup.value] = static_cast<uint8_t>(setup.index);
        else
            return UsbError::Stall;
        return UsbError::None;
    // The high byte of wValue is the register and the low byte its new value: 0x0720 writes 0x20
    // to register 7, which selects 16×.
    case 0xE2: m_state.registers[setup.value >> 8] = static_cast<uint8_t>(setup.value & 0xFF); return UsbError::None;
    case 0xF0:
    case 0xF1: {
        // Both channels are computed on each read and one is returned, high byte first, unlike the
        // little-endian bulk blocks.
        const uint16_t v = ambientChannels()[setup.request - 0xF0];
        return reply({static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v & 0xFF)});
    }
    case 0xF3: {
        const uint8_t control = static_cast<uint8_t>(setup.value & 0xFF);
        // Only the change from off to on starts the clock, so writing "on" again does not delay
        // the first conversion.
        if ((control & 3) == 3 && (m_state.ambientControl & 3) != 3)
            m_ambientOnSinceUs = nowUs();
        m_state.ambientControl = control;
        return UsbError::None;
    }
    case 0xF4: return reply({m_ambientTiming});
    case 0xF6:
        m_state.ledMode = static_cast<uint8_t>(setup.value & 0xFF);
        m_state.ledRate = setup.index;
        return UsbError::None;
    }
    return UsbError::Stall;
}

UsbError ZentyrCDevice::readEeprom(const usb::ControlSetup& setup, std::vector<uint8_t>& data)
{
    if (setup.index > kMaxEepromChunk)
        return UsbError::Stall;
    const size_t address = setup.value;
    const size_t wanted = std::min<size_t>(setup.index, data.size());
    // Reads are cut at the end of the image. An address beyond it makes both iterators meet at the
    // end and yields an empty reply, not a stall.
    const size_t end = std::min(address + wanted, m_eeprom.size());
    data.assign(m_eeprom.begin() + std::min(address, end), m_eeprom.begin() + end);
    // A corrupted CRC word, as after a bad write to the EEPROM.
    if (address < kZentyrCEepromSize && end > kZentyrCCrcAddress + 3 &&
        fault(FaultKind::BadChecksum, Pipe::Control, setup.request))
        data[kZentyrCCrcAddress + 3 - address] ^= 0x01;
    return UsbError::None;
}

// Computes the whole reading at once and delays only its delivery. The time is in microseconds:
// 1,000,000 is 0x0F4240, sent as wValue 0x420F and wIndex 0x40.
UsbError ZentyrCDevice::startReading(const usb::ControlSetup& setup, const std::vector<uint8_t>& data)
{
    if (data.size() != 8)
        return UsbError::Stall;
    // wValue and wIndex carry the time most significant byte first: value low, value high, index low.
    const uint32_t t = (uint32_t(setup.value & 0xFF) << 16) | (uint32_t(setup.value >> 8) << 8) | (setup.index & 0xFF);
    m_state.lastCountsData = data;
    ++m_countsRequests;
    if (m_countsObserver)
        m_countsObserver(m_countsRequests);
    // Without a light source the spectrum is black and only dark pulses are counted.
    const auto rates = signalRates(m_light ? m_light->spectrumUnderSensor() : Spectrum{});
    const bool version5 = m_calibration.hardwareVersion == 5;
    const int detectors = version5 ? 4 : 8;
    const double counterMax = version5 ? 0xFFFF : 0xFFFFFF;

    // Three blocks of 24 bytes make nine packets of 8. Disabled or absent detectors keep their
    // zeros, so the layout never shifts.
    std::vector<uint8_t> blocks(72, 0);
    for (int d = 0; d < detectors; ++d) {
        if (!(m_state.enable[d] & 1))
            continue;
        const double rate = rates[d] + darkRate(d);
        const double count = std::min(noisyCount(rate * t / 1e6), counterMax);
        double first = 0, last = 0;
        if (count >= counterMax) {
            last = t;
        } else if (count >= 1) {
            // N pulses enclose N - 1 periods. At 100 pulses per second, 100 pulses in one second
            // span 990,000 µs. Noise can raise the count above the expected one, hence the limit
            // to the window.
            const double span = std::min<double>(t, (count - 1) / rate * 1e6);
            // The first pulse falls at random within one period, but no later than lets the last
            // one still fit in the window: here between 0 and 10,000 µs.
            first = uniform() * std::max(0.0, std::min(1e6 / rate, t - span));
            last = first + span;
        }
        put24le(blocks, 3 * d, ticks(last));
        put24le(blocks, 24 + 3 * d, ticks(first));
        put24le(blocks, 48 + 3 * d, static_cast<uint32_t>(count));
    }
    // The pipe is cleared before the new packets are queued, status packet first. All ten share
    // one ready time, the end of the window.
    clearIn(kBulkIn);
    const int64_t ready = nowUs() + t;
    queueIn(kBulkIn, {std::vector<uint8_t>(8, 0), ready, 0xC1, -1});
    for (int p = 0; p < 9; ++p)
        queueIn(kBulkIn, {std::vector<uint8_t>(blocks.begin() + 8 * p, blocks.begin() + 8 * p + 8), ready, 0xC1, -1});
    return UsbError::None;
}

std::array<uint16_t, 2> ZentyrCDevice::ambientChannels()
{
    const AmbientTiming& timing = kAmbientTimings[m_ambientTiming & 3];
    if ((m_state.ambientControl & 3) != 3 || nowUs() - m_ambientOnSinceUs < timing.integrationMs * 1000)
        return {0, 0};  // powered down, or the first conversion is not done
    // The upper bound keeps the last branch of luxPerCount above zero, since it would turn
    // negative just past 1.30.
    const double r = std::clamp(m_room.infraredRatio, 0.0, 1.29);
    const double nominal0 = m_room.lux > 0 ? m_room.lux / luxPerCount(r) : 0.0;
    // Nominal counts assume 16× gain, so low gain divides by 16. At 402 ms, 100 lux with no
    // infrared is 100 / 0.0304 = 3289 nominal counts, or about 206 raw ones before noise.
    const double scale = timing.countsScale / ((m_ambientTiming & 0x10) ? 1.0 : 16.0);
    auto raw = [&](double nominal) {
        return static_cast<uint16_t>(std::min(noisyCount(nominal * scale), timing.maxCount));
    };
    // Channel 1 is the infrared share of channel 0. Each draws its own noise and stops at the
    // limit of the chosen integration time.
    return {raw(nominal0), raw(r * nominal0)};
}

}  // namespace zentyr::sim::colorimeter
