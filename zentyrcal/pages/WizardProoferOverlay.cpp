// The full-screen caption: its font size fitted to the picture's width, its centred place and
// its drawing. The plain fields serve the full-screen window's cached pictures, the Uncached
// ones the viewer's own picture; both share the text and the transparency.
#include "zentyrcal/pages/CaptionMetrics.h"
#include "zentyrcal/pages/WizardProofer.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zentyr::proof {

namespace {

// Measures with Qt's font metrics. The picture is passed as the paint device, so the sizes follow
// its resolution and agree with what drawCaption paints on it.
class FontCaptionMetrics : public CaptionMetrics {
public:
    double lineWidth(const QFont& font, const QString& text, const QImage& picture) const override
    {
        return QFontMetricsF(font, &picture).horizontalAdvance(text);
    }
    double wrappedHeight(const QFont& font, const QString& text, const QImage& picture) const override
    {
        // The height of 0 does not cut anything: only the width steers the wrapping, and
        // boundingRect answers the full height the wrapped lines need.
        const QRectF wrap(0, 0, picture.width(), 0);
        return QFontMetricsF(font, &picture).boundingRect(wrap, Qt::TextWordWrap, text).height();
    }
};

// Each fit starts at this point size and moves in whole points, down to kLeastSize or up to
// kLargestSize at the furthest. The two limits end the loops even when the text never reaches the
// wanted width.
constexpr double kStartSize = 22.0;
constexpr double kLeastSize = 2.0;
constexpr double kLargestSize = 512.0;
constexpr double kWidthShare = 0.8;

}  // namespace

std::shared_ptr<const CaptionMetrics> fontCaptionMetrics()
{
    static const auto metrics = std::make_shared<FontCaptionMetrics>();
    return metrics;
}

QFont WizardProofer::captionFont(double size)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(false);
    // The size is kept single-precision, as the drawing context keeps it.
    font.setPointSizeF(static_cast<float>(size));
    return font;
}

const CaptionMetrics& WizardProofer::captionMetrics() const
{
    // The reference stays valid although fontCaptionMetrics returns a temporary pointer, because
    // its static object keeps the metrics alive.
    return m_captionMetrics ? *m_captionMetrics : *fontCaptionMetrics();
}

void WizardProofer::fitCaptionSize(const QImage& picture, const QString& text, double fraction, bool allowGrow,
                                   double& size) const
{
    const CaptionMetrics& metrics = captionMetrics();
    double width = metrics.lineWidth(captionFont(size), text, picture);
    // Cut to whole pixels: a width of 1001 at 0.8 gives 800.
    const auto limit = static_cast<int64_t>(picture.width() * fraction);
    if (allowGrow && static_cast<double>(limit) > width) {
        // Growing stops at the first size that reaches the limit, so the text may end slightly
        // wider than it. With a limit of 810 and text 400 wide at 22 points, and width growing in
        // proportion, 44 points give 800 and 45 give about 818, where it stops.
        while ((size < kLargestSize) && (width < static_cast<double>(limit))) {
            size += 1.0;
            width = metrics.lineWidth(captionFont(size), text, picture);
        }
    } else {
        // Shrinking ends at the first size that fits, or at 2 points even if the text is still too
        // wide. Without allowGrow a short text keeps its starting size.
        while (size > kLeastSize && width > static_cast<double>(limit)) {
            size -= 1.0;
            width = metrics.lineWidth(captionFont(size), text, picture);
        }
    }
}

void WizardProofer::centreCaption(const QImage& picture, double size, int64_t& left, int64_t& top) const
{
    const QFont font = captionFont(size);
    const double width = captionMetrics().lineWidth(font, fFullScreenOverlayText, picture);
    const double height = captionMetrics().wrappedHeight(font, fFullScreenOverlayText, picture);
    // Text wider than the picture gives a negative left, so it runs over both edges equally.
    left = static_cast<int64_t>((picture.width() - width) / 2.0);
    // top is a baseline, not an upper edge, and the factor lifts it a little: for a picture 1000
    // high and text 40 high, (500 + 20) * 0.9 = 468.
    top = static_cast<int64_t>((picture.height() / 2.0 + height / 2.0) * 0.9);
}

void WizardProofer::drawCaption(QImage& picture, double size, int64_t left, int64_t top) const
{
    QPainter painter(&picture);
    painter.setFont(captionFont(size));
    painter.setPen(QColor(255, 255, 255));
    // Transparency is a percentage: 0 paints solid white, 30 gives an opacity of 0.7 and 100
    // paints nothing visible.
    painter.setOpacity((100.0 - fFullScreenOverlayTransp) / 100.0);
    // At a point: one line, no wrapping, the point on the baseline.
    painter.drawText(QPointF(static_cast<double>(left), static_cast<double>(top)), fFullScreenOverlayText);
}

void WizardProofer::DoFitTextSizeToImage(QImage& picture, QString& text, double fraction, bool allowGrow)
{
    // Restarting from the same size keeps the result independent of the previous picture or text.
    fOverlayTextSize = kStartSize;
    fitCaptionSize(picture, text, fraction, allowGrow, fOverlayTextSize);
}

void WizardProofer::DoFitTextSizeToImageUncached(QImage& picture, QString& text, double fraction, bool allowGrow)
{
    fOverlayTextSizeUncached = kStartSize;
    fitCaptionSize(picture, text, fraction, allowGrow, fOverlayTextSizeUncached);
}

void WizardProofer::SetFullscreenOverlayParms(QImage& picture)
{
    // The fit comes first, since centring measures the text at the size it has just stored.
    DoFitTextSizeToImage(picture, fFullScreenOverlayText, kWidthShare, true);
    centreCaption(picture, fOverlayTextSize, fOverlayLeftOffset, fOverlayTopOffset);
}

void WizardProofer::SetFullscreenOverlayParmsUncached(QImage& picture)
{
    DoFitTextSizeToImageUncached(picture, fFullScreenOverlayText, kWidthShare, true);
    centreCaption(picture, fOverlayTextSizeUncached, fOverlayLeftOffsetUncached, fOverlayTopOffsetUncached);
}

void WizardProofer::CenterFullscreenOverlayParms(QImage& picture)
{
    // Moves the caption without refitting it, so the size has to be set already.
    centreCaption(picture, fOverlayTextSize, fOverlayLeftOffset, fOverlayTopOffset);
}

void WizardProofer::CenterFullscreenOverlayParmsUncached(QImage& picture)
{
    centreCaption(picture, fOverlayTextSizeUncached, fOverlayLeftOffsetUncached, fOverlayTopOffsetUncached);
}

void WizardProofer::DrawFullscreenOverlayText(QImage& picture)
{
    // Draws with the stored size and place; they must have been computed for a picture of these
    // dimensions.
    drawCaption(picture, fOverlayTextSize, fOverlayLeftOffset, fOverlayTopOffset);
}

void WizardProofer::DrawFullscreenOverlayTextUncached(QImage& picture)
{
    drawCaption(picture, fOverlayTextSizeUncached, fOverlayLeftOffsetUncached, fOverlayTopOffsetUncached);
}

}  // namespace zentyr::proof
