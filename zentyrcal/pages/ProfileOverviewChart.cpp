// The profile overview's chart: the chromaticity diagram centred in the plot area, the reference
// space's triangle and the compared displays' triangles as two-pixel lines, the displays'
// corner markers, and the coverage sentences. Drawn with QPainter into a picture of GamutIcon's
// size times the window's scale; the area outside the plot is black like Rectangle1.
#include "zentyrcal/pages/CAL_ProfileOverview.h"

#include "common/colour/GamutCoverage.h"
#include "common/store/device/UncorrectedPrimaries.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "zentyrcal/pagekit/PagePictures.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace zentyr::pages {
namespace {

namespace s = texts::Vosk3_10_Strings;
using xy = CAL_ProfileOverview::xyColor;

// One row of the reference table: the triangle's corners as x,y pairs, the function that gives the
// coverage sentence, and the number handed to PercentOfColorspace_xy. A row's position in kSpaces
// is its index among the radio buttons, so the rows and the buttons must keep the same order.
struct ReferenceSpace {
    xy red, green, blue;
    QString (*coverage)(const QString&);
    int64_t coverageSpace;  // ColorSpaces.PercentOfColorspace_xy's number
};
// GamutRadio members 0 to 3.
const std::array<ReferenceSpace, CAL_ProfileOverview::kOfferedSpaces> kSpaces{{
    {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, &s::IDS_PercentSRGB, colour::kSRGB},
    {{0.67, 0.33}, {0.21, 0.71}, {0.14, 0.08}, &s::IDS_PercentNTSC, colour::kNTSC},
    {{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, &s::IDS_PercentAdobeRGB, colour::kAdobeRGB},
    {{0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}, &s::IDS_PercentP3, colour::kP3},
}};

// Written without alpha bits; the pen's QColor::fromRgb ignores alpha and makes them opaque.
constexpr QRgb kFirstDisplay = 0xFF0000, kSecondDisplay = 0x0000FF;
constexpr QRgb kOutsidePlot = 0xFF000000;
constexpr int kLineWidth = 2;  // pixels of the picture at every scale
const QString kChartFolder = QStringLiteral(":/zentyrcal/chart/");

// The corner markers, opened once per process; a missing one is a null picture.
const std::array<QImage, 3>& markers()
{
    // The order red, green, blue is relied on by drawMarkers, which uses one index for the
    // picture, the nudge and the primary.
    static const std::array<QImage, 3> pictures{pagePicture(QStringLiteral("Red_Primary")).toImage(),
                                                pagePicture(QStringLiteral("Green_Primary")).toImage(),
                                                pagePicture(QStringLiteral("Blue_Primary")).toImage()};
    return pictures;
}
// Added to both the left and the top edge, so a marker moves diagonally down and to the right.
constexpr double kMarkerNudge[3] = {0, 3, 2};  // red, green, blue; pixels, not scaled

// Holds an open QPainter on the picture for its whole lifetime. It must be destroyed before
// another painter starts on the same picture, because Qt allows one active painter per image.
class ChartCanvas {
public:
    ChartCanvas(QImage& picture, int scale) : m_painter(&picture), m_scale(scale) {}

    void image(const QImage& picture, QPointF topLeft) { m_painter.drawImage(topLeft, picture); }

    // Red–green, red–blue, green–blue; a side with a corner that is not a number is left out.
    void triangle(xy red, xy green, xy blue, QRgb colour)
    {
        m_painter.setPen(QPen(QColor::fromRgb(colour), kLineWidth));
        segment(red, green);
        segment(red, blue);
        segment(green, blue);
    }

    // Turns a chromaticity into picture pixels. The point (0.64, 0.33) maps to about (300.6,
    // 248.4) at scale 1 and to twice that at scale 2.
    QPointF at(xy point) const
    {
        const colour::XYZColor chart = CAL_ProfileOverview::ScaleXY(point);
        return {chart.X * m_scale, chart.Y * m_scale};
    }

private:
    void segment(xy from, xy to)
    {
        const QPointF a = at(from), b = at(to);
        // A primary whose X, Y and Z are all zero gives 0/0 in XYZToxy, and that NaN reaches this
        // test. Leaving the side out keeps undefined coordinates away from the painter.
        if (std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(b.x()) && std::isfinite(b.y()))
            m_painter.drawLine(a, b);
    }

    QPainter m_painter;
    int m_scale;
};

struct Display {
    colour::XYZColor red, green, blue;
    xy redXy() const { return CAL_ProfileOverview::XYZToxy(red); }
    xy greenXy() const { return CAL_ProfileOverview::XYZToxy(green); }
    xy blueXy() const { return CAL_ProfileOverview::XYZToxy(blue); }
};

// Centres each marker on its corner by taking off half its size, then adds the nudge. A green
// marker 9 pixels wide starts at the corner's x minus 4.5 plus 3. A marker without a picture or
// with a corner that is not finite is skipped, and the others are still drawn.
void drawMarkers(QImage& picture, const Display& display, int scale)
{
    QPainter painter(&picture);
    const colour::XYZColor primaries[3] = {display.red, display.green, display.blue};
    for (int i = 0; i < 3; ++i) {
        const QImage& marker = markers()[i];
        if (marker.isNull())
            continue;
        const colour::XYZColor chart = CAL_ProfileOverview::ScaleXY(CAL_ProfileOverview::XYZToxy(primaries[i]));
        const double left = chart.X * scale - marker.width() / 2.0 + kMarkerNudge[i];
        const double top = chart.Y * scale - marker.height() / 2.0 + kMarkerNudge[i];
        if (std::isfinite(left) && std::isfinite(top))
            painter.drawImage(QPointF(left, top), marker);
    }
}

}  // namespace

// Answers the index of the first checked radio button, which is also the row in kSpaces, or -1
// when none is checked. Callers must test for -1 before indexing.
int CAL_ProfileOverview::selectedSpace() const
{
    for (int index = 0; index < kOfferedSpaces; ++index)
        if (GamutRadio(index)->isChecked())
            return index;
    return -1;
}

bool CAL_ProfileOverview::secondShown() const
{
    // In this order; the caption is read only for a box that is on and visible.
    return ProfileCheckBox2()->isChecked() && visibleFlag(ProfileCheckBox2()) &&
        SecondDisplayProfilesCombo()->text() != s::IDS_TEXT_NoOtherProfile() && m_set2Read;
}

// Rebuilds the whole picture from the current check boxes, radio buttons and primaries, and sets
// the coverage labels on the way. Drawing goes from back to front: black ground, diagram,
// reference triangle, first display, second display, markers.
void CAL_ProfileOverview::FillGamut()
{
    // While the page is initializing nothing is drawn and the previous picture stays as it is.
    if (mInitializing)
        return;
    // The ratio picks one of three whole scales: 1.5 gives 1, 2 and 2.5 give 2, and 3 or more
    // gives 3. The diagram file is chosen with it, so it isn't resampled here.
    const double ratio = devicePixelRatioF();
    QString chartFile = QStringLiteral("CIE_Chart.png");
    int k = 0;
    if (ratio < 1.75) {
        m_scaleFactor = 1;
    } else if (ratio < 3) {
        m_scaleFactor = 2;
        chartFile = QStringLiteral("CIE_Chart@2x.png");
        k = 1;
    } else {
        m_scaleFactor = 3;
        chartFile = QStringLiteral("CIE_Chart@3x.png");
        k = 1;
    }
    const int S = m_scaleFactor;

    QImage picture(GamutIcon()->width() * S, GamutIcon()->height() * S, QImage::Format_ARGB32_Premultiplied);
    picture.fill(kOutsidePlot);
    // The offsets 39 and 16 and the size 327 by 367 are those of ScaleXY and must change together
    // with it. At scale 1 this is (38, 16, 327, 367), at scale 2 (77, 33, 654, 734).
    const QRectF plot(39 * S - 1, 16 * S + k, 327 * S, 367 * S);
    const int space = selectedSpace();
    const bool first = ProfileCheckBox1()->isChecked() && m_set1Read;
    const bool second = secondShown();
    const Display display1{mRedPoint, mGreenPoint, mBluePoint};
    const Display display2{mRedPoint2, mGreenPoint2, mBluePoint2};
    {
        // The enclosing block ends this canvas, and with it its painter, before drawMarkers opens
        // its own painter on the same picture.
        ChartCanvas canvas(picture, S);
        QImage chart(kChartFolder + chartFile);
        chart.setDevicePixelRatio(1);  // drawn pixel for pixel, whatever its "@2x" name says
        if (!chart.isNull())
            canvas.image(chart, plot.center() - QPointF(chart.width() / 2.0, chart.height() / 2.0));
        // Drawn before the displays, so their lines lie over the reference triangle where the two
        // meet.
        if (space >= 0) {
            const ReferenceSpace& reference = kSpaces[space];
            canvas.triangle(reference.red, reference.green, reference.blue, textColourOf(spaceLabel(space)));
        }
        // Draws one display's triangle and fills its label. The percentage is computed from the
        // XYZ primaries, not from the x,y corners used for the lines.
        const auto show = [&](const Display& display, QRgb colour, QLabel* sentence) {
            canvas.triangle(display.redXy(), display.greenXy(), display.blueXy(), colour);
            if (space >= 0) {
                const ReferenceSpace& reference = kSpaces[space];
                const int64_t percent =
                    colour::PercentOfColorspace_xy(reference.coverageSpace, display.red, display.green, display.blue);
                // Only the first "{P}" is replaced, by the whole-number percentage; a sentence
                // without it is shown unchanged.
                QString text = reference.coverage(QString());
                if (const qsizetype at = text.indexOf(QLatin1String("{P}")); at >= 0)
                    text.replace(at, 3, QString::number(percent));
                sentence->setText(text);
            }
            sentence->show();
        };
        if (first)
            show(display1, kFirstDisplay, PercentAdobeRGBText1());
        else
            PercentAdobeRGBText1()->hide();
        if (second)
            show(display2, kSecondDisplay, PercentAdobeRGBText2());
        else
            PercentAdobeRGBText2()->hide();
    }
    // Markers come after both triangles, so the second display's lines can't cover the first
    // display's markers.
    if (first)
        drawMarkers(picture, display1, S);
    if (second)
        drawMarkers(picture, display2, S);
    // Stored before the repaint, because repaint() paints at once instead of waiting for the event
    // loop.
    m_filledGamut = picture;
    GamutIcon()->repaint();
}

int64_t CAL_ProfileOverview::GetRGBW(const QString& profile, colour::XYZColor& red, colour::XYZColor& green,
                                     colour::XYZColor& blue, colour::XYZColor& white)
{
    return store::ICCSupport::QV02_Read(profile, red, green, blue, white);
}

// Divides X and Y by the sum of all three. For (41.24, 21.26, 1.93) the sum is 64.43 and the
// result about (0.64, 0.33). A zero sum isn't caught here; the drawing code drops results that are
// not finite.
CAL_ProfileOverview::xyColor CAL_ProfileOverview::XYZToxy(colour::XYZColor colour)
{
    const double sum = (colour.X + colour.Y) + colour.Z;
    return {colour.X / sum, colour.Y / sum};
}

// Maps x from 0 to 0.8 across 327 units and y from 0 to 0.9 up 367 units, in unscaled picture
// coordinates. Since y grows upwards in the diagram and downwards in the picture, it is flipped: y
// = 0 lands at 383, the plot's bottom, and y = 0.9 at 16, its top. Values outside those ranges are
// not clamped.
colour::XYZColor CAL_ProfileOverview::ScaleXY(xyColor point)
{
    constexpr double kHorizontal = 327.0 / 0.8;  // 408.75
    constexpr double kVertical = 367.0 / 0.9;
    constexpr double kBelowTop = 1.0 - 0.9;
    return {kHorizontal * point.x + 39, kVertical * (1 - point.y) - kVertical * kBelowTop + 16, 0};
}

}  // namespace zentyr::pages
