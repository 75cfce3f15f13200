#pragma once
// The command-and-response protocol of the ZentyrD and ZentyrF colorimeters: a connection per
// operation on interface 0 (opened with vendor request 2), a framed command on bulk OUT 0x01
// and its framed response on bulk IN 0x81, the 8-bit checksum of stored records, and the
// decoding of each response. Multi-byte integers are big-endian, floats little-endian.
#include "platform/usb/Colorimeters.h"
#include "platform/usb/Transport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zentyr::photrix {

using usb::kZentyrDProductId;
using usb::kZentyrFAltProductId;
using usb::kZentyrFProductId;

// Results of the protocol and of the ZentyrD/ZentyrF drivers.
enum ZentyrDFResult : int32_t {
    kDfOk = 0,
    kDfFailed = 1,             ///< no connection, short response, non-zero status, bad checksum,
                               ///< counts at the counter's limit
    kDfUnsupported = 0x10002,  ///< operation not supported, or display id out of range
    kDfSendFailed = 0x10003,
    kDfReceiveFailed = 0x10005,
};

// Command codes.
enum DfCommand : uint8_t {
    kCmdDeviceConfiguration = 0xC2,
    kCmdTrimAndDarkD = 0xC3,
    kCmdCalibrationMatrixD = 0xCB,
    kCmdMeasureRawSingleBank = 0xD2,
    kCmdAmbientLight = 0xD4,
    kCmdStaticConfiguration = 0xD9,
    kCmdMeasureRaw = 0xF2,
    kCmdCalibrationMatrixF = 0xF6,
    kCmdTrimAndDarkF = 0xF7,
    kCmdMeasureXYZDirect = 0xFA,
    kCmdCalculateXYZDirect = 0xFB,
};

/// A raw count's full scale: a channel that reads it saw more light than it can count, so any
/// XYZ made from it would be low and off in colour.
constexpr uint16_t kCounterLimit = 0xFFFF;
/// Whether any of the first `used` counts stands at the counter's limit.
bool anyAtCounterLimit(const uint16_t* counts, int used);

enum class ChecksumRule { ZentyrD, ZentyrF };
/// The last byte is the 8-bit sum of the others; the ZentyrF rule also refuses a record whose
/// other bytes all equal the first (a zero-filled record).
bool ValidateChecksum(const uint8_t* data, size_t m, ChecksumRule rule);

uint16_t Combine_msblsb(const uint8_t* p);
void Split_msblsb(uint16_t value, uint8_t* p);
float leFloat(const uint8_t* p);

// Records decoded from the responses.
struct CalibrationMatrixD {
    uint32_t displayId, gainCode;
    uint16_t integration;
    float m[9];  ///< row per X, Y, Z; column per raw channel 0-2
    uint8_t extra;
};
struct TrimAndDarkD {
    uint32_t gainCode;
    uint8_t trims[4], darks[4];
};
struct CalibrationMatrixF {
    uint32_t displayId, gainCode;
    uint16_t setting;
    uint32_t channel[6];
    float matrix[6][3];  ///< row per raw channel, column per X, Y, Z
    float scale[3], offset[3];
    uint8_t extra[2];
};
struct TrimAndDarkF {
    uint16_t integration;
    uint32_t gainCode;
    uint32_t first[6], second[6];
    uint8_t darks[6];
    uint8_t extra;
};

CalibrationMatrixD decodeCalibrationMatrixD(uint8_t display, const std::vector<uint8_t>& payload);
TrimAndDarkD decodeTrimAndDarkD(const std::vector<uint8_t>& payload);
CalibrationMatrixF decodeCalibrationMatrixF(uint8_t display, const std::vector<uint8_t>& payload);
TrimAndDarkF decodeTrimAndDarkF(const std::vector<uint8_t>& payload);

/// Makes the 16-bit nonce of each command (tests make it predictable).
using NonceSource = std::function<uint16_t()>;
void setNonceSource(NonceSource source);  ///< nullptr: the default pseudo-random source

// One connection to a ZentyrD or ZentyrF, closed when it goes.
class DfConnection {
public:
    /// Opens the first device with that product id and sends the opening request.
    static std::unique_ptr<DfConnection> open(uint16_t productId);
    ~DfConnection();

    /// One command and its response of m payload bytes (checked when check is set).
    int32_t exchange(uint8_t code, const std::vector<uint8_t>& payload, size_t m, std::vector<uint8_t>& response,
                     bool check, ChecksumRule rule = ChecksumRule::ZentyrD);

private:
    explicit DfConnection(std::unique_ptr<usb::Device> device) : m_device(std::move(device)) {}
    std::unique_ptr<usb::Device> m_device;
};

}  // namespace zentyr::photrix
