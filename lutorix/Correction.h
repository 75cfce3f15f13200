#pragma once
// Helpers of the correction pipeline shared by the three calibration kinds: one channel of the
// gamma table from curves, the corrected-curve fit of a validation ramp, and the check that a
// measured ramp can carry a calibration at all.
#include "lutorix/LutorixTypes.h"
#include "lutorix/Spline.h"
#include "lutorix/VideoCardUtils.h"

namespace zentyr::lutorix {

// Codes of the pipeline itself.
constexpr int64_t kErrCannotCalibrate = 1;  // the kind lacks the ramps it needs
constexpr int64_t kErrTableTooDark = -2;    // mean green of the table below 64
constexpr int64_t kErrTableTooBright = -3;  // mean green above 192 (gray balanced)

// A reading falling by more than this share of the ramp's range below an earlier one is a
// failed measurement, not noise; smaller dips are lifted to the level before them.
constexpr double kMaxRampDip = 0.10;

// 0 when the ramp (count entries, the black first) has finite readings, a white brighter than
// its black and no dip beyond kMaxRampDip; else kErrDegenerateRange.
int16_t checkRamp(const xyzColor* ramp, int32_t count);

// The value of a table channel, rounded down after adding 0.5 and held within 0..top.
uint16_t tableValue(double value, int top);

// What a display's response between two readings is taken to rise as at most and at least.
constexpr double kLowestExponent = 1.0, kHighestExponent = 3.0;

// Whether an exponent is held within kLowestExponent and kHighestExponent.
enum class ExponentBounds { Free, Display };
// The exponent of the power law through two readings (x, y), held as asked; 0 where the readings
// give none (not both above 0 and rising, or beyond what a double can say).
double exponentBetween(const Point2D& a, const Point2D& b, ExponentBounds bounds);

// The drive of response t through an inverse response curve (points (response, drive)), read
// between two points as a power law of the black-relative response; the first interval, from
// the black, takes the next one's exponent held within 1-3.
double inverseDrive(const CSpline& inverse, double t);

// Fills channel (1 red, 2 green, 3 blue) of table from the target and inverse curves, with the
// response curve deciding the number of sample points and the channel's top lowered by scale.
// kErrDegenerateRange (table unchanged) for a curve of fewer than two points or no number.
int16_t SetGammaData(int32_t channel, const CSpline* target, const CSpline* response, const CSpline* inverse,
                     float scale, GammaTable* table);

// One corrected curve of a gray ramp of n entries: channel's linear RGB through the matrices as
// last set, fitted by a quartic and resampled at 256 levels. kErrDegenerateRange when n < 2 or
// the channel's black and white are equal.
int16_t SetCorrectedData(CSpline* curve, const xyzColor* ramp, int32_t n, int32_t channel);

// The corrected curve through n normalised responses at x = i/(n-1): a least-squares quartic
// pinned to 1 at the white (and to 0 at the black when pinBlack), interpolated through its
// values and sampled at 256 levels within 0-1.
int16_t fitCorrectedCurve(CSpline* curve, const double* values, int32_t n, bool pinBlack);

// Mean of the table's green values in integer arithmetic.
uint64_t meanGreen(const GammaTable& table);

}  // namespace zentyr::lutorix
