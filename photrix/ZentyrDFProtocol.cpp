#include "photrix/ZentyrDFProtocol.h"

#include "platform/usb/AccessRefusal.h"
#include "platform/usb/TransportFactory.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace zentyr::photrix {
namespace {

constexpr uint8_t kBulkOut = 0x01;
constexpr uint8_t kBulkIn = 0x81;
constexpr unsigned kTimeoutMs = 5000;
constexpr size_t kHeaderSize = 5;
constexpr size_t kFrameBufferSize = 2048;

NonceSource& nonceSource()
{
    static NonceSource source;
    return source;
}

uint16_t nextNonce()
{
    if (nonceSource())
        return nonceSource()();
    static std::mt19937 generator{std::random_device{}()};
    return uint16_t(generator());
}

uint32_t beU16(const std::vector<uint8_t>& p, size_t at) { return Combine_msblsb(&p[at]); }

}  // namespace

bool ValidateChecksum(const uint8_t* data, size_t m, ChecksumRule rule)
{
    if (m == 0)
        return false;
    uint8_t sum = 0;
    bool allFirst = true;
    for (size_t i = 0; i + 1 < m; ++i) {
        sum = uint8_t(sum + data[i]);
        allFirst = allFirst && data[i] == data[0];
    }
    if (rule == ChecksumRule::ZentyrF && allFirst)
        return false;
    return data[m - 1] == sum;
}

bool anyAtCounterLimit(const uint16_t* counts, int used)
{
    return std::any_of(counts, counts + used, [](uint16_t c) { return c == kCounterLimit; });
}

uint16_t Combine_msblsb(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

void Split_msblsb(uint16_t value, uint8_t* p)
{
    p[0] = uint8_t(value >> 8);
    p[1] = uint8_t(value);
}

float leFloat(const uint8_t* p)
{
    const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

CalibrationMatrixD decodeCalibrationMatrixD(uint8_t display, const std::vector<uint8_t>& p)
{
    CalibrationMatrixD record{};
    record.displayId = display;
    record.gainCode = p[1];
    record.integration = uint16_t(beU16(p, 2));
    for (int i = 0; i < 9; ++i)
        record.m[i] = leFloat(&p[4 + 4 * size_t(i)]);
    record.extra = p[40];
    return record;
}

TrimAndDarkD decodeTrimAndDarkD(const std::vector<uint8_t>& p)
{
    TrimAndDarkD record{};
    for (int i = 0; i < 4; ++i) {
        record.trims[i] = p[1 + size_t(i)];
        record.darks[i] = p[5 + size_t(i)];
    }
    return record;
}

CalibrationMatrixF decodeCalibrationMatrixF(uint8_t display, const std::vector<uint8_t>& p)
{
    CalibrationMatrixF record{};
    record.displayId = display;
    record.gainCode = p[1];
    record.setting = uint16_t(beU16(p, 2));
    for (int j = 0; j < 6; ++j) {
        record.channel[j] = p[4 + size_t(j)];
        for (int k = 0; k < 3; ++k)
            record.matrix[j][k] = leFloat(&p[10 + 4 * size_t(3 * j + k)]);
    }
    for (int k = 0; k < 3; ++k) {
        record.scale[k] = leFloat(&p[82 + 8 * size_t(k)]);
        record.offset[k] = leFloat(&p[86 + 8 * size_t(k)]);
    }
    record.extra[0] = p[106];
    return record;
}

TrimAndDarkF decodeTrimAndDarkF(const std::vector<uint8_t>& p)
{
    TrimAndDarkF record{};
    record.integration = uint16_t(beU16(p, 0));
    record.gainCode = p[2];
    for (int j = 0; j < 6; ++j) {
        record.first[j] = p[3 + size_t(j)];
        record.second[j] = p[9 + size_t(j)];
        record.darks[j] = p[15 + size_t(j)];
    }
    return record;
}

void setNonceSource(NonceSource source) { nonceSource() = std::move(source); }

std::unique_ptr<DfConnection> DfConnection::open(uint16_t productId)
{
    auto opened = usb::currentTransport()->open(usb::kZentyrVendorId, productId, usb::InterfaceChoice::byNumber(0));
    if (!opened.ok()) {
        if (usb::openError(opened.error()) == usb::UsbError::Access)
            usb::noteAccessRefusal(usb::kZentyrVendorId, productId);
        return nullptr;
    }
    std::unique_ptr<usb::Device> device = std::move(opened.value());
    std::vector<uint8_t> none;
    const usb::ControlSetup setup{usb::kRequestOut | usb::kRequestVendor | usb::kRecipientInterface, 2, 2, 0};
    if (device->control(setup, none, kTimeoutMs) != usb::UsbError::None) {
        device->close();
        return nullptr;
    }
    return std::unique_ptr<DfConnection>(new DfConnection(std::move(device)));
}

DfConnection::~DfConnection() { m_device->close(); }

int32_t DfConnection::exchange(uint8_t code, const std::vector<uint8_t>& payload, size_t m,
                               std::vector<uint8_t>& response, bool check, ChecksumRule rule)
{
    if (kHeaderSize + payload.size() > kFrameBufferSize || kHeaderSize + m > kFrameBufferSize)
        return kDfFailed;
    const uint16_t nonce = nextNonce();
    std::vector<uint8_t> frame(kHeaderSize + payload.size());
    frame[0] = code;
    frame[1] = uint8_t(nonce);
    frame[2] = uint8_t(nonce >> 8);
    frame[3] = uint8_t(payload.size() >> 8);
    frame[4] = uint8_t(payload.size());
    std::copy(payload.begin(), payload.end(), frame.begin() + kHeaderSize);
    if (m_device->write(kBulkOut, frame, kTimeoutMs) != usb::UsbError::None)
        return kDfSendFailed;
    std::vector<uint8_t> reply;
    if (m_device->read(kBulkIn, kHeaderSize + m, reply, kTimeoutMs) != usb::UsbError::None)
        return kDfReceiveFailed;
    if (reply.size() != kHeaderSize + m || reply[2] != 0)
        return kDfFailed;
    response.assign(reply.begin() + kHeaderSize, reply.end());
    if (check && !ValidateChecksum(response.data(), m, rule))
        return kDfFailed;
    return kDfOk;
}

}  // namespace zentyr::photrix
