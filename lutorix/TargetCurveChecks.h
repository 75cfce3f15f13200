#pragma once
// What a target curve must be for a calibration to reach it, checked as the curve is read from
// a text curve or a profile: a curve that falls, stays flat, leaves 0 to 1 or whose gamma lies
// outside what the rest of the program takes would only be found out after the whole measuring
// run, by a correction or a video-card table that is refused then.
#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace zentyr::lutorix {

// Why a curve cannot be a target: the point it is seen at (from 0) and what is wrong there.
struct CurveRefusal {
    int32_t point = -1;
    std::string reason;  // "falls below the point before it", ...
};

// The values at evenly spaced inputs from 0 to 1: each a finite number within 0 to 1, none
// below the one before, the last above the first, and the middle inputs (a quarter to three
// quarters) at a gamma within the program's range.
std::optional<CurveRefusal> sampledCurveRefusal(const std::vector<double>& values);
// "a gamma of 0, outside 0.5 to 3.0" for a gamma beyond the range.
std::optional<std::string> gammaRefusal(double gamma);

// A `para` tag: a pure power law (function type 0) as its gamma, any other function type as
// the curve sampled at `points` inputs. None for a type or size the tag does not hold.
struct ParametricCurve {
    bool isGamma = false;
    double gamma = 1.0;
    std::vector<double> samples;
};
std::optional<ParametricCurve> readParametricCurve(const QByteArray& tag, int points);

}  // namespace zentyr::lutorix
