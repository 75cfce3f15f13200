/*
 * Turns a ramp's luminances into a normalised linear spline and takes the gamma and fit values
 * from that spline.
 */
#include "zentyrcalqorvel/report/charts/ToneCurve.h"

namespace zentyr::qorvel {

std::unique_ptr<colour::Spline> CreateSpline(const std::vector<colour::XYZColor>& readings)
{
    auto curve = std::make_unique<colour::Spline>();
    if (readings.size() < 2) {
        curve->InitSpline(colour::Spline::SplineType::Linear, 0, 0.0, 1.0);
        return curve;
    }
    // n is both the number of points and the index of the last reading, which therefore gets no
    // point. Luminances 0, 10, 40, 90, 100 give n = 4 and top = 90, so y runs 0, 0.111, 0.444, 1.
    const auto n = int64_t(readings.size()) - 1;
    const double y0 = readings.front().Y;
    const double top = readings[size_t(n - 1)].Y;
    curve->InitSpline(colour::Spline::SplineType::Linear, n, 0.0, 1.0);
    for (int64_t i = 0; i < n; ++i)
        curve->SetXY(i, double(i) / double(n - 1), (readings[size_t(i)].Y - y0) / (top - y0));
    return curve;
}

void CalculateGamma(const std::vector<colour::XYZColor>& readings, double& gamma, double& fit)
{
    gamma = 0;
    fit = 0;
    // A curve without points has no gamma to ask for.
    if (readings.size() < 2)
        return;
    CreateSpline(readings)->GetSplineGamma(gamma, fit);
}

}  // namespace zentyr::qorvel
