// Draws the chromaticity diagram behind the profile overview's gamut chart: the CIE 1931 2°
// spectral locus, closed by the purple line, filled with the colour of each chromaticity, on a
// dark ground. Picture i (scale 1, 2, 3) is 327·S × 367·S pixels, so that x from 0 to 0.8
// spans its width and y from 0 to 0.9 its height, as the page's plot area expects.
//
//   zentyr_cie_chart <folder>   writes CIE_Chart.png, CIE_Chart@2x.png and CIE_Chart@3x.png
#include "sim/panel/Cie1931.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using zentyr::sim::kCie1931Published;

constexpr double kXSpan = 0.8, kYSpan = 0.9;
constexpr int kWidth = 327, kHeight = 367;
constexpr QRgb kGround = 0xFF1C1C1C;
constexpr double kBrightness = 0.8;

QPointF place(double x, double y, int scale)
{
    return {x / kXSpan * kWidth * scale, (1.0 - y / kYSpan) * kHeight * scale};
}

QPolygonF locus(int scale)
{
    QPolygonF polygon;
    // Every other row: the 10 nm points the diagrams are drawn through.
    for (size_t i = 0; i < kCie1931Published.size(); i += 2) {
        const auto& match = kCie1931Published[i];
        const double sum = match.x + match.y + match.z;
        polygon << place(match.x / sum, match.y / sum, scale);
    }
    polygon << polygon.front();  // the purple line
    return polygon;
}

double encode(double linear)
{
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// The chromaticity's colour in sRGB, its largest channel at 80 %, so that the diagram never
// holds the full colours the chart's lines and markers are drawn in; outside sRGB clipped.
QRgb chromaticityColour(double x, double y)
{
    const double X = x / y, Y = 1.0, Z = (1.0 - x - y) / y;
    double rgb[3] = {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
                     0.0557 * X - 0.2040 * Y + 1.0570 * Z};
    for (double& channel : rgb)
        channel = std::max(channel, 0.0);
    const double peak = std::max({rgb[0], rgb[1], rgb[2], 1e-9});
    int bytes[3];
    for (int i = 0; i < 3; ++i)
        bytes[i] = std::clamp(int(std::lround(255.0 * encode(kBrightness * rgb[i] / peak))), 0, 255);
    return qRgb(bytes[0], bytes[1], bytes[2]);
}

QImage chart(int scale)
{
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32);
    image.fill(kGround);
    const QPolygonF outline = locus(scale);
    QPainterPath inside;
    inside.addPolygon(outline);
    for (int row = 0; row < image.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            const QPointF centre(column + 0.5, row + 0.5);
            if (!inside.contains(centre))
                continue;
            const double x = centre.x() / (kWidth * scale) * kXSpan;
            const double y = (1.0 - centre.y() / (kHeight * scale)) * kYSpan;
            line[column] = chromaticityColour(x, y);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), scale));
    painter.drawPolyline(outline);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    const char* names[] = {"CIE_Chart.png", "CIE_Chart@2x.png", "CIE_Chart@3x.png"};
    for (int scale = 1; scale <= 3; ++scale) {
        if (!chart(scale).save(folder.filePath(QString::fromLatin1(names[scale - 1])), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", names[scale - 1]);
            return 1;
        }
    }
    return 0;
}
