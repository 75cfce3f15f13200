// The ZentyrD and ZentyrF protocol and drivers over scripted conversations. Golden values:
// tests/data/photrix/golden.py (zentyrd_xyz, zentyrf_xyz).
#include "photrix/CZentyrD.h"
#include "photrix/CZentyrF.h"
#include "platform/usb/ScriptedTransport.h"
#include "platform/usb/TransportFactory.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zentyr::photrix;
using zentyr::usb::Fault;
using zentyr::usb::ScopedTransport;
using zentyr::usb::ScriptedTransport;
using zentyr::usb::ScriptStep;

namespace {

using Bytes = std::vector<uint8_t>;

// Floats are stored low byte first, while 16-bit fields are high byte first; the records mix both
// orders. Shifting the bits out keeps the layout independent of the host. The caller makes sure
// that four bytes exist at the offset.
void putFloat(Bytes& b, size_t at, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(bits >> (8 * i));
}
// High byte first: 0x0150 is stored as 01 50.
void put16(Bytes& b, size_t at, uint16_t v) { b[at] = uint8_t(v >> 8), b[at + 1] = uint8_t(v); }
// The last byte becomes the 8-bit sum of the others.
Bytes withChecksum(Bytes b)
{
    // The sum wraps at 256, so 200 and 100 give 44. The old last byte is ignored and overwritten,
    // which is why callers leave a zero there; the record must not be empty.
    uint8_t sum = 0;
    for (size_t i = 0; i + 1 < b.size(); ++i)
        sum = uint8_t(sum + b[i]);
    b.back() = sum;
    return b;
}

// Plays the device's side of a conversation. Tests queue opening() and then the commands in the
// order the driver has to send them, run the driver, and finish with expectFinished().
struct DfScript {
    explicit DfScript(uint16_t productId) : device(bus->attach(ScriptedTransport::vendorDevice(0x085C, productId))) {}
    // An operation opens its own connection, so this step comes before the commands of each one.
    void opening() { device->script.push_back(ScriptStep::controlOut({0x41, 2, 2, 0}).withTimeout(5000)); }
    // One command with the fixed test nonce 0x1234, answered with status and payload.
    void command(uint8_t code, const Bytes& payload, const Bytes& reply, uint8_t status = 0)
    {
        // The nonce goes out low byte first and the payload length high byte first.
        Bytes frame = {code, 0x34, 0x12, uint8_t(payload.size() >> 8), uint8_t(payload.size())};
        frame.insert(frame.end(), payload.begin(), payload.end());
        device->script.push_back(ScriptStep::write(0x01, frame).withTimeout(5000));
        // Of the five header bytes only the status has meaning here. The 0xEE filler shows that
        // the driver does not rely on the others, for instance as an echo of the nonce.
        Bytes response = {0xEE, 0xEE, status, 0xEE, 0xEE};
        response.insert(response.end(), reply.begin(), reply.end());
        device->script.push_back(ScriptStep::read(0x81, response.size(), response).withTimeout(5000));
    }
    void expectFinished() const
    {
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(device->mismatches.empty()) << device->mismatches.front();
        EXPECT_TRUE(device->finished()) << device->script.size() << " steps left";
        EXPECT_EQ(device->opens, device->closes);  // every connection closed again
    }
    // The constructor builds device from bus, and members are initialised in declaration order, so
    // bus has to stay first.
    std::shared_ptr<ScriptedTransport> bus = std::make_shared<ScriptedTransport>();
    std::shared_ptr<zentyr::usb::ScriptedDevice> device;
};

class DfTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The nonce is part of each command frame; without a fixed value the scripted writes could
        // not match.
        setNonceSource([] { return uint16_t(0x1234); });
    }
    // The source is set outside the fixture object and would otherwise outlast the test.
    void TearDown() override { setNonceSource(nullptr); }
};

// ZentyrD records of the golden reading.
Bytes matrixD()
{
    // Layout: gain code at 1, a 16-bit value at 2, nine floats from 4 to 39, and the checksum at
    // 41.
    Bytes b(42, 0);
    b[1] = 3;  // gain code
    put16(b, 2, 0x0150);
    // Row by row, the weights of the three channels for X, then Y, then Z.
    const float m[9] = {0.5f, 0.25f, 0.125f, 0.1f, 1.5f, 0.2f, 0.05f, 0.1f, 2.0f};
    for (int i = 0; i < 9; ++i)
        putFloat(b, 4 + 4 * size_t(i), m[i]);
    b[40] = 9;
    return withChecksum(b);
}

TEST(DfChecksum, RulesOfBothModels)
{
    struct Row {
        const char* name;
        Bytes data;
        bool d, f;
    };
    // The ZentyrF rule also refuses data bytes that are all the same, even when the sum holds.
    // That catches a zero-filled record, whose sum of 0 is formally right.
    const Row rows[] = {
        {"sum holds", {1, 2, 3, 6}, true, true},
        {"sum wraps", {200, 100, 44}, true, true},
        {"off by one", {1, 2, 3, 7}, false, false},
        {"all zero", {0, 0, 0, 0}, true, false},
        {"all equal, sum holds", {5, 5, 5, 15}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ValidateChecksum(row.data.data(), row.data.size(), ChecksumRule::ZentyrD), row.d);
        EXPECT_EQ(ValidateChecksum(row.data.data(), row.data.size(), ChecksumRule::ZentyrF), row.f);
    }
}

TEST_F(DfTest, ZentyrDReadsXYZFromTheStoredMatrix)
{
    DfScript s(kZentyrDProductId);
    ScopedTransport installed(s.bus);
    CZentyrD sensor;
    s.opening();
    EXPECT_EQ(sensor.Initialize(0, 0), 0);
    EXPECT_EQ(sensor.DeviceIsPresent(), 1);

    // darks 20, 40, 255: channel 2's count of 100 lies below its dark level
    const Bytes trim = {0, 11, 12, 13, 14, 20, 40, 0xFF, 5, 0};
    // Initialize used up the first opening, and the reading connects again. Its commands depend on
    // each other: the matrix record gives gain code 3, which selects the trim record, and both
    // supply the payload of the measurement.
    s.opening();
    s.command(0xCB, {2}, matrixD());
    s.command(0xC3, {3}, withChecksum(trim));
    // The payload is 0x0150 and the gain code from the matrix record, then the four trim bytes.
    // The reply holds the counts 1200, 3400, 100 and 999.
    s.command(0xD2, {0x01, 0x50, 3, 11, 12, 13, 14}, {0x04, 0xB0, 0x0D, 0x48, 0x00, 0x64, 0x03, 0xE7});
    xyzColor colour{};
    ASSERT_EQ(sensor.ReadXYZ(50, &colour, 2, 1), 0);
    // golden.txt zentyrd_xyz
    EXPECT_EQ(colour.X, 1410.625);
    EXPECT_EQ(colour.Y, 5127.0);
    EXPECT_EQ(colour.Z, 85.0);
    s.expectFinished();
}

TEST_F(DfTest, ZentyrDFailures)
{
    struct Row {
        const char* name;
        int display;
        int32_t result;
    };
    // Displays 0 to 3 are valid. The other rows fail at successive points of the first command,
    // and the result code tells sending, receiving and a bad answer apart.
    const Row rows[] = {{"display 4", 4, kDfUnsupported},     {"display -1", -1, kDfUnsupported},
                        {"no device", 0, kDfFailed},          {"command not taken", 1, kDfSendFailed},
                        {"no response", 1, kDfReceiveFailed}, {"short response", 1, kDfFailed},
                        {"status 1", 1, kDfFailed},           {"checksum off", 1, kDfFailed}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DfScript s(kZentyrDProductId);
        ScopedTransport installed(s.bus);
        CZentyrD sensor;
        // A std::string makes the comparisons below compare text and not pointers.
        const std::string name = row.name;
        if (name == "no device")
            s.device->gone = true;
        // An unsupported display or an absent device gets no steps, so any traffic would count as
        // a mismatch.
        if (row.display >= 0 && row.display < 4 && name != "no device") {
            s.opening();
            Bytes matrix = matrixD();
            if (name == "checksum off")
                matrix.back() ^= 1;
            // Script positions are now 0 for the opening, 1 for the command and 2 for its
            // response. No trim command follows, because each of these faults has to end the
            // reading here.
            s.command(0xCB, {uint8_t(row.display)}, matrix, name == "status 1" ? 1 : 0);
            if (name == "command not taken") {
                s.device->script[1].fault = Fault::ShortPacket;  // the device takes one byte less
                s.device->script.pop_back();                     // and nothing is read
            }
            if (name == "no response")
                s.device->script[2].fault = Fault::Timeout;
            if (name == "short response")
                s.device->script[2].fault = Fault::ShortPacket;
        }
        // The sevens are a marker that shows whether a failed reading wrote to the colour.
        xyzColor colour{7, 7, 7};
        EXPECT_EQ(sensor.ReadXYZ(0, &colour, row.display, 0), row.result);
        EXPECT_EQ(colour.Y, 7.0);  // a failure leaves the colour as it was
        // The display number is checked before connecting, so the device is not even opened.
        if (row.result == kDfUnsupported) {
            EXPECT_EQ(s.device->opens, 0);
        }
        s.expectFinished();
    }
}

TEST_F(DfTest, ZentyrDInformationAmbientAndUnsupportedOperations)
{
    DfScript s(kZentyrDProductId);
    ScopedTransport installed(s.bus);
    CZentyrD sensor;
    // The hardware text sits at the start of the first record and the serial number at offset 4 of
    // the second.
    Bytes staticConfig(23, 0), deviceConfig(37, 0);
    std::memcpy(&staticConfig[0], "D1HW", 4);
    std::memcpy(&deviceConfig[4], "SN000042", 8);
    s.opening();
    s.command(0xD9, {}, staticConfig);
    s.command(0xC2, {}, deviceConfig);  // no checksum on the ZentyrD
    char version[kSensorTextSize], serial[kSensorTextSize];
    ASSERT_EQ(sensor.GetDeviceInformation(version, serial), 0);
    EXPECT_STREQ(version, "sw 1.0/hw D1HW");
    EXPECT_STREQ(serial, "SN000042");

    s.opening();
    // The first two reply bytes are the level, high byte first; the nines behind it must not
    // affect the result.
    s.command(0xD4, {0x65, 0x10}, {0x00, 0x07, 9, 9, 9, 9});
    xyzColor colour{1, 2, 3};
    ASSERT_EQ(sensor.ReadAmbientLight(&colour), 0);
    // Only Y receives the level. X and Z keep the values the caller had put there.
    EXPECT_EQ(colour.X, 1.0);
    EXPECT_EQ(colour.Y, 7.0);
    EXPECT_EQ(colour.Z, 3.0);
    s.expectFinished();

    double luminance = 0;
    uint8_t flag = 0;
    CS_Param param{};
    // These operations return their code without USB traffic; the script is already used up at
    // this point.
    EXPECT_EQ(sensor.ReadLuminance(&luminance), kDfUnsupported);
    EXPECT_EQ(sensor.SetLED(1, 1), kDfUnsupported);
    EXPECT_EQ(sensor.GetFlags(1, &flag), kDfUnsupported);
    EXPECT_EQ(sensor.GetParam(&param), kDfUnsupported);
    EXPECT_EQ(sensor.SetParam(&param), kDfUnsupported);
    EXPECT_EQ(sensor.GetSensorType(), kZentyrDUSB);
    EXPECT_EQ(sensor.Release(), 0);
    EXPECT_EQ(sensor.DeviceIsPresent(), 0);
    // A failed Initialize must not leave the sensor marked as present.
    s.device->gone = true;
    EXPECT_EQ(sensor.Initialize(0, 0), kDfFailed);
    EXPECT_EQ(sensor.DeviceIsPresent(), 0);
}

// A ZentyrF configuration: stored-data version, 0xFA support, display mask, display count.
Bytes configF(uint16_t version, bool direct, uint16_t mask, uint8_t count)
{
    // Layout: hardware text at 0, serial number at 4, version at 17, the 0xFA flag at 19, display
    // mask at 20, display count at 35 and checksum at 36.
    Bytes b(37, 0);
    std::memcpy(&b[0], "F2HW", 4);
    std::memcpy(&b[4], "SNF00007", 8);
    put16(b, 17, version);
    b[19] = direct ? 1 : 0;
    put16(b, 20, mask);
    b[35] = count;
    return withChecksum(b);
}
Bytes matrixF()
{
    // Layout: gain code at 1, six channels of three floats from 10, six scale and offset floats
    // from 82, and the checksum at 107.
    Bytes b(108, 0);
    b[1] = 4;  // gain code
    // This value appears in no later ZentyrF command, unlike its ZentyrD counterpart, which is
    // sent with the measurement.
    put16(b, 2, 0x0777);
    for (int j = 0; j < 6; ++j)
        for (int k = 0; k < 3; ++k)
            putFloat(b, 10 + 4 * size_t(3 * j + k), float(0.01 * (j + 1) * (k + 1)));
    // Pairs of scale and offset for X, Y and Z: 1.5 and 0.25, 2 and -1, 0.5 and 0.
    const float so[6] = {1.5f, 0.25f, 2.0f, -1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 6; ++i)
        putFloat(b, 82 + 4 * size_t(i), so[i]);
    return withChecksum(b);
}
Bytes trimF()
{
    // The first fifteen bytes are what the measurement command sends back to the device, as
    // kRawPayloadF shows; the six dark levels follow at 15.
    Bytes b(22, 0);
    put16(b, 0, 0x0203);
    b[2] = 4;
    for (int j = 0; j < 6; ++j) {
        b[3 + size_t(j)] = uint8_t(30 + j);
        b[9 + size_t(j)] = uint8_t(40 + j);
    }
    // Channel 2 counts 50 against a dark level of 60 and has to add nothing, unlike on the
    // ZentyrD. For display 2, X is then 264.3 × 1.5 + 0.25 = 396.7, where a net count of -10 would
    // give 396.25.
    const uint8_t darks[6] = {10, 20, 60, 30, 40, 50};
    std::copy(darks, darks + 6, b.begin() + 15);
    return withChecksum(b);
}
const Bytes kRawPayloadF = {0x02, 0x03, 4, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 45};
const Bytes kCountsF = {0x03, 0xE8, 0x07, 0xD0, 0x00, 0x32,
                        0x0F, 0xA0, 0x01, 0xF4, 0x02, 0x58};  // 1000 2000 50 4000 500 600

TEST_F(DfTest, ZentyrFMatrixReadingsWithScaleAndOffset)
{
    struct Row {
        int display;
        double X, Y, Z;  // golden.txt zentyrf_xyz
    };
    const Row rows[] = {{2, 396.6999924238771, 1056.1999797970057, 396.4499963540584},
                        {5, 74.724998338148, 197.59999556839466, 74.47499834559858}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.display);
        DfScript s(kZentyrFProductId);
        ScopedTransport installed(s.bus);
        CZentyrF sensor;
        s.opening();
        s.command(0xC2, {}, configF(0x0907, true, 0xFFFF, 7));  // no stored-data features: never 0xFA
        // The gain code 4 in this record selects the trim record fetched next.
        s.command(0xF6, {uint8_t(row.display)}, matrixF());
        s.command(0xF7, {4}, trimF());
        s.command(0xF2, kRawPayloadF, kCountsF);
        xyzColor colour{};
        ASSERT_EQ(sensor.ReadXYZ(0, &colour, row.display, 0), 0);
        // The calibration is stored in single precision, so the exact result is 396.69999 and not
        // 396.7; the expected values include that error.
        EXPECT_NEAR(colour.X, row.X, 1e-9);
        EXPECT_NEAR(colour.Y, row.Y, 1e-9);
        EXPECT_NEAR(colour.Z, row.Z, 1e-9);
        // The flag, the mask and the count would all allow the display; version 0x0907 alone rules
        // it out.
        EXPECT_FALSE(sensor.IsDisplayTypeSupported(row.display));
        s.expectFinished();
    }
}

// A channel the reading uses that stands at the counter's limit saw more light than it can
// count: the reading fails as a bad answer (and leaves the colour), never as a low number. One
// count below the limit, or a channel the reading does not use, still reads.
TEST_F(DfTest, CountsAtTheCounterLimitFailTheReading)
{
    struct Row {
        const char* name;
        uint16_t product;
        int display;
        size_t channel;
        uint16_t count;
        int32_t result;
    };
    // The limit is 0xFFFF. The 0xFFFE row makes sure that a very bright but countable reading is
    // not refused.
    const Row rows[] = {
        {"D: channel 1 at the limit", kZentyrDProductId, 2, 1, 0xFFFF, kDfFailed},
        {"D: channel 2 one below", kZentyrDProductId, 2, 2, 0xFFFE, kDfOk},
        {"D: the unused clear channel at the limit", kZentyrDProductId, 2, 3, 0xFFFF, kDfOk},
        {"F: channel 4 at the limit", kZentyrFProductId, 2, 4, 0xFFFF, kDfFailed},
        {"F: channel 0 at the limit, display 5", kZentyrFProductId, 5, 0, 0xFFFF, kDfFailed},
        {"F: channel 4 at the limit, unused by display 5", kZentyrFProductId, 5, 4, 0xFFFF, kDfOk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DfScript s(row.product);
        ScopedTransport installed(s.bus);
        s.opening();
        xyzColor colour{7, 7, 7};
        int32_t result;
        if (row.product == kZentyrDProductId) {
            Bytes counts = {0x04, 0xB0, 0x0D, 0x48, 0x00, 0x64, 0x03, 0xE7};
            // Counts are two bytes each, so channel 1 starts at byte 2.
            put16(counts, 2 * row.channel, row.count);
            s.command(0xCB, {uint8_t(row.display)}, matrixD());
            s.command(0xC3, {3}, withChecksum({0, 11, 12, 13, 14, 20, 40, 0xFF, 5, 0}));
            s.command(0xD2, {0x01, 0x50, 3, 11, 12, 13, 14}, counts);
            CZentyrD sensor;
            result = sensor.ReadXYZ(0, &colour, row.display, 0);
        } else {
            Bytes counts = kCountsF;
            put16(counts, 2 * row.channel, row.count);
            s.command(0xC2, {}, configF(0x0907, true, 0xFFFF, 7));
            s.command(0xF6, {uint8_t(row.display)}, matrixF());
            s.command(0xF7, {4}, trimF());
            s.command(0xF2, kRawPayloadF, counts);
            CZentyrF sensor;
            result = sensor.ReadXYZ(0, &colour, row.display, 0);
        }
        EXPECT_EQ(result, row.result);
        // Both sides are compared as booleans: Y still holds the marker 7 exactly when the reading
        // failed.
        EXPECT_EQ(colour.Y == 7.0, row.result != kDfOk) << "a failure leaves the colour as it was";
        s.expectFinished();
    }
}

TEST_F(DfTest, ZentyrFLetsTheDeviceComputeWhenItHoldsTheDisplaysCalibration)
{
    DfScript s(kZentyrFProductId);
    ScopedTransport installed(s.bus);
    CZentyrF sensor;
    EXPECT_FALSE(sensor.IsDisplayTypeSupported(2));  // nothing fetched yet
    // The computed answer has its three floats from byte 1 on, after one leading byte.
    Bytes xyz(13, 0);
    putFloat(xyz, 1, 95.25f);
    putFloat(xyz, 5, 100.5f);
    putFloat(xyz, 9, 108.75f);
    s.opening();
    // Bit 2 of the mask stands for display 2, and a count of 3 covers displays 0 to 2. Version
    // 0x0908 is enough for 0xFA.
    s.command(0xC2, {}, configF(0x0908, true, 0b0000100, 3));
    // One command replaces the matrix, trim and measurement commands of the other path.
    s.command(0xFA, {2}, xyz);
    xyzColor colour{};
    ASSERT_EQ(sensor.ReadXYZ(&colour, 2, 0), 0);
    EXPECT_EQ(colour.X, 95.25);
    EXPECT_EQ(colour.Y, 100.5);
    EXPECT_EQ(colour.Z, 108.75);
    EXPECT_TRUE(sensor.IsDisplayTypeSupported(2));
    EXPECT_FALSE(sensor.IsDisplayTypeSupported(1));  // not in the mask
    EXPECT_FALSE(sensor.IsDisplayTypeSupported(3));  // beyond the count

    // display 1 has no stored calibration: the matrix path, with the cached configuration
    s.opening();
    // No 0xC2 comes first: the configuration fetched for the previous reading is still held by the
    // sensor.
    s.command(0xF6, {1}, matrixF());
    s.command(0xF7, {4}, trimF());
    s.command(0xF2, kRawPayloadF, kCountsF);
    ASSERT_EQ(sensor.ReadXYZ(&colour, 1, 0), 0);
    s.expectFinished();

    EXPECT_EQ(sensor.ReadXYZ(&colour, 7, 0), kDfUnsupported);
}

TEST_F(DfTest, ZentyrFFetchesTheConfigurationAgainAfterAFailure)
{
    DfScript s(kZentyrFAltProductId);
    ScopedTransport installed(s.bus);
    CZentyrF sensor;
    s.opening();
    EXPECT_EQ(sensor.Initialize(3, 0), 0);
    EXPECT_EQ(sensor.productId(), kZentyrFAltProductId);

    s.opening();
    // The checksum of this record adds up, so only the stricter ZentyrF rule refuses it. The bad
    // record must not be kept, or the next call would skip its fetch.
    s.command(0xC2, {}, Bytes(37, 0));  // a zero-filled record never passes
    char version[kSensorTextSize] = "unset", serial[kSensorTextSize] = "unset";
    EXPECT_EQ(sensor.GetDeviceInformation(version, serial), kDfFailed);
    // A failure leaves the caller's text buffers untouched.
    EXPECT_STREQ(version, "unset");
    s.opening();
    s.command(0xC2, {}, configF(0x0908, false, 1, 7));
    ASSERT_EQ(sensor.GetDeviceInformation(version, serial), 0);
    EXPECT_STREQ(version, "sw 1.0/hw F2HW");
    EXPECT_STREQ(serial, "SNF00007");
    // kept: no fetch for the next operation
    s.opening();
    // Same command as on the ZentyrD, but there the level of 7 is returned unscaled.
    s.command(0xD4, {0x65, 0x10}, {0x00, 0x07, 0, 0, 0, 0});
    xyzColor colour{};
    ASSERT_EQ(sensor.ReadAmbientLight(&colour), 0);
    EXPECT_EQ(colour.Y, 3.0);  // ⌈7 ÷ 2.8⌉
    s.expectFinished();
}

TEST_F(DfTest, ZentyrFCalibrationWithItsChecksumOffByOneFails)
{
    DfScript s(kZentyrFProductId);
    ScopedTransport installed(s.bus);
    CZentyrF sensor;
    Bytes matrix = matrixF();
    matrix.back() = uint8_t(matrix.back() + 1);
    s.opening();
    // The empty mask sends display 0 down the matrix path although version and flag allow 0xFA.
    s.command(0xC2, {}, configF(0x0908, true, 0, 7));
    s.command(0xF6, {0}, matrix);
    xyzColor colour{};
    // The bad matrix has to stop the reading at once; no trim or measurement command is scripted
    // after it.
    EXPECT_EQ(sensor.ReadXYZ(&colour, 0, 0), kDfFailed);
    s.expectFinished();
}

}  // namespace
