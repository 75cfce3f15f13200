// The running average, the single-precision holders and the records' byte images.
#include "common/colour/HSLColor.h"
#include "common/colour/ThreePointAverage.h"
#include "common/colour/Types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zentyr::colour {
namespace {

// Average with an argument adds a value and returns the mean of those held; without one it only
// reads, and gives NaN while nothing is held. The fourth value pushes out the first: (2 + 3 + 4) /
// 3 = 3.
TEST(ThreePointAverage, FillsThenSlides)
{
    ThreePointAverage avg;
    EXPECT_FALSE(avg.Valid());
    EXPECT_TRUE(std::isnan(avg.Average()));
    EXPECT_EQ(avg.Average(1), 1);
    EXPECT_FALSE(avg.Valid());
    EXPECT_EQ(avg.Average(2), 1.5);
    EXPECT_FALSE(avg.Valid());
    EXPECT_EQ(avg.Average(3), 2);
    EXPECT_TRUE(avg.Valid());
    EXPECT_EQ(avg.Average(4), 3);
    EXPECT_EQ(avg.Average(), 3);
    EXPECT_TRUE(avg.Valid());
}

// Three values are valid whatever their size. Two are valid only when their mean is below 0.2, and
// the limit itself is excluded; a single value is not valid however small.
TEST(ThreePointAverage, TwoValuesAreValidBelowTheLimit)
{
    const struct {
        std::string name;
        std::vector<double> pushes;
        bool valid;
    } cases[] = {
        {"one tiny value", {1e-9}, false},
        {"mean 0.15", {0.1, 0.2}, true},
        {"mean exactly 0.2", {0.2, 0.2}, false},
        {"three large values", {10, 20, 30}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreePointAverage avg;
        for (double v : c.pushes)
            avg.Average(v);
        EXPECT_EQ(avg.Valid(), c.valid);
    }
}

TEST(HSLColor, FromRGB)
{
    // Two rows by hand: 0xFF0080 gives 60 * (0 - 128/255) = -30.118, and adding 360 gives 329.882.
    // 0x4080C0 has its maximum in blue, so the hue is 60 * (4 + (64 - 128) / 128) = 210, and the
    // saturation is 128 / (510 - 256) = 0.503937.
    const struct {
        std::string name;
        uint32_t rgb;
        float h, s, l;
    } cases[] = {
        {"red (l = 0.5 takes the second saturation form)", 0xFF0000, 0, 100, 50},
        {"green", 0x00FF00, 120, 100, 50},
        {"blue", 0x0000FF, 240, 100, 50},
        {"yellow", 0xFFFF00, 60, 100, 50},
        {"white", 0xFFFFFF, 0, 0, 100},
        {"black", 0x000000, 0, 0, 0},
        {"grey", 0x808080, 0, 0, 50.196079f},
        {"negative hue wraps", 0xFF0080, 329.88235f, 100, 50},
        {"blue branch", 0x4080C0, 210, 50.3937f, 50.196079f},
        {"higher bits ignored", 0xAB00FF00, 120, 100, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder starts with 7 in each field, so a grey that left hue or saturation unwritten
        // would fail.
        HSLColor hsl(7, 7, 7);
        hsl.ConvertFromRGBColor(c.rgb);
        EXPECT_FLOAT_EQ(hsl.H, c.h);
        EXPECT_NEAR(hsl.S, c.s, 5e-5);
        EXPECT_FLOAT_EQ(hsl.L, c.l);
    }
}

TEST(HSLColor, HoldersAssignInArgumentOrder)
{
    const HSLColor none;
    EXPECT_EQ(none.H, 0);
    const HSLColor hsl(10, 20, 30);
    EXPECT_EQ(hsl.H, 10);
    EXPECT_EQ(hsl.S, 20);
    EXPECT_EQ(hsl.L, 30);
    EXPECT_EQ(HSLColor::fMax(1, 3, 2), 3);
    EXPECT_EQ(HSLColor::fMin(1, 3, -2), -2);

    LabColor2 lab;
    EXPECT_EQ(lab.L, 0);
    lab.Assign(50, -10, 20);
    EXPECT_EQ(lab.L, 50);
    EXPECT_EQ(lab.a, -10);
    EXPECT_EQ(lab.b, 20);
}

TEST(RecordImages, IntegersAndDoublesInEitherOrder)
{
    // The record is four 8-byte integers in the order top, left, width, height, starting at bytes
    // 0, 8, 16 and 24. The marks sit at the ends of fields, so a wrong offset or byte order
    // changes a value.
    std::vector<uint8_t> image(32, 0);
    image[0] = 0x01;   // top = 1 (little-endian)
    image[15] = 0x80;  // left: top byte set
    image[16] = 0xFF;  // width = 255
    image[31] = 0x02;  // height: 2 << 56
    auto rect = rbRectFromImage(image, true);
    ASSERT_TRUE(rect.ok());
    EXPECT_EQ(rect.value().top, 1);
    EXPECT_EQ(rect.value().left, INT64_MIN);
    EXPECT_EQ(rect.value().width, 255);
    EXPECT_EQ(rect.value().height, int64_t{2} << 56);
    // Read in the other order, byte 0 becomes the highest byte of top and byte 31 the lowest of
    // height.
    auto swapped = rbRectFromImage(image, false);
    ASSERT_TRUE(swapped.ok());
    EXPECT_EQ(swapped.value().top, int64_t{1} << 56);
    EXPECT_EQ(swapped.value().height, 2);
    rbRect back = swapped.value();
    EXPECT_EQ(back.left, 0x80);
    // Swapping reverses the bytes inside each field and leaves the fields in their places, so the
    // result equals the first reading.
    EndianSwap(back);
    EXPECT_EQ(back.top, rect.value().top);
    EXPECT_EQ(back.left, rect.value().left);

    const std::vector<uint8_t> point(image.begin(), image.begin() + 16);
    auto p = rbPointFromImage(point, true);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.value().x, 1);
    // An image of the wrong size is refused with an error naming both sizes, even when its first
    // 16 bytes would make a point.
    auto wrong = rbPointFromImage(image, true);
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().message, "rbPoint image must be 16 bytes, got 32");

    // In big-endian order the sign and exponent come first in each 8-byte field: 1.0 begins 3F F0,
    // 0.5 begins 3F E0 and -2.0 begins C0.
    const auto colour = xyYColorImage({1.0, 0.5, -2.0}, false);
    EXPECT_EQ(colour[0], 0x3F);
    EXPECT_EQ(colour[1], 0xF0);
    EXPECT_EQ(colour[8], 0x3F);
    EXPECT_EQ(colour[9], 0xE0);
    EXPECT_EQ(colour[16], 0xC0);
    xyYColor c = {1.0, 0.5, -2.0};
    EndianSwap(c);
    EndianSwap(c);
    EXPECT_EQ(c.x, 1.0);
    EXPECT_EQ(c.Y, -2.0);
}

}  // namespace
}  // namespace zentyr::colour
