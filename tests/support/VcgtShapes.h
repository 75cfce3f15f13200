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
};

struct VcgtShape {
    const char* name;
    QByteArray tag;
    VcgtShapeKind kind;
};
std::vector<VcgtShape> vcgtShapes();

}  // namespace zentyr::test
