// The history window's luminance graph: a grid of 25 pixels, one pixel per cd/m² up from the
// bottom edge, and a green cross for each record's white luminance, joined in record order.
#include "common/texts/HistoryStrings.h"
#include "zentyrcal/tools/HistoryReading.h"
#include "zentyrcal/tools/HistoryWindow.h"

#include <QFontMetrics>
#include <QPainter>

#include <vector>

namespace zentyr::tools {
namespace {

const QColor kGridColour(255, 192, 192);
const QColor kPointColour(0, 200, 0);

// Text wrapped to a width from its first baseline on; a word wider than the width is broken
// between its characters, so a narrow width stands the text on end.
void drawWrapped(QPainter& g, int x, int baseline, const QString& text, int width)
{
    const QFontMetrics metrics(g.font());
    QString line;
    int y = baseline;
    const auto flush = [&] {
        g.drawText(x, y, line);
        y += metrics.lineSpacing();
        line.clear();
    };
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            flush();
        for (const QChar character : word) {
            if (!line.isEmpty() && metrics.horizontalAdvance(line + character) > width)
                flush();
            line += character;
        }
    }
    if (!line.isEmpty())
        flush();
}

}  // namespace

void HistoryWindow::DrawGrid(QPainter& g) const
{
    // The canvas may paint while the window is still being built, before its table is kept:
    // the painted device is then the canvas itself.
    const QWidget* canvas = GraphCanvas1();
    const int w = canvas ? canvas->width() : g.device()->width();
    const int h = canvas ? canvas->height() : g.device()->height();
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.fillRect(1, 1, w - 1, h - 1, Qt::white);

    g.setPen(kGridColour);
    for (int y = h;; y -= 25) {
        g.drawLine(50, y, w, y);
        if (y <= 0)
            break;
    }
    for (int x = 50; x < w; x += 25)
        g.drawLine(x, 0, x, h - 25);

    g.setPen(Qt::black);
    g.drawRect(50, 0, w - 50 - 1, h - 1);
    drawWrapped(g, 5, 75, texts::HistoryStrings::IDS_Luminance(), 5);
    drawWrapped(g, 300, 295, texts::HistoryStrings::IDS_TimeofCalibration(), 220);
    const std::pair<int, const char*> scale[] = {{28, "275"},   {55, " 250"},  {78, " 225"},  {103, " 200"},
                                                 {128, " 175"}, {155, " 150"}, {178, " 125"}, {205, " 100"},
                                                 {228, " 75"},  {255, " 50"},  {278, " 25"}};
    for (const auto& [y, label] : scale)
        g.drawText(17, y, QString::fromLatin1(label));
    g.drawText(0, 300, QStringLiteral(" cd/m^2"));

    if (numRows != 0) {
        g.setPen(kPointColour);
        std::vector<QPointF> points;
        double x = 0;
        for (qsizetype k = 0; k < aNames.size(); ++k) {
            x += double(w) / double(numRows) - 5;
            if (k == 0)
                x += 10;
            if (numRows == 1)
                x -= 100;
            const double y = h - pointReading(aNames[k]);
            points.emplace_back(x, y);
            g.drawLine(QPointF(x + 5, y - 5), QPointF(x - 5, y + 5));
            g.drawLine(QPointF(x - 5, y - 5), QPointF(x + 5, y + 5));
        }
        for (size_t i = 1; i < points.size(); ++i)
            g.drawLine(points[i - 1], points[i]);
    }
    g.restore();
}

}  // namespace zentyr::tools
