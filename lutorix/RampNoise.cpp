#include "lutorix/RampNoise.h"

namespace zentyr::lutorix {

// A third difference over four neighbouring readings leaves a smooth balance out (a straight or
// bent one wholly) and the noise in, each reading's shot noise in proportion to one over its
// luminance.
double balanceNoiseVariance(const std::array<RampSeries, 3>& logBalance, const RampSeries& x,
                            const RampSeries& luminance, int32_t top)
{
    double sum = 0.0;
    int count = 0;
    for (int c = 0; c < 3; ++c)
        for (int32_t i = 2; i + 3 <= top; ++i) {
            double difference = 0.0, spread = 0.0;
            for (int32_t j = i; j <= i + 3; ++j) {
                double weight = 1.0;
                for (int32_t k = i; k <= i + 3; ++k)
                    if (k != j)
                        weight /= x[j] - x[k];
                difference += weight * logBalance[c][j];
                spread += weight * weight / luminance[j];
            }
            sum += difference * difference / spread;
            ++count;
        }
    return count > 0 ? sum / count : 0.0;
}

}  // namespace zentyr::lutorix
