#pragma once
// Gray-balanced calibration (kind 2, the default): from red, green, blue and gray ramps of 16
// samples at drive levels 15, 31, ... 255, three correction curves such that the channel that
// limits the target white follows its target curve and the other two keep every gray at the
// white's chromaticity. The steps of GetCorrection are in CalGBSteps.cpp.
#include "lutorix/Gamma.h"
#include "lutorix/Simplex.h"

namespace zentyr::lutorix {

constexpr int kGrayBalanceSamples = 16;
// Ramps of another sample count than the gray balance is defined for.
constexpr int16_t kErrWrongSampleCount = -1203;

class CCalGB : public Gamma {
public:
    using Gamma::operator=;
    CCalGB() { mCalType = kGTCalGB; }
    bool CanCreateCalibration() override;
    int16_t SetSamplesRGBG(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu,
                           const xyzColor* gra) override;
    int16_t SetCorrectedRGB(int32_t n, const xyzColor* red, const xyzColor* grn, const xyzColor* blu) override;
    int16_t CalcSamples(const MAT3*) override { return 0; }
    int16_t CalcSamplesRGB(const MAT3*) override { return 0; }
    int64_t GetCorrection(GammaTable* table, int32_t reportErrors, int32_t includeLuminance) override;
    virtual int16_t SetSamplesG(int32_t n, const xyzColor* gray);
};

// The corrected curve of one ramp's luminance (n entries, the black first).
int16_t SetCorrectedDataRGB(CSpline* curve, const xyzColor* ramp, int32_t n);

// Routines of the gray balance, exposed for their tests. Arrays hold 256 levels.
double det(const VEC3& a, const VEC3& b, const VEC3& c);
void InterpArray(double* values);
int32_t Lookup(double value, const double* array, int32_t count);
void SetWhiteIndex(int32_t* index, const double* array, double value);
// 0, or kErrDegenerateRange when the target curve is missing or fj has no range. smooth, when
// given, receives the curve before it is cut to whole levels.
int16_t CalcGj(const double* fj, int32_t fjMax, const CSpline* target, int32_t* Gj, int32_t count,
               double* smooth = nullptr);
// Gm and Gn hold their white levels at count - 1 on entry; 0, or kErrDegenerateRange. smoothM
// and smoothN, when given, receive the curves before they are cut to whole levels; fineJ, when
// given, is J's curve before it was cut, which M and N are then matched to.
int16_t CalcGmn(const int32_t* Gj, int32_t* Gm, int32_t* Gn, int32_t count, const double* fj, const double* fm,
                const double* fn, double* smoothM = nullptr, double* smoothN = nullptr, const double* fineJ = nullptr);
void Fill014(int32_t* curve);
void ScaleArray(int32_t* curve, double factor);
void LoadSpline(const VEC3* array, CSpline* curve, int32_t count);

}  // namespace zentyr::lutorix
