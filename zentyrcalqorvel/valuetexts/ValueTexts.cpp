/*
 * Converts colour values to semicolon-separated text and back, keeping no state. The writers
 * format each number by a mask and join the three; the readers split at the semicolons and take
 * the leading number of each field.
 */
#include "zentyrcalqorvel/valuetexts/ValueTexts.h"

#include "common/base/NumberFormat.h"
#include "common/store/prefs/StoreText.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace zentyr::qorvel {
namespace {

constexpr const char* kComponentMask = "-#0.0000";
constexpr const char* kDeltaEMask = "#0.0000";
constexpr const char* kChannelMask = "-000";

QString formatted(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

// The formatter writes "." already; the texts must never carry a decimal comma whatever writes them.
QString joined(const QString& a, const QString& b, const QString& c)
{
    QString text = a + QLatin1Char(';') + b + QLatin1Char(';') + c;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

// The array starts at zero, so missing fields read as 0 and fields past the third are ignored:
// "12;7" gives 12, 7, 0.
std::array<double, 3> threeFields(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(';'));
    std::array<double, 3> values{};
    for (qsizetype i = 0; i < 3 && i < fields.size(); ++i)
        values[static_cast<size_t>(i)] = leadingNumber(fields[i]);
    return values;
}

int64_t truncated(double value)
{
    // Far beyond any channel; keeps the conversion defined for absurd fields.
    constexpr double limit = 9.0e15;
    // Must come before the limits: fmin and fmax pass over a NaN, which would otherwise turn into
    // the limit itself.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int64_t>(std::trunc(std::fmax(-limit, std::fmin(limit, value))));
}

}  // namespace

double leadingNumber(const QString& text) { return store::leadingNumber(text); }

QString XYZ2Str(const colour::XYZColor& value)
{
    return joined(formatted(value.X, kComponentMask), formatted(value.Y, kComponentMask),
                  formatted(value.Z, kComponentMask));
}

QString Lab2Str(const colour::LabColor& value)
{
    return joined(formatted(value.L, kComponentMask), formatted(value.a, kComponentMask),
                  formatted(value.b, kComponentMask));
}

QString RGB2Str(int64_t colour)
{
    // The mask with 255 keeps one byte and drops what lies above it: 0xFF8000 gives 255, 128 and
    // 0.
    const auto channel = [colour](int shift) {
        return formatted(static_cast<double>((colour >> shift) & 255), kChannelMask);
    };
    return joined(channel(16), channel(8), channel(0));
}

QString DeltaE2Str(double value)
{
    QString text = formatted(value, kDeltaEMask);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

colour::XYZColor Str2XYZ(const QString& text)
{
    const auto [x, y, z] = threeFields(text);
    return {x, y, z};
}

colour::LabColor Str2Lab(const QString& text)
{
    const auto [l, a, b] = threeFields(text);
    return {l, a, b};
}

int64_t Str2RGB(const QString& text)
{
    const auto [red, green, blue] = threeFields(text);
    const auto shifted = [](int64_t value, int shift) {
        return static_cast<int64_t>(static_cast<uint64_t>(value) << shift);  // defined for negative channels
    };
    // "1;2;3" gives 65536 + 512 + 3 = 66051. Channels are not clamped: "0;256;0" gives 65536, the
    // same as "1;0;0", and a blue of -1 sets all the bits.
    return shifted(truncated(red), 16) | shifted(truncated(green), 8) | truncated(blue);
}

double Str2DeltaE(const QString& text)
{
    // The reader stops at a comma, so "1,25" would read as 1; with the comma swapped it reads as
    // 1.25. The caller's text is left unchanged.
    QString pointed = text;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    return leadingNumber(pointed);
}

}  // namespace zentyr::qorvel
