/*
 * Turns one sensor reading into the six texts of the result boxes. Constant tables hold each
 * label's masks and units; colorimeterTexts derives the values and labelText pairs them with a
 * table by position. Nothing is kept between calls, so each result depends on its reading alone.
 */
#include "zentyrcal/tools/ColorimeterReadings.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/colour/Daylight.h"
#include "common/texts/Vosk3_10_Strings.h"

#include <QStringList>

#include <array>

namespace zentyr::tools {
namespace {

// One line of a result label: a value under its number mask, then its unit.
struct Line {
    const char* mask;
    // Brings its own leading space, because lineText puts nothing between value and unit; read as
    // Latin-1.
    const char* unit;
};
constexpr std::array<Line, 3> kXYZ{{{"#0.000", " X"}, {"#0.000", " Y"}, {"#0.000", " Z"}}};
constexpr std::array<Line, 3> kxyY{{{"#0.000", " x"}, {"#0.000", " y"}, {"#0.000", " Y"}}};
constexpr std::array<Line, 3> kLuv{{{"-#0.000", " L"}, {"-#0.000", " u"}, {"-#0.000", " v"}}};
constexpr std::array<Line, 3> kLab{{{"-#0.000", " L"}, {"-#0.000", " a"}, {"-#0.000", " b"}}};
constexpr std::array<Line, 2> kKelvin{{{"#0", " K"}, {"#0.000", " dab"}}};
constexpr std::array<Line, 1> kLuminance{{{"#0.00", " cd^m2 "}}};

QString lineText(const Line& line, double value)
{
    return QString::fromStdString(base::formatNumber(value, line.mask)) + QLatin1String(line.unit);
}

// N is deduced from the table alone, as callers pass a braced list: an extra value fails to
// compile, but a missing one silently becomes 0.
template <size_t N>
QString labelText(const std::array<Line, N>& lines, const std::array<double, N>& values)
{
    QStringList out;
    for (size_t i = 0; i < N; ++i)
        out << lineText(lines[i], values[i]);
    return out.join(QLatin1Char('\n'));
}

}  // namespace

ColorimeterTexts colorimeterTexts(const colour::XYZColor& reading)
{
    colour::XYZColor white;
    colour::cmsD50_XYZ(white);
    ColorimeterTexts texts;
    texts.XYZ = labelText(kXYZ, {reading.X, reading.Y, reading.Z});

    const double sum = reading.X + reading.Y + reading.Z;
    // Guards the division for an all-zero reading. Otherwise X 20, Y 30, Z 50 sum to 100 and give
    // x 0.2, y 0.3 and Y unchanged at 30.
    if (sum == 0)
        texts.xyY = labelText(kxyY, {0.0, 0.0, 0.0});
    else
        texts.xyY = labelText(kxyY, {reading.X / sum, reading.Y / sum, reading.Y});

    const colour::LuvColor luv = colour::XYZ2Luv(reading, white);
    texts.Luv = labelText(kLuv, {luv.L, luv.u, luv.v});
    const colour::LabColor lab = colour::XYZ2Lab(reading, white);
    texts.Lab = labelText(kLab, {lab.L, lab.a, lab.b});

    if (reading.Y > 0) {
        // Dividing by Y keeps the chromaticity and drops the brightness: 50, 40, 30 becomes 1.25,
        // 1, 0.75.
        const colour::XYZColor scaled{reading.X / reading.Y, 1.0, reading.Z / reading.Y};
        const auto kelvin = static_cast<double>(colour::XYZ2Kelvin(scaled));
        texts.Kelvin = labelText(kKelvin, {kelvin, colour::CalculateDeltaAB(scaled, white)});
    } else {
        // The units come from kKelvin, so both forms of the label keep the same two lines.
        const QString na = texts::Vosk3_10_Strings::IDS_NotApplicable();
        texts.Kelvin = na + QLatin1String(kKelvin[0].unit) + QLatin1Char('\n') + na + QLatin1String(kKelvin[1].unit);
    }

    texts.fL = labelText(kLuminance, {reading.Y});
    return texts;
}

}  // namespace zentyr::tools
