#pragma once
// The video-card gamma tag (vcgt) of a display profile, read in this one place for the colour
// manager, the store and the calibration library. Layout, all fields big-endian:
//   0 "vcgt" | 4 reserved | 8 type: 0 table, 1 formula, then
//   table:   12 channels | 14 entry count | 16 entry size (1 or 2 bytes) |
//            18 entries: all of the first channel, then the second, then the third;
//   formula: 12 red gamma, minimum, maximum | 24 green | 36 blue, each s15.16 fixed point,
//            output = minimum + (maximum - minimum) × input^gamma.
// A tag that passes the form checks is still refused when its curves would leave no picture: near
// black (plausibleVideoLut), one flat level, a negative, too little of the range between its
// darkest and lightest level, a few bands, middle tones near black or white, or two bands with
// a jump between them (curveShapeRefusal). The display then keeps a linear LUT.
#include "common/base/Result.h"
#include "platform/display/DisplayServices.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace zentyr::colordevice {

inline constexpr int kVcgtTableHeadSize = 18;
inline constexpr int kVcgtFormulaSize = 48;

enum class VcgtError {
    None = 0,
    TooShort,          ///< shorter than the table head
    UnknownType,       ///< neither table nor formula
    NotThreeChannels,  ///< a table whose channel count is not 3
    BadEntrySize,      ///< a table entry neither 1 nor 2 bytes
    NoCurve,           ///< a table of fewer than two entries
    DataTooShort,      ///< less data than the head promises
    BadFormula,        ///< a gamma that is not a positive number
    Implausible,       ///< curves that would leave the display near black
    Flat,              ///< a channel that stays at one level: the display shows one colour
    Falling,           ///< a channel that falls where it should rise: a negative picture
    NarrowSpan,        ///< a channel that spans too little of the range to show a picture
    FewLevels,         ///< a channel that leaves a few bands (a step, a one-bit picture)
    NoMiddleTones,     ///< a channel whose middle tones lie near black or near white (no power curve's)
    Jump,              ///< a channel that crosses most of its span within a few entries: two bands
    AtTheEnds,         ///< a channel that holds most inputs at a few levels near its black or white
};
const char* vcgtErrorText(VcgtError error);

struct VcgtFormula {
    double gamma = 1.0, minimum = 0.0, maximum = 1.0;
};

// The tag as it stands, after the checks of its form.
struct VcgtRead {
    VcgtError error = VcgtError::None;
    bool formula = false;  ///< the type field says formula (also when a later check fails)
    // Table form, from the head (also when a later check fails).
    uint32_t channels = 0, entryCount = 0, entrySize = 0;
    uint64_t dataSize = 0, expectedSize = 0;       ///< bytes after the head, bytes it promises
    std::array<std::vector<uint32_t>, 3> entries;  ///< raw values, red, green, blue
    std::array<VcgtFormula, 3> formulas;
    bool ok() const { return error == VcgtError::None; }
    // The curves at `size` entries from 0 to 1 (table entries interpolated linearly).
    display::TransferTables transferTables(int size) const;
};
VcgtRead readVcgt(const QByteArray& tag);

struct LutPlausibility {
    double red = 0, green = 0, blue = 0;  ///< each channel's mean
    bool plausible = false;               ///< every mean above (n / 8) / (n - 1)
};
LutPlausibility plausibleVideoLut(const display::TransferTables& tables);

// What keeps the curves from showing a picture, channel by channel (None when nothing does):
// each one must rise from its darkest to its lightest level over at least a quarter of the
// range, leave at least 32 of an 8-bit frame buffer's levels, and, normalised to its own span,
// lie at every input x between (x - 1/32)^5 and (x + 1/32)^0.2 within half an 8-bit step (a
// calibration that reaches its top a few entries early does, as do gamma 5 and 0.2; a step
// to white, a one-bit picture with faint levels at its ends, a gamma near 0, a ramp that starts
// late and their mirror images do not). Measured at 256 entries, it must also cross no more than
// half its span within four entries, hold no more than half its inputs within four levels of
// its darkest or lightest level, and leave at least 32 usable levels, each counted by the share
// of the inputs it takes: a curve along the dark bound and then, from one entry to the next or
// over a few, along the bright one lies within the bounds and shows two bands, also when both
// bands lie a few levels in from black and white. A measured calibration
// wiggles a little, so a dip of up to 1/32 below the highest level so far still counts as rising;
// a white-point correction ends below 1 and a black-point one starts above 0, and both keep far
// more than a quarter of the range.
VcgtError curveShapeRefusal(const display::TransferTables& tables);

// The LUT a profile's vcgt gives a display of `size` entries; a failure (code: VcgtError,
// message: what was refused) when the tag fails a check or its curves are implausible.
base::Result<display::TransferTables> vcgtVideoLut(const QByteArray& tag, int size);

}  // namespace zentyr::colordevice
