#pragma once
// Pixel probes of offscreen renders: what a control paints itself over magenta, and checks of
// areas that must hold one colour.
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace zentyr::test {

inline constexpr QRgb kUnpainted = 0xFFFF00FF;

// Only what the widget paints itself: the rest keeps the magenta underneath.
inline QImage renderedOverMagenta(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(kUnpainted);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Every pixel of the area has the colour.
inline ::testing::AssertionResult filled(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return ::testing::AssertionFailure()
                    << "(" << x << ", " << y << ") is " << std::hex << image.pixel(x, y) << ", not " << colour;
    return ::testing::AssertionSuccess();
}

inline int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

}  // namespace zentyr::test
