#pragma once
// Offscreen renders of the report controls (the shared pixel probes) and what the tests look
// for in them.
#include "tests/common/ui/PixelProbes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace zentyr::qorvel::report::test {

using zentyr::test::kUnpainted;
using zentyr::test::pixelsOf;
using zentyr::test::renderedOverMagenta;

// A pixel size of an installed family whose line, measured as the controls measure it, is
// `height` pixels high once the fraction is dropped.
inline std::optional<QFont> fontWithLineHeight(int height)
{
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "DejaVu Serif"}) {
        for (int points = 6; points <= 20; ++points) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(points);
            if (int(std::trunc(QFontMetricsF(font, &device).height())) == height)
                return font;
        }
    }
    return std::nullopt;
}

// The bounding box of every pixel inside `area` that differs from `background`.
inline QRect paintedIn(const QImage& image, const QRect& area, QRgb background = kUnpainted)
{
    QRect box;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace zentyr::qorvel::report::test
