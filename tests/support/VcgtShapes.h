#pragma once
// vcgt tags as the tests write them (tables and formulas of any shape, laid out by hand), and
// the named shapes a display's loader must refuse because they leave no picture, beside the
// shapes of real calibrations that it must load as they are.
#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

namespace zentyr::test {

// "vcgt", 4 reserved bytes and the type (0 table, 1 formula).
QByteArray vcgtHead(uint32_t type);
// value(channel, i) for each entry, all of one channel before the next; size 1 or 2 bytes.
QByteArray vcgtTable(int channels, int count, int size, const std::function<uint32_t(int, int)>& value);
// A 16-bit table of 256 entries per channel from curve(channel, x), x from 0 to 1.
QByteArray vcgtCurveTable(const std::function<double(int, double)>& curve);
// The same gamma, minimum and maximum for the three channels.
QByteArray vcgtFormula(double gamma, double minimum, double maximum);

enum class VcgtShapeKind {
    Loads,          ///< a real calibration's curves
    Flat,           ///< one level: one colour on the screen
    Falling,        ///< falls where it should rise: a negative
    NarrowSpan,     ///< too little of the range for a picture
    FewLevels,      ///< a few bands: a step, a one-bit picture
    NoMiddleTones,  ///< the middle of the input at black or white
    Jump,           ///< two bands: most of the span crossed between neighbouring entries
    AtTheEnds,      ///< most inputs within a few levels of black or white
};

struct VcgtShape {
    const char* name;
    QByteArray tag;
    VcgtShapeKind kind;
};
std::vector<VcgtShape> vcgtShapes();

// The bounds a curve that shows a picture lies between, normalised to its span: (x - 1/32)^5
// and (x + 1/32)^0.2, each within 0..1.
double darkBound(double x);
double brightBound(double x);
// Along the dark bound below entry `jump` of 256 and along the bright bound from it.
QByteArray twoBandTable(int jump);
// Those two bands softened: each `levelsIn` 8-bit levels in from black and white (flat there, or
// along its bound moved in by as much), the climb between them spread over `climbEntries`
// entries around entry `centre`; black at entry 0 and white at entry 255 as before.
enum class SoftBands { AlongTheBounds, Flat };
QByteArray softenedTwoBandTable(SoftBands bands, double levelsIn, int climbEntries, int centre = 128);

// What a channel shows on an 8-bit frame buffer, read at 256 entries: how much of its span it
// crosses within four neighbouring entries (1/64 of the input), the share of its inputs that
// lie within four levels of its darkest or its lightest level, and the levels it leaves usable,
// normalised to its span, each counted by the share of the inputs on it (two to the entropy of
// the levels). A picture keeps the first two at half or less and 32 levels or more; two bands
// (black, then near white from one entry to the next or over a few) do not.
struct CurvePicture {
    double largestRise = 0.0;     ///< of the span, within four entries
    double shareAtTheEnds = 0.0;  ///< of the inputs, within four levels of black or white
    double usableLevels = 0.0;    ///< of 256
    bool showsAPicture() const { return largestRise <= 0.5 && shareAtTheEnds <= 0.5 && usableLevels >= 32.0; }
};
CurvePicture curvePicture(const std::vector<double>& curve256);

}  // namespace zentyr::test
