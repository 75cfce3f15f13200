// Each fault kind, produced on demand and seen by a raw transport client; the text form of
// ZENTYR_SIM_FAULTS; the environment and the USB factory.
#include "platform/system/ManualClock.h"
#include "platform/usb/TransportFactory.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/colorimeter/ZentyrDDevice.h"
#include "sim/colorimeter/ZentyrFDevice.h"
#include "tests/sim/colorimeter/RawClient.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zentyr::sim::colorimeter::test {
namespace {

using std::chrono::microseconds;
using usb::UsbError;

TEST(FaultText, ParsesEveryPart)
{
    // Semicolons separate the faults and blanks around them are ignored. The kind is the one
    // required part. The pipe and the code may come in either order, as "@0xC1/bulk-in" and
    // "/control@0xC4" show.
    auto parsed = parseFaults(
        " ZentyrC:zero-length@0xC1*5 ; ZentyrF:bad-checksum@246; unplug@0xC1/bulk-in+3; busy*always;stall/control@0xC4");
    ASSERT_TRUE(parsed) << parsed.error().message;
    const auto& f = parsed.value();
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0].model, "ZentyrC");
    EXPECT_EQ(f[0].kind, FaultKind::ZeroLengthPacket);
    EXPECT_EQ(f[0].code, 0xC1);
    EXPECT_EQ(f[0].count, 5);
    EXPECT_EQ(f[1].model, "ZentyrF");
    // The text says 246 in decimal, which is 0xF6; codes are read in both notations.
    EXPECT_EQ(f[1].code, 0xF6);
    EXPECT_EQ(f[2].kind, FaultKind::Unplug);
    EXPECT_EQ(f[2].pipe, Pipe::BulkIn);
    EXPECT_EQ(f[2].skip, 3);
    // A fault without a model prefix keeps an empty model.
    EXPECT_TRUE(f[2].model.empty());
    EXPECT_EQ(f[3].count, Fault::kAlways);
    EXPECT_EQ(f[4].pipe, Pipe::Control);
}

TEST(FaultText, NamesWhatItCannotRead)
{
    struct Row {
        const char* text;
        const char* named;
    };
    // Each row spoils a different part: model, kind, code, pipe and count. "C1" is refused because
    // a hexadecimal code needs its 0x. The message has to quote the bad part as well as the
    // variable, so that one fault can be found in a long list.
    const Row rows[] = {{"ZentyrX:timeout", "ZentyrX"},
                        {"hiccup", "hiccup"},
                        {"timeout@C1", "C1"},
                        {"stall/sideways", "sideways"},
                        {"short*0", "count of 0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        auto parsed = parseFaults(row.text);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().message.find(row.named), std::string::npos) << parsed.error().message;
        EXPECT_NE(parsed.error().message.find("ZENTYR_SIM_FAULTS"), std::string::npos);
    }
}

// One transport with the three models on it, driven by a manual clock. Time-outs of several
// seconds therefore cost no real time and can be compared to the microsecond. Tests inject faults
// on the device object and watch their effect through a handle from open().
class FaultsOn : public testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<system::ManualClock>();
        SimulationOptions options;
        options.zentyrD = options.zentyrF = true;
        options.clock = clock;
        options.light = std::make_shared<FixedLightSource>(withLuminance(gaussianBand(550, 150), 80));
        transport = makeSimulatedTransport(options);
        zentyrC = std::dynamic_pointer_cast<ZentyrCDevice>(transport->find(kVendorId, ZentyrCDevice::kProductId));
        ASSERT_TRUE(zentyrC);
    }

    // Picks the interface by vendor class for product 0x0500 and by number for the others. On
    // failure it records the error and returns null, so a caller that goes on to use the handle
    // depends on the open having worked.
    std::unique_ptr<usb::Device> open(uint16_t product)
    {
        auto opened = transport->open(kVendorId, product,
                                      product == 0x0500 ? usb::InterfaceChoice::byClass(255, 0)
                                                        : usb::InterfaceChoice::byNumber(0));
        EXPECT_TRUE(opened) << (opened ? "" : opened.error().message);
        if (!opened)
            return nullptr;
        auto device = std::move(opened).value();
        // The other models need this opening request on each new connection before they take
        // commands.
        if (product != 0x0500) {
            EXPECT_EQ(controlOut(*device, {0x41, 2, 2, 0}), UsbError::None);
        }
        return device;
    }

    void startReading(usb::Device& d, uint32_t t = 100000)
    {
        // The integration time in microseconds is spread over two words: the middle byte and then
        // the top byte in the value, the low byte in the index. The default of 100000 is 0x0186A0,
        // which gives the value 0x8601 and the index 0xA0.
        ASSERT_EQ(controlOut(d, {0x40, 0xC1, uint16_t((((t >> 8) & 0xFF) << 8) | (t >> 16)), uint16_t(t & 0xFF)},
                             Bytes(8, 0)),
                  UsbError::None);
    }

    // Sends one frame, made of the code, two fixed bytes, the payload length with its high byte
    // first and the payload, then reads a five-byte header plus m bytes. A failed write is
    // returned as the reply's error, so faults on either pipe reach the test the same way.
    Reply command(usb::Device& d, uint8_t code, Bytes payload, size_t m)
    {
        Bytes f = {code, 0x11, 0x22, uint8_t(payload.size() >> 8), uint8_t(payload.size())};
        f.insert(f.end(), payload.begin(), payload.end());
        const UsbError written = d.write(0x01, f, 5000);
        if (written != UsbError::None)
            return {written, {}};
        return bulkIn(d, 0x81, 5 + m, 5000);
    }

    std::shared_ptr<system::ManualClock> clock;
    std::shared_ptr<SimTransport> transport;
    std::shared_ptr<ZentyrCDevice> zentyrC;
};

TEST_F(FaultsOn, ZeroLengthPacketsComeBeforeTheStatusPacket)
{
    auto d = open(0x0500);
    // The last two arguments are how many matches to let pass first and how often to fire.
    zentyrC->injectFault(Fault::of(FaultKind::ZeroLengthPacket, 0xC1, Pipe::Default, 0, 5));
    startReading(*d);
    for (int i = 0; i < 5; ++i) {
        auto zlp = bulkIn(*d, 0x81, 8, 5100);
        EXPECT_EQ(zlp.error, UsbError::None);
        EXPECT_TRUE(zlp.data.empty()) << i;
    }
    // The empty packets are put in front of the answer and replace nothing.
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).data, Bytes(8, 0)) << "then the status packet";
}

TEST_F(FaultsOn, ShortStatusPacket)
{
    auto d = open(0x0500);
    zentyrC->injectFault(Fault::of(FaultKind::ShortPacket, 0xC1));
    startReading(*d);
    // One byte less than the eight of a whole packet. The fault fires once by default, so the next
    // packet is complete.
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).data.size(), 7u);
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).data.size(), 8u);
}

TEST_F(FaultsOn, TimeoutLosesTheReading)
{
    auto d = open(0x0500);
    zentyrC->injectFault(Fault::of(FaultKind::Timeout, 0xC1));
    startReading(*d);
    const auto start = clock->now();
    // The manual clock moves on by the full 5100 ms, checked below as 5100000 microseconds. The
    // second read shows that the packet is lost and not merely late.
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).error, UsbError::Timeout);
    EXPECT_EQ(clock->now() - start, microseconds(5100000)) << "after the whole time-out";
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 100).error, UsbError::Timeout) << "nothing is left to come";
}

TEST_F(FaultsOn, StalledPipeUntilCleared)
{
    auto d = open(0x0500);
    zentyrC->injectFault(Fault::of(FaultKind::Stall));
    startReading(*d);
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).error, UsbError::Stall);
    // The standard status request for endpoint 0x81 answers with the low byte first, so 1, 0 means
    // halted. It goes over the control pipe, which keeps working while the bulk pipe is stalled.
    EXPECT_EQ(controlIn(*d, {0x82, 0, 0, 0x81}, 2).data, (Bytes{1, 0})) << "halted";
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).error, UsbError::Stall) << "stays halted";
    EXPECT_EQ(d->clearHalt(0x81), UsbError::None);
    EXPECT_EQ(controlIn(*d, {0x82, 0, 0, 0x81}, 2).data, (Bytes{0, 0}));
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).data, Bytes(8, 0)) << "the reading is still there";
    // The standard request clears it as well.
    zentyrC->injectFault(Fault::of(FaultKind::Stall));
    // No new reading is started: this stall hits the packets that follow the status packet of the
    // same reading.
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).error, UsbError::Stall);
    EXPECT_EQ(controlOut(*d, {0x02, 1, 0, 0x81}), UsbError::None);
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).data.size(), 8u);
}

TEST_F(FaultsOn, VendorRequestFaults)
{
    auto d = open(0x0500);
    zentyrC->injectFault(Fault::of(FaultKind::Stall, 0xC4, Pipe::Control));
    // Skips one matching request. The request that stalls is not counted against it: the first
    // 0xC4 read stalls, the second passes whole and uses up the skip, and the third comes back
    // with 127 of 128 bytes.
    zentyrC->injectFault(Fault::of(FaultKind::ShortPacket, 0xC4, Pipe::Control, 1));
    zentyrC->injectFault(Fault::of(FaultKind::Timeout, 0xF0, Pipe::Control));
    EXPECT_EQ(controlIn(*d, {0xC0, 0xC4, 0, 128}, 128).error, UsbError::Stall);
    EXPECT_EQ(controlIn(*d, {0xC0, 0xC4, 0, 128}, 128).data.size(), 128u) << "a stalled request does not halt the pipe";
    EXPECT_EQ(controlIn(*d, {0xC0, 0xC4, 128, 128}, 128).data.size(), 127u);
    const auto start = clock->now();
    EXPECT_EQ(controlIn(*d, {0xC0, 0xF0, 0, 0}, 2, 500).error, UsbError::Timeout);
    // The time-out given to this request, 500 ms, passes in full on the manual clock.
    EXPECT_EQ(clock->now() - start, microseconds(500000));
}

TEST_F(FaultsOn, BadEepromChecksum)
{
    auto d = open(0x0500);
    // Reads the 1020 bytes that the checksum covers in pieces of up to 128. The last piece starts
    // at 896 and is cut to 124 bytes, so that the stored checksum behind it stays out of the sum.
    auto crcOfPage = [&] {
        Bytes page;
        for (uint16_t a = 0; a < 1020; a += 128) {
            auto chunk = controlIn(*d, {0xC0, 0xC4, a, uint16_t(std::min(128, 1020 - a))}, std::min(128, 1020 - a));
            page.insert(page.end(), chunk.data.begin(), chunk.data.end());
        }
        return crc32(page.data(), page.size());
    };
    auto stored = [&] {
        // The checksum sits in the four bytes from 1020 on, most significant byte first.
        const Bytes w = controlIn(*d, {0xC0, 0xC4, 1020, 4}, 4).data;
        return uint32_t(w[0]) << 24 | w[1] << 16 | w[2] << 8 | w[3];
    };
    EXPECT_EQ(stored(), crcOfPage());
    zentyrC->injectFault(Fault::of(FaultKind::BadChecksum));
    EXPECT_NE(stored(), crcOfPage());
    // The fault changes what one read returns and not the memory itself, so the next comparison
    // matches again.
    EXPECT_EQ(stored(), crcOfPage()) << "once";
}

TEST_F(FaultsOn, UnplugInTheMiddleOfAReading)
{
    auto d = open(0x0500);
    // Three packets get through before the device disappears, so the fourth read fails in the
    // middle of the reading.
    zentyrC->injectFault(Fault::of(FaultKind::Unplug, 0xC1, Pipe::BulkIn, 3));
    startReading(*d);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).data.size(), 8u) << i;
    EXPECT_EQ(bulkIn(*d, 0x81, 8, 5100).error, UsbError::NoDevice);
    EXPECT_EQ(controlIn(*d, {0xC0, 0xC4, 5, 4}, 4).error, UsbError::NoDevice);
    // An unplugged device is gone for new clients too: it is no longer listed, and opening it
    // reports that nothing was found, not that a device was lost.
    EXPECT_FALSE(transport->present(kVendorId, 0x0500));
    EXPECT_EQ(transport->open(kVendorId, 0x0500, usb::InterfaceChoice::byClass(255, 0)).code(),
              int(UsbError::NotFound));
    zentyrC->plugIn();
    EXPECT_EQ(controlIn(*d, {0xC0, 0xC4, 5, 4}, 4).error, UsbError::NoDevice) << "the old handle stays dead";
    // Plugging in again does not revive handles from before; a client has to open the device anew.
    auto again = open(0x0500);
    ASSERT_TRUE(again);
    EXPECT_EQ(controlIn(*again, {0xC0, 0xC4, 5, 4}, 4).data.size(), 4u);
}

TEST_F(FaultsOn, HeldByAnotherClient)
{
    // Each attempt to open uses up one of the two counts, so the third attempt succeeds.
    zentyrC->injectFault(Fault::of(FaultKind::Busy, Fault::kAnyCode, Pipe::Default, 0, 2));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(transport->open(kVendorId, 0x0500, usb::InterfaceChoice::byClass(255, 0)).code(), int(UsbError::Busy))
            << i;
    EXPECT_TRUE(open(0x0500));
}

TEST_F(FaultsOn, ZentyrDfResponses)
{
    // The steps of this test share one connection, so each has to leave the pipes usable for the
    // next: the stall is cleared before going on, and the unplugging comes last.
    auto dd = transport->find(kVendorId, 0x0A00);
    auto d = open(0x0A00);
    dd->injectFault(Fault::of(FaultKind::BadChecksum));  // the next response that carries one
    // This response carries no checksum, so the waiting fault passes it by and stays armed for the
    // 0xCB response below.
    EXPECT_EQ(command(*d, 0xD2, {0, 50, 2, 128, 131, 126, 129}, 8).error, UsbError::None);
    Bytes cal = command(*d, 0xCB, {0}, 42).data;
    ASSERT_EQ(cal.size(), 47u);
    uint8_t sum = 0;
    // The last of the 47 bytes is the sum, modulo 256, of the 41 payload bytes between the
    // five-byte header and itself.
    for (size_t i = 5; i < 46; ++i)
        sum = uint8_t(sum + cal[i]);
    EXPECT_EQ(cal[46], uint8_t(sum + 1)) << "off by one";

    dd->injectFault(Fault::of(FaultKind::Timeout, 0xD2, Pipe::BulkOut));
    const auto start = clock->now();
    // The fault is on the outgoing pipe, so the write itself times out after its 5000 ms and no
    // reply is read.
    EXPECT_EQ(command(*d, 0xD2, {0, 50, 2, 128, 131, 126, 129}, 8).error, UsbError::Timeout);
    EXPECT_EQ(clock->now() - start, microseconds(5000000));

    dd->injectFault(Fault::of(FaultKind::ZeroLengthPacket, 0xC2));
    auto first = command(*d, 0xC2, {}, 37);
    EXPECT_EQ(first.error, UsbError::None);
    EXPECT_TRUE(first.data.empty());
    // Read without sending the command again: the empty packet came before the answer of 5 + 37
    // bytes.
    EXPECT_EQ(bulkIn(*d, 0x81, 42, 5000).data.size(), 42u) << "the answer follows";

    dd->injectFault(Fault::of(FaultKind::Stall, Fault::kAnyCode, Pipe::BulkOut));
    EXPECT_EQ(command(*d, 0xC2, {}, 37).error, UsbError::Stall);
    // The fault has already fired once; this second failure comes from the halt, which lasts until
    // endpoint 0x01 is cleared.
    EXPECT_EQ(command(*d, 0xC2, {}, 37).error, UsbError::Stall);
    EXPECT_EQ(d->clearHalt(0x01), UsbError::None);
    EXPECT_EQ(command(*d, 0xC2, {}, 37).data.size(), 42u);

    dd->injectFault(Fault::of(FaultKind::Unplug, 0xD2));
    EXPECT_EQ(command(*d, 0xD2, {0, 50, 2, 128, 131, 126, 129}, 8).error, UsbError::NoDevice)
        << "gone during the reading";
    EXPECT_FALSE(transport->present(kVendorId, 0x0A00));
}

TEST_F(FaultsOn, ZentyrFShortCalibration)
{
    auto df = transport->find(kVendorId, 0x0A0A);
    auto d = open(0x0A0A);
    df->injectFault(Fault::of(FaultKind::ShortPacket, 0xF6));
    // A whole reply is 5 + 108 = 113 bytes; the fault takes one byte off the first reply and
    // leaves the second alone.
    EXPECT_EQ(command(*d, 0xF6, {0}, 108).data.size(), 112u);
    EXPECT_EQ(command(*d, 0xF6, {0}, 108).data.size(), 113u);
}

}  // namespace
}  // namespace zentyr::sim::colorimeter::test
