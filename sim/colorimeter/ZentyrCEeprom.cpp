#include "sim/colorimeter/ZentyrCEeprom.h"

#include "sim/colorimeter/LeastSquares.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace zentyr::sim::colorimeter {
namespace {

// A detector's filter as made. Tristimulus filters are designed to follow a lobe of x̄, ȳ or z̄
// (between fromNm and toNm); the made filter sits offsetNm off that design. The remaining
// channels are plain colour bands (kBand: a Gaussian at fromNm, FWHM toNm).
enum MatchedRow { kBand = -1, kXBar = 0, kYBar = 1, kZBar = 2 };
struct Filter {
    int matchedRow;
    double fromNm, toNm;
    double offsetNm;
    double peak;  ///< sensitivity at the curve's maximum
};

constexpr Filter matched(int row, double fromNm, double toNm, double offsetNm, double peak)
{
    return {row, fromNm, toNm, offsetNm, peak};
}
constexpr Filter band(double centreNm, double fwhmNm, double peak) { return {kBand, centreNm, fwhmNm, 0, peak}; }

// Version 10: x̄ (long lobe and both lobes), ȳ and z̄ followed within a nanometre or two, and
// three broad bands between them.
const std::vector<Filter> kVersion10Filters = {
    matched(kYBar, 380, 780, +1.0, 80),  // luminance
    matched(kZBar, 380, 780, -1.0, 90),  // blue
    matched(kXBar, 505, 780, +1.5, 80),  // red: the long lobe of x̄
    matched(kXBar, 380, 780, -0.5, 70),  // magenta: both lobes of x̄
    band(500, 40, 60),                   // cyan
    band(645, 50, 75),                   // deep red
    band(528, 45, 70),                   // green
};
// Version 5: the classic four tristimulus filters, the two lobes of x̄ on separate detectors.
const std::vector<Filter> kVersion5Filters = {
    matched(kYBar, 380, 780, +1.5, 30),  // luminance
    matched(kZBar, 380, 780, -1.0, 35),  // blue
    matched(kXBar, 505, 780, +1.0, 32),  // red
    matched(kXBar, 380, 500, -1.0, 30),  // violet: the short lobe of x̄
};

// The made filter's curve, rounded to the resolution the EEPROM holds.
Spectrum filterCurve(const Filter& f, double resolution)
{
    const Spectrum made = f.matchedRow == kBand ? gaussianBand(f.fromNm, f.toNm)
                                                : matchedLobe(f.matchedRow, f.fromNm, f.toNm, f.offsetNm);
    Spectrum s{};
    for (int n = 0; n < kBands; ++n) {
        const double v = f.peak * (made.values[n] + kFilterStrayShare);
        s.values[n] = std::round(v * resolution) / resolution;
    }
    return s;
}

void put8(std::vector<uint8_t>& image, size_t at, uint8_t v) { image.at(at) = v; }

void put16be(std::vector<uint8_t>& image, size_t at, uint16_t v)
{
    image.at(at) = static_cast<uint8_t>(v >> 8);
    image.at(at + 1) = static_cast<uint8_t>(v & 0xFF);
}

void put16le(std::vector<uint8_t>& image, size_t at, uint16_t v)
{
    image.at(at) = static_cast<uint8_t>(v & 0xFF);
    image.at(at + 1) = static_cast<uint8_t>(v >> 8);
}

void put32be(std::vector<uint8_t>& image, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        image.at(at + i) = static_cast<uint8_t>(v >> (24 - 8 * i));
}

void putFloats(std::vector<uint8_t>& image, size_t at, const float* values, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        put32be(image, at + 4 * i, std::bit_cast<uint32_t>(values[i]));
}

uint16_t storedValue(double v, double resolution)
{
    const double scaled = std::round(v * resolution);
    return static_cast<uint16_t>(std::clamp(scaled, 0.0, 65535.0));
}

// Luminance-only coefficients: the channel mix closest to ȳ × 683 × k at the stored wavelengths.
std::vector<float> fitLuminance(const std::vector<Spectrum>& curves, double k)
{
    std::vector<std::vector<double>> basis;
    for (const auto& c : curves) {
        basis.emplace_back();
        for (int n = 0; n < kStoredBands; ++n)
            basis.back().push_back(storedSample(c, n));
    }
    const auto yBar = colourMatchingRow(1);
    std::vector<double> target;
    for (int n = 0; n < kStoredBands; ++n)
        target.push_back(yBar[size_t(n * kStoredStepNm / kStepNm)] * kMaxLuminousEfficacy * k);
    const auto fit = fitLeastSquares(basis, target);
    std::vector<float> out(curves.size(), 0.0f);
    if (fit)
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<float>((*fit)[i]);
    return out;
}

}  // namespace

ZentyrCCalibration defaultZentyrCCalibration(int hardwareVersion)
{
    ZentyrCCalibration c;
    c.level2 = {};
    c.level2[0] = c.level2[9 + 1] = c.level2[18 + 2] = 1.0f;  // X = a, Y = b, Z = c
    if (hardwareVersion == 5) {
        c.hardwareVersion = 5;
        c.hardwareFlags = 0x23;  // calibrations 1 and 2, CRC present
        c.serial = "ZC050001";
        c.spectralScale = 100;  // a less sensitive generation with 16-bit counters
        for (const auto& f : kVersion5Filters)
            c.sensitivities.push_back(filterCurve(f, c.sensitivityResolution()));
        // Trims stay near zero; darks grow with the gain.
        c.trims = {{{2, -1, 0, 3}, {1, -2, 1, 2}, {0, -3, 1, 1}, {-1, -4, 2, 0}}};
        c.darks = {{{2, 3, 2, 4}, {5, 6, 4, 7}, {12, 14, 11, 15}, {40, 45, 38, 50}}};
    } else {
        for (const auto& f : kVersion10Filters)
            c.sensitivities.push_back(filterCurve(f, c.sensitivityResolution()));
    }
    c.luminanceCoefficients = fitLuminance(c.sensitivities, c.k());
    return c;
}

std::vector<uint8_t> buildZentyrCEeprom(const ZentyrCCalibration& c)
{
    std::vector<uint8_t> image(kZentyrCEepromSize, 0xFF);
    put8(image, 5, c.hardwareVersion);
    put8(image, 6, c.hardwareFlags);
    for (size_t i = 0; i < 8; ++i)
        put8(image, 8 + i, i < c.serial.size() ? static_cast<uint8_t>(c.serial[i]) : ' ');
    put8(image, 16, c.deviceFlags16);
    put8(image, 17, c.deviceFlags17);
    put16be(image, 21, c.spectralScale);
    putFloats(image, 25, c.luminanceCoefficients.data(), c.luminanceCoefficients.size());
    putFloats(image, 60, c.level2.data(), c.level2.size());
    const double resolution = c.sensitivityResolution();
    if (c.hardwareVersion == 5) {
        put8(image, 20, c.xyzScaleNumerator);
        for (size_t g = 0; g < 4; ++g)
            for (size_t i = 0; i < 4; ++i) {
                put8(image, 53 - 4 * g + i, static_cast<uint8_t>(c.trims[g][i]));
                put8(image, 182 - 4 * g + i, c.darks[g][i]);
            }
        put8(image, 186, c.darkDivisor);
        for (size_t ch = 0; ch < c.sensitivities.size(); ++ch)
            for (int n = 0; n < kStoredBands; ++n)
                put16be(image, 200 + 2 * (ch * kStoredBands + n),
                        storedValue(storedSample(c.sensitivities[ch], n), resolution));
    } else {
        for (size_t ch = 0; ch < c.sensitivities.size(); ++ch)
            for (int n = 0; n < kStoredBands; ++n)
                put16le(image, 300 + 2 * (ch * kStoredBands + n),
                        storedValue(storedSample(c.sensitivities[ch], n), resolution));
    }
    if (c.writeCrc)
        put32be(image, kZentyrCCrcAddress, crc32(image.data(), kZentyrCCrcAddress));
    return image;
}

uint32_t crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace zentyr::sim::colorimeter
