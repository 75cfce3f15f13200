#pragma once
// Rows of decoded pixels turned into the picture's R, G, B layout. Pixel i is read at i times
// the source's bytes a pixel and written at 3 i; a count of 0 or less writes nothing. The
// caller sizes the spans (source count x 1 or 4 bytes, destination count x 3); a span too
// short for the count is converted only as far as both reach.
#include <cstdint>
#include <span>

namespace zentyr::proof::import {

// Gray g -> g, g, g.
void ExpandGrayPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination, int64_t count);
// C, M, Y, K (0 = no ink) -> 255 - C, 255 - M, 255 - Y; K is not used.
void ConvertCMYKPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination, int64_t count);
// Y, Cr, Cb, K -> R, G, B by the JFIF equations, rounded half away from zero, clamped 0-255; K unused.
void ConvertYCCKPixelsToRGBPixels(std::span<const uint8_t> source, std::span<uint8_t> destination, int64_t count);

}  // namespace zentyr::proof::import
