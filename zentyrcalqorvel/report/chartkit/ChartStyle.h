#pragma once
// The chart kit's colour codes, fonts and the record of what a render drew.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zentyr::qorvel::chart {

// 0xRRGGBB, or one of the reserved codes below. Signed forms (-65536 ...) mean the same.
using Colour = int64_t;
constexpr Colour kTransparent = 0xFF000000;
constexpr Colour kBackgroundColor = 0xFFFF0000;  // palette entry 0, #FFFFFF
constexpr Colour kLineColor = 0xFFFF0001;        // palette entry 1, #000000
constexpr Colour kTextColor = 0xFFFF0002;        // palette entry 2, #000000
constexpr Colour kDefault = -1;
// A vertical shadow offset of this value means "as the horizontal one".
constexpr int kSameAsHorizontal = 0x7FFFFFFF;

// The colour a code stands for; kDefault gives the fallback.
QColor resolveColour(Colour code, const QColor& fallback = QColor(Qt::transparent));

// A font named by family ("DejaVu Sans") or by font file name ("DejaVuSans.ttf", "courbd.ttf").
// A file name is looked up through fontconfig among the installed files, else its
// metric-compatible stand-in; the file is added to the application's fonts once. Sizes are
// pixels (the kit draws at 72 dots per inch, where a point is a pixel).
QFont chartFont(const QString& name, double pixels);
// The installed file a font file name resolves to; empty when there is none.
QString resolveFontFile(const QString& fileName);

// A picture file at one of its pixels per chart pixel: a name ending in "@2x" or "@3x" would
// otherwise make Qt draw it at half or a third of its size.
QImage chartPicture(const QString& file);

// One thing our own drawing put into a picture, for tests and checks.
struct DrawnItem {
    QString kind;  // "frame", "shadow", "plotarea", "grid", "axislabel", "bar", "symbol", "picture",
                   // "cell", "text", "label", "contour", "legend"
    QRectF rect;
    QString text;
    QColor colour;
};
using DrawnItems = std::vector<DrawnItem>;

// 1-9 keypad alignment: the point of a rectangle of size (w, h) placed at anchor.
QRectF alignedRect(const QPointF& anchor, const QSizeF& size, int alignment);
// Qt flags for text inside a box of that alignment.
int alignmentFlags(int alignment);

}  // namespace zentyr::qorvel::chart
