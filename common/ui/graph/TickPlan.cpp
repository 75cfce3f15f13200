/*
 * Computes the stops for a graph's grid lines and tick labels, with tickStep setting how many
 * indices lie between two labels.
 */
#include "common/ui/graph/TickPlan.h"

#include <algorithm>
#include <cmath>

namespace zentyr::ui::graph {

int64_t tickStep(int64_t maxItems, int64_t tickMarks)
{
    // 12 items with 5 marks give ceil(2.4) = 3.
    const double step = std::ceil(double(std::max<int64_t>(maxItems, 1)) / double(std::max<int64_t>(tickMarks, 1)));
    return std::max<int64_t>(static_cast<int64_t>(step), 1);
}

std::vector<TickStop> tickPlan(int64_t n, int64_t maxItems, int64_t tickMarks, const TickGeometry& geometry)
{
    const int64_t step = tickStep(maxItems, tickMarks);
    std::vector<TickStop> stops;
    stops.reserve(static_cast<size_t>(std::max<int64_t>(n, 0) + 1));
    int64_t counter = 0;
    int64_t next = 1;
    double x = geometry.left, y = geometry.bottom, xv = geometry.xMin, yv = geometry.yMin;
    for (int64_t i = 0; i <= n; ++i) {
        ++counter;
        // Forces a label on the last index. With step 3 and n = 10, labels stand at 0, 3, 6, 9 and
        // 10, and grid lines at the same stops except 0.
        if (i == n)
            counter = next;
        TickStop stop{x, y, xv, yv, counter > 1 && counter == next, counter == next};
        stops.push_back(stop);
        yv += geometry.dY;
        xv += geometry.dX;
        y -= geometry.unitY;
        x += geometry.unitX;
        if (counter == next)
            next += step;
    }
    return stops;
}

}  // namespace zentyr::ui::graph
