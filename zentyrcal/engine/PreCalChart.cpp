// The chart of the pre-calibration window and the primaries' scaling and 3 x 3 solve behind it.
#include "zentyrcal/engine/PreCalChart.h"

#include "zentyrcal/engine/PreCalDialog.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace zentyr::engine {
namespace {

using XYZ = colour::XYZColor;

// A bar: a horizontal shading from the edges to a lighter middle, the same on every row.
QImage drawBar(QColor edge, QColor middle)
{
    constexpr int kWidth = 46, kHeight = 4;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (int x = 0; x < kWidth; ++x) {
        // Sampled at pixel centres, so the shading is symmetric: t is about 0.02 in columns 0 and
        // 45 and about 0.98 in columns 22 and 23.
        const double t = 1.0 - std::abs((x + 0.5) / kWidth * 2.0 - 1.0);  // 0 at the edges, 1 in the middle
        const QColor c = QColor::fromRgbF(edge.redF() + (middle.redF() - edge.redF()) * t,
                                          edge.greenF() + (middle.greenF() - edge.greenF()) * t,
                                          edge.blueF() + (middle.blueF() - edge.blueF()) * t);
        for (int y = 0; y < kHeight; ++y)
            image.setPixelColor(x, y, c);
    }
    return image;
}

bool finite(double value) { return std::isfinite(value); }

// Ratio 15/16 on 144 rows gives 144 * (2 - 15/16) / 2 + 0.5 = 77 exactly; a result a few last bits
// lower would truncate to 76 without this slack.
constexpr double kRowSlack = 1e-9;

// The amounts of red, green and blue in white, with the primaries as the columns.
std::array<double, 3> amounts(const XYZ& red, const XYZ& green, const XYZ& blue, const XYZ& white)
{
    // One row per coordinate with white as the right-hand side. Solve3x3 overwrites its rows, so
    // they are built afresh here.
    std::array<double, 4> x{red.X, green.X, blue.X, white.X}, y{red.Y, green.Y, blue.Y, white.Y},
        z{red.Z, green.Z, blue.Z, white.Z};
    std::array<double, 3> s{};
    PreCalDialog::Solve3x3(x, y, z, s);
    return s;
}

void scaleToWhite(XYZ& red, XYZ& green, XYZ& blue, const XYZ& white)
{
    // The amounts become the factors, so afterwards the three primaries add up to white in X, Y
    // and Z.
    const std::array<double, 3> s = amounts(red, green, blue, white);
    red.X *= s[0], green.X *= s[1], blue.X *= s[2];
    red.Y *= s[0], green.Y *= s[1], blue.Y *= s[2];
    red.Z *= s[0], green.Z *= s[1], blue.Z *= s[2];
}

// The band's outline drawn inside its rectangle, pen pixels wide.
void outline(QPainter& g, const QRect& r, int pen, const QColor& colour)
{
    g.fillRect(QRect(r.left(), r.top(), r.width(), pen), colour);
    g.fillRect(QRect(r.left(), r.top() + r.height() - pen, r.width(), pen), colour);
    g.fillRect(QRect(r.left(), r.top(), pen, r.height()), colour);
    g.fillRect(QRect(r.left() + r.width() - pen, r.top(), pen, r.height()), colour);
}

}  // namespace

const QImage& barPicture(const QString& name)
{
    // Filled on the first call and never changed afterwards, so the returned references stay
    // valid.
    static const QHash<QString, QImage> pictures{
        {QStringLiteral("BarRed"), drawBar(QColor(150, 0, 0), QColor(255, 90, 90))},
        {QStringLiteral("BarGreen"), drawBar(QColor(0, 120, 0), QColor(90, 230, 90))},
        {QStringLiteral("BarBlue"), drawBar(QColor(0, 0, 150), QColor(90, 120, 255))},
    };
    static const QImage none;
    const auto found = pictures.constFind(name);
    return found == pictures.constEnd() ? none : *found;
}

void PreCalDialog::Solve3x3(std::array<double, 4>& a, std::array<double, 4>& b, std::array<double, 4>& c,
                            std::array<double, 3>& u)
{
    // Gaussian elimination without pivoting; no divisor is tested (IEEE results pass on).
    for (auto* row : {&a, &b, &c}) {
        auto& r = *row;
        // r[0] is left as it was but counts as 1 from here on; the later steps do not read it.
        // With rows 1 1 1 6, 1 2 3 10 and 1 3 6 15 the divisions change nothing.
        r[1] /= r[0], r[2] /= r[0], r[3] /= r[0];
    }
    // Removes the first unknown from b and c. In the example b becomes 1 2 4 and c becomes 2 5 9,
    // first column left out.
    b[1] -= a[1], b[2] -= a[2], b[3] -= a[3];
    c[1] -= a[1], c[2] -= a[2], c[3] -= a[3];
    b[2] /= b[1], b[3] /= b[1];
    c[2] /= c[1], c[3] /= c[1];
    c[2] -= b[2], c[3] -= b[3];
    // Back substitution from the last unknown: 0.5 / 0.5 = 1, then 4 - 1 * 2 = 2, then 6 - 1 - 2 =
    // 3.
    u[2] = c[3] / c[2];
    u[1] = b[3] - u[2] * b[2];
    u[0] = a[3] - u[2] * a[2] - u[1] * a[1];
}

void PreCalDialog::PreconditionPhosphors(XYZ& red, XYZ& green, XYZ& blue, XYZ white)
{
    scaleToWhite(red, green, blue, white);
}

void PreCalDialog::ScalePhosphors(XYZ& red, XYZ& green, XYZ& blue, XYZ white) { scaleToWhite(red, green, blue, white); }

PreCalChartRatios paintPreCalChart(QPainter& g, int width, int height, PreCalChartValues& v)
{
    PreCalChartRatios result;
    // Before the first values nothing is drawn, and the caller gets zero ratios with finite false.
    if (v.mWithinTolerance == -1)
        return result;
    const double W = width, H = height;
    const int top = 0, bottom = top + height - 1;

    // The primaries are changed in place, but the scaling to the target sets their final size
    // whatever scale they came in with, so a repaint gives the same picture. The gains are then
    // the current white's amounts of these primaries: 1, 1, 1 when both whites are equal.
    PreCalDialog::PreconditionPhosphors(v.mScaledRed, v.mScaledGrn, v.mScaledBlu, v.mWhiteColor);
    PreCalDialog::ScalePhosphors(v.mScaledRed, v.mScaledGrn, v.mScaledBlu, v.mTargetWhite);
    const std::array<double, 3> gains = amounts(v.mScaledRed, v.mScaledGrn, v.mScaledBlu, v.mWhiteColor);
    // Dividing by the mean removes luminance: gains of 0.6, 0.45, 0.45 have the mean 0.5 and give
    // ratios of 1.2, 0.9, 0.9.
    const double mean = (gains[0] + gains[1] + gains[2]) / 3;
    for (size_t i = 0; i < 3; ++i)
        result.ratio[i] = gains[i] / mean;
    result.finite = finite(result.ratio[0]) && finite(result.ratio[1]) && finite(result.ratio[2]);

    // On 144 rows bottom is 143 and mid is 72, the same row where a bar of ratio 1 starts; the
    // band covers rows 68 to 75.
    const int mid = static_cast<int>(std::trunc(bottom - (bottom - top) / 2.0 + 0.5));
    v.mToleranceRect = QRect(1, mid - 4, width - 1, 8);

    if (result.finite) {
        // A canvas 230 wide gives bars of 46 at 23, 92 and 161, with gaps and margins of 23.
        const double bw = std::trunc(W / 5);
        const double lefts[3] = {bw / 2, 2 * bw, 3 * bw + bw / 2};
        const char* names[3] = {"BarRed", "BarGreen", "BarBlue"};
        for (size_t i = 0; i < 3; ++i) {
            // A row edge reached exactly (ratio 15/16 on 144 rows) must not fall to the row
            // above through the solve's last bits.
            const double topRow = std::trunc(H * (2 - result.ratio[i]) / 2 + 0.5 + kRowSlack);
            // Compared as a double before the cast: a bar with no row on the canvas is skipped,
            // and a ratio above 2 gives a negative top that is cut to row 0, so only values inside
            // the canvas are cast to int.
            if (topRow >= H)
                continue;
            const QImage& bar = barPicture(QString::fromLatin1(names[i]));
            for (int row = topRow < 0 ? 0 : static_cast<int>(topRow); row < height; ++row)
                g.drawImage(QRectF(lefts[i], row, bw, 1), bar);
        }
    }
    // Drawn after the bars so that they do not cover it, and also when the ratios are not finite.
    outline(g, v.mToleranceRect, v.mWithinTolerance == 1 ? 2 : 1, QColor::fromRgb(kToleranceBandColour));
    return result;
}

void PreCalDialog::Canvas1_Paint(int, QPainter& g)
{
    const QWidget* canvas = Canvas1();
    paintPreCalChart(g, canvas->width(), canvas->height(), m_chart);
}

}  // namespace zentyr::engine
