#pragma once
// The mean of the last three values pushed, and whether it may be trusted yet: always with
// three values, with two only when their mean is below 0.2, never with fewer.
#include <array>
#include <cstdint>

namespace zentyr::colour {

class ThreePointAverage {
public:
    // Pushes x, replacing the oldest of three, and returns the new mean.
    double Average(double x);
    // The mean of the values held; before the first push 0/0, NaN.
    double Average() const;
    bool Valid() const;

private:
    std::array<double, 3> value{};
    int64_t curVal = 0;
    int64_t numVals = 0;
};

}  // namespace zentyr::colour
