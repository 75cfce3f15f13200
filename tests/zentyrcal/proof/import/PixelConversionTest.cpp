/*
 * Runs the three converters to RGB through one common signature: source bytes, output bytes and a
 * pixel count. Outputs start out filled with 0xEE, so a byte that was not written can be told from
 * a converted one.
 */
#include "zentyrcal/proof/import/PixelConversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace zentyr::proof::import;

namespace {

using Converter = std::function<void(std::span<const uint8_t>, std::span<uint8_t>, int64_t)>;

// The expected bytes also set the size of the output and the pixel count, a third of their number.
struct ConversionCase {
    const char* name;
    Converter convert;
    std::vector<uint8_t> source;
    std::vector<uint8_t> expected;
};

TEST(PixelConversionTest, EdgeCasesOfEachConversion)
{
    // CMYK gives 255 minus each ink and leaves K out. YCCK is converted as JPEG's YCbCr: for 255,
    // 255, 255 red and blue pass 255 and are clamped, while green is 255 - 0.344 x 127 - 0.714 x
    // 127, rounded to 121.
    const ConversionCase cases[] = {
        {"gray 128", ExpandGrayPixelsToRGBPixels, {128}, {128, 128, 128}},
        {"gray run", ExpandGrayPixelsToRGBPixels, {0, 255}, {0, 0, 0, 255, 255, 255}},
        {"CMYK black ink only is white", ConvertCMYKPixelsToRGBPixels, {0, 0, 0, 255}, {255, 255, 255}},
        {"CMYK full C and Y is green", ConvertCMYKPixelsToRGBPixels, {255, 0, 255, 0}, {0, 255, 0}},
        {"YCCK mid", ConvertYCCKPixelsToRGBPixels, {128, 128, 128, 77}, {128, 128, 128}},
        {"YCCK top clamps", ConvertYCCKPixelsToRGBPixels, {255, 255, 255, 0}, {255, 121, 255}},
        {"YCCK bottom clamps", ConvertYCCKPixelsToRGBPixels, {0, 0, 0, 200}, {0, 135, 0}},
        {"YCCK K is ignored", ConvertYCCKPixelsToRGBPixels, {255, 255, 255, 255}, {255, 121, 255}},
    };
    for (const ConversionCase& c : cases) {
        std::vector<uint8_t> out(c.expected.size(), 0xEE);
        const auto count = static_cast<int64_t>(c.expected.size() / 3);
        c.convert(c.source, out, count);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(PixelConversionTest, WritesOnlyTheCountedPixels)
{
    const Converter converters[] = {ExpandGrayPixelsToRGBPixels, ConvertCMYKPixelsToRGBPixels,
                                    ConvertYCCKPixelsToRGBPixels};
    const std::vector<uint8_t> source(16, 10);
    for (const Converter& convert : converters) {
        for (const int64_t count : {int64_t{0}, int64_t{-3}}) {
            std::vector<uint8_t> out(12, 0xEE);
            convert(source, out, count);
            EXPECT_EQ(out, std::vector<uint8_t>(12, 0xEE)) << "count " << count << " writes nothing";
        }
        std::vector<uint8_t> out(12, 0xEE);
        convert(source, out, 2);
        // Byte 5 ends the second pixel. From a source of tens it becomes 10, 245 or 0, depending
        // on the converter, so it cannot match the filler by chance.
        EXPECT_NE(out[5], 0xEE);
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + 6, out.end()), std::vector<uint8_t>(6, 0xEE))
            << "bytes past 3 x count keep their values";
    }
}

TEST(PixelConversionTest, NeverReadsOrWritesPastShortSpans)
{
    std::vector<uint8_t> source = {1, 2, 3, 4};  // one CMYK pixel
    std::vector<uint8_t> out(9, 0xEE);
    // Three pixels are asked for and the output has room for them, but the source holds one: the
    // shortest of the three decides.
    ConvertCMYKPixelsToRGBPixels(source, out, 3);
    EXPECT_EQ(out, (std::vector<uint8_t>{254, 253, 252, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

}  // namespace
