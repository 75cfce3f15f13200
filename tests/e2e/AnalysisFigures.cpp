/*
 * Works out expected display figures and rating scores independently, so a report can be checked
 * against them. Readings leave the report's XML through the X;Y;Z parser and feed the tone fit and
 * the section scores, which share one hand-written CIE 1976 difference. The panel model is a
 * separate path: its constructor builds an lcms2 transform and a matrix to absolute XYZ, and
 * emitted applies both, so a caller checks ok() first. The L*a*b* and CIEDE2000 helpers wrap lcms2
 * and keep no state.
 */
#include "tests/e2e/AnalysisFigures.h"

#include <QFile>

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace zentyr::e2e {
namespace {

cmsCIELab lab(const std::array<double, 3>& v) { return {v[0], v[1], v[2]}; }

using Mat3 = std::array<double, 9>;
using Vec3 = std::array<double, 3>;

// Matrices are row-major and act on column vectors, so the product applies b first and then a.
Mat3 multiply(const Mat3& a, const Mat3& b)
{
    Mat3 m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                m[size_t(r * 3 + c)] += a[size_t(r * 3 + k)] * b[size_t(k * 3 + c)];
    return m;
}

Vec3 multiply(const Mat3& a, const Vec3& v)
{
    return {a[0] * v[0] + a[1] * v[1] + a[2] * v[2], a[3] * v[0] + a[4] * v[1] + a[5] * v[2],
            a[6] * v[0] + a[7] * v[1] + a[8] * v[2]};
}

// By the adjugate; all zeros for a singular matrix.
Mat3 inverted(const Mat3& a)
{
    // Wrapping the indices modulo 3 gives each cofactor its sign without a separate sign table.
    // For r = 0, c = 1 the entry becomes (a[7] * a[2] - a[8] * a[1]) / det.
    const auto m = [&a](int r, int c) { return a[size_t((r % 3) * 3 + c % 3)]; };
    const double det =
        a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) + a[2] * (a[3] * a[7] - a[4] * a[6]);
    Mat3 inverse{};
    for (int r = 0; det != 0 && r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            inverse[size_t(r * 3 + c)] = (m(c + 1, r + 1) * m(c + 2, r + 2) - m(c + 1, r + 2) * m(c + 2, r + 1)) / det;
    return inverse;
}

// Goes to cone responses, scales each by the ratio of the two whites, and comes back, so `from`
// maps exactly onto `to`. No cone response of `from` may be zero.
Mat3 bradford(const Vec3& from, const Vec3& to)
{
    const Mat3 cone{0.8951, 0.2664, -0.1614, -0.7502, 1.7135, 0.0367, 0.0389, -0.0685, 1.0296};
    const Vec3 a = multiply(cone, from), b = multiply(cone, to);
    return multiply(inverted(cone), multiply(Mat3{b[0] / a[0], 0, 0, 0, b[1] / a[1], 0, 0, 0, b[2] / a[2]}, cone));
}

// The colour module's CIE 1976 difference of two xyY colours: each to L*a*b* against the
// white scaled to a luminance of 100, the colours read on that scale as they are (so a colour
// of Y = 1 lies near black there).
double deltaE76OfXyY(double x1, double y1, double Y1, double x2, double y2, double Y2, const Xyz& white)
{
    const auto f = [](double t) { return t > 0.008856 ? std::pow(t, 0.3333333333333333) : 7.787 * t + 16.0 / 116; };
    // Only the white's proportions count: its Y is divided out, so a white given with Y = 1 or Y =
    // 100 yields the same result.
    const double Yw = white.Y == 0 ? 1 : white.Y;
    const double Xn = white.X / Yw * 100 == 0 ? 1 : white.X / Yw * 100, Yn = 100, Zn = white.Z / Yw * 100;
    const auto lab = [&](double x, double y, double Y) {
        const double y1 = y == 0 ? 1 : y;
        const double X = x / y1 * Y, Z = (1 - x - y) / y1 * Y, yr = Y / Yn;
        return std::array<double, 3>{yr >= 0.008856 ? 116 * std::pow(yr, 0.3333333333333333) - 16 : 903.3 * yr,
                                     500 * (f(X / Xn) - f(yr)), 200 * (f(yr) - f(Z / Zn))};
    };
    const std::array<double, 3> a = lab(x1, y1, Y1), b = lab(x2, y2, Y2);
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Direct children only, in document order; the scores rely on that order when they take back() as
// the last one.
std::vector<QDomElement> children(const QDomElement& parent, const QString& name)
{
    std::vector<QDomElement> found;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        found.push_back(child);
    return found;
}

double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0 : sum / double(values.size());
}

}  // namespace

// Only the number of fields is checked; a field that is not a number reads as 0.
std::optional<Xyz> xyzOf(const QDomElement& element)
{
    const QStringList v = element.text().split(';');
    if (element.isNull() || v.size() != 3)
        return std::nullopt;
    return Xyz{v[0].toDouble(), v[1].toDouble(), v[2].toDouble()};
}

// Unparsable elements are dropped, so an index here need not match the element's position in the
// report.
std::vector<Xyz> readingsOf(const QDomElement& parent, const QString& name)
{
    std::vector<Xyz> readings;
    for (const QDomElement& element : children(parent, name))
        if (const std::optional<Xyz> reading = xyzOf(element))
            readings.push_back(*reading);
    return readings;
}

PanelModel::PanelModel(const QString& profilePath)
{
    cmsHPROFILE panel = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
    // The transform stays null on this path, so ok() reports false.
    if (!panel)
        return;
    // The tag pointers belong to the profile, so everything taken from them must be computed
    // before cmsCloseProfile.
    const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(panel, cmsSigLuminanceTag));
    const auto* chad = static_cast<const cmsFloat64Number*>(cmsReadTag(panel, cmsSigChromaticAdaptationTag));
    const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(panel, cmsSigMediaWhitePointTag));
    // From the profile's D50 to the panel's own white: the inverse of its chad, else Bradford
    // to its media white.
    Mat3 toWhite{1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (chad)
        toWhite = inverted({chad[0], chad[1], chad[2], chad[3], chad[4], chad[5], chad[6], chad[7], chad[8]});
    else if (white && white->Y > 0)
        toWhite = bradford({0.9642, 1.0, 0.8249}, {white->X, white->Y, white->Z});
    // Without a luminance tag the matrix stays all zero, and the test of its first entry below
    // then leaves the transform uncreated.
    for (int i = 0; lumi && i < 9; ++i)
        m_toAbsolute[size_t(i)] = toWhite[size_t(i)] * lumi->Y;
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    if (m_toAbsolute[0] != 0)
        m_toXyz = cmsCreateTransform(panel, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                     cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    cmsCloseProfile(xyz);
    cmsCloseProfile(panel);
}

PanelModel::~PanelModel()
{
    if (m_toXyz)
        cmsDeleteTransform(m_toXyz);
}

// Requires ok() and codes from 0 to 255, as they index the curves directly. A `lut` of any size
// but 768 is ignored and the codes drive the panel linearly. With a full one, green code 10 reads
// entry 266.
Xyz PanelModel::emitted(std::array<int, 3> codes, const std::vector<uint16_t>& lut) const
{
    double drive[3], relative[3];
    for (int c = 0; c < 3; ++c)
        drive[c] = lut.size() == 3 * 256 ? lut[size_t(c * 256 + codes[size_t(c)])] / 65535.0 : codes[size_t(c)] / 255.0;
    cmsDoTransform(m_toXyz, drive, relative, 1);
    const auto row = [&](int r) {
        return m_toAbsolute[size_t(r * 3)] * relative[0] + m_toAbsolute[size_t(r * 3 + 1)] * relative[1] +
            m_toAbsolute[size_t(r * 3 + 2)] * relative[2];
    };
    return {row(0), row(1), row(2)};
}

std::array<double, 3> labOf(const Xyz& xyz, const Xyz& white)
{
    const cmsCIEXYZ w{white.X, white.Y, white.Z}, v{xyz.X, xyz.Y, xyz.Z};
    cmsCIELab out;
    cmsXYZ2Lab(&w, &out, &v);
    return {out.L, out.a, out.b};
}

// Dividing by white.Y, which must not be zero, puts the display's white at Y = 1, so a reading
// equal to `white` comes out at about L* 100, a* 0, b* 0.
std::array<double, 3> labRelativeTo(const Xyz& xyz, const Xyz& white)
{
    const cmsCIEXYZ source{white.X / white.Y, 1.0, white.Z / white.Y},
        value{xyz.X / white.Y, xyz.Y / white.Y, xyz.Z / white.Y};
    cmsCIEXYZ adapted;
    cmsAdaptToIlluminant(&adapted, &source, cmsD50_XYZ(), &value);
    const Xyz d50{cmsD50_XYZ()->X, cmsD50_XYZ()->Y, cmsD50_XYZ()->Z};
    return labOf({adapted.X, adapted.Y, adapted.Z}, d50);
}

double deltaE2000(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const cmsCIELab first = lab(a), second = lab(b);
    return cmsCIE2000DeltaE(&first, &second, 1, 1, 1);
}

ToneFit toneFit(const std::vector<Xyz>& levels)
{
    ToneFit result;
    const int n = int(levels.size()) - 1;
    // Two levels would divide by zero below. Three pass, but give no point strictly between 0 and
    // 1, so gamma and fit stay 0 there too.
    if (n < 2)
        return result;
    // The curve's points: the last level left out, normalised to the one before it.
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) {
        x.push_back(double(i) / (n - 1));
        y.push_back((levels[size_t(i)].Y - levels[0].Y) / (levels[size_t(n - 1)].Y - levels[0].Y));
    }
    double best = 9999;
    // Each inner point proposes the gamma that passes exactly through it, and the proposal with
    // the smallest squared error over all inner points wins; this is not a least-squares fit. With
    // nine levels, x = 3/7 and y = 0.155 propose about 2.2.
    for (size_t i = 0; i < x.size(); ++i) {
        if (!(x[i] > 0 && x[i] < 1))
            continue;
        const double g = std::log(y[i]) / std::log(x[i]);
        // A point at or below the black level gives an infinite or NaN gamma, and one level with
        // the top gives 0; neither can be a candidate.
        if (g == 0 || !std::isfinite(g))
            continue;
        double sum = 0;
        for (size_t j = 0; j < x.size(); ++j)
            if (x[j] > 0 && x[j] < 1)
                sum += std::pow(y[j] - std::pow(x[j], g), 2);
        if (sum != 0 && sum < best) {
            best = sum;
            result = {g, 100 * sum};
        }
    }
    return result;
}

// Both colours get the same luminance, so only chromaticity counts. The cap of 5 on the difference
// keeps the score between 0 and 5.
double whitePointScore(double x, double y)
{
    return 5 - std::min(deltaE76OfXyY(0.313, 0.329, 100, x, y, 100, {0.95047, 1.0, 1.08883}), 5.0);
}

// Rounds to the nearest half, ties upward: 3.7 gives floor(7.9) * 0.5 = 3.5, and 3.75 gives 4.
double halfMark(double score) { return std::floor((score * 10 + 2.5) / 5) * 5 / 10; }

std::array<double, 7> ratingScores(const QDomElement& root, int percentOfSrgb)
{
    std::array<double, 7> scores;
    scores.fill(-1);
    if (!root.firstChildElement("gamut").isNull())
        scores[0] = percentOfSrgb / 20.0;
    if (const std::vector<QDomElement> sets = children(root.firstChildElement("tone"), "set"); !sets.empty()) {
        // Only the last set counts. A gamma of 2.2 scores 5, 2.4 scores 2.5, and 0.4 or more away
        // scores 0.
        const double d = std::min(std::abs(toneFit(readingsOf(sets.back(), "lum")).gamma - 2.2), 0.4);
        scores[1] = ((0.4 - d) / 0.4) * 5;
    }
    if (const QDomElement contrast = root.firstChildElement("contrast"); !contrast.isNull()) {
        std::vector<double> xs, ys, ratios;
        for (const QDomElement& meas : children(contrast, "meas")) {
            const std::optional<Xyz> white = xyzOf(meas.firstChildElement("white")),
                                     black = xyzOf(meas.firstChildElement("black"));
            // If every measurement is skipped the means are 0, so both scores of this section
            // become 0 and not -1.
            if (!white || !black || white->Y < 80)
                continue;
            xs.push_back(white->x());
            ys.push_back(white->y());
            // A black too dark to divide by counts as ratio 0. Others round to tens: 200 over 0.21
            // gives 950.
            ratios.push_back(black->Y < 0.0001 ? 0 : std::round(white->Y / black->Y / 10) * 10);
        }
        scores[2] = whitePointScore(mean(xs), mean(ys));
        scores[3] = std::min(mean(ratios), 500.0) / 100;
    }
    if (const std::vector<QDomElement> levels = children(root.firstChildElement("uniformity"), "bright");
        !levels.empty()) {
        // The last level drawn decides both scores.
        const std::vector<Xyz> cells = readingsOf(levels.back(), "lum");
        double brightest = 0;
        for (const Xyz& cell : cells)
            brightest = std::max(brightest, cell.Y);
        std::vector<double> below, apart;
        for (const Xyz& cell : cells)
            below.push_back((brightest - cell.Y) * 100 / brightest);
        // The brightest cell counts in the mean with a shortfall of 0. A mean of 8 percent scores
        // 3; 20 or more scores 0.
        scores[4] = 5 - std::min(mean(below), 20.0) / 4;
        const Xyz w{0.950166, 1.0, 1.087654};
        const double wx = w.x(), wy = w.y();
        double closest = 100;
        size_t reference = 1;
        // Picks the cell whose chromaticity is nearest the white w, with luminance set to 1 on
        // both sides so that brightness plays no part; the first of equal cells wins.
        for (size_t i = 0; i < cells.size(); ++i)
            if (const double d = deltaE76OfXyY(wx, wy, 1, cells[i].x(), cells[i].y(), 1, w); d < closest) {
                closest = d;
                reference = i;
            }
        const Xyz r = cells.at(reference);
        for (const Xyz& c : cells) {
            const double common = std::sqrt(c.Y * r.Y);  // both at the geometric mean luminance
            apart.push_back(deltaE76OfXyY(c.x(), c.y(), common, r.x(), r.y(), common, w));
        }
        // The reference cell adds a 0 to this mean. A mean difference of 4 scores 3, and 10 or
        // more scores 0.
        scores[5] = 5 - std::min(mean(apart), 10.0) / 2;
    }
    if (const QDomElement accuracy = root.firstChildElement("coloraccuracy"); !accuracy.isNull())
        scores[6] = 5 - std::min(accuracy.firstChildElement("avg").text().toDouble(), 10.0) / 2;
    return scores;
}

}  // namespace zentyr::e2e
