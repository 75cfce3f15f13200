/*
 * Builds the bytes of vcgt tags, as tables or as formulas, and measures how much of a picture a
 * curve leaves. Curve functions are sampled by vcgtCurveTable(), packed by vcgtTable() and put
 * behind the head from vcgtHead(). The dark and the bright bound are the two curves from which the
 * two-band shapes are put together. vcgtShapes() uses all the builders to list named tags, each
 * with the kind it stands for.
 */
#include "tests/support/VcgtShapes.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace zentyr::test {

// Twelve bytes: the signature, four zero bytes, then the type, which the callers give as 0 for a
// table and 1 for a formula. Numbers are big-endian here and in the bodies that follow.
QByteArray vcgtHead(uint32_t type)
{
    QByteArray tag(12, '\0');
    qToBigEndian<uint32_t>(0x76636774u, tag.data());  // "vcgt"
    qToBigEndian<uint32_t>(type, tag.data() + 8);
    return tag;
}

// Three 16-bit fields, then the entries, one whole channel after another. Three channels of 256
// two-byte entries make 12 + 6 + 1536 = 1554 bytes. Any size but 1 goes into its field as given,
// while the entries are still written with two bytes.
QByteArray vcgtTable(int channels, int count, int size, const std::function<uint32_t(int, int)>& value)
{
    QByteArray tag = vcgtHead(0);
    char field[2];
    for (const int number : {channels, count, size}) {
        qToBigEndian<uint16_t>(static_cast<uint16_t>(number), field);
        tag.append(field, 2);
    }
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < count; ++i) {
            if (size == 1) {
                // Only the low byte is kept, so for one-byte entries value() has to return 0 to
                // 255.
                tag.append(static_cast<char>(value(c, i)));
            } else {
                qToBigEndian<uint16_t>(static_cast<uint16_t>(value(c, i)), field);
                tag.append(field, 2);
            }
        }
    return tag;
}

// The curve gets the channel and an input from 0 to 1, with entry 0 exactly 0 and entry 255
// exactly 1. Its result is clamped before the conversion, so a curve may overshoot without
// wrapping around: 0.13 is stored as 8520, and 1.2 as 65535.
QByteArray vcgtCurveTable(const std::function<double(int, double)>& curve)
{
    return vcgtTable(3, 256, 2, [&](int c, int i) {
        return static_cast<uint32_t>(std::lround(std::clamp(curve(c, i / 255.0), 0.0, 1.0) * 65535.0));
    });
}

// Gamma, minimum and maximum are repeated for each of three channels as signed 16.16 fixed-point
// numbers, 48 bytes in all with the head. A gamma of 0.385 is stored as 25231. Values are not
// clamped, so a minimum of -100 goes in as it is.
QByteArray vcgtFormula(double gamma, double minimum, double maximum)
{
    QByteArray tag = vcgtHead(1);
    char field[4];
    for (int c = 0; c < 3; ++c)
        for (const double value : {gamma, minimum, maximum}) {
            qToBigEndian<int32_t>(static_cast<int32_t>(std::lround(value * 65536.0)), field);
            tag.append(field, 4);
        }
    return tag;
}

// Zero up to x = 1/32, which covers entries 0 to 7 of 256, then a fifth power: about 0.023 at one
// half and 0.85 at 1.
double darkBound(double x) { return std::pow(std::clamp(x - 1.0 / 32.0, 0.0, 1.0), 5.0); }
// Starts at one half, since the fifth root of 1/32 is 0.5, is about 0.88 at x = 0.5 and stays at 1
// from x = 31/32 on.
double brightBound(double x) { return std::pow(std::clamp(x + 1.0 / 32.0, 0.0, 1.0), 0.2); }

// jump is the first entry on the bright bound. With 128 the table goes from about 0.022 at entry
// 127 to 0.88 at entry 128.
QByteArray twoBandTable(int jump)
{
    return vcgtTable(3, 256, 2, [jump](int, int i) {
        const double x = i / 255.0;
        return static_cast<uint32_t>(std::lround((i < jump ? darkBound(x) : brightBound(x)) * 65535.0));
    });
}

// Like twoBandTable(), but with the bands held levelsIn steps of 1/255 away from black and white,
// and a straight blend over climbEntries entries in place of the jump. climbEntries is a divisor
// and has to be above 0.
QByteArray softenedTwoBandTable(SoftBands bands, double levelsIn, int climbEntries, int centre)
{
    const double in = levelsIn / 255.0;
    // The climb is laid around centre: with 128 and 8 entries it starts at 124 and is complete at
    // 132.
    const int start = centre - climbEntries / 2;
    return vcgtCurveTable([=](int, double x) {
        const double i = x * 255.0;
        // The first and last entry keep 0 and 1, so the curve still spans the full range.
        // Comparing at half entries absorbs the rounding in x * 255.
        if (i < 0.5 || i > 254.5)
            return x;
        // Flat lifts only what lies below the limit, while the other kind shifts the whole bound.
        // For 5.5 levels, at entry 100, where the dark bound is 0.006, Flat gives 0.022 and the
        // shift 0.028.
        const double dark = bands == SoftBands::Flat ? std::max(darkBound(x), in) : darkBound(x) + in;
        const double bright = bands == SoftBands::Flat ? std::min(brightBound(x), 1.0 - in) : brightBound(x) - in;
        const double t = std::clamp((i - start) / climbEntries, 0.0, 1.0);
        return (1 - t) * dark + t * bright;
    });
}

// Measures the curve relative to its own lowest and highest value, except for the distance to the
// ends, which is in absolute levels. A curve of fewer than two entries returns the picture with
// its defaults.
CurvePicture curvePicture(const std::vector<double>& curve)
{
    CurvePicture picture;
    if (curve.size() < 2)
        return picture;
    const auto [low, high] = std::minmax_element(curve.begin(), curve.end());
    const double lowest = *low, highest = *high, span = highest - lowest;
    size_t atTheEnds = 0;
    for (size_t i = 0; i < curve.size(); ++i) {
        // The steepest climb over four entries, as a share of the span: 4/255 for a straight ramp,
        // about 0.86 for twoBandTable(128). A flat curve has no span to divide by and is skipped.
        if (i >= 4 && span > 0)
            picture.largestRise = std::max(picture.largestRise, (curve[i] - curve[i - 4]) / span);
        // An entry near both ends counts once, so the share never passes 1; a flat curve reaches
        // exactly 1.
        if (curve[i] - lowest < 4.0 / 255.0 || highest - curve[i] < 4.0 / 255.0)
            ++atTheEnds;
    }
    picture.shareAtTheEnds = double(atTheEnds) / double(curve.size());
    std::vector<int> inputsAtLevel(256, 0);
    // The curve is stretched to its span and sorted into 256 levels; all of a flat curve falls
    // into level 0.
    for (const double value : curve)
        ++inputsAtLevel[size_t(std::lround(span > 0 ? (value - lowest) / span * 255.0 : 0.0))];
    double entropy = 0.0;
    // Empty levels are left out because the logarithm of 0 is infinite and would turn the sum into
    // NaN.
    for (const int inputs : inputsAtLevel)
        if (inputs > 0)
            entropy -= double(inputs) / double(curve.size()) * std::log2(double(inputs) / double(curve.size()));
    // Two to the power of the entropy is the number of evenly used levels that would be worth as
    // much. Half black and half white gives 2, 256 different levels give 256, a flat curve gives
    // 1. White everywhere but at entry 0 has two levels, yet comes to only about 1.03.
    picture.usableLevels = std::exp2(entropy);
    return picture;
}

std::vector<VcgtShape> vcgtShapes()
{
    constexpr double kPi = 3.14159265358979323846;
    using K = VcgtShapeKind;
    // The shapes of kind Loads stand last; the rows ahead of them are of the other kinds. Several
    // rows differ from a neighbour only in being a table or a formula, or 8-bit or 16-bit.
    return {
        {"all-white table", vcgtTable(3, 256, 2, [](int, int) { return 65535u; }), K::Flat},
        {"all-white formula", vcgtFormula(1.0, 1.0, 1.0), K::Flat},
        {"formula from 1 down to 0", vcgtFormula(1.0, 1.0, 0.0), K::Falling},
        {"flat table at 13 %", vcgtCurveTable([](int, double) { return 0.13; }), K::Flat},
        {"falling table", vcgtCurveTable([](int, double x) { return 1.0 - x; }), K::Falling},
        {"one falling channel", vcgtCurveTable([](int c, double x) { return c == 1 ? 1.0 - x : x; }), K::Falling},
        {"rising, then falling back", vcgtCurveTable([](int, double x) { return x < 0.5 ? 2 * x : 1.5 - x; }),
         K::Falling},
        {"tiny span", vcgtCurveTable([](int, double x) { return 0.45 + 0.1 * x; }), K::NarrowSpan},
        {"tiny span formula", vcgtFormula(1.0, 0.4, 0.6), K::NarrowSpan},
        {"white everywhere but black", vcgtTable(3, 256, 2, [](int, int i) { return i == 0 ? 0u : 65535u; }),
         K::FewLevels},
        {"one-bit: black below 128, white from it",
         vcgtTable(3, 256, 2, [](int, int i) { return i < 128 ? 0u : 65535u; }), K::FewLevels},
        {"formula clamped to a step (minimum -100, maximum 100)", vcgtFormula(1.0, -100.0, 100.0), K::FewLevels},
        {"formula of gamma 0.01: near-white from entry 1", vcgtFormula(0.01, 0.0, 1.0), K::FewLevels},
        {"three-level staircase", vcgtCurveTable([](int, double x) { return std::floor(x * 2.999) / 2.0; }),
         K::FewLevels},
        {"formula of gamma 0.05: white from a quarter on", vcgtFormula(0.05, 0.0, 1.0), K::NoMiddleTones},
        {"a ramp to white at a quarter", vcgtCurveTable([](int, double x) { return std::min(1.0, 4.0 * x); }),
         K::NoMiddleTones},
        {"a ramp from black at three quarters, over a raised black",
         vcgtCurveTable([](int, double x) { return 0.2 + 0.8 * std::max(0.0, 4.0 * x - 3.0); }), K::NoMiddleTones},
        // Near white and their dark mirror images (over a raised black, so that they are not
        // refused as near black first): refused alike, however many levels they keep.
        {"one-bit: black below 128, white from it, 16 faint levels at each end", vcgtCurveTable([](int, double x) {
             // x arrives as entry / 255, so this gets the entry number back. The integer division
             // below makes steps of eight entries: 0 to 127 give levels 0 to 15, and 128 to 255
             // give 240 to 255.
             const int i = int(std::lround(x * 255.0));
             return (i < 128 ? i / 8 : 240 + (i - 128) / 8) / 255.0;
         }),
         K::NoMiddleTones},
        {"black at entry 0, then 85 % to 100 %",
         vcgtCurveTable([](int, double x) { return x == 0.0 ? 0.0 : 0.85 + 0.15 * (x * 255.0 - 1.0) / 254.0; }),
         K::NoMiddleTones},
        {"its mirror: 20 % to 32 %, then white at the last entry",
         vcgtCurveTable([](int, double x) { return x == 1.0 ? 1.0 : 0.2 + 0.12 * x * 255.0 / 254.0; }),
         K::NoMiddleTones},
        // Within the bounds at a quarter, a half and three quarters of the input, and far outside
        // them between those points: the whole curve is what shows a picture or none.
        {"one-bit: black below 128, white from it, 16 faint levels at the two ends (32 levels)",
         vcgtCurveTable([](int, double x) {
             // Entries 16 to 127 all hold level 15 and entries 128 to 239 all hold 240; only the
             // 16 at each end differ. So 32 levels occur, but curvePicture() would count about 3.9
             // usable ones.
             const int i = int(std::lround(x * 255.0));
             return (i < 16 || i >= 240 ? i : i < 128 ? 15 : 240) / 255.0;
         }),
         K::NoMiddleTones},
        {"16 faint levels, then 8/255 up to 190, then 24 % to 100 %", vcgtCurveTable([](int, double x) {
             // Half a level per entry up to 7.5/255, then the plateau; entry 191 leaps from 0.03
             // to 0.25, and the rest climbs straight to 1 at entry 255.
             const double i = x * 255.0;
             return i < 16 ? i * 0.5 / 255.0 : i <= 190 ? 8 / 255.0 : 0.24 + 0.76 * (i - 190) / 65.0;
         }),
         K::NoMiddleTones},
        {"black up to 126, 8/255 up to 190, then 24 % to 100 %", vcgtCurveTable([](int, double x) {
             const double i = x * 255.0;
             return i <= 126 ? 0.0 : i <= 190 ? 8 / 255.0 : 0.24 + 0.76 * (i - 190) / 65.0;
         }),
         K::NoMiddleTones},
        {"formula of gamma 1 from -1.79 to 1.85", vcgtFormula(1.0, -1.79, 1.85), K::NoMiddleTones},
        {"black at entry 0, then 75 % to 100 % along x^0.2 at a quarter, a half and three quarters",
         vcgtCurveTable([](int, double x) { return x == 0.0 ? 0.0 : std::max(0.75, std::pow(x, 0.2)); }),
         K::NoMiddleTones},
        {"formula of gamma 0.06", vcgtFormula(0.06, 0.0, 1.0), K::NoMiddleTones},
        {"formula of gamma 0.1", vcgtFormula(0.1, 0.0, 1.0), K::NoMiddleTones},
        {"its mirror: formula of gamma 10 over a raised black", vcgtFormula(10.0, 0.3, 1.0), K::NoMiddleTones},
        {"formula of gamma 16.7 over a raised black", vcgtFormula(1.0 / 0.06, 0.3, 1.0), K::NoMiddleTones},

        // Within the bounds at every entry, along the dark one and then, from one entry to the
        // next, along the bright one: black below the jump and near white above it.
        {"two bands: the dark bound to entry 63, the bright bound from 64", twoBandTable(64), K::Jump},
        {"two bands: the dark bound to entry 95, the bright bound from 96", twoBandTable(96), K::Jump},
        {"two bands: the dark bound to entry 127, the bright bound from 128", twoBandTable(128), K::Jump},
        {"two bands: the dark bound to entry 159, the bright bound from 160", twoBandTable(160), K::Jump},
        {"two bands: the dark bound to entry 191, the bright bound from 192", twoBandTable(192), K::Jump},
        {"two bands: black to entry 63, then the bright bound", vcgtCurveTable([](int, double x) {
             // The limit lies halfway between entries 63 and 64, so rounding in x cannot move the
             // jump by one.
             return x < 63.5 / 255.0 ? 0.0 : brightBound(x);
         }),
         K::Jump},
        {"two bands: the jump at 128 over two entries", vcgtCurveTable([](int, double x) {
             // Only entry 128 falls between the two limits and takes the mean: the steps are about
             // 0.02, 0.45 and 0.88.
             const double i = x * 255.0;
             return i < 127.5 ? darkBound(x) : i < 128.5 ? (darkBound(x) + brightBound(x)) / 2 : brightBound(x);
         }),
         K::Jump},
        {"the dark bound to entry 127, 16 entries up to the bright bound, then along it",
         vcgtCurveTable([](int, double x) {
             const double i = x * 255.0;
             // 0 up to entry 127, one half at 135 and 1 from 143 on.
             const double t = std::clamp((i - 127.0) / 16.0, 0.0, 1.0);
             return (1 - t) * darkBound(x) + t * brightBound(x);
         }),
         K::AtTheEnds},
        // The same two bands 5.5 levels in from black and white, the climb over 8 entries: a
        // one-bit picture that crosses no four levels near either end and no half span in four entries.
        {"the dark bound 5.5 levels up to entry 124, 8 entries up to the bright bound 5.5 levels down",
         softenedTwoBandTable(SoftBands::AlongTheBounds, 5.5, 8), K::AtTheEnds},

        {"white-point correction ending at 0.9", vcgtCurveTable([](int c, double x) { return c == 2 ? 0.9 * x : x; }),
         K::Loads},
        {"formula ending at 0.9", vcgtFormula(1.0, 0.0, 0.9), K::Loads},
        {"gamma 1.8 shaped", vcgtCurveTable([](int, double x) { return std::pow(x, 1.8); }), K::Loads},
        {"gamma 2.6 shaped", vcgtCurveTable([](int, double x) { return std::pow(x, 2.6); }), K::Loads},
        {"gamma 2.6 shaped, 8-bit",
         vcgtTable(3, 256, 1,
                   [](int, int i) { return static_cast<uint32_t>(std::lround(std::pow(i / 255.0, 2.6) * 255.0)); }),
         K::Loads},
        // A measured curve: a black above 0, each channel its own white, and small wiggles.
        {"measured, with small wiggles", vcgtCurveTable([=](int c, double x) {
             // The wiggle has to stay small: its slope is at most 0.004 * 37 * pi, about 0.47,
             // while the smooth part climbs by at least 0.79 in each channel. The sum therefore
             // never falls, which a wiggle of twice the height would not ensure.
             const double end[] = {0.97, 0.94, 0.88};
             return 0.02 + (end[c] - 0.02) * std::pow(x, 0.92) + 0.004 * std::sin(37.0 * kPi * x + c);
         }),
         K::Loads},
        {"raised black, white-point corrected",
         vcgtCurveTable([](int c, double x) { return 0.05 + (0.6 + 0.1 * c) * x; }), K::Loads},
        {"span from 0.74 to 1.0", vcgtCurveTable([](int, double x) { return 0.74 + 0.26 * x; }), K::Loads},
        {"gamma 5 shaped", vcgtCurveTable([](int, double x) { return std::pow(x, 5.0); }), K::Loads},
        {"gamma 5 shaped, 8-bit",
         vcgtTable(3, 256, 1,
                   [](int, int i) { return static_cast<uint32_t>(std::lround(std::pow(i / 255.0, 5.0) * 255.0)); }),
         K::Loads},
        {"formula of gamma 5", vcgtFormula(5.0, 0.0, 1.0), K::Loads},
        {"formula of gamma 0.2", vcgtFormula(0.2, 0.0, 1.0), K::Loads},
        {"formula of gamma 0.385 (a brightening curve)", vcgtFormula(0.385, 0.0, 1.0), K::Loads},
        // The shapes a measured calibration takes: gamma 1.0 to 2.4 and L* over a panel of
        // gamma 2.2, low whites (a dim target, one channel held down for the white point), and
        // the brightest curve taken, which rises 0.33 of its span in its first step.
        {"gamma 1.0 over a gamma-2.2 panel", vcgtCurveTable([](int, double x) { return std::pow(x, 1.0 / 2.2); }),
         K::Loads},
        {"gamma 2.4 over a gamma-2.2 panel", vcgtCurveTable([](int, double x) { return std::pow(x, 2.4 / 2.2); }),
         K::Loads},
        {"L* over a gamma-2.2 panel", vcgtCurveTable([](int, double x) {
             // x * 100 is taken as L* and turned into luminance, with the straight piece below L*
             // 8 meeting the cube at about 0.0089. The power after it undoes the panel's gamma: an
             // input of 0.5 gives a luminance of 0.184 and an entry of about 0.46.
             const double l = x <= 0.08 ? x * 100.0 / 903.3 : std::pow((x * 100.0 + 16.0) / 116.0, 3.0);
             return std::pow(l, 1.0 / 2.2);
         }),
         K::Loads},
        {"low white: 5000 K at 50 cd/m2", vcgtCurveTable([](int c, double x) {
             // The highest value of each channel; no channel gets much above half of the range.
             const double top[] = {0.52, 0.45, 0.33};
             return top[c] * std::pow(x, 1.0 / 1.1);
         }),
         K::Loads},
        {"gamma 0.2 shaped, 16-bit", vcgtCurveTable([](int, double x) { return std::pow(x, 0.2); }), K::Loads},
        // Near what two bands are refused for: the dark bound itself (39 usable levels), and the
        // strongest S-curve of a logistic that the bright bound lets by, dark and light at once.
        {"the dark bound itself", vcgtCurveTable([](int, double x) { return darkBound(x); }), K::Loads},
        {"strong S-curve: a logistic of slope 8", vcgtCurveTable([](int, double x) {
             // The bare logistic runs from 0.018 to 0.982, so it is shifted and stretched below to
             // start at exactly 0 and end at 1.
             const auto logistic = [](double t) { return 1.0 / (1.0 + std::exp(-8.0 * (t - 0.5))); };
             return (logistic(x) - logistic(0.0)) / (logistic(1.0) - logistic(0.0));
         }),
         K::Loads},
    };
}

}  // namespace zentyr::test
