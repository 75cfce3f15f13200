/*
 * Keeps up to three values in a ring: each push writes at curVal, which wraps from 2 to 0, while
 * numVals grows to 3 and stays there.
 */
#include "common/colour/ThreePointAverage.h"

namespace zentyr::colour {

double ThreePointAverage::Average(double x)
{
    value[static_cast<std::size_t>(curVal)] = x;
    curVal = curVal + 1 > 2 ? 0 : curVal + 1;
    if (numVals < 3)
        ++numVals;
    return Average();
}

double ThreePointAverage::Average() const
{
    double sum = 0.0;
    // Until the ring is full, the filled slots are the first numVals.
    for (int64_t i = 1; i <= numVals; ++i)
        sum = value[static_cast<std::size_t>(i - 1)] + sum;
    return sum / static_cast<double>(numVals);
}

bool ThreePointAverage::Valid() const
{
    if (numVals == 3)
        return true;
    if (numVals == 2)
        return Average() < 0.2;
    return false;
}

}  // namespace zentyr::colour
