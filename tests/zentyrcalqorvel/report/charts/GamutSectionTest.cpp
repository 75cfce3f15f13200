// The gamut section: the chart's resolution, the reference triangles and their labels, the
// measured triangle and markers, the coverage line and the gamut score.
#include "common/colour/GamutCoverage.h"
#include "tests/zentyrcalqorvel/report/charts/ChartsFixture.h"
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"

#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>

namespace zentyr::qorvel::testing {
namespace {

using colour::XYZColor;

// Measures the gamut section with primaries given as chromaticities, which fromxy turns into XYZ
// at a fixed Y of 20, so y must not be 0. A test ticks the reference spaces first and then fills,
// because the fill reads the boxes while it draws. The results are read from the last chart's line
// series, from the pixels of FilledGamut, from the percent labels and the last line of the texts,
// and from slot 0 of the ratings. The percent labels and the coverage line must agree about which
// spaces are ticked.
XYZColor fromxy(double x, double y) { return XYZColor{x / y * 20, 20, (1 - x - y) / y * 20}; }

struct Primaries {
    XYZColor red, green, blue;
};
// Hides nothing in the colour namespace: colour::kSRGB is the index of a reference space, this one
// a set of readings.
const Primaries kSRGB{fromxy(0.64, 0.33), fromxy(0.30, 0.60), fromxy(0.15, 0.06)};

class GamutTest : public ChartsTest {
protected:
    // Sets the scale source before each fill, since the chart's resolution is chosen during the
    // fill. The lambda holds its own copy of scale and so stays valid after this returns.
    void fill(const Primaries& p, double scale = 1)
    {
        charts->setScaleFactorSource([scale] { return scale; });
        charts->FillGamut(XYZColor{}, p.red, p.green, p.blue, fromxy(0.3127, 0.329));
    }
    // Sets all four boxes, so nothing remains of the layout's default ticks. Call it before fill.
    void tick(bool srgb, bool adobe, bool p3, bool ntsc)
    {
        window->sRGBchkbx()->setChecked(srgb);
        window->AdobeRGBchkbx()->setChecked(adobe);
        window->DCIP3chkbx()->setChecked(p3);
        window->NTSCchkbx()->setChecked(ntsc);
    }
    // The chart's lines as (colour, first point, second point).
    struct Line {
        QRgb colour;
        QPointF from, to;
    };
    std::vector<Line> lines()
    {
        std::vector<Line> found;
        for (QAbstractSeries* series : lastChart().qtChart()->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            // Two points make one triangle side; series of other lengths are passed over. The mask
            // drops the alpha byte, so colours compare as plain 0xRRGGBB.
            if (line && line->count() == 2)
                found.push_back({line->pen().color().rgb() & 0xFFFFFF, line->at(0), line->at(1)});
        }
        return found;
    }
    QString lastLine(report::ReportText& text) { return text.document()->lastBlock().text(); }
    // The order is sRGB, Adobe RGB, P3, NTSC, and tests slice it by position. An unticked space
    // gives an empty text.
    QStringList percentLabels()
    {
        return {window->PercentSRGBText()->text(), window->PercentAdobeRGBText()->text(),
                window->PercentDCIP3Text()->text(), window->PercentNTSCText()->text()};
    }
};

TEST_F(GamutTest, ResolutionFollowsTheScaleFactor)
{
    struct Case {
        double factor;
        int scale;
        const char* file;
    };
    // The factor is not simply rounded: 1.75 already moves up to 2, while 2.99 still stays at 2.
    const Case cases[] = {{1.0, 1, "/Resources/CIE_Chart.png"},
                          {1.7499, 1, "/Resources/CIE_Chart.png"},
                          {1.75, 2, "/Resources/CIE_Chart@2x.png"},
                          {2.99, 2, "/Resources/CIE_Chart@2x.png"},
                          {3.0, 3, "/Resources/CIE_Chart@3x.png"}};
    for (const Case& c : cases) {
        fill(kSRGB, c.factor);
        EXPECT_EQ(window->FilledGamut.size(), QSize(404 * c.scale, 400 * c.scale)) << c.factor;
        EXPECT_TRUE(lastChart().plot().m_imageFile.endsWith(QLatin1String(c.file))) << c.factor;
        EXPECT_TRUE(QFileInfo::exists(lastChart().plot().m_imageFile)) << c.factor;
        // Each pass appends another picture to the same text, so the newest is the last one. It
        // keeps 404 by 400 at every scale, while FilledGamut grows with the scale.
        const QImage appended = window->GammutText()->picture(window->GammutText()->pictureCount() - 1);
        EXPECT_EQ(appended.size(), QSize(404, 400)) << c.factor;
        const chart::PlotArea& plot = lastChart().plot();
        EXPECT_EQ(QRect(plot.getLeftX(), plot.getTopY(), plot.getWidth(), plot.getHeight()),
                  QRect(36 * c.scale, 16 * c.scale, 327 * c.scale, 367 * c.scale));
        // The diagram fills the plot area pixel for pixel, whatever its file name's "@2x".
        const QImage diagram(plot.m_imageFile);
        // Two opposite corners, each set in by two pixels. A diagram drawn at half size would not
        // reach the far one.
        for (const QPoint& at : {QPoint(2, 2), QPoint(diagram.width() - 3, diagram.height() - 3)}) {
            EXPECT_EQ(window->FilledGamut.pixel(at + QPoint(36 * c.scale, 16 * c.scale)), diagram.pixel(at))
                << c.factor;
        }
    }
    EXPECT_TRUE(lastChart().xAxisConst().labelsHidden());
    EXPECT_EQ(lastChart().xAxisConst().width(), 0);
}

TEST_F(GamutTest, SrgbPrimariesCoverSrgb)
{
    fill(kSRGB);
    EXPECT_EQ(window->PercentSRGBText()->text(), QStringLiteral("100% of sRGB"));
    // The score is the sRGB coverage divided by 20: 100 gives 5, and 85 gives 4.25 in the next
    // test.
    EXPECT_DOUBLE_EQ(window->mMonitorRating[0], 5.0);
    // The window's layout ticks sRGB, Adobe RGB and P3.
    EXPECT_EQ(lastLine(*window->GammutText()), percentLabels().mid(0, 3).join(QStringLiteral(", ")));
    EXPECT_EQ(window->PercentNTSCText()->text(), QString());
}

TEST_F(GamutTest, ScoreFromSrgbEvenWhenItIsNotShown)
{
    // A triangle shrunk towards the white until it covers 85 % of sRGB.
    Primaries p{};
    // Moving all corners towards the white by t scales the area by t squared, so 85 % is met near
    // t = 0.922. A step of 0.002 changes the area there by less than 0.4 points.
    for (double t = 1; t > 0.5; t -= 0.002) {
        const auto in = [t](double x, double y) { return fromxy(0.3127 + (x - 0.3127) * t, 0.329 + (y - 0.329) * t); };
        p = {in(0.64, 0.33), in(0.30, 0.60), in(0.15, 0.06)};
        if (colour::PercentOfColorspace_xy(colour::kSRGB, p.red, p.green, p.blue) == 85)
            break;
    }
    // With sRGB unticked its label stays empty, yet the score must still follow its coverage.
    tick(false, true, false, false);
    fill(p);
    EXPECT_DOUBLE_EQ(window->mMonitorRating[0], 4.25);
    EXPECT_EQ(window->PercentSRGBText()->text(), QString());
}

TEST_F(GamutTest, TickedSpacesDrawTheirTrianglesInTheirColours)
{
    // The label is painted blue to show that the triangle does not take its colour from it: the
    // NTSC sides are still expected in 0xFF8040.
    QPalette blue = window->NTSCText()->palette();
    blue.setColor(QPalette::WindowText, QColor(0x0000FF));
    window->NTSCText()->setPalette(blue);
    tick(false, true, false, true);
    fill(kSRGB);
    std::vector<QRgb> colours;
    for (const Line& line : lines())
        colours.push_back(line.colour);
    EXPECT_EQ(
        colours,
        (std::vector<QRgb>{0xAA55FF, 0xAA55FF, 0xAA55FF, 0xFF8040, 0xFF8040, 0xFF8040, 0xFF0000, 0xFF0000, 0xFF0000}));
    // Red to green, red to blue, green to blue.
    const std::vector<Line> drawn = lines();
    // Indices 3 to 5 are the NTSC sides, after the three of Adobe RGB; the measured triangle comes
    // last, from 6.
    EXPECT_EQ(drawn[3].from, QPointF(0.67, 0.33));
    EXPECT_EQ(drawn[3].to, QPointF(0.21, 0.71));
    EXPECT_EQ(drawn[4].to, QPointF(0.14, 0.08));
    EXPECT_EQ(drawn[5].from, QPointF(0.21, 0.71));
    // Near, not equal, because the measured points went from xy to XYZ and back.
    EXPECT_NEAR(drawn[6].from.x(), 0.64, 1e-12);
    EXPECT_NEAR(drawn[6].to.y(), 0.60, 1e-12);

    // The expected percentages come from the same coverage function, so this checks which space
    // reaches which label, not the coverage arithmetic.
    const auto percent = [&](int64_t index) {
        return QString::number(colour::PercentOfColorspace_xy(index, kSRGB.red, kSRGB.green, kSRGB.blue));
    };
    EXPECT_EQ(lastLine(*window->GammutText()),
              percent(colour::kAdobeRGB) + "% of AdobeRGB, " + percent(colour::kNTSC) + "% of NTSC");
    EXPECT_EQ(percentLabels(),
              (QStringList{QString(), percent(colour::kAdobeRGB) + "% of AdobeRGB", QString(),
                           percent(colour::kNTSC) + "% of NTSC"}));
}

TEST_F(GamutTest, NothingTickedLeavesTheMeasuredTriangle)
{
    tick(false, false, false, false);
    fill(kSRGB);
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_EQ(percentLabels(), QStringList(4, QString()));
    EXPECT_EQ(lastLine(*window->GammutText()), QString());
    EXPECT_EQ(lastLine(*window->ft()), QString());
}

TEST_F(GamutTest, MarkersCentredOnThePrimaries)
{
    // Red at (0.64, 0.33), green at (0.4, 0.5): 1 left and 2 down of its place.
    const Primaries p{fromxy(0.64, 0.33), fromxy(0.4, 0.5), fromxy(0.15, 0.06)};
    // At scale 1, x maps to 39 + 408.75 * x and y to 383 - 407.78 * y, growing downwards: 0.4
    // gives 202.5 and 0.5 gives 179.11.
    EXPECT_NEAR(ScaleXY({0.4, 0.5}).x, 202.5, 1e-9);
    EXPECT_NEAR(ScaleXY({0.4, 0.5}).y, 179.11111111111111, 1e-9);
    EXPECT_NEAR(ScaleXY({0.64, 0.33}).y, 248.43333333333328, 1e-9);
    for (const int s : {1, 2}) {
        fill(p, s);
        const QImage& picture = window->FilledGamut;
        const QRgb red = picture.pixel(int(300.6 * s), int(248.4333 * s)) & 0xFFFFFF;
        // The centre scales with s but the shift of 1 left and 2 down does not: the pixel is (201,
        // 181) at scale 1 and (404, 360) at scale 2.
        const QRgb green = picture.pixel(int(202.5 * s - 1), int(179.1111 * s + 2)) & 0xFFFFFF;
        EXPECT_EQ(red, 0xFF2020u) << s;
        EXPECT_EQ(green, 0x20E020u) << s;
        // The marker is 10 pixels at every scale.
        EXPECT_NE(picture.pixel(int(300.6 * s) + 7, int(248.4333 * s)) & 0xFFFFFF, 0xFF2020u) << s;
    }
}

TEST_F(GamutTest, ReadingsWithoutLightHaveNoTriangle)
{
    fill(Primaries{});
    EXPECT_EQ(percentLabels().mid(0, 3),
              (QStringList{QStringLiteral("100% of sRGB"), QStringLiteral("100% of AdobeRGB"),
                           QStringLiteral("100% of P3")}));
    EXPECT_DOUBLE_EQ(window->mMonitorRating[0], 5.0);
    for (const Line& line : lines())
        EXPECT_NE(line.colour, 0xFF0000u);
    // Three sides for each of the three spaces the layout ticks, and none for the readings.
    EXPECT_EQ(lines().size(), 9u);
}

TEST_F(GamutTest, OnlyALaterSectionStartsANewPage)
{
    globals.gbFirstPage = false;
    fill(kSRGB);
    EXPECT_TRUE(globals.gbFirstPage);
    // The flag was false, but a document that is still empty gets no break before its first
    // section.
    EXPECT_EQ(pageBreaks(*window->ft()), 0);
    EXPECT_EQ(window->GammutText()->document()->firstBlock().text(), QStringLiteral("Color Gamut Of Display"));
    fill(kSRGB);
    EXPECT_EQ(pageBreaks(*window->ft()), 1);
    EXPECT_EQ(pageBreaks(*window->GammutText()), 0);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
