#pragma once
// A graph drawn into an image of its own, and the probes the drawing tests read it with.
#include "common/ui/graph/GraphCanvas.h"

#include <QRect>
#include <QRgb>

#include <memory>
#include <vector>

namespace zentyr::ui::graph::probe {

inline DataSetPtr line(const QString& name, Color colour, int points, double y, double dx = 1)
{
    auto set = std::make_shared<DataSet>(name, colour);
    for (int i = 0; i < points; ++i)
        set->addValue(i * dx, y);
    return set;
}

inline QImage drawn(GraphCanvas& graph, int width = 400, int height = 300)
{
    QImage image(width, height, QImage::Format_ARGB32);
    graph.repaint(image);
    return image;
}

// The smallest rectangle holding every pixel that matches; empty when there is none.
template <typename Match>
QRect boundsWhere(const QImage& image, Match match, QRect within = {})
{
    if (within.isNull())
        within = image.rect();
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (match(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline QRect boundsOf(const QImage& image, QRgb colour, QRect within = {})
{
    return boundsWhere(
        image, [colour](QRgb pixel) { return pixel == colour; }, within);
}

// Runs of the colour along one row: how many separate stretches it has.
inline int runsInRow(const QImage& image, int y, QRgb colour)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool hit = image.pixel(x, y) == colour;
        runs += hit && !inside;
        inside = hit;
    }
    return runs;
}

inline int rowOf(const QImage& image, int x, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == colour)
            return y;
    return -1;
}

// What FormatValue was asked, in order; it answers nothing so the patterns apply.
struct AskedValues {
    std::vector<double> x, y;
    void attach(GraphCanvas& graph)
    {
        graph.setFormatValue([this](double value, bool isY) {
            (isY ? y : x).push_back(value);
            return QString();
        });
    }
};

}  // namespace zentyr::ui::graph::probe
