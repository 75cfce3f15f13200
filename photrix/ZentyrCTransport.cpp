#include "photrix/ZentyrCTransport.h"

#include "platform/system/Clock.h"
#include "platform/usb/AccessRefusal.h"
#include "platform/usb/TransportFactory.h"

#include <chrono>

namespace zentyr::photrix {
namespace {

constexpr uint8_t kBulkIn = 0x81;
constexpr unsigned kControlTimeoutMs = 5000;
constexpr size_t kPacketSize = 8;
constexpr size_t kEepromChunk = 128;

// Request codes of the register operations.
enum : uint8_t {
    kReqCounts = 0xC1,
    kReqEeprom = 0xC4,
    kReqEnableRead = 0xD2,
    kReqEnableWrite = 0xD3,
    kReqRegister = 0xE2,
    kReqAmbient0 = 0xF0,
    kReqAmbient1 = 0xF1,
    kReqAmbientControl = 0xF3,
    kReqAmbientTiming = 0xF4,
    kReqLed = 0xF6,
};

// Output channel i takes device channel kChannelTable[row][i].
constexpr uint8_t kChannelVersion5[kChannels] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr uint8_t kChannelVersion10[kChannels] = {1, 1, 0, 5, 2, 7, 6, 4};
constexpr uint8_t kChannelOther[kChannels] = {0, 0, 1, 2, 5, 6, 7, 4};

uint32_t le24(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }

// An operating-system code reaches the pair reduced to its low 14 bits.
int32_t systemCode(usb::UsbError error) { return static_cast<int32_t>(error) & 0x3FFF; }

// Failures worth a second try: a stalled pipe (cleared first) or a garbled transfer. A time-out
// has already waited its time, and a device that went away stays away.
bool worthRetry(usb::UsbError error) { return error == usb::UsbError::Stall || error == usb::UsbError::Io; }

}  // namespace

void DecodeCounts(const uint8_t* data, int hardwareVersion, uint32_t t, DetectorCounts& out)
{
    uint32_t A[kChannels], B[kChannels], C[kChannels];
    for (int j = 0; j < kChannels; ++j) {
        A[j] = le24(data + 3 * j) * 65 >> 3;
        B[j] = le24(data + 24 + 3 * j) * 65 >> 3;
        C[j] = le24(data + 48 + 3 * j);
    }
    const uint8_t* table = hardwareVersion == 5 ? kChannelVersion5
        : hardwareVersion == 10                 ? kChannelVersion10
                                                : kChannelOther;
    for (int i = 0; i < kChannels; ++i) {
        const int j = table[i];
        out.counts[i] = C[j];
        // A stop time before the start would wrap to a huge time; it measures nothing.
        out.times[i] = out.counts[i] == 0 ? t : (A[j] >= B[j] ? A[j] - B[j] : 0);
    }
    if (hardwareVersion == 5)
        for (int i = 0; i < 4; ++i) {
            out.counts[4 + i] = 0;
            out.times[i] = t;
            out.times[4 + i] = 0;
        }
}

uint16_t CalculateLux(unsigned gainBit, unsigned integrationCode, unsigned channel0, unsigned channel1, int package)
{
    struct Segment {
        uint64_t k, b, m;
    };
    // Ratio limit, then the coefficients b and m, scaled by 2^9 and 2^14.
    static constexpr Segment kPackageT[] = {
        {0x0040, 0x01f2, 0x01be}, {0x0080, 0x0214, 0x02d1}, {0x00c0, 0x023f, 0x037b}, {0x0100, 0x0270, 0x03fe},
        {0x0138, 0x016f, 0x01fc}, {0x019a, 0x00d2, 0x00fb}, {0x029a, 0x0018, 0x0012}, {UINT64_MAX, 0, 0}};
    static constexpr Segment kPackageCS[] = {
        {0x0043, 0x0204, 0x01ad}, {0x0085, 0x0228, 0x02c1}, {0x00c8, 0x0253, 0x0363}, {0x010a, 0x0282, 0x03df},
        {0x014d, 0x0177, 0x01dd}, {0x019a, 0x0101, 0x0127}, {0x029a, 0x0037, 0x002b}, {UINT64_MAX, 0, 0}};
    uint64_t scale = integrationCode == 0 ? 0x7517 : integrationCode == 1 ? 0x0FE7 : 1u << 10;
    if (gainBit == 0)
        scale <<= 4;
    const uint64_t ch0 = (uint64_t(channel0) * scale) >> 10;
    const uint64_t ch1 = (uint64_t(channel1) * scale) >> 10;
    uint64_t ratio = 0;
    if (ch0 != 0)
        ratio = ((ch1 << 10) / ch0 + 1) >> 1;
    const Segment* table = package == 1 ? kPackageCS : kPackageT;
    const Segment* s = table;
    while (ratio > s->k)
        ++s;
    // Below zero means no light, not a wrapped huge value.
    const int64_t temp = int64_t(ch0 * s->b) - int64_t(ch1 * s->m);
    const uint64_t lux = temp < 0 ? 0 : (uint64_t(temp) + (1u << 13)) >> 14;
    return static_cast<uint16_t>(lux);
}

ZentyrCTransport::ZentyrCTransport()
    : m_sleep([](unsigned ms) {
          // the process clock, so that a simulated run compresses the waits as it does the devices'
          system::processClock()->wait(std::chrono::milliseconds(ms));
      })
{
}

ZentyrCTransport::~ZentyrCTransport() = default;

bool ZentyrCTransport::fail(int32_t code, int32_t system)
{
    m_error = {code, system};
    return false;
}

bool ZentyrCTransport::OpenDevice(uint16_t productId)
{
    m_error = {};
    CloseDevice();
    const auto transport = usb::currentTransport();
    for (int attempt = 1;; ++attempt) {
        auto opened = transport->open(kZentyrVendorId, productId, usb::InterfaceChoice::byClass(255, 0));
        if (opened.ok()) {
            m_device = std::move(opened.value());
            return true;
        }
        const usb::UsbError error = usb::openError(opened.error());
        if (error == usb::UsbError::Access)
            usb::noteAccessRefusal(kZentyrVendorId, productId);
        if (error != usb::UsbError::Busy || attempt >= kSeizeAttempts)
            return fail(kZcNotFound, 0);
        m_sleep(1000);  // another client holds it: try to take it over a second later
    }
}

void ZentyrCTransport::CloseDevice()
{
    if (m_device)
        m_device->close();
    m_device.reset();
}

bool ZentyrCTransport::SendVendorRequest(const VendorRequest& request, std::vector<uint8_t>& data)
{
    m_error = {};
    if (!m_device)
        return fail(kZcNotInitialised, 0);
    const usb::ControlSetup setup{uint8_t((request.deviceToHost ? usb::kRequestIn : usb::kRequestOut) |
                                          usb::kRequestVendor | usb::kRecipientDevice),
                                  request.request, request.value, request.index};
    const std::vector<uint8_t> asked = data;
    usb::UsbError error = usb::UsbError::None;
    for (int attempt = 0; attempt <= kTransferRetries; ++attempt) {
        data = asked;
        error = m_device->control(setup, data, kControlTimeoutMs);
        if (error == usb::UsbError::None)
            return true;
        if (!worthRetry(error))
            break;
    }
    return fail(systemCode(error), 1);
}

bool ZentyrCTransport::ReadBulkPipe(size_t length, unsigned timeoutMs, std::vector<uint8_t>& data)
{
    m_error = {};
    data.clear();
    if (!m_device)
        return fail(kZcNotInitialised, 0);
    usb::UsbError error = usb::UsbError::None;
    for (int attempt = 0;; ++attempt) {
        error = m_device->read(kBulkIn, length, data, timeoutMs);
        if (error == usb::UsbError::None)
            return true;
        if (!worthRetry(error) || attempt == kTransferRetries)
            break;
        if (error == usb::UsbError::Stall && m_device->clearHalt(kBulkIn) != usb::UsbError::None)
            break;
    }
    return fail(systemCode(error), 1);
}

// One 8-byte packet; zero-length packets are read again, up to the limit.
bool ZentyrCTransport::readPacket(unsigned timeoutMs, std::vector<uint8_t>& packet)
{
    for (int read = 0; read < kZeroLengthReadLimit; ++read) {
        if (!ReadBulkPipe(kPacketSize, timeoutMs, packet))
            return false;
        if (!packet.empty())
            return packet.size() == kPacketSize;
    }
    return false;
}

bool ZentyrCTransport::GetDetectorCounts(uint32_t t, int hardwareVersion, DetectorCounts& out)
{
    if (t > kMaxIntegrationUs)
        t = kMaxIntegrationUs;
    // value and index carry t most significant byte first on the wire, then a zero byte
    std::vector<uint8_t> request(8, 0);
    const uint16_t value = uint16_t(((t >> 16) & 0xFF) | ((t >> 8) & 0xFF) << 8);
    bool ok = SendVendorRequest({false, kReqCounts, value, uint16_t(t & 0xFF)}, request);
    std::vector<uint8_t> packet;
    ok = ok && readPacket(kBaseTimeoutMs + t / 1000, packet);
    if (ok)
        out.status = packet[0];
    uint8_t data[kCountsDataSize];
    for (size_t offset = 0; ok && offset < kCountsDataSize; offset += kPacketSize) {
        ok = readPacket(kBaseTimeoutMs, packet);
        if (ok)
            std::copy(packet.begin(), packet.end(), data + offset);
    }
    if (!ok)
        return fail(kZcCountsFailed, 0);
    DecodeCounts(data, hardwareVersion, t, out);
    return true;
}

bool ZentyrCTransport::ReadEEPROMEx(uint32_t address, size_t length, uint8_t* buffer)
{
    if (length == 0 || !buffer)
        return fail(kZcBadArgument, 0);
    while (length > 0) {
        const size_t chunk = std::min(length, kEepromChunk);
        std::vector<uint8_t> data(chunk);
        if (!SendVendorRequest({true, kReqEeprom, uint16_t(address), uint16_t(chunk)}, data))
            return false;
        if (data.size() != chunk)
            return fail(kZcShortEeprom, 0);
        std::copy(data.begin(), data.end(), buffer);
        buffer += chunk;
        address += chunk;
        length -= chunk;
    }
    return true;
}

bool ZentyrCTransport::ReadEEPROMByte(uint32_t address, uint8_t& out)
{
    uint8_t chunk[4];
    if (!ReadEEPROMEx(address, sizeof chunk, chunk))
        return false;
    out = chunk[0];
    return true;
}

bool ZentyrCTransport::ReadUINT16(uint32_t address, uint16_t& out)
{
    uint8_t bytes[2];
    if (!ReadEEPROMEx(address, sizeof bytes, bytes))
        return false;
    out = uint16_t(bytes[0] << 8 | bytes[1]);
    return true;
}

bool ZentyrCTransport::ReadEnableReg(uint8_t channel, uint8_t (&bytes)[8])
{
    std::vector<uint8_t> data(8);
    if (!SendVendorRequest({true, kReqEnableRead, channel, 0}, data))
        return false;
    if (data.size() != 8)
        return fail(kZcCountsFailed, 0);
    std::copy(data.begin(), data.end(), bytes);
    return true;
}

bool ZentyrCTransport::WriteEnableReg(uint8_t channel, uint8_t value)
{
    std::vector<uint8_t> none;
    return SendVendorRequest({false, kReqEnableWrite, channel, value}, none);
}

bool ZentyrCTransport::WriteRegister(uint8_t reg, uint8_t value)
{
    std::vector<uint8_t> none;
    return SendVendorRequest({false, kReqRegister, uint16_t(reg << 8 | value), 0}, none);
}

bool ZentyrCTransport::ReadAmbientChannel(int channel, uint16_t& out)
{
    std::vector<uint8_t> data(2);
    if (!SendVendorRequest({true, channel == 0 ? kReqAmbient0 : kReqAmbient1, 0, 0}, data))
        return false;
    if (data.size() != 2)
        return fail(kZcCountsFailed, 0);
    out = uint16_t(data[0] << 8 | data[1]);
    return true;
}

bool ZentyrCTransport::WriteAmbientLightControlRegVal(uint8_t value)
{
    std::vector<uint8_t> none;
    return SendVendorRequest({false, kReqAmbientControl, value, 0}, none);
}

bool ZentyrCTransport::ReadAmbientLightTimingConfig(uint8_t& out)
{
    std::vector<uint8_t> data(1);
    if (!SendVendorRequest({true, kReqAmbientTiming, 0, 0}, data))
        return false;
    if (data.size() != 1)
        return fail(kZcCountsFailed, 0);
    out = data[0];
    return true;
}

bool ZentyrCTransport::ReadAmbientLightLevel(uint16_t& lux)
{
    uint8_t timing = 0;
    uint16_t channel0 = 0, channel1 = 0;
    if (!ReadAmbientLightTimingConfig(timing) || !ReadAmbientChannel(0, channel0) || !ReadAmbientChannel(1, channel1))
        return false;
    lux = CalculateLux((timing >> 4) & 1, timing & 3, channel0, channel1, 0);
    return true;
}

bool ZentyrCTransport::SetLED(uint8_t mode, uint16_t rate)
{
    std::vector<uint8_t> none;
    return SendVendorRequest({false, kReqLed, mode, rate}, none);
}

bool ZentyrCTransport::SetGain(int gain)
{
    const uint8_t value = gain == 4 ? 16 : gain == 16 ? 32 : gain == 64 ? 48 : 0;
    return WriteRegister(7, value);
}

bool ZentyrCTransport::SetTrim(int channel, int trim)
{
    if (channel < 0 || channel > 3 || trim < -31 || trim > 31)
        return fail(kZcBadArgument, 0);
    return WriteRegister(5, 20) && WriteRegister(uint8_t(28 + channel), uint8_t(trim < 0 ? -trim : trim + 32));
}

bool ZentyrCTransport::PowerOnOff(int channel, bool on)
{
    if (channel != 255 && (channel < 0 || channel > 7))
        return fail(kZcBadArgument, 0);
    const int used = channel >= 1 && channel <= 7 ? channel - 1 : channel;
    uint8_t bytes[8];
    if (!ReadEnableReg(uint8_t(used), bytes))
        return false;
    uint8_t& byte = bytes[used == 255 ? 0 : used];
    byte = on ? uint8_t(byte | 1) : uint8_t(byte & ~1);
    return WriteEnableReg(uint8_t(used), byte);
}

}  // namespace zentyr::photrix
