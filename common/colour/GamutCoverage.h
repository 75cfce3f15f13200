#pragma once
// How much of a reference colour space's triangle of primaries a display's triangle covers, as
// a whole percentage, counted on a 0.001 grid in the CIE 1931 xy plane or in a u′v′ plane.
//
// The u′v′ variant takes the reference corners from true CIE 1976 u′v′ (xy2uv) but the
// display's from XYZ2uv12Y, so sRGB primaries cover only 86 % of sRGB there; the engine's
// normal/wide-gamut thresholds were set on these numbers.
#include "common/colour/Types.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zentyr::colour {

// Reference space indices.
enum ReferenceSpace : int64_t {
    kAdobeRGB = 1,
    kSRGB = 2,
    kNTSC = 3,
    kP3 = 4,
};

// Receives a message that the caller shows to the user (a modal box in the programs).
using MessageSink = std::function<void(const std::string&)>;

// Red, green and blue primaries into elements 0, 1 and 2; the span must hold at least three
// (std::out_of_range otherwise, nothing written). Y is each primary's share of the white.
void GetColorspaceAdobeRGB_xyY(std::span<xyYColor> primaries);
void GetColorspaceSRGB_xyY(std::span<xyYColor> primaries);
void GetColorspaceNTSC_xyY(std::span<xyYColor> primaries);
void GetColorspaceP3_xyY(std::span<xyYColor> primaries);
void GetColorspaceAdobeRGB_uv(std::span<uvColor> primaries);
void GetColorspaceSRGB_uv(std::span<uvColor> primaries);
void GetColorspaceNTSC_uv(std::span<uvColor> primaries);
void GetColorspaceP3_uv(std::span<uvColor> primaries);

enum class CoveragePlane { uv, xy };

struct CoverageCount {
    int64_t percent = 0;
    int64_t pointsVisited = 0;   // grid points tested against the reference triangle
    int64_t referenceCount = 0;  // of those, inside the reference triangle
    int64_t sharedCount = 0;     // of those, inside the display's triangle too
};

// The walk behind both variants. An unknown index sends "ColorSpaces.PercentOfColorspace
// unknown" to `report` and counts against a degenerate reference triangle at (0, 0). Corners
// that are not finite or lie beyond ±4 (no colour with non-negative XYZ maps there in either
// plane) give 0 without walking: such a grid would never end or take hours.
CoverageCount countCoverage(CoveragePlane plane, int64_t index, XYZColor red, XYZColor green, XYZColor blue,
                            const MessageSink& report = {});

int64_t PercentOfColorspace(int64_t index, XYZColor red, XYZColor green, XYZColor blue, const MessageSink& report = {});
int64_t PercentOfColorspace_xy(int64_t index, XYZColor red, XYZColor green, XYZColor blue,
                               const MessageSink& report = {});

}  // namespace zentyr::colour
