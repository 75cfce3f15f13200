/*
 * Paints the logo, the chromaticity chart and two magnifier pointers in code and keeps the results
 * in function-local statics, so callers share one copy. The chart passes from drawChart through
 * cieChartPicture to cieChartPngData, which encodes it in memory; writeChartPicture then puts
 * those bytes at the path cieChartPath builds. Text, pixmaps and cursors need a running
 * QGuiApplication, so the first calls must come after it is made.
 */
#include "zentyrcalqorvel/report/window/wndReportPictures.h"

#include "common/base/WholeFile.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/report/window/wndReport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace zentyr::qorvel {
namespace {

// Black lettering on white: our own mark, three overlapping rings and the name.
QImage drawLogo()
{
    QImage logo(360, 96, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter g(&logo);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 5));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(10, 14, 44, 44));
    g.drawEllipse(QRectF(38, 14, 44, 44));
    g.drawEllipse(QRectF(24, 38, 44, 44));
    QFont font(QStringLiteral("Sans Serif"));
    // Sized in pixels rather than points, so the lettering fills the fixed 96-pixel height alike
    // whatever the resolution.
    font.setPixelSize(46);
    font.setBold(true);
    g.setFont(font);
    g.setPen(Qt::black);
    g.drawText(QRectF(96, 0, 260, 96), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZENTYR"));
    return logo;
}

// The spectral locus of the CIE 1931 observer, 380 to 700 nm, closed by the purple line.
constexpr QPointF kLocus[] = {{0.1741, 0.0050}, {0.1714, 0.0051}, {0.1644, 0.0109}, {0.1440, 0.0297}, {0.1241, 0.0578},
                              {0.0913, 0.1327}, {0.0454, 0.2950}, {0.0082, 0.5384}, {0.0139, 0.7502}, {0.0743, 0.8338},
                              {0.1547, 0.8059}, {0.2296, 0.7543}, {0.3016, 0.6923}, {0.3731, 0.6245}, {0.4441, 0.5547},
                              {0.5125, 0.4866}, {0.5752, 0.4242}, {0.6270, 0.3725}, {0.6915, 0.3083}, {0.7190, 0.2809},
                              {0.7347, 0.2653}};

// Linear light to an 8-bit sRGB level: a straight piece near black, a power curve above it. For
// example 0.5 gives about 0.7354, times 255 is 187.5, rounded to 188. The clamp holds results
// outside the range at 0 or 255.
int encoded(double linear)
{
    const double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return std::clamp(int(std::lround(v * 255)), 0, 255);
}

// Each chromaticity inside the locus in its sRGB colour at full brightness, on white.
QImage drawChart()
{
    // At 500 pixels per unit the picture covers x up to 0.8 and y up to 0.9, which holds the whole
    // locus (largest x 0.7347, largest y 0.8338). A change of scale must keep that room.
    constexpr int kWidth = 400, kHeight = 450;
    constexpr double kScale = 500;  // pixels per unit of x and y
    const QPolygonF locus(QList<QPointF>(std::begin(kLocus), std::end(kLocus)));
    QImage chart(kWidth, kHeight, QImage::Format_RGB32);
    chart.fill(Qt::white);
    for (int row = 0; row < kHeight; ++row) {
        auto* line = reinterpret_cast<QRgb*>(chart.scanLine(row));
        // Rows run downward while y runs upward: row 0 is y = 0.9 and row 449 is y = 0.002, so the
        // divisions by y below never meet zero.
        const double y = (kHeight - row) / kScale;
        for (int column = 0; column < kWidth; ++column) {
            const double x = column / kScale;
            if (y <= 0 || !locus.containsPoint(QPointF(x, y), Qt::OddEvenFill))
                continue;
            // From x and y to XYZ with Y fixed at 1. That is why the middle matrix terms below
            // stand as plain constants, with no Y beside them.
            const double X = x / y, Z = (1 - x - y) / y;
            double r = 3.2406 * X - 1.5372 - 0.4986 * Z;
            double gr = -0.9689 * X + 1.8758 + 0.0415 * Z;
            double b = 0.0557 * X - 0.2040 + 1.0570 * Z;
            // Colours outside the sRGB gamut come out with negative parts. They are cut to zero
            // before the peak is taken, so the division below works on usable amounts.
            r = std::max(r, 0.0), gr = std::max(gr, 0.0), b = std::max(b, 0.0);
            // Dividing by the largest part brings the brightest channel to 255. The white at x
            // 0.3127, y 0.3290 has all three parts near 1 and so stays white; the 1e-9 keeps the
            // divisor above zero.
            const double peak = std::max({r, gr, b, 1e-9});
            line[column] = qRgb(encoded(r / peak), encoded(gr / peak), encoded(b / peak));
        }
    }
    // The outline goes on after the pixels, so its smoothed line covers the stepped edge of the
    // coloured area.
    QPainter g(&chart);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1.5));
    QPolygonF outline;
    // The same scale and flip as the pixel loop, so line and colour meet: (0.0743, 0.8338) lands
    // at 37.15, 33.1. drawPolygon joins the last point to the first.
    for (const QPointF& p : kLocus)
        outline << QPointF(p.x() * kScale, kHeight - p.y() * kScale);
    g.drawPolygon(outline);
    return chart;
}

QImage drawMagnifier(bool zoomIn)
{
    QImage picture(24, 24, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    // Two passes over the same shape: a white one 4 wide, then a black one 2 wide on top. The
    // white rim left over keeps the pointer visible on dark and light ground; in the reverse order
    // the white would cover the black.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 2.0}}) {
        g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(2.5, 2.5, 13, 13));
        g.drawLine(QPointF(14, 14), QPointF(21, 21));
        g.drawLine(QPointF(5.5, 9), QPointF(12.5, 9));
        if (zoomIn)
            g.drawLine(QPointF(9, 5.5), QPointF(9, 12.5));
    }
    return picture;
}

}  // namespace

const QImage& reportLogo()
{
    // Built on the first call; C++ guarantees a single initialisation even if threads meet here.
    static const QImage logo = drawLogo();
    return logo;
}

const QImage& cieChartPicture()
{
    static const QImage chart = drawChart();
    return chart;
}

const QByteArray& cieChartPngData()
{
    static const QByteArray data = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.write(cieChartPicture());
        return bytes;
    }();
    return data;
}

QCursor magnifierCursor(bool zoomIn)
{
    static const QPixmap in = QPixmap::fromImage(drawMagnifier(true));
    static const QPixmap out = QPixmap::fromImage(drawMagnifier(false));
    // The hot spot is the centre of the lens: its circle starts at 2.5 and is 13 wide, so 2.5 +
    // 6.5 = 9 both ways. Moving the circle means moving this point.
    return QCursor(zoomIn ? in : out, 9, 9);
}

QCursor wndReport::zoomInCursor() { return magnifierCursor(true); }
QCursor wndReport::zoomOutCursor() { return magnifierCursor(false); }
QByteArray wndReport::cieChartPng() { return cieChartPngData(); }

QString wndReport::cieChartPath() const
{
    QString folder = m_wiring.preferencesFolder;
    if (folder.isEmpty()) {
        const base::Result<QString> made = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
            QStringLiteral("Orvanta"), GetApplicationNameForQorvelPrefsFolder());
        // An empty path is the sign of failure, which writeChartPicture checks before it touches
        // the disk.
        if (!made)
            return {};
        folder = made.value();
    } else {
        QDir().mkpath(folder);
    }
    return QDir(folder).filePath(QStringLiteral("cie_vect.png"));
}

void wndReport::writeChartPicture()
{
    const QString path = cieChartPath();
    if (path.isEmpty())
        return;  // no preferences folder: no picture, the window opens all the same
    const QByteArray& png = cieChartPngData();
    // Only the length is compared with the fresh PNG: a file of equal length counts as current and
    // is left as it is.
    const QFileInfo file(path);
    // A stale picture is replaced; one that cannot be deleted stays.
    if (file.exists() && file.size() != png.size())
        QFile::remove(path);
    // Asked anew from the file system, because the QFileInfo above may still hold what it saw
    // before the removal.
    if (QFileInfo::exists(path))
        return;
    // The program's own copy: a link under its name is replaced, never written through.
    (void)base::replaceFileWhole(path, png, base::LinkPolicy::ReplaceLink);
}

}  // namespace zentyr::qorvel
