#pragma once
// The small colour value records passed around the suite. Plain doubles, copied on assignment.
#include "common/base/Result.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zentyr::colour {

// CIE 1931 tristimulus values; for sensor readings Y is the luminance in cd/m².
struct XYZColor {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

struct xyYColor {
    double x = 0.0;
    double y = 0.0;
    double Y = 0.0;
};

struct xyColor {
    double x = 0.0;
    double y = 0.0;
};

// A chromaticity pair in a u′v′-type plane (see ColorSpaces.h for which form a function gives).
struct uvColor {
    double u = 0.0;
    double v = 0.0;
};

struct LabColor {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

struct LuvColor {
    double L = 0.0;
    double u = 0.0;
    double v = 0.0;
};

// Integer point and rectangle of the bar-gauge control.
struct rbPoint {
    int64_t x = 0;
    int64_t y = 0;
};

struct rbRect {
    int64_t top = 0;
    int64_t left = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// Byte images: each 8-byte member in declared order, little-endian when asked for, byte-reversed
// otherwise. An image of the wrong size is refused.
base::Result<rbPoint> rbPointFromImage(std::span<const uint8_t> image, bool littleEndian);
base::Result<rbRect> rbRectFromImage(std::span<const uint8_t> image, bool littleEndian);
std::array<uint8_t, 24> xyYColorImage(const xyYColor& colour, bool littleEndian);
void appendDoubleImage(std::vector<uint8_t>& image, double value, bool littleEndian);

// Reverses the bytes of every member in place.
void EndianSwap(rbPoint& point);
void EndianSwap(rbRect& rect);
void EndianSwap(xyYColor& colour);

}  // namespace zentyr::colour
