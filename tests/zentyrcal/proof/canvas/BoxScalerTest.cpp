// The canvases' resampler on synthetic pictures whose means are known.
#include "zentyrcal/proof/canvas/BoxScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace zentyr::proof {
namespace {

// A picture whose pixel (x, y) is f(x, y) in all three channels.
template <class F>
PackedRgb picture(int64_t width, int64_t height, F value)
{
    PackedRgb p{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 3))};
    for (int64_t y = 0; y < height; ++y)
        for (int64_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                p.bytes[static_cast<size_t>((y * width + x) * 3 + c)] = static_cast<uint8_t>(value(x, y) + c);
    return p;
}

int at(const PackedRgb& p, int64_t x, int64_t y, int channel = 0)
{
    return p.bytes[static_cast<size_t>((y * p.width + x) * 3 + channel)];
}

TEST(BoxScaler, ReducesToTheAreaWeightedMeans)
{
    // 4 x 4 -> 2 x 2: each pixel the exact mean of its 2 x 2 block.
    const PackedRgb blocks = picture(4, 4, [](int64_t x, int64_t y) { return 10 * x + 40 * y; });
    const PackedRgb halves = boxScale(blocks, 2, 2);
    ASSERT_EQ(halves.bytes.size(), 12u);
    for (int64_t y = 0; y < 2; ++y)
        for (int64_t x = 0; x < 2; ++x)
            for (int c = 0; c < 3; ++c) {
                const double mean = (at(blocks, 2 * x, 2 * y, c) + at(blocks, 2 * x + 1, 2 * y, c) +
                                     at(blocks, 2 * x, 2 * y + 1, c) + at(blocks, 2 * x + 1, 2 * y + 1, c)) /
                    4.0;
                EXPECT_EQ(at(halves, x, y, c), std::floor(mean + 0.5)) << x << "," << y << " channel " << c;
            }

    // 3 x 1 -> 2 x 1: the middle pixel counts half into each.
    const PackedRgb three = picture(3, 1, [](int64_t x, int64_t) { return std::array{0, 90, 180}[x]; });
    const PackedRgb two = boxScale(three, 2, 1);
    EXPECT_EQ(at(two, 0, 0), 30) << "(0 + 0.5 x 90) / 1.5";
    EXPECT_EQ(at(two, 1, 0), 150) << "(0.5 x 90 + 180) / 1.5";

    // 1000 x 10 -> 333 x 7: each axis its own factor. A ramp along x keeps its mean per span,
    // constant along y; a ramp along y likewise.
    const PackedRgb wide = picture(1000, 10, [](int64_t x, int64_t) { return x % 200; });
    const PackedRgb narrow = boxScale(wide, 333, 7);
    ASSERT_EQ(narrow.width, 333);
    ASSERT_EQ(narrow.height, 7);
    const double fx = 1000.0 / 333.0;
    for (int64_t x : {0, 1, 100, 332}) {
        double sum = 0, area = 0;
        for (int64_t s = static_cast<int64_t>(std::floor(x * fx)); s < static_cast<int64_t>(std::ceil((x + 1) * fx));
             ++s) {
            const double w = std::min((x + 1) * fx, s + 1.0) - std::max(x * fx, static_cast<double>(s));
            sum += w * static_cast<double>(s % 200);
            area += w;
        }
        for (int64_t y = 0; y < 7; ++y)
            EXPECT_EQ(at(narrow, x, y), std::floor(sum / area + 0.5)) << x << "," << y;
    }
    const PackedRgb tall = picture(1000, 10, [](int64_t, int64_t y) { return 20 * y; });
    const PackedRgb squeezed = boxScale(tall, 333, 7);
    // Destination row 1 covers source rows 1.43 .. 2.86: 0.57 of row 1 and 0.86 of row 2.
    const double row1 = ((2 - 10.0 / 7) * 20 + (20.0 / 7 - 2) * 40) / (10.0 / 7);
    EXPECT_EQ(at(squeezed, 17, 1), std::floor(row1 + 0.5));
}

TEST(BoxScaler, EnlargesByRepeatingPixels)
{
    const PackedRgb four = picture(2, 2, [](int64_t x, int64_t y) { return 50 + 100 * x + 20 * y; });
    const PackedRgb big = boxScale(four, 5, 5);
    // Destination centres 0.5 .. 4.5 fall on source pixel floor(centre x 2 / 5).
    for (int64_t y = 0; y < 5; ++y)
        for (int64_t x = 0; x < 5; ++x)
            EXPECT_EQ(at(big, x, y), at(four, (2 * x + 1) / 5, (2 * y + 1) / 5)) << x << "," << y;

    // One axis enlarged, the other reduced.
    const PackedRgb strip = picture(4, 1, [](int64_t x, int64_t) { return 40 * x; });
    const PackedRgb mixed = boxScale(strip, 2, 3);
    for (int64_t y = 0; y < 3; ++y) {
        EXPECT_EQ(at(mixed, 0, y), 20);
        EXPECT_EQ(at(mixed, 1, y), 100);
    }
}

TEST(BoxScaler, GivesNothingForAnEmptySide)
{
    const PackedRgb one = picture(1, 1, [](int64_t, int64_t) { return 7; });
    for (auto [w, h] : {std::pair<int64_t, int64_t>{0, 5}, {5, 0}, {-1, 1}})
        EXPECT_TRUE(boxScale(one, w, h).bytes.empty()) << w << " x " << h;
    EXPECT_TRUE(boxScale(PackedRgb{}, 3, 3).bytes.empty());
    EXPECT_TRUE(boxScale(PackedRgb{2, 2, std::vector<uint8_t>(5)}, 1, 1).bytes.empty()) << "short data";
}

}  // namespace
}  // namespace zentyr::proof
