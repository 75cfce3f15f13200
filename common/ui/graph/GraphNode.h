#pragma once
// A marked point of the line graph: a filled circle in the graph's pixels, a hit test and a
// label picture of its two texts, built once on first request.
#include "common/ui/graph/DataSet.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class QPainter;

namespace zentyr::ui::graph {

class GraphNode {
public:
    GraphNode(const QString& labelx, const QString& labely, int64_t x, int64_t y, int64_t w, Color col);

    const QImage& composedLabel();
    bool over(int64_t px, int64_t py);
    // Leaves the painter's pen and brush black.
    void paint(QPainter& g) const;

    QString labelx, labely;
    int64_t x = 0, y = 0, w = 0;
    Color col = 0;
    bool isOver = false;

private:
    std::unique_ptr<QImage> m_composed;
};

}  // namespace zentyr::ui::graph
