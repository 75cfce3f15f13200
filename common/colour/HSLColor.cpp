/*
 * Converts a packed RGB colour to hue, saturation and lightness. The arithmetic runs in double on
 * channels scaled to 0–1, and the results are narrowed to float only when stored.
 */
#include "common/colour/HSLColor.h"

namespace zentyr::colour {

void HSLColor::Assign(float hue, float saturation, float lightness)
{
    H = hue;
    S = saturation;
    L = lightness;
}

double HSLColor::fMax(const double& a, const double& b, const double& c)
{
    const double m = a > b ? a : b;
    return c > m ? c : m;
}

double HSLColor::fMin(const double& a, const double& b, const double& c)
{
    const double m = a < b ? a : b;
    return c < m ? c : m;
}

void HSLColor::ConvertFromRGBColor(uint32_t rgb)
{
    constexpr double kByte = 0.00392156862745098;  // 1/255, so 255 gives exactly 1
    const double r = ((rgb >> 16) & 0xFF) * kByte;
    const double g = ((rgb >> 8) & 0xFF) * kByte;
    const double b = (rgb & 0xFF) * kByte;
    const double max = fMax(r, g, b);
    const double min = fMin(r, g, b);
    const double l = (max + min) / 2.0;
    double h = 0.0;
    double s = 0.0;
    // Greys skip this block and keep hue and saturation 0, since the channel spread is a divisor
    // below.
    if (max != min) {
        s = l < 0.5 ? (max - min) / (max + min) : (max - min) / (2.0 - max - min);
        const double k = 1.0 / (max - min);
        const double dr = (max - r) * k, dg = (max - g) * k, db = (max - b) * k;
        // Exact comparison works because max is a copy of one of the channels. On a tie the
        // earlier branch wins: yellow has r = g = max and gives h = 1, or 60 degrees.
        if (r == max)
            h = db - dg;
        else if (g == max)
            h = 2.0 + dr - db;
        else
            h = 4.0 + dg - dr;
        h = 60.0 * h;
        // Hues between magenta and red come out negative: 0xFF0080 gives about -30.1, stored as
        // 329.9.
        if (h < 0.0)
            h += 360.0;
    }
    H = static_cast<float>(h);
    S = static_cast<float>(100.0 * s);
    L = static_cast<float>(100.0 * l);
}

}  // namespace zentyr::colour
