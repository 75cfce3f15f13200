#include "zentyrcalqorvel/report/charts/SectionPictures.h"

#include "zentyrcalqorvel/report/window/wndReportPictures.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace zentyr::qorvel {

namespace {

// The markers the calibration program's gamut chart uses too, compiled in from resources/.
QImage marker(const QString& name)
{
    QSvgRenderer svg(QStringLiteral(":/zentyrcalqorvel/charts/%1.svg").arg(name));
    if (!svg.isValid())
        return {};
    QImage picture(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    svg.render(&g);
    return picture;
}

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
        QImage inverted = reportLogo().convertToFormat(QImage::Format_RGB32);
        inverted.invertPixels();
        return inverted;
    }();
    return logo;
}

}  // namespace zentyr::qorvel
