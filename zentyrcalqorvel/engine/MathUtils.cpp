#include "zentyrcalqorvel/engine/MathUtils.h"

#include "zentyrcalqorvel/engine/MathUtils_p.h"

#include <cmath>
#include <iterator>

namespace zentyr::qorvel {

namespace {

// Robertson's isotemperature lines: the Planckian point (u, v) in CIE 1960 UCS and the slope t.
struct Isotemperature {
    double u;
    double v;
    double t;
};

constexpr Isotemperature kIsotemperature[] = {
    {0.18006, 0.26352, -0.24341}, {0.18066, 0.26589, -0.25479}, {0.18133, 0.26846, -0.26876},
    {0.18208, 0.27119, -0.28539}, {0.18293, 0.27407, -0.30470}, {0.18388, 0.27709, -0.32675},
    {0.18494, 0.28021, -0.35156}, {0.18611, 0.28342, -0.37915}, {0.18740, 0.28668, -0.40955},
    {0.18880, 0.28997, -0.44278}, {0.19032, 0.29326, -0.47888}, {0.19462, 0.30141, -0.58204},
    {0.19962, 0.30921, -0.70471}, {0.20525, 0.31647, -0.84901}, {0.21142, 0.32312, -1.0182},
    {0.21807, 0.32909, -1.2168},  {0.22511, 0.33439, -1.4512},  {0.23247, 0.33904, -1.7298},
    {0.24010, 0.34308, -2.0637},  {0.24792, 0.34655, -2.4681},  {0.25591, 0.34951, -2.9641},
    {0.26400, 0.35200, -3.5814},  {0.27218, 0.35407, -4.3633},  {0.28039, 0.35577, -5.3762},
    {0.28863, 0.35714, -6.7262},  {0.29685, 0.35823, -8.5955},  {0.30505, 0.35907, -11.324},
    {0.31320, 0.35968, -15.628},  {0.32129, 0.36011, -23.325},  {0.32931, 0.36038, -40.770},
    {0.33724, 0.36051, -116.45},
};
constexpr int kIsotemperatureLines = static_cast<int>(std::size(kIsotemperature));

// The reciprocal temperature of line i in 1/K: 10 per megakelvin up to line 10, then 25. Line 0
// holds −1000 instead of 0, so colours bluer than line 1 mostly interpolate to nonsense, which
// the range check of ColorTemperature turns into 0.
double reciprocalTemperature(int i)
{
    if (i == 0)
        return -1000.0;
    if (i <= 10)
        return i * 0.00001;
    return 0.0001 + (i - 10) * 0.000025;
}

double signedDistance(double u, double v, const Isotemperature& line) { return (v - line.v) - line.t * (u - line.u); }

// The sRGB matrix for D65 (XYZ to linear RGB), rows red, green, blue.
constexpr double kXYZToLinearSRGB[3][3] = {
    {3.2404542, -1.5371385, -0.4985314},
    {-0.9692660, 1.8760108, 0.0415560},
    {0.0556434, -0.2040259, 1.0572252},
};

double encodeSRGB(double linear)
{
    if (linear <= 0.0031308)
        return 12.92 * linear;
    return 1.055 * std::pow(linear, 0.4166666666666667) - 0.055;
}

}  // namespace

namespace mathutils {

int64_t truncatedKelvin(double kelvin)
{
    // 2⁶³ is exactly representable; anything at or beyond it (and inf or NaN) has no temperature.
    const double limit = 9223372036854775808.0;
    if (!(kelvin > -limit && kelvin < limit))
        return 0;
    return static_cast<int64_t>(std::trunc(kelvin));
}

}  // namespace mathutils

double MathUtils::CalcGamma(const std::vector<double>& lum) const
{
    double minimum = lum.at(0);
    double maximum = minimum;
    const int64_t n = static_cast<int64_t>(lum.size()) - 1;
    for (int64_t i = 1; i <= n; ++i) {
        const double value = lum[static_cast<std::size_t>(i)];
        if (value < minimum)
            minimum = value;
        if (value > maximum)
            maximum = value;
    }

    double logProducts = 0.0;
    double logSquares = 0.0;
    for (int64_t j = 0; j <= n; ++j) {
        const double L = (lum[static_cast<std::size_t>(j)] - minimum) / (maximum - minimum);
        // trunc on the double, so a single element (0 / 0) gives NaN and is skipped.
        const double S = std::trunc(static_cast<double>(j * 255) / static_cast<double>(n)) / 255.0;
        if (L > 0.0001 && S > 0.0001) {
            logProducts += std::log(L) * std::log(S);
            logSquares += std::log(S) * std::log(S);
        }
    }
    return logProducts / logSquares;
}

int64_t MathUtils::ColorFromxy(double x, double y) const
{
    const double Y = 0.004;
    const double xyz[3] = {x * Y / y, Y, (1.0 - x - y) * Y / y};
    double rgb[3];
    for (int c = 0; c < 3; ++c)
        rgb[c] = kXYZToLinearSRGB[c][0] * xyz[0] + kXYZToLinearSRGB[c][1] * xyz[1] + kXYZToLinearSRGB[c][2] * xyz[2];

    // Written as "not inside" so that x = y = 0, whose values are all NaN, also shows white.
    bool outside = false;
    for (double v : rgb)
        outside = outside || !(v >= 0.0 && v <= 1.0);
    double r = 1.0, g = 1.0, b = 1.0;
    if (!outside) {
        r = encodeSRGB(rgb[0]);
        g = encodeSRGB(rgb[1]);
        b = encodeSRGB(rgb[2]);
    }

    if (r > g && r > b) {
        g /= r;
        b /= r;
        r = 1.0;
    } else if (g > b) {
        r /= g;
        b /= g;
        g = 1.0;
    } else {
        r /= b;
        g /= b;
        b = 1.0;
    }
    const auto channel = [](double v) { return static_cast<int64_t>(std::trunc(v * 255.0)); };
    return channel(r) * 65536 + channel(g) * 256 + channel(b);
}

int64_t MathUtils::ColorTemperature(colour::XYZColor colour) const
{
    if (colour.X < 1e-8 && colour.Y < 1e-8 && colour.Z < 1e-8)
        return 0;
    const double denominator = colour.X + 15.0 * colour.Y + 3.0 * colour.Z;
    const double u = 4.0 * colour.X / denominator;
    const double v = 6.0 * colour.Y / denominator;

    int found = 0;
    for (int i = 1; i < kIsotemperatureLines && found == 0; ++i) {
        const double here = signedDistance(u, v, kIsotemperature[i]);
        const double before = signedDistance(u, v, kIsotemperature[i - 1]);
        if ((here < 0.0 && before >= 0.0) || (here >= 0.0 && before < 0.0))
            found = i;
    }
    if (found == 0)
        return 0;

    const Isotemperature& line = kIsotemperature[found];
    const Isotemperature& previous = kIsotemperature[found - 1];
    const double here = signedDistance(u, v, line) / std::sqrt(1.0 + line.t * line.t);
    const double before = signedDistance(u, v, previous) / std::sqrt(1.0 + previous.t * previous.t);
    const double p = before / (before - here);
    const double r0 = reciprocalTemperature(found - 1);
    return mathutils::truncatedKelvin(1.0 / (r0 + (reciprocalTemperature(found) - r0) * p));
}

colour::xyColor MathUtils::XYZToxy(colour::XYZColor colour) const
{
    const double sum = colour.X + colour.Y + colour.Z;
    return {colour.X / sum, colour.Y / sum};
}

}  // namespace zentyr::qorvel
