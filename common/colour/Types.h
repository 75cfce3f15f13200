#pragma once
// The small colour value records passed around the suite. Plain doubles, copied on assignment.
#include <cstdint>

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

}  // namespace zentyr::colour
