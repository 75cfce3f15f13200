/*
 * Checks the scripted USB transport, which stands in for a device by playing a fixed list of
 * steps. A test attaches a device, fills its script, opens it through the transport and then
 * issues requests, each compared with the step that is next. A match plays the step's reply or
 * fault and moves on; a mismatch returns Io, is recorded in the device's mismatches and leaves the
 * step in place. The test keeps a shared pointer to the scripted device, so it can read finished,
 * mismatches, opens and closes while the opened handle is in use.
 */
#include "platform/usb/ScriptedTransport.h"

#include <gtest/gtest.h>

using namespace zentyr::usb;

namespace {

constexpr uint16_t kVendor = 0x085C;
constexpr uint16_t kProduct = 0x0A00;
constexpr unsigned kTimeout = 5000;
const ControlSetup kVendorOut{kRequestOut | kRequestVendor | kRecipientInterface, 2, 2, 0};
const ControlSetup kEepromIn{kRequestIn | kRequestVendor | kRecipientDevice, 0xC4, 8, 4};

// Attaches one vendor device per test and keeps the scripted side for setting the script and
// reading the results. The transport must stay declared before the device, because members are
// initialised in that order and the device comes from attach.
struct Rig {
    ScriptedTransport transport;
    std::shared_ptr<ScriptedDevice> device = transport.attach(ScriptedTransport::vendorDevice(kVendor, kProduct));
    std::unique_ptr<Device> open()
    {
        auto opened = transport.open(kVendor, kProduct, InterfaceChoice::byNumber(0));
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
        // Returns null on failure, since a gtest ASSERT cannot be used in a function that returns
        // a value; callers therefore assert the pointer before using it.
        return opened.ok() ? std::move(opened).value() : nullptr;
    }
};

}  // namespace

TEST(ScriptedTransport, PlaysAConversationInOrder)
{
    Rig rig;
    rig.device->script = {
        ScriptStep::controlOut(kVendorOut),
        ScriptStep::write(0x01, {0xC2, 0x34, 0x12, 0, 0}).named("configuration command"),
        ScriptStep::read(0x81, 42, {0, 0, 0, 0, 0, 7, 8}),
        ScriptStep::controlIn(kEepromIn, 4, {0xA, 0xB, 0xC, 0xD}),
    };
    auto device = rig.open();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->claimedInterface().number, 0);
    EXPECT_EQ(device->claimedInterface().endpoints.at(1).address, 0x81);

    // This request carries no data stage, so an empty buffer matches the step, which has no
    // payload either.
    std::vector<uint8_t> none;
    EXPECT_EQ(device->control(kVendorOut, none, kTimeout), UsbError::None);
    EXPECT_EQ(device->write(0x01, {0xC2, 0x34, 0x12, 0, 0}, kTimeout), UsbError::None);
    std::vector<uint8_t> reply;
    EXPECT_EQ(device->read(0x81, 42, reply, kTimeout), UsbError::None);
    EXPECT_EQ(reply, (std::vector<uint8_t>{0, 0, 0, 0, 0, 7, 8}));  // fewer bytes than asked is no error
    // For a control read the buffer's size is the length asked for, so it must be sized to the
    // step's 4 bytes beforehand, unlike the bulk read, which takes its length as an argument.
    std::vector<uint8_t> eeprom(4);
    EXPECT_EQ(device->control(kEepromIn, eeprom, kTimeout), UsbError::None);
    EXPECT_EQ(eeprom, (std::vector<uint8_t>{0xA, 0xB, 0xC, 0xD}));
    EXPECT_TRUE(rig.device->finished());
    EXPECT_TRUE(rig.device->mismatches.empty());
    device->close();
    // A second close has no effect: the count stays at 1, and the read after it gets NoDevice.
    device->close();
    EXPECT_EQ(rig.device->closes, 1);
    EXPECT_EQ(device->read(0x81, 8, reply, kTimeout), UsbError::NoDevice);
}

TEST(ScriptedTransport, AnUnexpectedRequestFailsAndIsNamed)
{
    Rig rig;
    rig.device->script = {ScriptStep::write(0x01, {0xC2, 0, 0, 0, 0}).named("configuration command")};
    auto device = rig.open();
    ASSERT_TRUE(device);
    // The first byte differs, D9 against the scripted C2. The recorded mismatch has to name the
    // expected step as well as the bytes really sent.
    EXPECT_EQ(device->write(0x01, {0xD9, 0, 0, 0, 0}, kTimeout), UsbError::Io);
    ASSERT_EQ(rig.device->mismatches.size(), 1u);
    EXPECT_NE(rig.device->mismatches[0].find("configuration command"), std::string::npos);
    EXPECT_NE(rig.device->mismatches[0].find("[D9 00 00 00 00]"), std::string::npos) << rig.device->mismatches[0];
    EXPECT_FALSE(rig.device->finished());

    std::vector<uint8_t> reply;
    // The failed write did not use up the step, so the right bytes still match it now.
    EXPECT_EQ(device->write(0x01, {0xC2, 0, 0, 0, 0}, kTimeout), UsbError::None);
    EXPECT_EQ(device->read(0x81, 8, reply, kTimeout), UsbError::Io);  // past the end of the script
    EXPECT_EQ(rig.device->mismatches.size(), 2u);
}

TEST(ScriptedTransport, AStepMayRequireItsTimeout)
{
    Rig rig;
    // The two steps differ only in their reply, 1 or 2, which shows below which of them was
    // played.
    rig.device->script = {ScriptStep::read(0x81, 8, {1}).withTimeout(5008),
                          ScriptStep::read(0x81, 8, {2}).withTimeout(5008)};
    auto device = rig.open();
    ASSERT_TRUE(device);
    std::vector<uint8_t> reply;
    EXPECT_EQ(device->read(0x81, 8, reply, 5000), UsbError::Io);
    ASSERT_EQ(rig.device->mismatches.size(), 1u);
    EXPECT_NE(rig.device->mismatches[0].find("time-out 5008 ms"), std::string::npos) << rig.device->mismatches[0];
    EXPECT_EQ(device->read(0x81, 8, reply, 5008), UsbError::None);
    // Getting 1 and not 2 proves that the read with the wrong time-out left the first step
    // waiting.
    EXPECT_EQ(reply, std::vector<uint8_t>{1});
}

TEST(ScriptedTransport, EveryFaultShapesReadsAsTheDeviceWould)
{
    const std::vector<uint8_t> packet = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* name;
        Fault fault;
        UsbError read;
        // Size of the reply after the read: a short packet drops one byte of the 8 and still
        // succeeds, while the faults that return an error leave nothing.
        size_t bytes;
    };
    const Case cases[] = {
        {"none", Fault::None, UsbError::None, 8},
        {"time-out", Fault::Timeout, UsbError::Timeout, 0},
        {"short packet", Fault::ShortPacket, UsbError::None, 7},
        {"zero-length packet", Fault::ZeroLength, UsbError::None, 0},
        {"stall", Fault::Stall, UsbError::Stall, 0},
        {"device gone", Fault::DeviceGone, UsbError::NoDevice, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(faultName(row.fault), row.name);
        Rig rig;
        rig.device->script = {ScriptStep::read(0x81, 8, packet).withFault(row.fault)};
        auto device = rig.open();
        ASSERT_TRUE(device);
        // Starts with a stale byte, so a read that returns no data must also empty the buffer to
        // pass.
        std::vector<uint8_t> reply = {0xEE};
        EXPECT_EQ(device->read(0x81, 8, reply, kTimeout), row.read);
        EXPECT_EQ(reply.size(), row.bytes);
        // Whatever did arrive must be the packet's beginning: for the short packet, 1 to 7.
        EXPECT_TRUE(std::equal(reply.begin(), reply.end(), packet.begin()));
        // A step that plays a fault counts as played, just like one that succeeds.
        EXPECT_TRUE(rig.device->finished());
    }
}

TEST(ScriptedTransport, FaultsOnWritesAndControlTransfers)
{
    const std::vector<uint8_t> frame = {0xD4, 1, 2, 0, 2, 0x65, 0x10};
    struct Case {
        const char* name;
        Fault fault;
        UsbError result;
    };
    // These results are for the write. A short or zero-length transfer is Io here, although the
    // same fault on a read is no error, because part of the frame was not taken.
    const Case cases[] = {
        {"none", Fault::None, UsbError::None},
        {"time-out", Fault::Timeout, UsbError::Timeout},
        {"short packet", Fault::ShortPacket, UsbError::Io},
        {"zero-length packet", Fault::ZeroLength, UsbError::Io},
        {"stall", Fault::Stall, UsbError::Stall},
        {"device gone", Fault::DeviceGone, UsbError::NoDevice},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Rig rig;
        rig.device->script = {ScriptStep::write(0x01, frame).withFault(row.fault),
                              ScriptStep::controlIn(kEepromIn, 4, {9, 9, 9, 9}).withFault(row.fault)};
        auto device = rig.open();
        ASSERT_TRUE(device);
        EXPECT_EQ(device->write(0x01, frame, kTimeout), row.result);
        if (row.fault == Fault::DeviceGone)
            continue;  // nothing more gets through
        std::vector<uint8_t> eeprom(4);
        const UsbError control = device->control(kEepromIn, eeprom, kTimeout);
        // A control read follows the rule for reads: fewer bytes than asked is None, so these two
        // faults differ from the write's result. The other rows give the same result for both.
        EXPECT_EQ(control,
                  row.fault == Fault::ShortPacket || row.fault == Fault::ZeroLength ? UsbError::None : row.result);
    }
}

TEST(ScriptedTransport, AStalledEndpointStaysHaltedUntilCleared)
{
    Rig rig;
    // Clearing the halt is itself a step and must stand in the script where the client is expected
    // to do it.
    rig.device->script = {
        ScriptStep::read(0x81, 8, {}).withFault(Fault::Stall),
        ScriptStep::clearHalt(0x81),
        ScriptStep::read(0x81, 8, {1, 2, 3, 4, 5, 6, 7, 8}),
    };
    auto device = rig.open();
    ASSERT_TRUE(device);
    std::vector<uint8_t> reply;
    EXPECT_EQ(device->read(0x81, 8, reply, kTimeout), UsbError::Stall);
    EXPECT_EQ(device->read(0x81, 8, reply, kTimeout), UsbError::Stall);  // still halted, script not advanced
    EXPECT_TRUE(rig.device->mismatches.empty());
    EXPECT_EQ(device->clearHalt(0x81), UsbError::None);
    EXPECT_EQ(device->read(0x81, 8, reply, kTimeout), UsbError::None);
    EXPECT_EQ(reply.size(), 8u);
    EXPECT_TRUE(rig.device->finished());
}

TEST(ScriptedTransport, AGoneDeviceAnswersNothingMore)
{
    Rig rig;
    // The second step can never be reached: once the device is gone, requests get NoDevice without
    // consulting the script.
    rig.device->script = {ScriptStep::read(0x81, 8, {}).withFault(Fault::DeviceGone), ScriptStep::read(0x81, 8, {1})};
    auto device = rig.open();
    ASSERT_TRUE(device);
    std::vector<uint8_t> reply;
    EXPECT_EQ(device->read(0x81, 8, reply, kTimeout), UsbError::NoDevice);
    EXPECT_EQ(device->read(0x81, 8, reply, kTimeout), UsbError::NoDevice);
    EXPECT_EQ(device->clearHalt(0x81), UsbError::NoDevice);
    // The loss also shows at the transport: the device is no longer listed as present, and a new
    // opening gets NotFound, not NoDevice.
    EXPECT_FALSE(rig.transport.present(kVendor, kProduct));
    auto again = rig.transport.open(kVendor, kProduct, InterfaceChoice::byNumber(0));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(openError(again.error()), UsbError::NotFound);
}

TEST(ScriptedTransport, ReplyLongerThanAskedIsAnOverflow)
{
    Rig rig;
    // The step holds 6 bytes and the read asks for 4, so the caller gets Overflow together with
    // the 4 bytes that fit.
    rig.device->script = {ScriptStep::read(0x81, 4, {1, 2, 3, 4, 5, 6})};
    auto device = rig.open();
    ASSERT_TRUE(device);
    std::vector<uint8_t> reply;
    EXPECT_EQ(device->read(0x81, 4, reply, kTimeout), UsbError::Overflow);
    EXPECT_EQ(reply.size(), 4u);
}

TEST(ScriptedTransport, OpeningFindsTheDeviceAndInterface)
{
    ScriptedTransport transport;
    auto open = [&](uint16_t product, InterfaceChoice choice) { return transport.open(kVendor, product, choice); };

    auto missing = open(0x0500, InterfaceChoice::byClass(255, 0));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(openError(missing.error()), UsbError::NotFound);
    EXPECT_NE(missing.error().message.find("085c:0500: not found"), std::string::npos) << missing.error().message;

    // A device with a HID interface first and the vendor interface second.
    DeviceInfo info = ScriptedTransport::vendorDevice(kVendor, 0x0500, 1);
    // Placed in front as interface 0 with class 3, so that choosing by class 255 has to pass over
    // it and claim number 1.
    info.interfaces.insert(info.interfaces.begin(), InterfaceInfo{0, 0, 3, 0, 0, {}});
    auto device = transport.attach(info);
    auto byClass = open(0x0500, InterfaceChoice::byClass(255, 0));
    ASSERT_TRUE(byClass.ok());
    EXPECT_EQ(byClass.value()->claimedInterface().number, 1);
    auto noSuch = open(0x0500, InterfaceChoice::byNumber(4));
    ASSERT_FALSE(noSuch.ok());
    EXPECT_EQ(openError(noSuch.error()), UsbError::NoInterface);

    // Held by another client twice, then free: each attempt reports Busy until it works.
    device->openFaults = {UsbError::Busy, UsbError::Busy};
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto busy = open(0x0500, InterfaceChoice::byNumber(1));
        ASSERT_FALSE(busy.ok());
        EXPECT_EQ(openError(busy.error()), UsbError::Busy);
    }
    EXPECT_TRUE(open(0x0500, InterfaceChoice::byNumber(1)).ok());
    // Counts successful openings only: the one by class and the last one. The missing interface
    // and the two Busy attempts add nothing.
    EXPECT_EQ(device->opens, 2);
    EXPECT_TRUE(transport.present(kVendor, 0x0500));
    EXPECT_EQ(transport.devices(0x1234).size(), 0u);
    // Vendor 0 acts as a wildcard and lists the attached device whatever its vendor.
    EXPECT_EQ(transport.devices(0).size(), 1u);
}
