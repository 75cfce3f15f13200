#pragma once
// Value types, result codes and constants shared by the whole library and its plug-in frame.
#include "common/colour/Types.h"
#include "platform/plugin/AbiStructures.h"

#include <cstddef>
#include <cstdint>

namespace zentyr::lutorix {

// The registered structure XYZColor.
using xyzColor = plugin::XYZColor;

// The suite's own colour records: three doubles each, as the library has always laid them out.
using xyYColor = colour::xyYColor;
using LabColor = colour::LabColor;
using LuvColor = colour::LuvColor;
static_assert(sizeof(xyYColor) == 24 && offsetof(xyYColor, y) == 8 && offsetof(xyYColor, Y) == 16);
static_assert(sizeof(LabColor) == 24 && offsetof(LabColor, a) == 8 && offsetof(LabColor, b) == 16);
static_assert(sizeof(LuvColor) == 24 && offsetof(LuvColor, u) == 8 && offsetof(LuvColor, v) == 16);

struct rgbColor {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

struct hlsColor {
    double h = 0.0;  // degrees
    double l = 0.0;
    double s = 0.0;
};

struct LchColor {
    double L = 0.0;
    double C = 0.0;
    double h = 0.0;  // radians
};

using Fixed = int32_t;  // s15Fixed16

struct CMFixedXYZColor {
    Fixed X = 0;
    Fixed Y = 0;
    Fixed Z = 0;
};

// Calibration kinds (the tracker's constants).
enum CalKind : int32_t { kGTCalNone = 0, kGTCalG = 1, kGTCalGB = 2, kGTCalRGB = 3 };

// Named library codes; everything else is a plain number where it is used.
constexpr int32_t kQVINoError = 0;
constexpr int32_t kQVINoDisplays = 43690;
constexpr int32_t kQVIFailedToSetProfile = 262215143;
constexpr int32_t kQVIFailedToCreateProfilesFolder = 8989;

// Codes of the degenerate-input checks: colour operations refuse input that would divide by zero.
constexpr int16_t kErrDegeneratePrimaries = -1201;  // primaries or white give no invertible matrix
constexpr int16_t kErrDegenerateRange = -1202;      // a ramp whose ends are equal, or a NaN reading

// Channels of curve sets and ramps.
enum Channel : int32_t { kGA_Red = 0, kGA_Grn = 1, kGA_Blu = 2, kGA_Gra = 3 };

constexpr int16_t kTGT_WhitePointNative = -1;
constexpr int16_t kTGT_WhitePointXYZ = 0;

// A failure raised inside the native code and caught where the operation reports it.
struct LutorixException {
    int32_t code;
};

// Widens a native 16-bit code for a plug-in member, keeping its sign (-1333 stays -1333).
constexpr int32_t widen(int16_t code) { return code; }

}  // namespace zentyr::lutorix
