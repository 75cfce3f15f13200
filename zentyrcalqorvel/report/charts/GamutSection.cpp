// The gamut section: the measured primaries' triangle on the chromaticity diagram with the
// ticked reference spaces, their coverage line and the gamut score.
#include "common/colour/GamutCoverage.h"
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/engine/MathUtils.h"
#include "zentyrcalqorvel/report/charts/PageComposition.h"
#include "zentyrcalqorvel/report/charts/ReportCharts.h"
#include "zentyrcalqorvel/report/charts/SectionPictures.h"
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"
#include "zentyrcalqorvel/report/window/wndReport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
using chart::XYChart;
using colour::xyColor;

namespace {

constexpr size_t kGamutScore = 0;
constexpr chart::Colour kMeasured = 0xFF0000;
constexpr chart::Colour kNtscLine = 0xFF8040;
constexpr int kLineWidth = 2;  // pixels at every scale

struct ReferenceSpace {
    int64_t coverageIndex;
    xyColor red, green, blue;
    QCheckBox* (wndReport::*box)() const;
    QLabel* (wndReport::*caption)() const;
    QLabel* (wndReport::*percentLabel)() const;
    QString (*text)(const QString&);
    bool fixedColour;  // NTSC keeps its own line colour whatever its caption shows
};

// In the order they are drawn.
const ReferenceSpace kSpaces[] = {
    {colour::kSRGB,
     {0.64, 0.33},
     {0.30, 0.60},
     {0.15, 0.06},
     &wndReport::sRGBchkbx,
     &wndReport::sRGBText,
     &wndReport::PercentSRGBText,
     &Qorvel_Strings1::IDS_PercentSRGB,
     false},
    {colour::kAdobeRGB,
     {0.64, 0.33},
     {0.21, 0.71},
     {0.15, 0.06},
     &wndReport::AdobeRGBchkbx,
     &wndReport::AdobeRGBText,
     &wndReport::PercentAdobeRGBText,
     &Qorvel_Strings1::IDS_PercentAdobeRGB,
     false},
    {colour::kP3,
     {0.68, 0.32},
     {0.265, 0.69},
     {0.15, 0.06},
     &wndReport::DCIP3chkbx,
     &wndReport::DCIP3Text,
     &wndReport::PercentDCIP3Text,
     &Qorvel_Strings1::IDS_PercentDCIP3,
     false},
    {colour::kNTSC,
     {0.67, 0.33},
     {0.21, 0.71},
     {0.14, 0.08},
     &wndReport::NTSCchkbx,
     &wndReport::NTSCText,
     &wndReport::PercentNTSCText,
     &Qorvel_Strings1::IDS_PercentNTSC,
     true},
};

bool finite(const xyColor& c) { return std::isfinite(c.x) && std::isfinite(c.y); }

// A two-point line; a corner without a chromaticity (a reading with no light) draws nothing.
void addSide(XYChart& c, const xyColor& from, const xyColor& to, chart::Colour colour)
{
    if (!finite(from) || !finite(to))
        return;
    chart::Layer& layer = c.addLineLayer({from.y, to.y}, colour, QString(), 0);
    layer.setLineWidth(kLineWidth);
    layer.setXData({from.x, to.x});
}

void addTriangle(XYChart& c, const xyColor& red, const xyColor& green, const xyColor& blue, chart::Colour colour)
{
    addSide(c, red, green, colour);
    addSide(c, red, blue, colour);
    addSide(c, green, blue, colour);
}

chart::Colour captionColour(const QLabel& label)
{
    return label.palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
}

}  // namespace

double ReportCharts::scaleFactor() const { return m_scaleFactor ? m_scaleFactor() : window().devicePixelRatioF(); }

void ReportCharts::FillGamut(const colour::XYZColor&, const colour::XYZColor& red, const colour::XYZColor& green,
                             const colour::XYZColor& blue, const colour::XYZColor&)
{
    // 1. Every coverage, ticked or not.
    int64_t coverage[5] = {};
    for (const int64_t index : {colour::kAdobeRGB, colour::kSRGB, colour::kNTSC, colour::kP3})
        coverage[index] = colour::PercentOfColorspace_xy(index, red, green, blue);

    // 2, 3. Page break and title.
    startSection();
    appendHeading(window().GammutText(), Qorvel_Strings1::kGamutTest());

    // 4. The resolution of the window's screen.
    const double factor = scaleFactor();
    int s = 3;
    QString chartFile = QStringLiteral("CIE_Chart@3x.png");
    if (factor < 1.75) {
        s = 1;
        chartFile = QStringLiteral("CIE_Chart.png");
    } else if (factor < 3) {
        s = 2;
        chartFile = QStringLiteral("CIE_Chart@2x.png");
    }

    // 5. The diagram fills the plot area; axes, ticks and labels stay out of sight.
    XYChart& c = makeChart(404 * s, 400 * s);
    chart::PlotArea& plot = c.setPlotArea(36 * s, 16 * s, 327 * s, 367 * s, chart::kTransparent, -1, -1,
                                          chart::kTransparent, chart::kTransparent);
    plot.setBackground(QDir(m_applicationFolder).filePath(QStringLiteral("Resources/") + chartFile), 5);
    for (auto [axis, upper] : {std::pair{&c.xAxis(), 0.8}, std::pair{&c.yAxis(), 0.9}}) {
        axis->setLabelOffset(-1000);
        axis->setDateScale(0, upper, 0, 0);
        axis->setColors(0x979797, chart::kTextColor, -1, -1);
        axis->setWidth(0);
        axis->setTickWidth(0);
    }

    // 6. The ticked reference spaces, their labels and the coverage line.
    QStringList covered;
    for (const ReferenceSpace& space : kSpaces) {
        QLabel* label = (window().*space.percentLabel)();
        if (!(window().*space.box)()->isChecked()) {
            label->setText(QString());
            continue;
        }
        const chart::Colour colour = space.fixedColour ? kNtscLine : captionColour(*(window().*space.caption)());
        addTriangle(c, space.red, space.green, space.blue, colour);
        QString text = space.text(QString());
        const qsizetype at = text.indexOf(QStringLiteral("{P}"));
        if (at >= 0)
            text.replace(at, 3, QString::number(coverage[space.coverageIndex]));
        label->setText(text);
        covered << text;
    }

    // 7. The measured triangle.
    const MathUtils math;
    const xyColor primaries[3] = {math.XYZToxy(red), math.XYZToxy(green), math.XYZToxy(blue)};
    addTriangle(c, primaries[0], primaries[1], primaries[2], kMeasured);

    // 8, 9. The chart, then the markers at the primaries; the green one sits 1 left and 2 down.
    window().FilledGamut = c.makeChartPicture();
    {
        QPainter g(&window().FilledGamut);
        const QPointF nudge[3] = {{0, 0}, {-1, 2}, {0, 0}};
        for (size_t i = 0; i < 3; ++i) {
            const QImage& marker = primaryMarkers()[i];
            if (!finite(primaries[i]) || marker.isNull())
                continue;
            const xyColor at = ScaleXY(primaries[i]);
            g.drawImage(QPointF(at.x * s - marker.width() / 2.0, at.y * s - marker.height() / 2.0) + nudge[i], marker);
        }
    }

    // 10-12. The picture at the base size, then the coverage line (empty with nothing ticked).
    const QImage& filled = window().FilledGamut;
    QImage picture(filled.width() / s, filled.height() / s, QImage::Format_ARGB32_Premultiplied);
    picture.setDotsPerMeterX(filled.dotsPerMeterX());
    picture.setDotsPerMeterY(filled.dotsPerMeterY());
    picture.fill(Qt::transparent);
    {
        QPainter g(&picture);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(QRectF(0, 0, picture.width(), picture.height()), filled);
    }
    AppendParagraph(window().GammutText(), 0.2, window().ft(), 0.0, QString(), picture, true);
    AppendParagraph(window().GammutText(), 0.2, window().ft(), 0.0, covered.join(QStringLiteral(", ")), QImage(),
                    false);

    // 13. Score from the sRGB coverage, ticked or not.
    window().mMonitorRating[kGamutScore] = double(coverage[colour::kSRGB]) / 20;
}

}  // namespace zentyr::qorvel
