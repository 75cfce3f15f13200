#include "zentyrcal/proof/canvas/CanvasPictures.h"

#include "zentyrcal/proof/import/ImportFrame.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <span>

namespace zentyr::proof {

ResampleStart startResample(const import::LargeImage& source, int64_t left, int64_t top, int64_t sourceWidth,
                            int64_t sourceHeight, int64_t width, int64_t height, const import::ImportLimits& limits)
{
    ResampleStart start;
    start.clip = clipOf(source, left, top, sourceWidth, sourceHeight);
    if (!start.clip) {
        start.failed = ResampleStart::Failed::Clip;
        return start;
    }
    base::Result<std::unique_ptr<import::LargeImage>> made = import::LargeImage::inMemory(width, height, limits);
    if (made)
        start.screen = std::move(made).value();
    if (!start.screen)
        start.failed = ResampleStart::Failed::Screen;
    return start;
}

bool boxScaleInto(const PictureClip& clip, import::LargeImage& screen)
{
    const int64_t width = screen.width(), height = screen.height();
    const PackedRgb scaled = boxScale(clip, width, height);
    const size_t stride = static_cast<size_t>(width * 3);
    if (width <= 0 || height <= 0 || scaled.bytes.size() != stride * static_cast<size_t>(height))
        return false;
    for (int64_t y = 0; y < height; ++y)
        if (!screen.setRowInFormat(
                y, import::kImageFormatRGB,
                std::span<const uint8_t>(scaled.bytes.data() + static_cast<size_t>(y) * stride, stride)))
            return false;
    return true;
}

QImage frameworkPictureOf(const import::LargeImage& picture)
{
    QImage image(static_cast<int>(picture.width()), static_cast<int>(picture.height()), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int64_t y = 0; y < picture.height(); ++y) {
        const std::vector<uint8_t> row = picture.rowRGB(y);
        if (row.size() != static_cast<size_t>(picture.width() * 3))
            return {};
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (int64_t x = 0; x < picture.width(); ++x)
            target[x] = qRgb(row[static_cast<size_t>(x * 3)], row[static_cast<size_t>(x * 3 + 1)],
                             row[static_cast<size_t>(x * 3 + 2)]);
    }
    return image;
}

bool copyPacked(const QImage& picture, int64_t width, int64_t height, std::vector<uint8_t>& buffer)
{
    const size_t stride = static_cast<size_t>(width) * 3;
    if (picture.width() != width || picture.height() != height || buffer.size() < stride * static_cast<size_t>(height))
        return false;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), stride, buffer.begin() + static_cast<std::ptrdiff_t>(y * stride));
    return true;
}

bool drawPackedRgb(QPainter& g, std::vector<uint8_t>& buffer, int64_t width, int64_t height, const QColorSpace& space,
                   const QRectF& area)
{
    if (!space.isValid() || width <= 0 || height <= 0 ||
        buffer.size() < static_cast<size_t>(width) * 3 * static_cast<size_t>(height))
        return false;
    // Tagged with the display's space: the converted values go to the display as they are.
    QImage bitmap(buffer.data(), static_cast<int>(width), static_cast<int>(height), static_cast<qsizetype>(width * 3),
                  QImage::Format_RGB888);
    bitmap.setColorSpace(space);
    g.drawImage(area, bitmap);
    return true;
}

}  // namespace zentyr::proof
