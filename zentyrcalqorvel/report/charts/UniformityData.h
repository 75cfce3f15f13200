#pragma once
// The uniformity chart's data from the nine cell values (cell n at column n mod 3, row n div 3):
// the contour layer's 5 × 5 grid over the whole screen and the nine labelled cell centres.
#include <vector>

namespace zentyr::qorvel {

// x = y = 0, 0.5, 1.5, 2.5, 3; z row after row, the border ring repeating its nearest cell.
// A missing cell value is not a number. colour picks only the trace listing's heading.
void BuildUniformityData(const std::vector<double>& cells, std::vector<double>& x, std::vector<double>& y,
                         std::vector<double>& z, bool colour);
// Nine points: x = column + 0.5, y = row + 0.5, z = the cell value.
void BuildUniformityData1(const std::vector<double>& cells, std::vector<double>& x, std::vector<double>& y,
                          std::vector<double>& z, bool colour);

}  // namespace zentyr::qorvel
