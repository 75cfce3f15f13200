/*
 * Renders SVG files into pixmaps and images. Each public function gets a renderer from rendererOf,
 * returns an empty result when that is null, and otherwise has drawInto clear and paint a picture
 * of the wanted size.
 */
#include "common/ui/SvgPictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace zentyr::ui {
namespace {

// A missing file is passed over before the renderer would warn of it.
std::unique_ptr<QSvgRenderer> rendererOf(const QString& path)
{
    if (!QFile::exists(path))
        return nullptr;
    auto svg = std::make_unique<QSvgRenderer>(path);
    if (!svg->isValid())
        return nullptr;
    return svg;
}

template <class Picture>
void drawInto(Picture& picture, QSvgRenderer& svg)
{
    // Clears the uninitialised pixels of a new picture, which the drawing need not cover.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
}

}  // namespace

QPixmap svgPixmap(const QString& path)
{
    const auto svg = rendererOf(path);
    if (!svg)
        return {};
    QPixmap picture(svg->defaultSize());
    drawInto(picture, *svg);
    return picture;
}

QImage svgImage(const QString& path)
{
    const auto svg = rendererOf(path);
    if (!svg)
        return {};
    QImage picture(svg->defaultSize(), QImage::Format_ARGB32_Premultiplied);
    drawInto(picture, *svg);
    return picture;
}

std::vector<QImage> svgImages(const QString& path, QSize size, std::initializer_list<qreal> ratios)
{
    const auto svg = rendererOf(path);
    if (!svg)
        return {};
    std::vector<QImage> pictures;
    for (const qreal ratio : ratios) {
        // A size of 16 x 16 at ratio 1.5 makes 24 x 24 pixels, which the ratio set after drawing
        // turns into 16 x 16 points again.
        QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
        drawInto(picture, *svg);
        picture.setDevicePixelRatio(ratio);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

}  // namespace zentyr::ui
