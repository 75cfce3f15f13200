#pragma once
// A scripted ZentyrC for conversation tests: an EEPROM image the test fills, and helpers that
// append the requests the device layer makes (chunked EEPROM reads answered from the image,
// register writes, counts readings) with the device's replies.
#include "photrix/ZentyrCTransport.h"
#include "platform/usb/ScriptedTransport.h"
#include "platform/usb/TransportFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace zentyr::photrix::test {

using usb::ControlSetup;
using usb::Fault;
using usb::ScriptStep;

constexpr uint8_t kVendorOut = 0x40;
constexpr uint8_t kVendorIn = 0xC0;

struct ZentyrCScript {
    std::shared_ptr<usb::ScriptedTransport> bus = std::make_shared<usb::ScriptedTransport>();
    std::shared_ptr<usb::ScriptedDevice> device =
        bus->attach(usb::ScriptedTransport::vendorDevice(kZentyrVendorId, kZentyrCProductId));
    std::vector<uint8_t> eeprom = std::vector<uint8_t>(1024, 0);

    std::deque<ScriptStep>& script() { return device->script; }
    void add(ScriptStep step) { device->script.push_back(std::move(step)); }

    // Image helpers.
    void put16be(uint32_t at, uint16_t v) { eeprom[at] = uint8_t(v >> 8), eeprom[at + 1] = uint8_t(v); }
    void put16le(uint32_t at, uint16_t v) { eeprom[at] = uint8_t(v), eeprom[at + 1] = uint8_t(v >> 8); }
    void putFloat(uint32_t at, float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i)
            eeprom[at + i] = uint8_t(bits >> (24 - 8 * i));
    }
    void putCrc()  // CRC-32 of bytes 0-1019 into 1020, big-endian
    {
        uint32_t crc = 0xFFFFFFFFu;
        for (uint32_t i = 0; i < 1020; ++i) {
            crc ^= eeprom[i];
            for (int b = 0; b < 8; ++b)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        crc = ~crc;
        for (int i = 0; i < 4; ++i)
            eeprom[1020 + i] = uint8_t(crc >> (24 - 8 * i));
    }

    // One EEPROM read as the device layer makes it: chunks of at most 128 bytes.
    void eepromRead(uint32_t address, size_t length)
    {
        while (length > 0) {
            const size_t chunk = std::min<size_t>(length, 128);
            std::vector<uint8_t> reply(eeprom.begin() + address, eeprom.begin() + address + chunk);
            add(ScriptStep::controlIn({kVendorIn, 0xC4, uint16_t(address), uint16_t(chunk)}, chunk, reply));
            address += uint32_t(chunk);
            length -= chunk;
        }
    }
    void out(uint8_t request, uint16_t value, uint16_t index = 0)
    {
        add(ScriptStep::controlOut({kVendorOut, request, value, index}));
    }
    void in(uint8_t request, uint16_t value, size_t length, std::vector<uint8_t> reply)
    {
        add(ScriptStep::controlIn({kVendorIn, request, value, 0}, length, std::move(reply)));
    }

    // A counts reading of t microseconds answered with the 72 data bytes.
    void counts(uint32_t t, const std::vector<uint8_t>& data, uint8_t status = 0)
    {
        const uint16_t value = uint16_t(((t >> 16) & 0xFF) | ((t >> 8) & 0xFF) << 8);
        add(ScriptStep::controlOut({kVendorOut, 0xC1, value, uint16_t(t & 0xFF)}, std::vector<uint8_t>(8, 0)));
        add(ScriptStep::read(0x81, 8, {status, 0, 0, 0, 0, 0, 0, 0}).withTimeout(5000 + t / 1000));
        for (size_t at = 0; at < 72; at += 8)
            add(ScriptStep::read(0x81, 8, std::vector<uint8_t>(data.begin() + at, data.begin() + at + 8))
                    .withTimeout(5000));
    }

    void expectFinished() const
    {
        EXPECT_TRUE(device->mismatches.empty()) << device->mismatches.front();
        EXPECT_TRUE(device->finished()) << device->script.size() << " steps left";
    }
};

/// 72 counts bytes from three blocks of eight 24-bit values.
inline std::vector<uint8_t> countsBytes(const uint32_t (&A)[8], const uint32_t (&B)[8], const uint32_t (&C)[8])
{
    std::vector<uint8_t> bytes;
    for (const uint32_t* block : {A, B, C})
        for (int j = 0; j < 8; ++j)
            for (int b = 0; b < 3; ++b)
                bytes.push_back(uint8_t(block[j] >> (8 * b)));
    return bytes;
}

}  // namespace zentyr::photrix::test

namespace zentyr::photrix::test {

// The test devices' sensitivity words: channel c a Gaussian at centres[c], 40 nm wide
// (as tests/data/photrix/golden.py makes them).
inline std::vector<uint16_t> gaussianWords(std::initializer_list<int> centres, double peak)
{
    std::vector<uint16_t> words;
    for (int c : centres)
        for (int n = 0; n < 41; ++n) {
            const double d = (380.0 + 10.0 * n - c) / 40.0;
            words.push_back(uint16_t(std::lround(peak * std::exp(-d * d))));
        }
    return words;
}

// A version-10 device: seven channels stored little-endian at 300, spectral scale 0.5, a
// level-2 table with a few non-trivial terms, calibration 2 and CRC flags, a valid CRC.
inline void makeVersion10(ZentyrCScript& s)
{
    s.put16be(5, 0x0A0A);
    std::memcpy(&s.eeprom[8], "ZC123456", 8);
    s.eeprom[16] = 0x61;
    s.eeprom[17] = 0x17;
    s.put16be(21, 50000);
    const float level2[27] = {1, 0, 0.25f,         0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                              0, 0, 1.0f / 1048576};
    for (int i = 0; i < 27; ++i)
        s.putFloat(60 + 4 * uint32_t(i), level2[i]);
    const auto words = gaussianWords({420, 460, 500, 540, 580, 620, 660}, 20000);
    for (size_t i = 0; i < words.size(); ++i)
        s.put16le(300 + 2 * uint32_t(i), words[i]);
    s.putCrc();
}

// A version-5 device: four channels big-endian at 200, scale 0.4, XYZ scale byte 8, trims
// and darks for gain 16 (index 2), dark divisor 10, identity level 2, CRC flag (bit 5).
inline void makeVersion5(ZentyrCScript& s)
{
    s.put16be(5, 0x0522);
    std::memcpy(&s.eeprom[8], "ZC500001", 8);
    s.eeprom[20] = 8;
    s.put16be(21, 40000);
    const int8_t trims[4] = {3, -2, 0, 31};
    const uint8_t darks[4] = {20, 30, 40, 50};
    for (int i = 0; i < 4; ++i) {
        s.eeprom[45 + size_t(i)] = uint8_t(trims[i]);
        s.eeprom[174 + size_t(i)] = darks[i];
    }
    s.eeprom[186] = 10;
    for (int row = 0; row < 3; ++row)
        s.putFloat(60 + 4 * uint32_t(row * 9 + row), 1.0f);
    const auto words = gaussianWords({450, 520, 580, 640}, 3000);
    for (size_t i = 0; i < words.size(); ++i)
        s.put16be(200 + 2 * uint32_t(i), words[i]);
    s.putCrc();
}

// The requests of selecting a computed calibration on version 10 (or 5) and of the CRC check.
inline void scriptCalibration10(ZentyrCScript& s)
{
    s.eepromRead(300, 574);
    s.eepromRead(21, 2);
    s.eepromRead(60, 108);
}
inline void scriptCalibration5(ZentyrCScript& s)
{
    s.eepromRead(200, 328);
    s.eepromRead(21, 2);
    s.eepromRead(60, 108);
}
inline void scriptCrc(ZentyrCScript& s)
{
    s.eepromRead(1020, 4);
    s.eepromRead(0, 1020);
}
inline void scriptStartup10(ZentyrCScript& s)
{
    s.eepromRead(5, 2);
    s.eepromRead(8, 8);
    scriptCalibration10(s);
    scriptCrc(s);
}
inline void scriptStartup5(ZentyrCScript& s)
{
    s.eepromRead(5, 2);
    s.eepromRead(8, 8);
    s.out(0xE2, 7 << 8 | 32);  // gain 16
    s.eepromRead(45, 4);
    const uint8_t trimRegisters[4] = {35, 2, 32, 63};  // 3, -2, 0, 31
    for (int ch = 0; ch < 4; ++ch) {
        s.out(0xE2, 5 << 8 | 20);
        s.out(0xE2, uint16_t((28 + ch) << 8 | trimRegisters[ch]));
    }
    s.eepromRead(186, 4);
    s.eepromRead(174, 4);
    scriptCrc(s);
}

// The counts of the golden readings.
inline std::vector<uint8_t> version10Counts()
{
    const uint32_t A[8] = {615385, 615385, 600000, 0, 615385, 615385, 615385, 615385};
    const uint32_t B[8] = {0, 1000, 0, 0, 2000, 0, 0, 0};
    const uint32_t C[8] = {120000, 250000, 90000, 0, 40000, 60000, 30000, 20000};
    return countsBytes(A, B, C);
}
inline std::vector<uint8_t> version5Counts(uint32_t channel1 = 65000)
{
    const uint32_t zero[8] = {};
    const uint32_t C[8] = {50000, channel1, 30000, 12000, 0, 0, 0, 0};
    return countsBytes(zero, zero, C);
}
constexpr uint32_t kDefaultIntegrationUs = 5000000;  // 300 frames

}  // namespace zentyr::photrix::test
