#pragma once
// Where the longest curve's grid lines, ticks and tick labels stand: one stop per index 0..n,
// positions and label values reached by repeated addition, not by multiplication.
#include <cstdint>
#include <vector>

namespace zentyr::ui::graph {

struct TickStop {
    double x = 0, y = 0;            // pixel position on the x axis and on the y axis
    double xValue = 0, yValue = 0;  // label values
    bool grid = false;              // a grid line pair here
    bool label = false;             // tick labels here
};

struct TickGeometry {
    double left = 0, bottom = 0;  // L and H - B
    double unitX = 0, unitY = 0;  // (W - 2L) / maxItems and (H - 2B) / maxItems
    double xMin = 0, yMin = 0, dX = 0, dY = 0;
};

// n: the longest set's point count; tickMarks below 1 counts as 1, maxItems below 1 as 1.
std::vector<TickStop> tickPlan(int64_t n, int64_t maxItems, int64_t tickMarks, const TickGeometry& geometry);
int64_t tickStep(int64_t maxItems, int64_t tickMarks);

}  // namespace zentyr::ui::graph
