#include "zentyrcalqorvel/report/controls/SurfaceText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <vector>

namespace zentyr::qorvel::report {
namespace {

// Lays the text out in lines one below the other from y 0; the layout keeps them.
void layOut(QTextLayout& layout, double wrapWidth)
{
    QTextOption option;
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (wrapWidth > 0)
            line.setLineWidth(wrapWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

}  // namespace

double wrappedTextHeight(const QFont& font, QPaintDevice* device, const QString& text, double wrapWidth)
{
    QTextLayout layout(text, font, device);
    layOut(layout, wrapWidth);
    double height = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        height += layout.lineAt(i).height();
    return layout.lineCount() > 0 ? height : QFontMetricsF(font, device).height();
}

void drawSurfaceText(QPainter& g, const QString& text, double x, double baseline, double wrapWidth, bool condense)
{
    if (condense) {
        const QFontMetricsF metrics(g.font(), g.device());
        g.drawText(QPointF(x, baseline), metrics.elidedText(text, Qt::ElideRight, wrapWidth));
        return;
    }
    QTextLayout layout(text, g.font(), g.device());
    layOut(layout, wrapWidth);
    if (layout.lineCount() == 0)
        return;
    // The layout's lines hang from y 0; the first line's ascent puts its baseline on ours.
    layout.draw(&g, QPointF(x, baseline - layout.lineAt(0).ascent()));
}

}  // namespace zentyr::qorvel::report
