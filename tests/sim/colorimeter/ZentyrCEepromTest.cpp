// The EEPROM image our builder makes, read back field by field at the addresses of its layout.
#include "sim/colorimeter/ZentyrCEeprom.h"

#include "sim/colorimeter/DisplayTechnologies.h"
#include "sim/colorimeter/LeastSquares.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

namespace zentyr::sim::colorimeter::test {
namespace {

using Bytes = std::vector<uint8_t>;

// These readers use at(), so an address past the end of the image throws and fails the test
// instead of returning stray memory.
uint16_t be16(const Bytes& b, size_t at) { return uint16_t(b.at(at) << 8 | b.at(at + 1)); }
uint16_t le16(const Bytes& b, size_t at) { return uint16_t(b.at(at) | b.at(at + 1) << 8); }
// The high half is widened to uint32_t before the shift, as a value of 0x8000 or more would not
// fit a signed int once shifted.
uint32_t be32(const Bytes& b, size_t at) { return uint32_t(be16(b, at)) << 16 | be16(b, at + 2); }
float beFloat(const Bytes& b, size_t at) { return std::bit_cast<float>(be32(b, at)); }

// 0xCBF43926 is the published check value of CRC-32 for these nine digits. The image tests compare
// with crc32() itself, so this one alone ties it to the standard.
TEST(ZentyrCEeprom, Crc32IsTheStandardOne)
{
    const std::string check = "123456789";
    EXPECT_EQ(crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
}

TEST(ZentyrCEeprom, Version10ImageFieldByField)
{
    ZentyrCCalibration c = defaultZentyrCCalibration(10);
    c.serial = "AB123456";
    // The two flag bytes differ, so swapping their addresses would show.
    c.deviceFlags16 = 0x5A;
    c.deviceFlags17 = 0xA5;
    c.level2[4] = 0.25f;
    const Bytes image = buildZentyrCEeprom(c);
    ASSERT_EQ(image.size(), 1024u);

    EXPECT_EQ(be16(image, 5), 10 * 256 + 0x0B) << "hardware word: version, then flags (calibrations 1, 2, CRC)";
    EXPECT_EQ(std::string(image.begin() + 8, image.begin() + 16), "AB123456");
    EXPECT_EQ(image[16], 0x5A);
    EXPECT_EQ(image[17], 0xA5);
    EXPECT_EQ(be16(image, 21), c.spectralScale);
    ASSERT_EQ(c.luminanceCoefficients.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(beFloat(image, 25 + 4 * i), c.luminanceCoefficients[i]) << i;
    // The 27 floats fill 60 to 167. The ones at 0, 10 and 20 are the diagonal of three rows of
    // nine: 0, 9 + 1 and 18 + 2.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(beFloat(image, 60 + 4 * i), c.level2[i]) << i;
    EXPECT_EQ(beFloat(image, 60), 1.0f);
    EXPECT_EQ(beFloat(image, 60 + 4 * 10), 1.0f);
    EXPECT_EQ(beFloat(image, 60 + 4 * 20), 1.0f);
    // Sensitivities: 7 × 41 little-endian values × 100, channel-major.
    ASSERT_EQ(c.sensitivities.size(), 7u);
    // n / 41 is the channel and n % 41 the sample within it. The table takes 2 × 287 bytes from
    // 300, so it ends at 873.
    for (int n = 0; n < 7 * 41; ++n)
        ASSERT_EQ(le16(image, 300 + 2 * n), std::lround(storedSample(c.sensitivities[n / 41], n % 41) * 100)) << n;
    EXPECT_GT(le16(image, 300 + 2 * 17), 1000) << "channel 0 at 550 nm is well lit";
    // The sum covers bytes 0 to 1019 and is stored right behind them, so it never includes itself.
    EXPECT_EQ(be32(image, 1020), crc32(image.data(), 1020));
    // The list includes bytes on the edges of fields, such as 7 before the serial, 299 and 874
    // around the sensitivities and 1019 before the CRC, so a field that is too long or shifted
    // shows up.
    for (size_t unwritten : {0, 4, 7, 18, 19, 20, 23, 24, 200, 299, 874, 1019})
        EXPECT_EQ(image[unwritten], 0xFF) << unwritten;
}

TEST(ZentyrCEeprom, Version5ImageFieldByField)
{
    const ZentyrCCalibration c = defaultZentyrCCalibration(5);
    const Bytes image = buildZentyrCEeprom(c);
    EXPECT_EQ(image[5], 5);
    EXPECT_EQ(image[6], 0x23) << "calibrations 1, 2 and the CRC flag of this generation";
    EXPECT_EQ(image[20], c.xyzScaleNumerator);
    ASSERT_EQ(c.luminanceCoefficients.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(beFloat(image, 25 + 4 * i), c.luminanceCoefficients[i]);
    // Gains are stored in descending order: the trims of gain 0 start at 53 and those of gain 3 at
    // 41, right after the coefficients. The darks run from 182 down to 170 in the same way. Trims
    // are signed, hence the cast.
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(g * 4 + i);
            EXPECT_EQ(int8_t(image[53 - 4 * g + i]), c.trims[g][i]);
            EXPECT_EQ(image[182 - 4 * g + i], c.darks[g][i]);
        }
    EXPECT_EQ(image[186], c.darkDivisor);
    // 4 × 41 big-endian values × 10 from 200.
    for (int n = 0; n < 4 * 41; ++n)
        ASSERT_EQ(be16(image, 200 + 2 * n), std::lround(storedSample(c.sensitivities[n / 41], n % 41) * 10)) << n;
    EXPECT_EQ(be32(image, 1020), crc32(image.data(), 1020));
}

TEST(ZentyrCEeprom, WithoutCrcTheWordStaysErased)
{
    ZentyrCCalibration c = defaultZentyrCCalibration(10);
    c.writeCrc = false;
    // The flags are a field of their own beside writeCrc, so both are set here: 0x03 is version
    // 10's 0x0B without the CRC bit 0x08.
    c.hardwareFlags = 0x03;
    const Bytes image = buildZentyrCEeprom(c);
    EXPECT_EQ(be32(image, 1020), 0xFFFFFFFFu);
    EXPECT_EQ(image[6], 0x03);
}

TEST(ZentyrCEeprom, LuminanceCoefficientsReproduceTheLuminanceCurve)
{
    const ZentyrCCalibration c = defaultZentyrCCalibration(10);
    const auto ybar = colourMatchingRow(1);
    double worst = 0;
    for (int n = 0; n < kStoredBands; ++n) {
        double mix = 0;
        // Mixes the samples as stored, not the full curves, because those are what a host can read
        // from the image.
        for (size_t ch = 0; ch < 7; ++ch)
            mix += c.luminanceCoefficients[ch] * storedSample(c.sensitivities[ch], n);
        worst = std::max(worst, std::abs(mix - ybar[size_t(n * kStoredStepNm)] * 683 * c.k()));
    }
    EXPECT_LT(worst, 0.05 * 683 * c.k()) << "within 5 % of ȳ's peak everywhere";
}

// The factory filters are good enough for the standard fit: the channel mix closest to
// x̄, ȳ, z̄ reads the white of every display technology close to its true colour.
TEST(ZentyrCEeprom, DefaultFiltersFitTheColourMatchingFunctions)
{
    for (int version : {10, 5}) {
        SCOPED_TRACE(version);
        const ZentyrCCalibration c = defaultZentyrCCalibration(version);
        std::vector<std::vector<double>> basis;
        // One basis curve per channel, so the fit has seven weights per row for version 10 and
        // four for version 5.
        for (const auto& s : c.sensitivities)
            basis.emplace_back(s.values.begin(), s.values.end());
        std::vector<std::vector<double>> rows;
        for (int row = 0; row < 3; ++row) {
            std::vector<double> target;
            for (double v : colourMatchingRow(row))
                target.push_back(v * kMaxLuminousEfficacy * c.k());
            const auto beta = fitLeastSquares(basis, target);
            ASSERT_TRUE(beta);
            rows.push_back(*beta);
        }
        for (const DisplayTechnology& technology : displayTechnologies()) {
            SCOPED_TRACE(technology.name);
            const Spectrum white = technologyWhite(technology, 120);
            double xyz[3] = {};
            for (int row = 0; row < 3; ++row)
                for (size_t n = 0; n < basis.size(); ++n)
                    xyz[row] += rows[row][n] * integrate(c.sensitivities[n], white) / c.k();
            const Tristimulus truth = tristimulusOf(white);
            const double sum = xyz[0] + xyz[1] + xyz[2], trueSum = truth.X + truth.Y + truth.Z;
            // Colour is checked as x and y, which do not depend on brightness, so the absolute
            // level needs its own check: Y within 1 %.
            EXPECT_NEAR(xyz[0] / sum, truth.X / trueSum, 0.002);
            EXPECT_NEAR(xyz[1] / sum, truth.Y / trueSum, 0.002);
            EXPECT_NEAR(xyz[1], truth.Y, 0.01 * truth.Y);
        }
    }
}

}  // namespace
}  // namespace zentyr::sim::colorimeter::test
