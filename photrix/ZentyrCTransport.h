#pragma once
// The lowest layer of the ZentyrC device layer: finds and opens the colorimeter's vendor
// interface through platform/usb, makes vendor requests and bulk reads (bounded retries, a
// stalled pipe cleared first) and builds the register operations on them: detector counts,
// EEPROM, enable register, sensor registers, ambient-light registers and LED. Every transfer
// clears the transport error pair first; a failure leaves its reason there.
#include "platform/usb/Colorimeters.h"
#include "platform/usb/Transport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zentyr::photrix {

using usb::kZentyrCProductId;
using usb::kZentyrVendorId;

// Detailed error codes of the ZentyrC device layer.
enum ZentyrCError : int32_t {
    kZcNotInitialised = 0x10001,  ///< not started, or no open device
    kZcBadArgument = 0x10002,     ///< missing output, zero frames, type or gain out of range, fit failed,
                                  ///< a reading no number stands for
    kZcCountsFailed = 0x10004,    ///< counts or ambient register transfer failed
    kZcShortEeprom = 0x10005,     ///< EEPROM read returned too few bytes
    kZcBadVersion = 0x1000A,      ///< hardware version not supported by the operation
    kZcNotFound = 0x17C35,        ///< device not found or not opened
    kZcAlreadyStarted = 0x20001,
    kZcNoCalibration1 = 0x20005,
    kZcNoCalibration2 = 0x20006,
    kZcNoLuminanceData = 0x20007,
    kZcNoCalibration4 = 0x20008,
    kZcCrcMismatch = 0x20009,
    kZcSaturated = 0x2000A,
};

// An error code with the flag that says it came from the system (the USB layer) rather than
// from the device layer's own checks.
struct ErrorPair {
    int32_t code = 0;
    int32_t system = 0;
};

constexpr int kChannels = 8;

// One reading of the detector: counts and their integration times in microseconds.
struct DetectorCounts {
    uint32_t counts[kChannels] = {};
    uint32_t times[kChannels] = {};
    uint8_t status = 0;  ///< first byte of the status packet, handed on unexamined
};

constexpr size_t kCountsDataSize = 72;  ///< nine 8-byte packets
constexpr uint32_t kMaxIntegrationUs = 0xFFFFFF;
constexpr unsigned kBaseTimeoutMs = 5000;
constexpr int kZeroLengthReadLimit = 5;  ///< the fifth zero-length read fails the reading
constexpr int kTransferRetries = 3;      ///< re-issues of a failed transfer
constexpr int kSeizeAttempts = 5;        ///< openings of a device held by another client

/// Decodes the 72 data bytes of a counts reading for a hardware version (channel tables and
/// the version-5 rule); t is the integration time asked for.
void DecodeCounts(const uint8_t* data, int hardwareVersion, uint32_t t, DetectorCounts& out);

/// The TSL2560/TSL2561 integer lux formula; package 0 is T/FN/CL, 1 is CS.
uint16_t CalculateLux(unsigned gainBit, unsigned integrationCode, unsigned channel0, unsigned channel1, int package);

class ZentyrCTransport {
public:
    using Sleeper = std::function<void(unsigned ms)>;
    ZentyrCTransport();
    ~ZentyrCTransport();

    /// Waits between seizing attempts and for the ambient sensor: the platform clock from the
    /// environment unless a test installs its own.
    void setSleeper(Sleeper sleeper) { m_sleep = std::move(sleeper); }
    void sleep(unsigned ms) { m_sleep(ms); }

    bool OpenDevice(uint16_t productId);  ///< failure: 0x17C35
    void CloseDevice();
    bool isOpen() const { return m_device != nullptr; }
    ErrorPair lastError() const { return m_error; }

    struct VendorRequest {
        bool deviceToHost;
        uint8_t request;
        uint16_t value;
        uint16_t index;
    };
    /// OUT: sends data. IN: asks for data.size() bytes and resizes data to what came.
    bool SendVendorRequest(const VendorRequest& request, std::vector<uint8_t>& data);
    /// One read of up to length bytes from the bulk IN pipe; 0 bytes is a success.
    bool ReadBulkPipe(size_t length, unsigned timeoutMs, std::vector<uint8_t>& data);

    bool GetDetectorCounts(uint32_t integrationUs, int hardwareVersion, DetectorCounts& out);
    bool ReadEEPROMEx(uint32_t address, size_t length, uint8_t* buffer);
    bool ReadEEPROMByte(uint32_t address, uint8_t& out);
    bool ReadUINT16(uint32_t address, uint16_t& out);
    bool ReadEnableReg(uint8_t channel, uint8_t (&bytes)[8]);
    bool WriteEnableReg(uint8_t channel, uint8_t value);
    bool WriteRegister(uint8_t reg, uint8_t value);
    bool ReadAmbientChannel(int channel, uint16_t& out);
    bool WriteAmbientLightControlRegVal(uint8_t value);
    bool ReadAmbientLightTimingConfig(uint8_t& out);
    bool ReadAmbientLightLevel(uint16_t& lux);
    bool SetLED(uint8_t mode, uint16_t rate);
    bool SetGain(int gain);
    bool SetTrim(int channel, int trim);
    bool PowerOnOff(int channel, bool on);

private:
    bool fail(int32_t code, int32_t system);
    bool readPacket(unsigned timeoutMs, std::vector<uint8_t>& packet);

    std::unique_ptr<usb::Device> m_device;
    ErrorPair m_error;
    Sleeper m_sleep;
};

}  // namespace zentyr::photrix
