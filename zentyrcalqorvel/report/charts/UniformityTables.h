#pragma once
// The uniformity block's table of cells, row n + 1 for cell n, and the value per cell that its
// contour chart and score use: how far below the brightest cell a cell's luminance falls, in
// percent, or a cell's colour difference from the cell closest to the reference white.
#include "common/colour/Types.h"
#include "zentyrcalqorvel/report/chartkit/ChartTable.h"

#include <vector>

namespace zentyr::qorvel {

// The table has three columns and a row more than there are cells; values has one entry per
// cell. A value that cannot be formed (no light in the brightest cell, a cell of luminance 0
// in the colour table) is not a number and shows as "—".
void TableLuminanceUniformity(chart::Table& table, const std::vector<colour::XYZColor>& cells,
                              std::vector<double>& values);
void TableColorUniformity(chart::Table& table, const std::vector<colour::XYZColor>& cells, std::vector<double>& values);

}  // namespace zentyr::qorvel
