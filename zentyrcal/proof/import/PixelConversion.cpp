/*
 * Turns rows of one- or four-byte source pixels into R, G, B bytes. The three converters first cut
 * the count down with reach and then index without further checks, so that cut is what keeps them
 * inside both spans.
 */
#include "zentyrcal/proof/import/PixelConversion.h"

#include <algorithm>
#include <cmath>

namespace zentyr::proof::import {
namespace {

// The pixels both spans hold, never more than asked.
int64_t reach(int64_t count, std::span<const uint8_t> source, int64_t sourceBytes, std::span<uint8_t> destination)
{
    if (count <= 0)
        return 0;
    // Integer division drops a partly filled pixel: count 10 with 30 source bytes at 4 a pixel and
    // 30 destination bytes gives min(10, 7, 10) = 7.
    return std::min(
        {count, static_cast<int64_t>(source.size()) / sourceBytes, static_cast<int64_t>(destination.size()) / 3});
}

// Clamps before the cast, because converting an out-of-range double to uint8_t is undefined.
uint8_t clampedByte(double value) { return static_cast<uint8_t>(std::clamp(std::round(value), 0.0, 255.0)); }

}  // namespace

void ExpandGrayPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination, int64_t count)
{
    const int64_t n = reach(count, source, 1, destination);
    for (int64_t i = 0; i < n; ++i) {
        const uint8_t gray = source[static_cast<size_t>(i)];
        uint8_t* out = &destination[static_cast<size_t>(3 * i)];
        out[0] = out[1] = out[2] = gray;
    }
}

void ConvertCMYKPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination, int64_t count)
{
    const int64_t n = reach(count, source, 4, destination);
    for (int64_t i = 0; i < n; ++i) {
        const uint8_t* in = &source[static_cast<size_t>(4 * i)];
        uint8_t* out = &destination[static_cast<size_t>(3 * i)];
        out[0] = static_cast<uint8_t>(255 - in[0]);
        out[1] = static_cast<uint8_t>(255 - in[1]);
        out[2] = static_cast<uint8_t>(255 - in[2]);
    }
}

void ConvertYCCKPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination, int64_t count)
{
    const int64_t n = reach(count, source, 4, destination);
    for (int64_t i = 0; i < n; ++i) {
        const uint8_t* in = &source[static_cast<size_t>(4 * i)];
        const double y = in[0], cr = in[1], cb = in[2];
        uint8_t* out = &destination[static_cast<size_t>(3 * i)];
        // The constants fold in the chroma offset of 128, as 1.402 x 128 = 179.456; Y = 100 with
        // Cr = Cb = 128 therefore gives 100, 100, 100.
        out[0] = clampedByte(y + 1.402 * cr - 179.456);
        out[1] = clampedByte(y - 0.34414 * cb - 0.71414 * cr + 135.45984);
        out[2] = clampedByte(y + 1.772 * cb - 226.816);
    }
}

}  // namespace zentyr::proof::import
