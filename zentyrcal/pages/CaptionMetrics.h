#pragma once
// How the full-screen caption is measured: its width on one line and its height wrapped at the
// picture's width, in the picture's pixels. The viewer measures through the font's metrics;
// tests hand in exact widths.
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>

namespace zentyr::proof {

class CaptionMetrics {
public:
    virtual ~CaptionMetrics() = default;
    virtual double lineWidth(const QFont& font, const QString& text, const QImage& picture) const = 0;
    virtual double wrappedHeight(const QFont& font, const QString& text, const QImage& picture) const = 0;
};

// QFontMetricsF on the picture as the paint device.
std::shared_ptr<const CaptionMetrics> fontCaptionMetrics();

}  // namespace zentyr::proof
