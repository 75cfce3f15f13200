// The ZentyrD and ZentyrF as a raw transport client sees them: command frames on bulk OUT 0x01,
// responses on bulk IN 0x81.
#include "platform/system/ManualClock.h"
#include "sim/colorimeter/DisplayTechnologies.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/ZentyrDDevice.h"
#include "sim/colorimeter/ZentyrFDevice.h"
#include "tests/sim/colorimeter/RawClient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace zentyr::sim::colorimeter::test {
namespace {

using usb::UsbError;

// Lays out a five-byte header and then the payload: code, nonce with its low byte first, payload
// length with its high byte first. frame(0xC3, 0x1234, {0}) gives C3 34 12 00 01 00.
Bytes frame(uint8_t code, uint16_t nonce, const Bytes& payload)
{
    Bytes f = {code, uint8_t(nonce & 0xFF), uint8_t(nonce >> 8), uint8_t(payload.size() >> 8),
               uint8_t(payload.size() & 0xFF)};
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

// Sums the first n bytes modulo 256. Records end in this sum, so callers pass the index of the
// last byte as n, which keeps the stored sum out of its own check.
uint8_t sum8(const Bytes& b, size_t n)
{
    uint8_t s = 0;
    for (size_t i = 0; i < n; ++i)
        s = uint8_t(s + b[i]);
    return s;
}

// Reads four bytes, lowest first, as the bits of a single-precision float. The records mix orders:
// floats have the low byte first, integers the high byte first (see be16).
float floatLe(const Bytes& b, size_t at)
{
    // The top byte is widened to unsigned first: as a plain int, a value of 0x80 or more shifted
    // by 24 would run into the sign bit.
    const uint32_t bits = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
    return std::bit_cast<float>(bits);
}

uint16_t be16(const Bytes& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }

// Keeps one simulated device behind an open handle. The members are empty until a test calls
// attach, so that call comes first.
class DfConversation : public testing::Test {
protected:
    // Makes a fresh device of the given model and opens it, passing extra arguments on to the
    // model's constructor. A test may call it again to start over. It returns void because ASSERT_
    // macros need that.
    template <typename Model, typename... Extra>
    void attach(uint16_t product, Extra... extra)
    {
        // A handle from an earlier call goes before the transport that opened it, which is
        // replaced below.
        handle.reset();
        clock = std::make_shared<system::ManualClock>();
        light = std::make_shared<FixedLightSource>();
        auto d = std::make_shared<Model>(clock, light, 3, extra...);
        // Without noise, repeated readings of one light can be compared byte for byte and with
        // narrow tolerances.
        d->setNoise(false);
        device = d;
        transport = std::make_unique<SimTransport>();
        transport->attach(device);
        auto opened = transport->open(kVendorId, product, usb::InterfaceChoice::byNumber(0));
        ASSERT_TRUE(opened) << opened.error().message;
        handle = std::move(opened).value();
        // Commands are refused with kNotOpened until a connection has sent this control request,
        // so it belongs to attaching.
        ASSERT_EQ(controlOut(*handle, {0x41, 2, 2, 0}), UsbError::None);
    }

    /// Sends one command and returns the whole response (header and payload).
    Reply exchange(uint8_t code, const Bytes& payload, size_t m, uint16_t nonce = 0x1234)
    {
        const Bytes f = frame(code, nonce, payload);
        const UsbError written = handle->write(0x01, f, 5000);
        if (written != UsbError::None)
            return {written, {}};
        // m is the payload size expected on success. A refusal is just the header, so it comes
        // back as five bytes; a reply longer than 5 + m ends in an overflow.
        return bulkIn(*handle, 0x81, 5 + m, 5000);
    }

    /// The payload of a successful exchange, after checking its header.
    Bytes payloadOf(uint8_t code, const Bytes& payload, size_t m)
    {
        // A nonce other than exchange's default, with two different bytes, so the header check
        // below also shows the echo and its byte order.
        const Reply r = exchange(code, payload, m, 0xBEEF);
        EXPECT_EQ(r.error, UsbError::None);
        EXPECT_EQ(r.data.size(), 5 + m);
        // Callers index into the result without checking, so after a wrong size, already recorded
        // as a failure, they get m zero bytes to read.
        if (r.data.size() != 5 + m)
            return Bytes(m, 0);
        EXPECT_EQ(Bytes(r.data.begin(), r.data.begin() + 5),
                  (Bytes{0xEF, 0xBE, 0, uint8_t(m >> 8), uint8_t(m & 0xFF)}));
        return Bytes(r.data.begin() + 5, r.data.end());
    }

    std::shared_ptr<system::ManualClock> clock;
    std::shared_ptr<FixedLightSource> light;
    std::shared_ptr<ZentyrDfDevice> device;
    std::unique_ptr<SimTransport> transport;
    std::unique_ptr<usb::Device> handle;
};

TEST_F(DfConversation, InterfaceZeroHasBulkOutAndBulkIn)
{
    attach<ZentyrDDevice>(0x0A00);
    auto config = controlIn(*handle, {0x80, 6, 0x0200, 0}, 255);
    // Skips the nine-byte configuration descriptor. What stays is one vendor-specific interface
    // (class 0xFF) with two bulk endpoints, 0x01 and 0x81, of 64 bytes each.
    const Bytes tail(config.data.begin() + 9, config.data.end());
    EXPECT_EQ(tail, (Bytes{9, 4, 0, 0, 2, 0xFF, 0, 0, 0, 7, 5, 0x01, 2, 64, 0, 0, 7, 5, 0x81, 2, 64, 0, 0}));
}

TEST_F(DfConversation, CommandsNeedTheOpeningRequestOfThisConnection)
{
    attach<ZentyrDDevice>(0x0A00);
    // Reopening without the opening request shows that it counts for one connection and not for
    // the device.
    handle->close();
    handle = std::move(transport->open(kVendorId, 0x0A00, usb::InterfaceChoice::byNumber(0))).value();
    auto r = exchange(0xC2, {}, 37);
    EXPECT_EQ(r.data, (Bytes{0x34, 0x12, ZentyrDfDevice::kNotOpened, 0, 0}));
    EXPECT_EQ(controlOut(*handle, {0x41, 2, 1, 0}), UsbError::Stall) << "only request 2 with value 2";
    EXPECT_EQ(controlOut(*handle, {0x41, 2, 2, 0}), UsbError::None);
    EXPECT_EQ(exchange(0xC2, {}, 37).data.size(), 42u);
}

TEST_F(DfConversation, FramesRepliesAndRefusals)
{
    attach<ZentyrDDevice>(0x0A00);
    EXPECT_EQ(frame(0xC2, 0x1234, {}), (Bytes{0xC2, 0x34, 0x12, 0, 0}));
    struct Row {
        const char* name;
        Bytes frame;
        uint8_t status;
    };
    // frame() writes a true length, so the row with disagreeing length bytes is spelled out: it
    // announces 2 bytes and carries 1. 0xF6 is a ZentyrF command, unknown to this model.
    const Row rows[] = {{"unknown command", frame(0xF6, 1, {0}), ZentyrDfDevice::kUnknownCommand},
                        {"payload of the wrong size", frame(0xCB, 1, {0, 0}), ZentyrDfDevice::kBadLength},
                        {"length bytes disagree", {0xCB, 1, 0, 0, 2, 0}, ZentyrDfDevice::kBadLength},
                        {"display id 4", frame(0xCB, 1, {4}), ZentyrDfDevice::kBadArgument},
                        {"gain code 4", frame(0xC3, 1, {4}), ZentyrDfDevice::kBadArgument},
                        {"ambient without its register bytes", frame(0xD4, 1, {0, 0}), ZentyrDfDevice::kBadArgument}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(handle->write(0x01, row.frame, 5000), UsbError::None);
        EXPECT_EQ(device->lastFrame(), row.frame);
        auto r = bulkIn(*handle, 0x81, 64, 5000);
        // A refusal still echoes the nonce, bytes 1 and 2 of the frame, and has length 0.
        EXPECT_EQ(r.data, (Bytes{row.frame[1], row.frame[2], row.status, 0, 0}));
    }
    // One whole conversation byte for byte: trims and darks of gain code 0.
    ASSERT_EQ(handle->write(0x01, {0xC3, 0x34, 0x12, 0x00, 0x01, 0x00}, 5000), UsbError::None);
    // Five header bytes and ten of payload. The last is the sum of the nine before it: the trims
    // add to 514 and the darks to 15, and 529 - 512 = 17.
    EXPECT_EQ(bulkIn(*handle, 0x81, 15, 5000).data,
              (Bytes{0x34, 0x12, 0x00, 0x00, 0x0A, 0x00, 128, 131, 126, 129, 3, 4, 3, 5, 17}));
    // A reply longer than asked overflows, as on a real bus.
    ASSERT_EQ(handle->write(0x01, frame(0xC2, 1, {}), 5000), UsbError::None);
    EXPECT_EQ(bulkIn(*handle, 0x81, 20, 5000).error, UsbError::Overflow);
}

TEST_F(DfConversation, ZentyrDStoredRecords)
{
    attach<ZentyrDDevice>(0x0A00);
    const auto& f = static_cast<ZentyrDDevice&>(*device).factoryData();
    const Bytes config = payloadOf(0xC2, {}, 37);
    EXPECT_EQ(std::string(config.begin(), config.begin() + 4), "ZD10");
    EXPECT_EQ(std::string(config.begin() + 4, config.begin() + 12), "ZD000001");
    EXPECT_EQ(be16(config, 17), 0x0700);
    EXPECT_EQ(config[19], 0);
    EXPECT_EQ(be16(config, 20), 0x000F);
    EXPECT_EQ(config[35], 4);
    EXPECT_EQ(config[36], sum8(config, 36));

    const Bytes fixed = payloadOf(0xD9, {}, 23);
    EXPECT_EQ(std::string(fixed.begin(), fixed.begin() + 4), "ZD10");

    for (uint8_t gain = 0; gain < 4; ++gain) {
        SCOPED_TRACE(int(gain));
        const Bytes td = payloadOf(0xC3, {gain}, 10);
        EXPECT_EQ(Bytes(td.begin() + 1, td.begin() + 5),
                  Bytes(f.byGain[gain].trims.begin(), f.byGain[gain].trims.end()));
        EXPECT_EQ(Bytes(td.begin() + 5, td.begin() + 9),
                  Bytes(f.byGain[gain].darks.begin(), f.byGain[gain].darks.end()));
        EXPECT_EQ(td[9], sum8(td, 9));
    }
    for (uint8_t id = 0; id < 4; ++id) {
        SCOPED_TRACE(int(id));
        // Gain code at 1, integration time at 2, nine floats from 4 to 39, and the sum at 41.
        const Bytes cal = payloadOf(0xCB, {id}, 42);
        EXPECT_EQ(cal[1], f.calibrations[id].gainCode);
        EXPECT_EQ(be16(cal, 2), f.calibrations[id].integrationMs);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(floatLe(cal, 4 + 4 * i), f.calibrations[id].matrix[i]) << i;
        EXPECT_EQ(cal[41], sum8(cal, 41));
    }
}

// A reading taken as the drivers compose it lands on the XYZ of the light, for a display
// of the slot's technology.
TEST_F(DfConversation, ZentyrDReadingThroughItsStoredMatrix)
{
    attach<ZentyrDDevice>(0x0A00);
    const auto& tech = displayTechnologies()[1];
    light->set(technologyWhite(tech, 120) + 0.3 * tech.primaries[0]);
    const Tristimulus truth = tristimulusOf(light->spectrumUnderSensor());

    const Bytes cal = payloadOf(0xCB, {1}, 42);
    const Bytes td = payloadOf(0xC3, {cal[1]}, 10);
    const Bytes request = {cal[2], cal[3], cal[1], td[1], td[2], td[3], td[4]};
    const int64_t start = clock->now().count();
    const Bytes counts = payloadOf(0xD2, request, 8);
    EXPECT_GE(clock->now().count() - start, int64_t(be16(cal, 2)) * 1000) << "answers after the integration";
    float d[3], xyz[3];
    // Bytes 5 to 7 of the record are the darks of the first three channels; the fourth count has
    // no part in the matrix.
    for (int i = 0; i < 3; ++i)
        d[i] = float(int(be16(counts, 2 * i)) - int(td[5 + i]));
    // Row k starts at byte 4 + 12k: Y, with k = 1, uses the floats at 16, 20 and 24.
    for (int k = 0; k < 3; ++k)
        xyz[k] = floatLe(cal, 4 + 12 * k) * d[0] + floatLe(cal, 8 + 12 * k) * d[1] + floatLe(cal, 12 + 12 * k) * d[2];
    EXPECT_NEAR(xyz[0], truth.X, truth.X * 0.005);
    EXPECT_NEAR(xyz[1], truth.Y, truth.Y * 0.005);
    EXPECT_NEAR(xyz[2], truth.Z, truth.Z * 0.005);

    // Trims other than the factory's change the response.
    const Bytes off = payloadOf(0xD2, {cal[2], cal[3], cal[1], uint8_t(td[1] + 10), td[2], td[3], td[4]}, 8);
    EXPECT_GT(be16(off, 0), be16(counts, 0) * 1.05);
}

TEST_F(DfConversation, AmbientLevels)
{
    attach<ZentyrDDevice>(0x0A00);
    device->setRoomLight({321, 0.3});
    EXPECT_EQ(payloadOf(0xD4, {0x65, 0x10}, 6), (Bytes{0x01, 0x41, 0, 0, 0, 0}));
    attach<ZentyrFDevice>(0x0A0A);
    device->setRoomLight({100, 0.3});
    EXPECT_EQ(be16(payloadOf(0xD4, {0x65, 0x10}, 6), 0), 280);
}

TEST_F(DfConversation, ZentyrFStoredRecords)
{
    attach<ZentyrFDevice>(0x0A0A);
    const auto& f = static_cast<ZentyrFDevice&>(*device).factoryData();
    const Bytes config = payloadOf(0xC2, {}, 37);
    EXPECT_EQ(std::string(config.begin(), config.begin() + 4), "ZF10");
    EXPECT_EQ(be16(config, 17), 0x0908);
    EXPECT_NE(config[19], 0);
    EXPECT_EQ(be16(config, 20), 0x007F);
    EXPECT_EQ(config[35], 7);
    EXPECT_EQ(config[36], sum8(config, 36));

    for (uint8_t id = 0; id < 7; ++id) {
        SCOPED_TRACE(int(id));
        // Gain code at 1, setting at 2, 18 matrix floats from 10 to 81, six scale and offset
        // floats from 82 to 105, sum at 107.
        const Bytes cal = payloadOf(0xF6, {id}, 108);
        EXPECT_EQ(cal[1], f.calibrations[id].gainCode);
        EXPECT_EQ(be16(cal, 2), f.calibrations[id].setting);
        // The matrix is stored channel by channel, three floats each: channel 2 starts at 10 + 24
        // = 34.
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(floatLe(cal, 10 + 4 * (3 * j + k)), f.calibrations[id].matrix[3 * j + k]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(floatLe(cal, 82 + 4 * i), f.calibrations[id].scaleOffset[i]);
        EXPECT_EQ(cal[107], sum8(cal, 107));
    }
    EXPECT_EQ(exchange(0xF6, {7}, 108).data[2], ZentyrDfDevice::kBadArgument);
    const Bytes td = payloadOf(0xF7, {2}, 22);
    EXPECT_EQ(be16(td, 0), f.byGain[2].integrationMs);
    EXPECT_EQ(td[2], 2);
    EXPECT_EQ(Bytes(td.begin() + 15, td.begin() + 21), Bytes(f.byGain[2].darks.begin(), f.byGain[2].darks.end()));
    EXPECT_EQ(td[21], sum8(td, 21));
}

TEST_F(DfConversation, ZentyrFReadingsByHostAndByDevice)
{
    for (uint8_t id : {0, 3, 5}) {
        SCOPED_TRACE(int(id));
        attach<ZentyrFDevice>(0x0A0A);
        const auto& tech = displayTechnologies()[id];
        light->set(technologyWhite(tech, 90) + 4.0 * tech.primaries[2]);
        const Tristimulus truth = tristimulusOf(light->spectrumUnderSensor());

        const Bytes cal = payloadOf(0xF6, {id}, 108);
        const Bytes td = payloadOf(0xF7, {cal[1]}, 22);
        Bytes request(td.begin(), td.begin() + 15);  // integration, gain, both per-channel sets
        const Bytes counts = payloadOf(0xF2, request, 12);
        double s[3] = {};
        for (int j = 0; j < 6; ++j) {
            const int c = be16(counts, 2 * j);
            // A count at or below its dark contributes nothing, where the ZentyrD reading lets the
            // difference go negative.
            double v = c > td[15 + j] ? c - td[15 + j] : 0;
            // For id 5 the last three channels do not enter as counts: with v = 1 their matrix
            // entries are added as constants.
            if (id == 5 && j >= 3)
                v = 1.0;
            for (int k = 0; k < 3; ++k)
                s[k] += v * floatLe(cal, 10 + 4 * (3 * j + k));
        }
        const double truthXyz[3] = {truth.X, truth.Y, truth.Z};
        const Bytes direct = payloadOf(0xFA, {id}, 13);
        for (int k = 0; k < 3; ++k) {
            // Scale and offset alternate: for k = 1 they are at 90 and 94.
            const double host = s[k] * floatLe(cal, 82 + 8 * k) + floatLe(cal, 86 + 8 * k);
            EXPECT_NEAR(host, truthXyz[k], truthXyz[k] * 0.01) << k;
            EXPECT_NEAR(floatLe(direct, 1 + 4 * k), host, std::abs(host) * 1e-5) << k;
        }
        // The request is the id and the twelve bytes of counts as read. With the noise off, 0xFA
        // has measured the same counts, so the two answers can be compared byte for byte.
        Bytes given = {id};
        given.insert(given.end(), counts.begin(), counts.end());
        const Bytes computed = payloadOf(0xFB, given, 13);
        EXPECT_EQ(computed, direct) << "the same counts give the same XYZ";
    }
}

// Beyond full scale the ZentyrF computes no XYZ of its own: the counts it would use stand at the
// counters' limit, and it answers so instead of a low, off-colour reading.
TEST_F(DfConversation, ZentyrFRefusesItsOwnXyzBeyondFullScale)
{
    attach<ZentyrFDevice>(0x0A0A);
    light->set(technologyWhite(displayTechnologies()[0], 20000));
    // Uses exchange, not payloadOf, because a refusal is expected: status kOverRange and no
    // payload.
    EXPECT_EQ(exchange(0xFA, {0}, 13).data, (Bytes{0x34, 0x12, ZentyrDfDevice::kOverRange, 0, 0}));
    light->set(technologyWhite(displayTechnologies()[0], 120));
    EXPECT_EQ(exchange(0xFA, {0}, 13).data.size(), 18u) << "within it";
}

TEST_F(DfConversation, SecondZentyrFProduct)
{
    attach<ZentyrFDevice>(0x0A0B, ZentyrFDevice::kSecondProductId);
    // The transport holds just this device, so the first product's id finds nothing.
    EXPECT_EQ(transport->open(kVendorId, 0x0A0A, usb::InterfaceChoice::byNumber(0)).code(), int(UsbError::NotFound));
    EXPECT_EQ(payloadOf(0xC2, {}, 37)[35], 7);
}

}  // namespace
}  // namespace zentyr::sim::colorimeter::test
