#pragma once
// Small dense solves for the factory calibrations the simulated devices store.
#include <optional>
#include <vector>

namespace zentyr::sim::colorimeter {

/// Solves A·x = b (A row-major n × n) by Gaussian elimination with partial pivoting.
std::optional<std::vector<double>> solveLinear(std::vector<double> a, std::vector<double> b);

/// Coefficients c minimising Σ_p (Σ_i c_i·basis_i[p] − target[p])².
std::optional<std::vector<double>> fitLeastSquares(const std::vector<std::vector<double>>& basis,
                                                   const std::vector<double>& target);

}  // namespace zentyr::sim::colorimeter

namespace zentyr::sim::colorimeter {

/// The inverse of a row-major n × n matrix, or nullopt when it is singular.
std::optional<std::vector<double>> invert(const std::vector<double>& a, size_t n);

}  // namespace zentyr::sim::colorimeter
