/*
 * Moves pixels between the kit's pictures and Qt's. startResample prepares the clip and the target
 * that boxScaleInto fills, frameworkPictureOf turns a kit picture into a QImage, copyPacked
 * flattens a QImage into tight RGB rows, and drawPackedRgb paints such rows. The two copying steps
 * split the rows into bands that write to separate rows, so the threads need no lock on the
 * pixels.
 */
#include "zentyrcal/proof/canvas/CanvasPictures.h"

#include "common/colour/ParallelTransform.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <span>

namespace zentyr::proof {

ResampleStart startResample(const import::LargeImage& source, int64_t left, int64_t top, int64_t sourceWidth,
                            int64_t sourceHeight, int64_t width, int64_t height, const import::ImportLimits& limits)
{
    ResampleStart start;
    start.clip = clipOf(source, left, top, sourceWidth, sourceHeight);
    // The clip comes first, so a bad source rectangle costs no picture memory, and failed names
    // the first step that went wrong.
    if (!start.clip) {
        start.failed = ResampleStart::Failed::Clip;
        return start;
    }
    base::Result<std::unique_ptr<import::LargeImage>> made = import::LargeImage::inMemory(width, height, limits);
    if (made)
        start.screen = std::move(made).value();
    // Catches both an error result and a success that carries no picture.
    if (!start.screen)
        start.failed = ResampleStart::Failed::Screen;
    return start;
}

bool boxScaleInto(const PictureClip& clip, import::LargeImage& screen) { return boxScaleOnto(clip, screen); }

QImage frameworkPictureOf(const import::LargeImage& picture, unsigned workers)
{
    QImage image(static_cast<int>(picture.width()), static_cast<int>(picture.height()), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    std::atomic<bool> unread = false;
    // Taken once, before the threads start, because the non-const bits() may detach the image.
    uchar* bits = image.bits();
    const auto rowBytes = static_cast<size_t>(image.bytesPerLine());
    const int64_t width = picture.width();
    const auto band = [&](size_t first, size_t count) {
        std::vector<uint8_t> copied;
        // The shared flag makes the other bands stop at their next row once one row could not be
        // read.
        for (auto y = static_cast<int64_t>(first); y < static_cast<int64_t>(first + count) && !unread; ++y) {
            const uint8_t* row = picture.rowInMemory(y);
            // Rows held in memory are read in place; any other row is fetched as a copy that must
            // be exactly width x 3 bytes.
            if (!row) {
                copied = picture.rowRGB(y);
                if (copied.size() != static_cast<size_t>(width * 3)) {
                    unread = true;
                    return;
                }
                row = copied.data();
            }
            auto* target = reinterpret_cast<QRgb*>(bits + static_cast<size_t>(y) * rowBytes);
            for (int64_t x = 0; x < width; ++x, row += 3)
                target[x] = qRgb(row[0], row[1], row[2]);
        }
    };
    const auto rows = static_cast<size_t>(picture.height());
    if (picture.readsConcurrently())
        colour::forEachBand(rows, band, workers);
    else
        band(0, rows);
    // A partly filled image is never handed out.
    return unread ? QImage() : image;
}

bool copyPacked(const QImage& picture, int64_t width, int64_t height, std::vector<uint8_t>& buffer, unsigned workers)
{
    const size_t stride = static_cast<size_t>(width) * 3;
    if (picture.width() != width || picture.height() != height || buffer.size() < stride * static_cast<size_t>(height))
        return false;
    // QImage pads its rows to 4 bytes, so they are copied one by one: at width 5 a row takes 16
    // bytes, of which 15 go to the buffer.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    colour::forEachBand(
        static_cast<size_t>(rgb.height()),
        [&](size_t first, size_t count) {
            for (size_t y = first; y < first + count; ++y)
                std::copy_n(rgb.constScanLine(static_cast<int>(y)), stride,
                            buffer.begin() + static_cast<std::ptrdiff_t>(y * stride));
        },
        workers);
    return true;
}

bool drawPackedRgb(QPainter& g, std::vector<uint8_t>& buffer, int64_t width, int64_t height, const QColorSpace& space,
                   const QRectF& area)
{
    // The signs are tested before the casts, since a negative size would turn into a huge unsigned
    // one.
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
