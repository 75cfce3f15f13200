#include "platform/colordevice/Vcgt.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>

namespace zentyr::colordevice {
namespace {

constexpr uint32_t kTableType = 0;
constexpr uint32_t kFormulaType = 1;

double s15Fixed16(const uchar* bytes) { return static_cast<int32_t>(qFromBigEndian<uint32_t>(bytes)) / 65536.0; }

VcgtRead readTable(const QByteArray& tag, VcgtRead read)
{
    const auto* bytes = reinterpret_cast<const uchar*>(tag.constData());
    read.channels = qFromBigEndian<uint16_t>(bytes + 12);
    read.entryCount = qFromBigEndian<uint16_t>(bytes + 14);
    read.entrySize = qFromBigEndian<uint16_t>(bytes + 16);
    // Only a table of three channels is read: fewer leave a channel without data.
    if (read.channels != 3) {
        read.error = VcgtError::NotThreeChannels;
        return read;
    }
    if (read.entrySize != 1 && read.entrySize != 2) {
        read.error = VcgtError::BadEntrySize;
        return read;
    }
    read.dataSize = static_cast<uint64_t>(tag.size()) - kVcgtTableHeadSize;
    read.expectedSize = uint64_t{read.entrySize} * read.entryCount * read.channels;
    if (read.dataSize < read.expectedSize) {
        read.error = VcgtError::DataTooShort;
        return read;
    }
    const uchar* data = bytes + kVcgtTableHeadSize;
    for (uint32_t channel = 0; channel < 3; ++channel) {
        std::vector<uint32_t>& entries = read.entries[channel];
        entries.resize(read.entryCount);
        for (uint32_t i = 0; i < read.entryCount; ++i) {
            const uint64_t k = uint64_t{channel} * read.entryCount + i;
            entries[i] = read.entrySize == 1 ? data[k] : qFromBigEndian<uint16_t>(data + 2 * k);
        }
    }
    return read;
}

VcgtRead readFormula(const QByteArray& tag, VcgtRead read)
{
    read.dataSize = static_cast<uint64_t>(tag.size()) - 12;
    read.expectedSize = kVcgtFormulaSize - 12;
    if (tag.size() < kVcgtFormulaSize) {
        read.error = VcgtError::DataTooShort;
        return read;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(tag.constData()) + 12;
    for (int channel = 0; channel < 3; ++channel) {
        VcgtFormula& formula = read.formulas[channel];
        formula.gamma = s15Fixed16(bytes + 12 * channel);
        formula.minimum = s15Fixed16(bytes + 12 * channel + 4);
        formula.maximum = s15Fixed16(bytes + 12 * channel + 8);
        // A gamma of 0 makes the curve a constant, and a negative one no curve at all.
        if (!(formula.gamma > 0.0))
            read.error = VcgtError::BadFormula;
    }
    return read;
}

// Below one step of an 8-bit LUT nothing between black and white can be told apart.
constexpr double kFlatSpan = 1.0 / 255.0;
constexpr double kMinSpan = 0.25;
constexpr double kMaxDip = 1.0 / 32.0;
// Fewer levels than this, seen through an 8-bit frame buffer, are a poster of a few bands (a
// step to white, a one-bit picture), not a picture. The narrowest span allowed keeps 64.
constexpr int kMinLevels = 32;
// Normalised to its own span, a curve that shows a picture lies at every input between the power
// curves of these exponents, which are each other's inverse: a near-white curve and its dark
// mirror image are refused alike. The tolerance is half a step of an 8-bit table, which a curve
// on the bound (a gamma of 5) may be rounded by. Near white the bright bound is nearly flat, and
// a calibration whose channel reaches its top a few entries early (held at its white-point
// scale) would cross it there: each bound is taken kBoundReach of the input nearer the curve.
constexpr double kBrightestExponent = 0.2;
constexpr double kDarkestExponent = 5.0;
constexpr double kBoundTolerance = 0.5 / 255.0;
constexpr double kBoundReach = 1.0 / 32.0;
// A curve may hug both bounds and still show no picture: black along the dark one, then near
// white along the bright one from the next entry on. What a picture needs besides is measured
// on the curve at 256 entries, whatever the table's size: no more than half its span crossed
// within four entries (1/64 of the input; a gamma-0.2 curve, the brightest shape a calibration
// takes, crosses 0.44 there, the program's own calibrations a few hundredths), and no more than
// half its inputs within four levels of its black or its white (a gamma-5 curve holds 44 % there).
constexpr int kStepEntries = 256;
constexpr int kJumpReach = 4;
constexpr double kMaxJump = 0.5;
constexpr double kEndLevels = 4.0 / 255.0;
constexpr double kMaxShareAtTheEnds = 0.5;
// Neither of those sees two bands held a few levels in from black and white that climb over a
// few more entries. What they leave is judged by the levels the curve, normalised to its span,
// leaves usable on an 8-bit frame buffer, each counted by the share of the inputs that land on
// it (two to the entropy of those levels): a level that one input reaches counts for little, one
// that half of them take for much. Gamma 5 keeps 42, the dark bound itself 39, the program's own
// calibrations 90 and more; two bands, however far in and however softly they climb, 7 to 27.
constexpr double kMinUsableLevels = 32.0;

int eightBitLevels(const QVector<float>& channel)
{
    std::array<bool, 256> seen{};
    for (const float value : channel)
        seen[size_t(std::lround(std::clamp<double>(value, 0.0, 1.0) * 255.0))] = true;
    return int(std::count(seen.begin(), seen.end(), true));
}

// Whether the curve, normalised to its span, lies between the bounds at each entry. A measured
// curve may dip a little where it should rise (kMaxDip): it is taken at its highest level so far
// against the dark bound and at its lowest level still to come against the bright one, so that a
// wiggle at either end is not read as the curve leaving its bounds.
bool withinPowerBounds(const QVector<float>& channel, double lowest, double highest)
{
    const qsizetype n = channel.size();
    std::vector<double> lowestToCome(size_t(n), 0.0);
    double least = highest;
    for (qsizetype i = n - 1; i >= 0; --i)
        lowestToCome[size_t(i)] = least = std::min<double>(least, channel[i]);
    double highestSoFar = lowest;
    for (qsizetype i = 0; i < n; ++i) {
        highestSoFar = std::max<double>(highestSoFar, channel[i]);
        const double input = n > 1 ? double(i) / double(n - 1) : 0.0;
        const double darkest = (highestSoFar - lowest) / (highest - lowest);
        const double brightest = (lowestToCome[size_t(i)] - lowest) / (highest - lowest);
        if (darkest < std::pow(std::max(0.0, input - kBoundReach), kDarkestExponent) - kBoundTolerance ||
            brightest > std::pow(std::min(1.0, input + kBoundReach), kBrightestExponent) + kBoundTolerance)
            return false;
    }
    return true;
}

// The channel at kStepEntries entries from 0 to 1, linearly between its own entries.
std::vector<double> atStepEntries(const QVector<float>& channel)
{
    const QVector<float> resampled = display::TransferTables{channel, channel, channel}.resampled(kStepEntries).red;
    return {resampled.begin(), resampled.end()};
}

// Whether the channel crosses more than kMaxJump of its span within kJumpReach entries.
bool jumps(const std::vector<double>& curve, double lowest, double highest)
{
    for (size_t i = kJumpReach; i < curve.size(); ++i)
        if (curve[i] - curve[i - kJumpReach] > kMaxJump * (highest - lowest))
            return true;
    return false;
}

// Whether more than kMaxShareAtTheEnds of the inputs lie within kEndLevels of black or white.
bool crowdsTheEnds(const std::vector<double>& curve, double lowest, double highest)
{
    const auto atAnEnd = [&](double value) { return value - lowest < kEndLevels || highest - value < kEndLevels; };
    return double(std::count_if(curve.begin(), curve.end(), atAnEnd)) > kMaxShareAtTheEnds * double(curve.size());
}

double usableLevels(const std::vector<double>& curve, double lowest, double highest)
{
    std::array<int, 256> inputs{};
    for (const double value : curve)
        ++inputs[size_t(std::clamp<long>(std::lround((value - lowest) / (highest - lowest) * 255.0), 0, 255))];
    double entropy = 0.0;
    for (const int count : inputs)
        if (count > 0) {
            const double share = double(count) / double(curve.size());
            entropy -= share * std::log2(share);
        }
    return std::exp2(entropy);
}

VcgtError channelShapeRefusal(const QVector<float>& channel)
{
    if (channel.isEmpty())
        return VcgtError::NoCurve;
    double lowest = channel.front(), highest = channel.front(), deepestDip = 0.0;
    for (const float value : channel) {
        highest = std::max<double>(highest, value);
        lowest = std::min<double>(lowest, value);
        deepestDip = std::max(deepestDip, highest - value);
    }
    if (highest - lowest < kFlatSpan)
        return VcgtError::Flat;
    if (deepestDip > kMaxDip)
        return VcgtError::Falling;
    if (highest - lowest < kMinSpan)
        return VcgtError::NarrowSpan;
    if (eightBitLevels(channel) < kMinLevels)
        return VcgtError::FewLevels;
    if (!withinPowerBounds(channel, lowest, highest))
        return VcgtError::NoMiddleTones;
    const std::vector<double> curve = atStepEntries(channel);
    if (jumps(curve, lowest, highest))
        return VcgtError::Jump;
    if (crowdsTheEnds(curve, lowest, highest) || usableLevels(curve, lowest, highest) < kMinUsableLevels)
        return VcgtError::AtTheEnds;
    return VcgtError::None;
}

double mean(const QVector<float>& channel)
{
    double sum = 0.0;
    for (float value : channel)
        sum += value;
    return channel.isEmpty() ? 0.0 : sum / channel.size();
}

}  // namespace

const char* vcgtErrorText(VcgtError error)
{
    switch (error) {
    case VcgtError::None: return "no error";
    case VcgtError::TooShort: return "the vcgt tag is shorter than its head";
    case VcgtError::UnknownType: return "the vcgt tag is neither a table nor a formula";
    case VcgtError::NotThreeChannels: return "the vcgt table does not have three channels";
    case VcgtError::BadEntrySize: return "the vcgt table's entries are neither 1 nor 2 bytes";
    case VcgtError::NoCurve: return "the vcgt table has fewer than two entries";
    case VcgtError::DataTooShort: return "the vcgt tag holds less data than its head promises";
    case VcgtError::BadFormula: return "the vcgt formula has a gamma that is not positive";
    case VcgtError::Implausible: return "the vcgt curves would leave the display near black";
    case VcgtError::Flat: return "the vcgt curves stay at one level: the display would show one colour";
    case VcgtError::Falling: return "the vcgt curves fall where they should rise: the display would show a negative";
    case VcgtError::NarrowSpan: return "the vcgt curves span too little of the range to show a picture";
    case VcgtError::FewLevels: return "the vcgt curves leave too few levels to show a picture";
    case VcgtError::NoMiddleTones:
        return "the vcgt curves take the middle tones to black or to white: the display would show no picture";
    case VcgtError::Jump:
        return "the vcgt curves cross most of their range in one step: the display would show two bands, no picture";
    case VcgtError::AtTheEnds:
        return "the vcgt curves hold most tones near black or near white: the display would show no picture";
    }
    return "unknown vcgt error";
}

VcgtRead readVcgt(const QByteArray& tag)
{
    VcgtRead read;
    if (tag.size() < 12) {
        read.error = VcgtError::TooShort;
        return read;
    }
    const uint32_t type = qFromBigEndian<uint32_t>(tag.constData() + 8);
    read.formula = type == kFormulaType;
    if (type == kFormulaType)
        return readFormula(tag, read);
    if (type != kTableType) {
        read.error = VcgtError::UnknownType;
        return read;
    }
    if (tag.size() < kVcgtTableHeadSize) {
        read.error = VcgtError::TooShort;
        return read;
    }
    return readTable(tag, read);
}

display::TransferTables VcgtRead::transferTables(int size) const
{
    QVector<float>* channels[3];
    display::TransferTables tables;
    channels[0] = &tables.red;
    channels[1] = &tables.green;
    channels[2] = &tables.blue;
    if (formula) {
        for (int channel = 0; channel < 3; ++channel) {
            const VcgtFormula& f = formulas[channel];
            for (int i = 0; i < size; ++i) {
                const double input = size > 1 ? static_cast<double>(i) / (size - 1) : 0.0;
                const double value = f.minimum + (f.maximum - f.minimum) * std::pow(input, f.gamma);
                channels[channel]->append(static_cast<float>(std::clamp(value, 0.0, 1.0)));
            }
        }
        return tables;
    }
    const double top = entrySize == 1 ? 255.0 : 65535.0;
    for (int channel = 0; channel < 3; ++channel)
        for (const uint32_t entry : entries[channel])
            channels[channel]->append(static_cast<float>(std::clamp(entry / top, 0.0, 1.0)));
    return tables.resampled(size);
}

LutPlausibility plausibleVideoLut(const display::TransferTables& tables)
{
    const double n = tables.size();
    const double threshold = (n / 8.0) / (n - 1.0);
    LutPlausibility result;
    result.red = mean(tables.red);
    result.green = mean(tables.green);
    result.blue = mean(tables.blue);
    result.plausible = result.red > threshold && result.green > threshold && result.blue > threshold;
    return result;
}

VcgtError curveShapeRefusal(const display::TransferTables& tables)
{
    for (const QVector<float>* channel : {&tables.red, &tables.green, &tables.blue})
        if (const VcgtError refusal = channelShapeRefusal(*channel); refusal != VcgtError::None)
            return refusal;
    return VcgtError::None;
}

base::Result<display::TransferTables> vcgtVideoLut(const QByteArray& tag, int size)
{
    const VcgtRead read = readVcgt(tag);
    const auto refused = [](VcgtError error) {
        return base::Result<display::TransferTables>::failure(static_cast<int>(error), vcgtErrorText(error));
    };
    if (!read.ok())
        return refused(read.error);
    // A table of fewer than two entries has no curve to interpolate.
    if (!read.formula && read.entryCount < 2)
        return refused(VcgtError::NoCurve);
    display::TransferTables tables = read.transferTables(size);
    if (!plausibleVideoLut(tables).plausible)
        return refused(VcgtError::Implausible);
    if (const VcgtError shape = curveShapeRefusal(tables); shape != VcgtError::None)
        return refused(shape);
    return tables;
}

}  // namespace zentyr::colordevice
