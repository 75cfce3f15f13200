/*
 * Turns the raw replies of a simulated colorimeter into XYZ with the arithmetic a host would do.
 * The ZentyrC path starts a reading by control request, collects its packets and weights the
 * channel rates with coefficients it fits itself. The other two paths exchange framed commands
 * through a shared helper, where bytes of one reply become the payload of the next, and finish
 * with the matrix from the first reply. Transfer errors are recorded as test failures, so these
 * functions belong inside a running test.
 */
#include "tests/sim/colorimeter/HostReadings.h"

#include "sim/colorimeter/LeastSquares.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/colorimeter/ZentyrFDevice.h"
#include "tests/sim/colorimeter/RawClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace zentyr::sim::colorimeter::test {

namespace {

// Least significant byte first, unlike be16 below: the bytes 00 00 80 3F give 0x3F800000, which is
// 1.0. The top byte is widened before the shift, as it could otherwise reach the sign bit of an
// int.
float floatLe(const Bytes& b, size_t at)
{
    const uint32_t bits = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
    return std::bit_cast<float>(bits);
}

uint16_t be16(const Bytes& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }

// One command frame on bulk OUT 0x01; the payload of its reply, or zeros on any error.
Bytes command(usb::Device& device, uint8_t code, const Bytes& payload, size_t replyLength)
{
    Bytes frame(5 + payload.size());
    frame[0] = code;
    frame[1] = 0x34;
    frame[2] = 0x12;
    frame[3] = uint8_t(payload.size() >> 8);
    frame[4] = uint8_t(payload.size() & 0xFF);
    std::copy(payload.begin(), payload.end(), frame.begin() + 5);
    EXPECT_EQ(device.write(0x01, frame, 5000), usb::UsbError::None);
    const Reply reply = bulkIn(device, 0x81, 5 + replyLength, 5000);
    EXPECT_EQ(reply.error, usb::UsbError::None);
    // The length is checked first, so that a short reply is not indexed. A non-zero third byte
    // means refusal. The zeros returned have the length asked for, which lets callers go on
    // indexing after a failure.
    if (reply.data.size() != 5 + replyLength || reply.data[2] != 0) {
        ADD_FAILURE() << "command " << int(code) << " refused";
        return Bytes(replyLength, 0);
    }
    return Bytes(reply.data.begin() + 5, reply.data.end());
}

}  // namespace

Tristimulus zentyrCReading(usb::Device& d, const ZentyrCCalibration& cal)
{
    const uint32_t t = 1000000;
    EXPECT_EQ(
        controlOut(d, {0x40, 0xC1, uint16_t((((t >> 8) & 0xFF) << 8) | (t >> 16)), uint16_t(t & 0xFF)}, Bytes(8, 0)),
        usb::UsbError::None);
    Bytes blocks;
    for (int p = 0; p < 10; ++p) {
        auto packet = bulkIn(d, 0x81, 8, 6000);
        // The first of the ten packets is the status packet and holds no data. The other nine make
        // 72 bytes, three blocks of 24.
        if (p > 0)
            blocks.insert(blocks.end(), packet.data.begin(), packet.data.end());
    }
    // Pads with zeros if packets were short or missing, so the offsets below stay in range.
    blocks.resize(72);
    auto at = [&](size_t i) { return double(blocks[i] | blocks[i + 1] << 8 | blocks[i + 2] << 16); };
    // A host knows the filters at the stored wavelengths only.
    std::vector<std::vector<double>> basis;
    for (const auto& s : cal.sensitivities) {
        basis.emplace_back();
        for (int n = 0; n < kStoredBands; ++n)
            basis.back().push_back(storedSample(s, n));
    }
    double xyz[3] = {};
    for (int row = 0; row < 3; ++row) {
        const auto cmf = colourMatchingRow(row);
        std::vector<double> target;
        for (int n = 0; n < kStoredBands; ++n)
            target.push_back(cmf[size_t(n * kStoredStepNm)] * 683 * cal.k());
        // Finds the weights with which the seven sensitivities come closest to this
        // colour-matching function, scaled by 683 and the calibration's constant.
        const auto beta = fitLeastSquares(basis, target).value();
        for (size_t n = 0; n < 7; ++n) {
            const int det = ZentyrCDevice::kDetectorOfStoredChannel[n];
            // The difference of two time stamps, each scaled by 65/8 and rounded down to whole
            // microseconds: a raw 1000 becomes 8125.
            const double us = std::floor(at(3 * det) * 65 / 8) - std::floor(at(24 + 3 * det) * 65 / 8);
            const double count = at(48 + 3 * det);
            // A count of n pulses spans n - 1 intervals: 1001 pulses over 500000 microseconds give
            // a rate of 2000 per second. One pulse or an empty span has no rate and adds 0, which
            // also avoids dividing by zero.
            xyz[row] += count > 1 && us > 0 ? beta[n] * (count - 1) / (us / 1e6) : 0.0;
        }
    }
    return {xyz[0], xyz[1], xyz[2]};
}

Tristimulus zentyrDReading(usb::Device& device, uint8_t slot)
{
    const Bytes cal = command(device, 0xCB, {slot}, 42);
    const Bytes td = command(device, 0xC3, {cal[1]}, 10);
    const Bytes counts = command(device, 0xD2, {cal[2], cal[3], cal[1], td[1], td[2], td[3], td[4]}, 8);
    double d[3], xyz[3];
    // Subtracted as signed integers, so a count below its offset gives a negative value and is
    // kept so.
    for (int i = 0; i < 3; ++i)
        d[i] = int(be16(counts, 2 * i)) - int(td[5 + i]);
    for (int k = 0; k < 3; ++k)
        xyz[k] = floatLe(cal, 4 + 12 * k) * d[0] + floatLe(cal, 8 + 12 * k) * d[1] + floatLe(cal, 12 + 12 * k) * d[2];
    return {xyz[0], xyz[1], xyz[2]};
}

Tristimulus zentyrFReading(usb::Device& device, uint8_t slot)
{
    const Bytes cal = command(device, 0xF6, {slot}, 108);
    const Bytes td = command(device, 0xF7, {cal[1]}, 22);
    // The first 15 bytes of the 0xF7 reply go back unchanged as the measuring command; the six
    // after them are the channels' offsets.
    const Bytes counts = command(device, 0xF2, Bytes(td.begin(), td.begin() + 15), 12);
    double s[3] = {};
    for (int j = 0; j < 6; ++j) {
        const int c = be16(counts, 2 * j);
        // Stops at 0 where the count is below its offset, unlike the ZentyrD's signed difference.
        double v = c > td[15 + j] ? c - td[15 + j] : 0;
        // That slot's matrix takes the last three channels as constants.
        if (slot == ZentyrFDevice::kChannelsOnlyDisplay && j >= 3)
            v = 1.0;
        for (int k = 0; k < 3; ++k)
            s[k] += v * floatLe(cal, 10 + 4 * (3 * j + k));
    }
    double xyz[3];
    for (int k = 0; k < 3; ++k)
        xyz[k] = s[k] * floatLe(cal, 82 + 8 * k) + floatLe(cal, 86 + 8 * k);
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace zentyr::sim::colorimeter::test
