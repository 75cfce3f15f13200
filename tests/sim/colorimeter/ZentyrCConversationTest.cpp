// The ZentyrC as a raw transport client sees it: vendor requests and their replies, the packets
// of a measurement, the ambient-light registers.
#include "platform/system/ManualClock.h"
#include "sim/colorimeter/LeastSquares.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "tests/sim/colorimeter/RawClient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zentyr::sim::colorimeter::test {
namespace {

using usb::UsbError;

// The bands' heights matter only relative to one another, because the sum is scaled to the
// requested luminance at the end. Calls with different luminances therefore give the same colour.
Spectrum displayWhite(double luminance)
{
    return withLuminance(gaussianBand(612, 30) + gaussianBand(545, 35, 1.2) + gaussianBand(450, 22, 1.1), luminance);
}

// One entry per detector. a and b are time marks in units of 65/8 µs whose difference is the time
// the counted pulses span, and c is the pulse count. status keeps the packet that arrives ahead of
// the data.
struct Counts {
    std::array<uint32_t, 8> a{}, b{}, c{};
    Bytes status;
};

// The index is not checked, so at + 2 must lie inside d. The highest offset reading() passes is 48
// + 21 = 69, which ends at byte 71 of its 72.
uint32_t get24le(const Bytes& d, size_t at) { return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16); }

class ZentyrCConversation : public testing::Test {
protected:
    void SetUp() override { attach(defaultZentyrCCalibration(10)); }

    // Rebuilds clock, light, device and transport together, so a test can call it again to go on
    // with another calibration and nothing left over from the first device.
    void attach(ZentyrCCalibration calibration)
    {
        // The old handle was opened through the old transport, so it has to go before that
        // transport is replaced below.
        handle.reset();
        clock = std::make_shared<system::ManualClock>();
        light = std::make_shared<FixedLightSource>(displayWhite(100));
        device = std::make_shared<ZentyrCDevice>(clock, light, 7, std::move(calibration));
        // Without noise the counts can be compared with computed rates under tight tolerances.
        device->setNoise(false);
        transport = std::make_unique<SimTransport>();
        transport->attach(device);
        auto opened = transport->open(kVendorId, ZentyrCDevice::kProductId, usb::InterfaceChoice::byClass(255, 0));
        ASSERT_TRUE(opened) << opened.error().message;
        handle = std::move(opened).value();
    }

    // Only the low 24 bits of t, a time in microseconds, are sent. For t = 0x012345 value is
    // 0x2301 and index 0x45; as both travel low byte first, the wire carries 01 23 45 00.
    static usb::ControlSetup countsRequest(uint32_t t)
    {
        // value: bits 8-23 byte-swapped; index: bits 0-7.
        return vendorOut(0xC1, uint16_t((((t >> 8) & 0xFF) << 8) | ((t >> 16) & 0xFF)), uint16_t(t & 0xFF));
    }

    // Runs one whole measurement of t microseconds: the request, the status packet, then nine data
    // packets. All ten must be read in this order, as they share the one bulk pipe. The
    // expectations here don't stop the test, so a failed transfer still returns a Counts.
    Counts reading(uint32_t t)
    {
        Counts r;
        EXPECT_EQ(controlOut(*handle, countsRequest(t), Bytes(8, 0)), UsbError::None);
        // The status packet comes only after the window has closed, so the timeout, in
        // milliseconds, grows with it: 7000 ms for t = 2000000. The waiting passes on the manual
        // clock.
        auto status = bulkIn(*handle, 0x81, 8, 5000 + t / 1000);
        EXPECT_EQ(status.error, UsbError::None);
        r.status = status.data;
        Bytes blocks;
        // Nine packets of 8 bytes make 72 bytes: three blocks of 24, each with eight 3-byte
        // little-endian values.
        for (int p = 0; p < 9; ++p) {
            auto packet = bulkIn(*handle, 0x81, 8, 5000);
            EXPECT_EQ(packet.error, UsbError::None);
            EXPECT_EQ(packet.data.size(), 8u);
            blocks.insert(blocks.end(), packet.data.begin(), packet.data.end());
        }
        // Pads with zeros if packets came up short, which keeps the decoding below within the
        // buffer.
        blocks.resize(72);
        for (int d = 0; d < 8; ++d) {
            r.a[d] = get24le(blocks, 3 * d);
            r.b[d] = get24le(blocks, 24 + 3 * d);
            r.c[d] = get24le(blocks, 48 + 3 * d);
        }
        return r;
    }

    // Members are destroyed in reverse order, so handle, declared last, is closed before the
    // transport and the device it talks to.
    std::shared_ptr<system::ManualClock> clock;
    std::shared_ptr<FixedLightSource> light;
    std::shared_ptr<ZentyrCDevice> device;
    std::unique_ptr<SimTransport> transport;
    std::unique_ptr<usb::Device> handle;
};

// Uses the standard GET_DESCRIPTOR request (0x80, 6), whose value has the descriptor type in its
// high byte: 1 for the device, 2 for the configuration.
TEST_F(ZentyrCConversation, DescriptorsNameTheVendorInterfaceAndItsBulkPipe)
{
    auto dev = controlIn(*handle, {0x80, 6, 0x0100, 0}, 18);
    ASSERT_EQ(dev.error, UsbError::None);
    ASSERT_EQ(dev.data.size(), 18u);
    EXPECT_EQ(dev.data[5], 0);  // bDeviceSubClass
    EXPECT_EQ(dev.data[8] | (dev.data[9] << 8), 0x085C);
    EXPECT_EQ(dev.data[10] | (dev.data[11] << 8), 0x0500);
    EXPECT_EQ(dev.data[17], 1);  // one configuration

    // Asks for 255 bytes but gets 25, the total length given in the descriptor itself: 9 + 9 + 7.
    // The comparison thus also checks that a short reply shrinks the data.
    auto config = controlIn(*handle, {0x80, 6, 0x0200, 0}, 255);
    ASSERT_EQ(config.error, UsbError::None);
    const Bytes expected = {9, 2, 25,   0, 1,  1,    0, 0x80, 50,  // configuration 1
                            9, 4, 0,    0, 1,  0xFF, 0, 0,    0,   // interface 0, class 255, subclass 0
                            7, 5, 0x81, 2, 64, 0,    0};           // bulk IN 0x81
    EXPECT_EQ(config.data, expected);
}

TEST_F(ZentyrCConversation, OpensOnlyTheVendorInterfaceAndOneClientAtATime)
{
    auto second = transport->open(kVendorId, 0x0500, usb::InterfaceChoice::byClass(255, 0));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.code(), int(UsbError::Busy));
    // While this handle is open, further opens are answered with Busy, so it has to be closed
    // before the other outcomes can be seen.
    handle->close();
    EXPECT_EQ(transport->open(kVendorId, 0x0500, usb::InterfaceChoice::byClass(3, 0)).code(),
              int(UsbError::NoInterface));
    EXPECT_EQ(transport->open(kVendorId, 0x0A00, usb::InterfaceChoice::byNumber(0)).code(), int(UsbError::NotFound));
    EXPECT_TRUE(transport->open(kVendorId, 0x0500, usb::InterfaceChoice::byNumber(0)));
}

// The time is given twice, in the setup packet and in the first three data bytes, and the device
// keeps the data bytes as they were sent.
TEST_F(ZentyrCConversation, CountsRequestCarriesTheTimeMostSignificantByteFirst)
{
    const uint32_t t = 0x012345;
    EXPECT_EQ(wireSetup(countsRequest(t), 8), (Bytes{0x40, 0xC1, 0x01, 0x23, 0x45, 0x00, 0x08, 0x00}));
    const Bytes data = {0x01, 0x23, 0x45, 0, 0, 0, 0, 0};
    EXPECT_EQ(controlOut(*handle, countsRequest(t), data), UsbError::None);
    EXPECT_EQ(device->state().lastCountsData, data);
    EXPECT_EQ(device->countsRequests(), 1);
    // The packets come when the window has closed, not before.
    const int64_t start = clock->now().count();
    // The window is 0x012345 = 74565 µs, about 74.6 ms, so a 50 ms wait ends too early. The
    // timeout does not cancel the measurement: the next read gets its status packet.
    EXPECT_EQ(bulkIn(*handle, 0x81, 8, 50).error, UsbError::Timeout);
    auto status = bulkIn(*handle, 0x81, 8, 5000 + t / 1000);
    ASSERT_EQ(status.error, UsbError::None);
    EXPECT_EQ(status.data, Bytes(8, 0));
    EXPECT_GE(clock->now().count() - start, int64_t(t));
    // The data stage has to be 8 bytes long; 7 are refused, and the request counter stays at 1.
    EXPECT_EQ(controlOut(*handle, countsRequest(t), Bytes(7, 0)), UsbError::Stall);
    EXPECT_EQ(device->countsRequests(), 1) << "a refused request is no reading";
}

// The request counter outlives the device's own state: it stands at 2 after replugging, while
// lastCountsData is empty, and reaches 3 with the next reading.
TEST_F(ZentyrCConversation, CountsRequestsAreCountedAcrossUnplugging)
{
    reading(1000);
    reading(1000);
    device->unplug();
    device->plugIn();
    EXPECT_EQ(device->countsRequests(), 2);
    EXPECT_TRUE(device->state().lastCountsData.empty()) << "the device's own state is lost";
    // The connection is opened anew after replugging; the old handle is released first, since the
    // device takes one client at a time.
    handle.reset();
    auto opened = transport->open(kVendorId, ZentyrCDevice::kProductId, usb::InterfaceChoice::byClass(255, 0));
    ASSERT_TRUE(opened) << opened.error().message;
    handle = std::move(opened).value();
    reading(1000);
    EXPECT_EQ(device->countsRequests(), 3);
}

TEST_F(ZentyrCConversation, CountsFollowTheStoredSensitivitiesInTheDetectorOrder)
{
    const uint32_t t = 2000000;
    const Counts r = reading(t);
    const auto& cal = device->calibration();
    const Spectrum radiance = light->spectrumUnderSensor();
    for (size_t n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        // The calibration stores seven channels but the device has eight detectors in another
        // order, so each index n must be mapped before r is used.
        const int d = ZentyrCDevice::kDetectorOfStoredChannel[n];
        // The expected pulse rate per second; multiplied by t / 1e6 it gives the expected count.
        const double rate = integrate(cal.sensitivities[n], radiance) / cal.k();
        EXPECT_NEAR(r.c[d], rate * t / 1e6, 4.0) << "signal and a few dark pulses";
        // (count − 1) ÷ (A − B) gives the pulse rate back.
        const double us = double((r.a[d] * 65) >> 3) - double((r.b[d] * 65) >> 3);
        // One is subtracted because n pulses enclose n − 1 intervals. Times 65, then shifted by 3,
        // turns a mark into microseconds, and even a full 24-bit mark times 65 still fits in 32
        // bits.
        EXPECT_NEAR((r.c[d] - 1) / (us / 1e6), rate, rate * 2e-3);
    }
    EXPECT_LT(r.c[3], 5u) << "detector 3 sees only dark pulses";
}

// What the stored sensitivities mean: coefficients fitted to x̄, ȳ, z̄ × 683 × k turn the
// detectors' rates into absolute XYZ.
TEST_F(ZentyrCConversation, StoredSensitivitiesTurnRatesIntoCandelas)
{
    // A rate is the integral of sensitivity times light, divided by k(). If the weights beta make
    // the sensitivities add up to a matching function × 683 × k(), the same weights applied to the
    // rates give X, Y or Z, and k() cancels out.
    const auto& cal = device->calibration();
    std::vector<std::vector<double>> basis;
    for (const auto& s : cal.sensitivities)
        basis.emplace_back(s.values.begin(), s.values.end());
    const uint32_t t = 1000000;
    const Counts r = reading(t);
    double xyz[3] = {};
    for (int row = 0; row < 3; ++row) {
        std::vector<double> target;
        for (double v : colourMatchingRow(row))
            target.push_back(v * 683 * cal.k());
        const auto beta = fitLeastSquares(basis, target);
        ASSERT_TRUE(beta);
        for (size_t n = 0; n < 7; ++n) {
            const int d = ZentyrCDevice::kDetectorOfStoredChannel[n];
            const double us = double((r.a[d] * 65) >> 3) - double((r.b[d] * 65) >> 3);
            xyz[row] += (*beta)[n] * (r.c[d] - 1) / (us / 1e6);
        }
    }
    const Tristimulus truth = tristimulusOf(light->spectrumUnderSensor());
    // The 3 % leaves room for what the seven filters cannot reproduce of the matching functions.
    EXPECT_NEAR(xyz[0], truth.X, truth.X * 0.03);
    EXPECT_NEAR(xyz[1], truth.Y, truth.Y * 0.03);
    EXPECT_NEAR(xyz[2], truth.Z, truth.Z * 0.03);
}

// The 24-bit pulse count stops at 0xFFFFFF instead of wrapping round. In that state b is 0 and a
// covers the whole window: 5000000 µs is 615384 units, which convert back to 4999995, within the
// tolerance of 10.
TEST_F(ZentyrCConversation, CountersSaturateAtTheirRange)
{
    light->set(displayWhite(1e6));
    const Counts r = reading(5000000);
    for (int d : {0, 1, 2}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(r.c[d], 0xFFFFFFu);
        EXPECT_EQ(r.b[d], 0u);
        EXPECT_NEAR(double((r.a[d] * 65) >> 3), 5000000.0, 10.0) << "the whole window";
    }
}

TEST_F(ZentyrCConversation, DarkSensorGivesNoPulsesButTheDarkOnes)
{
    light->set(Spectrum{});
    const Counts r = reading(1000000);
    for (int d = 0; d < 8; ++d) {
        SCOPED_TRACE(d);
        EXPECT_LE(r.c[d], 2u);
    }
}

TEST_F(ZentyrCConversation, SeededNoiseRepeatsForTheSameSeed)
{
    // Builds a separate device with its noise left on, unlike the fixture's, and returns the bytes
    // of one full reading: the status packet and nine data packets. The clock is shared and has
    // moved on between runs, so equal results depend on the seed and not on the time.
    auto run = [&](uint64_t seed) {
        auto dev = std::make_shared<ZentyrCDevice>(clock, light, seed);
        SimTransport t;
        t.attach(dev);
        auto h = t.open(kVendorId, 0x0500, usb::InterfaceChoice::byClass(255, 0)).value().release();
        // Takes ownership of the released pointer. Being declared after t, it is destroyed before
        // the transport.
        std::unique_ptr<usb::Device> owner(h);
        controlOut(*h, countsRequest(500000), Bytes(8, 0));
        Bytes all;
        for (int p = 0; p < 10; ++p) {
            auto packet = bulkIn(*h, 0x81, 8, 6000);
            all.insert(all.end(), packet.data.begin(), packet.data.end());
        }
        return all;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST_F(ZentyrCConversation, EepromReadArrivesInTheChunksAskedFor)
{
    const Bytes image = device->eeprom();
    Bytes got;
    // The chunks join without a gap: 300 + 128 = 428, 428 + 128 = 556, 556 + 44 = 600.
    for (auto [address, length] : {std::pair{300, 128}, std::pair{428, 128}, std::pair{556, 44}}) {
        SCOPED_TRACE(address);
        const auto setup = vendorIn(0xC4, uint16_t(address), uint16_t(length));
        EXPECT_EQ(wireSetup(setup, length)[2], address & 0xFF);
        auto chunk = controlIn(*handle, setup, length);
        ASSERT_EQ(chunk.error, UsbError::None);
        EXPECT_EQ(chunk.data.size(), size_t(length));
        got.insert(got.end(), chunk.data.begin(), chunk.data.end());
    }
    EXPECT_EQ(got, Bytes(image.begin() + 300, image.begin() + 600));
    // Four bytes at 5: version, flags, an unwritten byte, the serial.
    EXPECT_EQ(controlIn(*handle, vendorIn(0xC4, 5, 4), 4).data, (Bytes{10, 0x0B, 0xFF, 'Z'}));
    // A length of 128 is served above, while 129 is refused outright and not cut short. A read
    // running over the end is cut instead: from 1000 only 24 of the 1024 bytes remain.
    EXPECT_EQ(controlIn(*handle, vendorIn(0xC4, 0, 129), 129).error, UsbError::Stall);
    EXPECT_EQ(controlIn(*handle, vendorIn(0xC4, 1000, 100), 100).data.size(), 24u) << "no bytes past the end";
}

TEST_F(ZentyrCConversation, RegistersLedAndEnableBytes)
{
    auto enable = controlIn(*handle, vendorIn(0xD2, 0xFF, 0), 8);
    ASSERT_EQ(enable.error, UsbError::None);
    EXPECT_EQ(enable.data, Bytes(8, 1));
    // Value names the detector, or all of them with 0xFF, and index switches it off or on. The
    // reply to a read holds all eight bytes even when value names one detector.
    EXPECT_EQ(controlOut(*handle, vendorOut(0xD3, 2, 0)), UsbError::None);
    EXPECT_EQ(controlIn(*handle, vendorIn(0xD2, 2, 0), 8).data, (Bytes{1, 1, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(reading(100000).c[2], 0u) << "a disabled detector counts nothing";
    EXPECT_EQ(controlOut(*handle, vendorOut(0xD3, 0xFF, 1)), UsbError::None);
    EXPECT_EQ(controlIn(*handle, vendorIn(0xD2, 0xFF, 0), 8).data, Bytes(8, 1));

    const uint32_t before = reading(100000).c[1];
    // The high byte of value is the register and the low byte its new content, here register 7 and
    // 48. Counts rise fourfold, so the gain before was 16.
    EXPECT_EQ(controlOut(*handle, vendorOut(0xE2, 7 * 256 + 48, 0)), UsbError::None);  // gain 64
    EXPECT_EQ(device->state().registers[7], 48);
    EXPECT_NEAR(reading(100000).c[1], 4.0 * before, 4.0);

    EXPECT_EQ(controlOut(*handle, vendorOut(0xF6, 2, 30)), UsbError::None);
    EXPECT_EQ(device->state().ledMode, 2);
    EXPECT_EQ(device->state().ledRate, 30);

    EXPECT_EQ(controlOut(*handle, vendorIn(0xF6, 2, 30), Bytes(0)), UsbError::Stall) << "wrong direction";
    EXPECT_EQ(controlOut(*handle, vendorOut(0xA0, 0, 0)), UsbError::Stall) << "unknown request";
}

// The data sheet's formula for the T, FN and CL package, in floating point.
double luxOf(double ch0, double ch1)
{
    // A dark channel 0 gives ratio 0 instead of a division by zero, and the first branch then
    // returns 0 lux.
    const double r = ch0 > 0 ? ch1 / ch0 : 0;
    if (r <= 0.50)
        return 0.0304 * ch0 - 0.062 * ch0 * std::pow(r, 1.4);
    if (r <= 0.61)
        return 0.0224 * ch0 - 0.031 * ch1;
    if (r <= 0.80)
        return 0.0128 * ch0 - 0.0153 * ch1;
    if (r <= 1.30)
        return 0.00146 * ch0 - 0.00112 * ch1;
    return 0;
}

TEST_F(ZentyrCConversation, AmbientRegistersFollowTheRoomLight)
{
    struct Row {
        const char* name;
        RoomLight room;
        uint8_t timing;
        double scale;  // nominal counts per raw count
    };
    // The scale refers raw counts to high gain and 402 ms. Low gain multiplies by 16, and shorter
    // integration by the ratio of times: 0x0FE7 / 1024 is about 3.98 for 101 ms, 0x7517 / 1024
    // about 29.3 for 13.7 ms. The ratios 0.3, 0.7, 0.55 and 0.4 reach the first three branches of
    // luxOf.
    const Row rows[] = {{"fluorescent, low gain, 402 ms", {250, 0.3}, 0x02, 16.0},
                        {"incandescent, high gain, 402 ms", {80, 0.7}, 0x12, 1.0},
                        {"daylight, high gain, 101 ms", {300, 0.55}, 0x11, 0x0FE7 / 1024.0},
                        {"bright, low gain, 13.7 ms", {2000, 0.4}, 0x00, 16 * 0x7517 / 1024.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        device->setRoomLight(row.room);
        device->setAmbientTiming(row.timing);
        // Powering down and up again starts a new conversion, so the registers read 0 here and not
        // the previous row's counts.
        EXPECT_EQ(controlOut(*handle, vendorOut(0xF3, 0, 0)), UsbError::None);
        EXPECT_EQ(controlOut(*handle, vendorOut(0xF3, 3, 0)), UsbError::None);
        EXPECT_EQ(controlIn(*handle, vendorIn(0xF0, 0, 0), 2).data, (Bytes{0, 0})) << "no conversion yet";
        // One second is longer than the longest integration time used, 402 ms, so a conversion has
        // finished in every row.
        clock->advance(std::chrono::microseconds(1000000));
        auto timing = controlIn(*handle, vendorIn(0xF4, 0, 0), 1);
        EXPECT_EQ(timing.data, Bytes{row.timing});
        auto ch0 = controlIn(*handle, vendorIn(0xF0, 0, 0), 2);
        auto ch1 = controlIn(*handle, vendorIn(0xF1, 0, 0), 2);
        ASSERT_EQ(ch0.data.size(), 2u);
        ASSERT_EQ(ch1.data.size(), 2u);
        // These registers arrive high byte first, unlike the counter values of a reading.
        const double c0 = (ch0.data[0] << 8 | ch0.data[1]) * row.scale;
        const double c1 = (ch1.data[0] << 8 | ch1.data[1]) * row.scale;
        EXPECT_NEAR(c1 / c0, row.room.infraredRatio, 0.01);
        EXPECT_NEAR(luxOf(c0, c1), row.room.lux, row.room.lux * 0.03);
    }
    EXPECT_EQ(controlOut(*handle, vendorOut(0xF3, 0, 0)), UsbError::None);
    EXPECT_EQ(controlIn(*handle, vendorIn(0xF1, 0, 0), 2).data, (Bytes{0, 0})) << "powered down";
}

TEST_F(ZentyrCConversation, Version5HasFourDetectorsAndSixteenBitCounters)
{
    attach(defaultZentyrCCalibration(5));
    EXPECT_EQ(controlIn(*handle, vendorIn(0xC4, 5, 4), 4).data, (Bytes{5, 0x23, 0xFF, 'Z'}));
    Counts r = reading(1000000);
    for (int d = 0; d < 4; ++d)
        EXPECT_GT(r.c[d], 100u) << d;
    for (int d = 4; d < 8; ++d)
        EXPECT_EQ(r.c[d], 0u) << d;
    // The stored gain scale: counts × numerator ÷ gain stay the same at any gain.
    const auto& cal = device->calibration();
    const double nominal = integrate(cal.sensitivities[0], light->spectrumUnderSensor()) / cal.k();
    // The register codes are 16 apart, so code >> 4 picks the row of trims and darks: 0, 1 and 3
    // here.
    for (auto [code, gain] : {std::pair{0, 1}, std::pair{16, 4}, std::pair{48, 64}}) {
        SCOPED_TRACE(gain);
        controlOut(*handle, vendorOut(0xE2, uint16_t(7 * 256 + code), 0));
        const int index = code >> 4;
        // A trim is written as sign and magnitude to registers 28 to 31: a negative one as its
        // magnitude, any other with 32 added. So −5 becomes 5, and 5 becomes 37.
        for (int i = 0; i < 4; ++i)  // the factory trims of this gain, as the host writes them
            controlOut(*handle,
                       vendorOut(0xE2,
                                 uint16_t((28 + i) * 256 +
                                          (cal.trims[index][i] < 0 ? -cal.trims[index][i] : cal.trims[index][i] + 32)),
                                 0));
        r = reading(1000000);
        const double dark = double(cal.darks[index][0]) / cal.darkDivisor;
        // The window is one second, so the count equals the rate: the nominal rate scaled by gain
        // over the stored numerator, plus the dark pulses of this gain.
        EXPECT_NEAR(r.c[0], nominal * gain / cal.xyzScaleNumerator + dark, 2.0);
    }
    light->set(displayWhite(5000));
    // Version 5 stops at 16 bits, though its counts still travel as three bytes. The gain of 64
    // from the loop's last pass is still set.
    EXPECT_EQ(reading(5000000).c[0], 0xFFFFu) << "saturated";
}

}  // namespace
}  // namespace zentyr::sim::colorimeter::test
