#pragma once
// A simulated ZentyrC (vendor 0x085C, product 0x0500): vendor requests on the default pipe,
// the packets of a measurement on bulk IN endpoint 0x81, an EEPROM built from its factory
// calibration and a light-to-digital ambient sensor.
//
// Detectors are light-to-frequency converters. A counts request (0xC1) starts one window of the
// integration time; after it the device sends a status packet (first byte 0) and nine packets
// holding three blocks of eight 24-bit little-endian values per detector: A, the time of the
// last pulse, B, the time of the first pulse (both in ticks of 65/8 µs from the start of the
// window) and C, the pulse count; a counter that reaches its range stops there and reports the
// whole window. Detector d carries stored channel n where kDetectorOfStoredChannel[n] = d
// (version 10); detector 3 has no stored curve. Version 5 has detectors 0-3 only.
#include "sim/colorimeter/LightSource.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "sim/colorimeter/ZentyrCEeprom.h"

#include <array>
#include <functional>
#include <memory>

namespace zentyr::sim::colorimeter {

class ZentyrCDevice : public SimulatedDevice {
public:
    static constexpr uint16_t kProductId = 0x0500;
    static constexpr uint8_t kBulkIn = 0x81;
    static constexpr std::array<int, 7> kDetectorOfStoredChannel = {1, 0, 5, 2, 7, 6, 4};

    ZentyrCDevice(std::shared_ptr<system::Clock> clock, std::shared_ptr<LightSource> light, uint64_t seed,
                  ZentyrCCalibration calibration = defaultZentyrCCalibration(10));

    const ZentyrCCalibration& calibration() const { return m_calibration; }
    std::vector<uint8_t> eeprom() const;
    void setRoomLight(RoomLight room);
    /// The ambient sensor's timing register (bit 4 high gain, bits 0-1 integration 13.7, 101, 402 ms).
    void setAmbientTiming(uint8_t timing);

    struct State {
        uint8_t ledMode = 0;
        uint16_t ledRate = 0;
        uint8_t ambientControl = 0;
        std::array<uint8_t, 8> enable{};
        std::array<uint8_t, 256> registers{};
        std::vector<uint8_t> lastCountsData;  ///< data bytes of the last counts request
    };
    State state() const;
    /// Counts requests accepted since the device was made; kept across unplugging, as a
    /// benchmark counts the readings a whole run took.
    int countsRequests() const;
    /// Told of each counts request as it is accepted (its number since the device was made),
    /// before the light under the sensor is read: a harness checks the screen there. Called
    /// under the device's lock, so it must not call the device.
    void setCountsObserver(std::function<void(int)> observer);

protected:
    usb::UsbError vendorRequest(const usb::ControlSetup& setup, std::vector<uint8_t>& data) override;
    void poweredUp() override;

private:
    /// Expected pulses per second of each detector for a radiance (no noise, no dark pulses).
    std::array<double, 8> signalRates(const Spectrum& radiance) const;
    usb::UsbError startReading(const usb::ControlSetup& setup, const std::vector<uint8_t>& data);
    usb::UsbError readEeprom(const usb::ControlSetup& setup, std::vector<uint8_t>& data);
    std::array<uint16_t, 2> ambientChannels();
    double gainFactor() const;
    double trimFactor(int detector) const;
    double darkRate(int detector) const;
    int gainIndex() const;

    std::shared_ptr<LightSource> m_light;
    ZentyrCCalibration m_calibration;
    std::vector<uint8_t> m_eeprom;
    RoomLight m_room;
    uint8_t m_ambientTiming = 0x02;
    int64_t m_ambientOnSinceUs = 0;
    State m_state;
    int m_countsRequests = 0;
    std::function<void(int)> m_countsObserver;
};

}  // namespace zentyr::sim::colorimeter
