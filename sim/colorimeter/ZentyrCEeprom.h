#pragma once
// The factory data of a simulated ZentyrC and the EEPROM image it is stored as.
//
// Layout (big-endian unless stated, floats IEEE single precision big-endian):
//   5 hardware version, 6 hardware flags, 8-15 serial, 16 and 17 device flag bytes,
//   21-22 spectral scale k × 100000, 25 luminance coefficients (7 floats; 4 for version 5),
//   60 level-2 coefficients (27 floats), 1020 CRC-32 of bytes 0-1019.
//   Version 10: 300 sensitivities, 7 channels × 41 wavelengths, 16-bit little-endian, × 100.
//   Version 5: 20 XYZ scale numerator, 41-56 trims and 170-185 darks (four per gain index g at
//   53 − 4g and 182 − 4g), 186 dark divisor, 200 sensitivities 4 × 41, big-endian, × 10.
// Unwritten bytes read 0xFF, as in an erased EEPROM.
//
// A stored channel's sensitivity S(λ) means: that detector pulses at ∫ S(λ)·L(λ) dλ ÷ k per
// second for a spectral radiance L (W·sr⁻¹·m⁻²·nm⁻¹) at the reference gain, so that
// coefficients fitted to x̄, ȳ, z̄ × 683 × k turn rates into cd/m². The device's filters are
// curves on the 1 nm grid; the EEPROM holds them at every tenth nanometre (41 wavelengths from
// 380 nm), which is all a host knows of them.
#include "sim/colorimeter/Spectrum.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zentyr::sim::colorimeter {

constexpr size_t kZentyrCEepromSize = 1024;
constexpr size_t kZentyrCCrcAddress = 1020;
constexpr int kStoredBands = 41;
constexpr int kStoredStepNm = 10;

/// A curve's value at the nth stored wavelength (380 + 10·n nm).
inline double storedSample(const Spectrum& curve, int n) { return curve.values[size_t(n * kStoredStepNm / kStepNm)]; }

struct ZentyrCCalibration {
    uint8_t hardwareVersion = 10;
    uint8_t hardwareFlags = 0x0B;
    std::string serial = "ZC100001";  ///< 8 characters
    uint8_t deviceFlags16 = 0;        ///< EEPROM byte 16
    uint8_t deviceFlags17 = 0;        ///< EEPROM byte 17
    uint16_t spectralScale = 20;      ///< k × 100000
    uint8_t xyzScaleNumerator = 16;   ///< version 5
    std::vector<float> luminanceCoefficients;
    std::array<float, 27> level2{};
    /// The filters of the stored channels in EEPROM order on the 1 nm grid, values as the device
    /// means them (after ÷ 100 or ÷ 10).
    std::vector<Spectrum> sensitivities;
    std::array<std::array<int8_t, 4>, 4> trims{};   ///< [gain index][channel], version 5
    std::array<std::array<uint8_t, 4>, 4> darks{};  ///< [gain index][channel], version 5
    uint8_t darkDivisor = 10;                       ///< version 5
    bool writeCrc = true;

    double k() const { return spectralScale / 100000.0; }
    /// Stored sensitivity units per value: 100 (version 10) or 10 (version 5).
    double sensitivityResolution() const { return hardwareVersion == 5 ? 10.0 : 100.0; }
};

/// A well-made unit of hardware version 10 (default) or 5: tristimulus filters that follow lobes
/// of x̄, ȳ, z̄ to within a nanometre or two (plus broad bands on version 10), so the standard
/// fit reads display whites within about 0.001 in x and y; sensitivities already rounded to
/// what the EEPROM can hold, luminance coefficients fitted to ȳ, level 2 the identity.
ZentyrCCalibration defaultZentyrCCalibration(int hardwareVersion = 10);

/// The 1024-byte EEPROM image of a calibration, CRC included when asked.
std::vector<uint8_t> buildZentyrCEeprom(const ZentyrCCalibration& calibration);

/// The standard CRC-32 (IEEE 802.3, reflected, initial and final complement).
uint32_t crc32(const uint8_t* data, size_t size);

}  // namespace zentyr::sim::colorimeter
