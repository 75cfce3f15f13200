/*
 * Supplies the primaries' markers and the inverted logo from function-local statics, which are
 * built at the first call and shared by reference afterwards, and paints a reduced logo onto a
 * finished picture.
 */
#include "zentyrcalqorvel/report/charts/SectionPictures.h"

#include "common/ui/SvgPictures.h"
#include "zentyrcalqorvel/report/window/wndReportPictures.h"

#include <QPainter>
#include <QString>

namespace zentyr::qorvel {

namespace {

// The markers the calibration program's gamut chart uses too, compiled in from resources/.
QImage marker(const QString& name) { return ui::svgImage(QStringLiteral(":/zentyrcalqorvel/charts/%1.svg").arg(name)); }

}  // namespace

const std::array<QImage, 3>& primaryMarkers()
{
    static const std::array<QImage, 3> markers{marker(QStringLiteral("Red_Primary")),
                                               marker(QStringLiteral("Green_Primary")),
                                               marker(QStringLiteral("Blue_Primary"))};
    return markers;
}

const QImage& invertedLogo()
{
    static const QImage logo = [] {
        // The inversion works on a converted copy without an alpha channel, so the report's own
        // logo stays unchanged.
        QImage inverted = reportLogo().convertToFormat(QImage::Format_RGB32);
        inverted.invertPixels();
        return inverted;
    }();
    return logo;
}

void drawCornerLogo(QImage& picture, const QSize& chart, const QImage& logo, int fromBottom)
{
    // A 150 by 60 logo becomes 100 by 40; on a 540 by 540 chart with fromBottom 70 its top left
    // corner is at (400, 430).
    const int w = int(logo.width() / 1.5), h = int(logo.height() / 1.5);
    QPainter g(&picture);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(chart.width() - w - 40, chart.height() - h - fromBottom, w, h), logo);
}

}  // namespace zentyr::qorvel
