#pragma once
// The per-display calibration object behind the plug-in class Lutorix: the display's identity,
// the user's choices about it, the calibration target, every measurement set taken before and
// after correction, the curves derived from them, and single-level undo and reset copies of
// the target. Abstract: CCalG, CCalGB and CCalRGB override the calibration steps.
//
// Fields carry their stored names and are public so the plug-in members and the calibration
// kinds can read and write them one to one. A colour whose Y is -1 counts as not measured.
#include "common/colour/Lcms.h"
#include "lutorix/DisplayDescriptor.h"
#include "lutorix/LutorixTypes.h"
#include "lutorix/Spline.h"
#include "lutorix/VideoCardUtils.h"

#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace zentyr::lutorix {

using colour::MAT3;
class TintaraTarget;

constexpr int kMaxRampSamples = 64;  // the black and up to 63 readings

struct RawMeasurements {
    int64_t mTime[4] = {};   // Unix seconds each ramp was stored (red, green, blue, gray); 0 none
    int32_t mCount[4] = {};  // samples per ramp, the black included
    xyzColor mRedRaw[kMaxRampSamples] = {};
    xyzColor mGrnRaw[kMaxRampSamples] = {};
    xyzColor mBluRaw[kMaxRampSamples] = {};
    xyzColor mGraRaw[kMaxRampSamples] = {};
    // The drive (0-1) each entry was painted at, the black's 0 first, when the caller handed
    // them over for the ramps it stored last (mLevelCount entries); 0: none, the entries are
    // taken as evenly spaced.
    int32_t mLevelCount = 0;
    double mLevel[kMaxRampSamples] = {};
    xyzColor* ramp(int channel);
    // The levels of a ramp of count entries; nullptr when none match it.
    const double* levels(int32_t count) const { return count > 1 && count == mLevelCount ? mLevel : nullptr; }
};

using Curve = std::unique_ptr<CSpline>;

// The plain fields of a display's calibration object, in declaration order: copied as a whole
// when one object takes over another's state. Owned pointers stay in Gamma.
struct GammaState {
    int32_t mDI_Index = -1;
    int32_t mCalibrateThisDisplay = 1;
    int32_t mHasRGBSliders = 0;
    int32_t mHasKelvinSlider = 0;
    int32_t mHasKelvinPresets = 0;
    int32_t mHasBacklight = 0;
    int32_t mHasBrightness = 0;
    int32_t mHasContrast = 0;
    int32_t mGrayBalanced = 1;
    int32_t mAmbientLight = 0;
    int32_t mLuminanceMode = 0;
    int32_t mDisplayType = 0;
    int32_t mDisplayTechnology = 0;
    int32_t mBacklightTechnology = 0;
    int32_t mCertifyThisDisplay = 0;
    int32_t mIterativeGrayBalance = 0;
    int32_t mWhiteLuminanceThrottle = 0;
    int32_t mIsAppleDisplay = 0;
    int32_t mIsGBRGammaOrderDisplay = 0;
    char mProfileSensorSN[32] = "0";
    char mProfileMonitorName[256] = "?";
    char mQV02Text[256] = {};
    int32_t mCalType = kGTCalNone;
    DisplayDescriptor mDisplayDescriptor;
    int64_t mCalibrationDateTime = 0;
    xyzColor mCorrectedRed, mCorrectedGreen, mCorrectedBlue;
    xyzColor mCorrectedBlack, mCorrectedWhite, mCorrectedGray;
    xyzColor mUncorrectedRed, mUncorrectedGreen, mUncorrectedBlue;
    xyzColor mUncorrectedBlack, mUncorrectedWhite, mUncWhiteTrue, mUncorrectedGray, mUncWhiLum;
    xyzColor mUnc180White, mUnc180Red, mUnc180Green, mUnc180Blue;
    int32_t mWhitePointScaleRed = -1;
    int32_t mWhitePointScaleGrn = -1;
    int32_t mWhitePointScaleBlu = -1;
    xyzColor mAmbientXYZ;
    RawMeasurements mUncorrectedRaw;
    RawMeasurements mCorrectedRaw;
    double mUncGrayGamma = 0.0;
    int16_t mGammaOn = 0;
    int16_t mMonitorType = -1;
    int32_t mRecalibrationPeriod = 14;
    xyzColor mUndoWhite;
    int16_t mUndoKelvin = 0;
    char mUndoTargetPath[256] = {};
    double mTargetGamma = 0.0;
    char mTargetPath[1024] = {};
    char mCurvePath[1024] = {};
    xyzColor mTargetWhite;
    int16_t mTargetKelvin = 0;
    double mTargetFileWhiteLuminance = -1.0;
    double mTargetFileBlackLuminance = -1.0;
    double mUserWhiteLuminance = -1.0;
    double mUserBlackLuminance = -1.0;
    QUrl mProfileURL;  // empty: none
};

class Gamma : public GammaState {
public:
    Gamma();
    virtual ~Gamma();
    Gamma(const Gamma&) = delete;
    Gamma& operator=(const Gamma&) = delete;
    // Carries a display's whole state into an object of another kind; copies every curve.
    Gamma& operator=(const Gamma* other);

    // Virtual operations in declaration order; the correction pipeline adds its own after these.
    virtual int16_t SetLinear();
    virtual bool CanCreateCalibration() { return false; }
    virtual int16_t SetSamples(int32_t, const xyzColor*) { return 0; }
    // The drive levels (0-1, rising, the last 1) the n readings of the uncorrected ramps stored
    // last were painted at; kErrDegenerateRange, nothing kept, for levels that are not.
    int16_t SetSampleLevels(int32_t n, const double* levels);
    virtual int16_t SetSamplesRGB(int32_t, const xyzColor*, const xyzColor*, const xyzColor*) { return 0; }
    virtual int16_t SetSamplesRGBG(int32_t, const xyzColor*, const xyzColor*, const xyzColor*, const xyzColor*)
    {
        return 0;
    }
    virtual int16_t SetCorrectedRGB(int32_t, const xyzColor*, const xyzColor*, const xyzColor*) { return 0; }
    virtual int32_t GetCalType() const { return mCalType; }
    virtual void SetCalType(int32_t kind) { mCalType = kind; }
    virtual int16_t CalcSamples(const MAT3* matrix) = 0;
    virtual int16_t CalcSamplesRGB(const MAT3* matrix) = 0;
    virtual int16_t GammaCalibrated(double* gamma, double* fit);
    virtual int16_t GammaUncalibrated(double* gamma, double* fit);
    virtual int16_t CalcUncalibratedFromGray();

    // Correction pipeline (Correction.cpp, CorrectedCurves.cpp). Codes are 0 on success; a
    // failed build leaves the display's LUT as it was.
    virtual int64_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance = 0);
    virtual int64_t ApplyCorrectionWP(int32_t reportErrors, int32_t includeLuminance);
    virtual int16_t CalcCorrected();
    virtual int64_t CalcCorrection(GammaTable* table, int32_t reportErrors);
    virtual int16_t SetCorrected(int32_t n, const xyzColor* gray);
    virtual void GetUncorrectedRampWhi(int32_t* count, int32_t* time, xyzColor* ramp);
    virtual void GetUncorrectedRampRed(int32_t* count, int32_t* time, xyzColor* ramp);
    virtual void GetUncorrectedRampGrn(int32_t* count, int32_t* time, xyzColor* ramp);
    virtual void GetUncorrectedRampBlu(int32_t* count, int32_t* time, xyzColor* ramp);
    virtual void GetCorrectedRampWhi(int32_t* count, int32_t* time, xyzColor* ramp);
    virtual int64_t GetCorrection(GammaTable* table, int32_t reportErrors, int32_t includeLuminance);
    virtual int64_t GetCorrectionWP(GammaTable* table, int32_t reportErrors, int32_t includeLuminance);
    int16_t CalcArbitrary(GammaTable* table, int32_t reportErrors, int32_t includeLuminance);
    int16_t CalcArbitraryRGB(GammaTable* table, int32_t reportErrors, int32_t includeLuminance);
    int16_t CalcArbitraryGray(GammaTable* table);
    int16_t CalcGamma(GammaTable*) { return 0; }
    int16_t CalcGammaRGB(GammaTable*) { return 0; }
    int16_t CalcGammaGray(GammaTable* table);
    void SetPhosphors(const xyzColor& red, const xyzColor& grn, const xyzColor& blu);
    void SetCorrectedPhosphors(const xyzColor& red, const xyzColor& grn, const xyzColor& blu);
    void SetCorrectedBlack(const xyzColor& black);
    void SetCorrectedWhite(const xyzColor& white);
    void SetCorrectedGray(const xyzColor& gray) { mCorrectedGray = gray; }
    xyzColor GetCorrectedBlack() const { return mCorrectedBlack; }
    xyzColor GetCorrectedWhite() const { return mCorrectedWhite; }

    // White-point scaling (WhitePointScaling.cpp): per-channel factors 0-1 for the table tops.
    int64_t CalcWhitepointScale(rgbColor* scale, int32_t reportErrors, int32_t includeLuminance);
    int64_t CalcWhitepointScaleWP(rgbColor* scale, int32_t includeLuminance);
    int64_t CalcWhitepointScaleWPWL(rgbColor* scale);
    void GetUncalW(double Y, xyzColor* whi);
    void GetUncalRGBW(double Y, xyzColor* red, xyzColor* grn, xyzColor* blu, xyzColor* whi);

    int16_t Initialize();
    int16_t CreateDefault();

    int16_t AllocateTarget(int32_t n);
    int16_t ResizeTarget(int32_t n);
    int16_t DeleteTarget();
    int16_t AllocateCalibration(int32_t n);
    int16_t ResizeCalibration(int32_t n);
    int16_t DeleteCalibration();
    int16_t AllocateCorrected(int32_t n);
    int16_t ResizeCorrected(int32_t n);
    int16_t DeleteCorrected();
    int16_t AllocateUncorrected(int32_t n);
    int16_t ResizeUncorrected(int32_t n);
    int16_t DeleteUncorrected();
    int16_t AllocateGlobal(int32_t n);
    int16_t ResizeGlobal(int32_t n);
    int16_t DeleteGlobal();
    int16_t AllocateUndo();
    void DeleteUndo();
    int16_t AllocateReset();
    void DeleteReset();

    void GammaOn() { mGammaOn = 1; }
    void GammaOff() { mGammaOn = 0; }
    int16_t IsGammaOn() const { return mGammaOn; }
    void TargetHasChanged() { DeleteCorrected(); }
    bool HasBeenCalibrated() const;
    bool HasBeenValidated() const;
    bool HasBeenCalibratedToTargetTemp() const { return mCorrectedWhite.Y != -1.0; }
    void SetCalibrationDateTime();
    void SaveReset();
    void Reset();
    void SaveUndo();
    void Undo();
    bool CanUndo() const { return mUndoCurve[0] != nullptr; }
    void SetQV02(const char* text);
    void DumpCurves(FILE* file) const;
    // Sets the process-wide RGB/XYZ matrices from the primaries and white (chromaticities only).
    static int16_t InitRGB2XYZ(const xyzColor* red, const xyzColor* grn, const xyzColor* blu, const xyzColor* whi);

    // Target (white, luminances, curves, names) and measurement summaries.
    int16_t SetTargetWhitePoint(int16_t kelvin);
    int16_t SetTargetWhitePoint(const xyzColor& white);
    void SetTargetWhitePoint();  // clears the corrected and user luminances
    xyzColor GetTargetWhitePoint() const;
    int16_t GetTargetKelvin() const { return mTargetKelvin; }
    int32_t GetTargetGray(xyzColor* gray);
    void SetTargetFileWhiteLuminance(double value) { mTargetFileWhiteLuminance = value; }
    void SetTargetFileBlackLuminance(double value) { mTargetFileBlackLuminance = value; }
    double GetTargetFileWhiteLuminance() const { return mTargetFileWhiteLuminance; }
    double GetTargetFileBlackLuminance() const { return mTargetFileBlackLuminance; }
    void SetUserWhiteLuminance(double value) { mUserWhiteLuminance = value; }
    void SetUserBlackLuminance(double value) { mUserBlackLuminance = value; }
    double GetUserWhiteLuminance() const { return mUserWhiteLuminance; }
    double GetUserBlackLuminance() const { return mUserBlackLuminance; }
    double GetTargetWhiteLuminance() const;
    double GetTargetBlackLuminance() const;
    CSpline* GetRedTarget() const { return mTargetCurve[kGA_Red].get(); }
    CSpline* GetGreenTarget() const { return mTargetCurve[kGA_Grn].get(); }
    CSpline* GetBlueTarget() const { return mTargetCurve[kGA_Blu].get(); }
    void SetRedTarget(CSpline* curve) { setTarget(kGA_Red, curve); }
    void SetGreenTarget(CSpline* curve) { setTarget(kGA_Grn, curve); }
    void SetBlueTarget(CSpline* curve) { setTarget(kGA_Blu, curve); }
    int16_t UpdateRedTarget(const CSpline* curve) { return updateTarget(kGA_Red, curve); }
    int16_t UpdateGreenTarget(const CSpline* curve) { return updateTarget(kGA_Grn, curve); }
    int16_t UpdateBlueTarget(const CSpline* curve) { return updateTarget(kGA_Blu, curve); }
    void GetTargetCurves(uint8_t* red, uint8_t* grn, uint8_t* blu) const;
    int16_t SetTargetCurves(const uint8_t* red, const uint8_t* grn, const uint8_t* blu);
    void SetTargetGammaExt(double gamma);
    // The gamma by its number; one that names a power curve (above 0) shapes the target curves
    // as the popup's choice does, without an undo copy. 0 and -1 leave the curves alone.
    void SetTargetGamma(double gamma);
    void SetTargetPath(const char* path);
    void SetTargetName(const char* name) { SetTargetPath(name); }
    void GetTargetPath(char* path) const;  // 1024 bytes
    void GetTargetName(char* name) const;  // 1024 bytes
    void SetCurvePath(const char* path);
    void SetCurveName(const char* name) { SetCurvePath(name); }
    void GetCurvePath(char* path) const;
    void GetCurveName(char* name) const;
    bool GetProfilePath(char* path) const;  // 1024 bytes
    // A new curve of a ramp's normalised luminance; nullptr when its ends are equal or not numbers.
    static CSpline* CreateSpline(const xyzColor* ramp, int32_t n);

    // Raw measurement records in their exchange form: 12-character stamps, counts, fixed-point
    // ramps of kMaxRampSamples entries (RawMeasurements.cpp).
    void GetRawUncorrected(char stamps[4][12], int32_t counts[4], CMFixedXYZColor* red, CMFixedXYZColor* grn,
                           CMFixedXYZColor* blu, CMFixedXYZColor* gra) const;
    void SetRawUncorrected(const char stamps[4][12], const int32_t counts[4], const CMFixedXYZColor* red,
                           const CMFixedXYZColor* grn, const CMFixedXYZColor* blu, const CMFixedXYZColor* gra);
    void GetRawCorrected(char stamps[4][12], int32_t counts[4], CMFixedXYZColor* red, CMFixedXYZColor* grn,
                         CMFixedXYZColor* blu, CMFixedXYZColor* gra) const;
    void SetRawCorrected(const char stamps[4][12], const int32_t counts[4], const CMFixedXYZColor* red,
                         const CMFixedXYZColor* grn, const CMFixedXYZColor* blu, const CMFixedXYZColor* gra);
    uint32_t GetRawTimeStamp(int32_t channel) const;  // Mac time; 0 unset or no such channel
    void GetRawValCounts(int32_t* red, int32_t* grn, int32_t* blu, int32_t* gra) const;
    uint32_t GetCalibrationDateTime() const;  // Mac time; 0 never

    // Target and curve files (GammaTargetFiles.cpp).
    int16_t OpenTargetFile(TintaraTarget& target);
    int16_t OpenCurveFile(TintaraTarget& target);
    int16_t SaveTargetFile(TintaraTarget& target);
    int16_t SaveCurveFile(TintaraTarget& target);

    // Calibration state from the private record of the display's current profile, and the curve
    // sets as n evenly spaced samples of channel 0-2 (GammaProfile.cpp).
    int32_t LoadFromProfile(const QString& uuid);
    bool GetTarget(int64_t chan, int64_t n, double* points) const;
    void SetTarget(int64_t chan, int64_t n, const double* points);
    // A channel's target curve whole, so that a window can put back exactly what it found:
    // kind, point count, range, bias, tension, then each point's x and y (kTargetSplineHead +
    // 2 × count doubles). Get: the doubles the curve takes (0 without one), written when `size`
    // holds them. Set: false for a form that is no curve, the target then unchanged.
    int64_t GetTargetSpline(int64_t chan, int64_t size, double* data) const;
    bool SetTargetSpline(int64_t chan, int64_t size, const double* data);
    bool GetUncalibrated(int64_t chan, int64_t n, double* points) const;
    bool GetCalibrated(int64_t chan, int64_t n, double* points) const;
    bool GetCorrection(int64_t chan, int64_t n, double* points);
    bool SetCorrection(int64_t chan, int64_t n, const double* points);
    // The profile last saved for this object, and the curves a saved profile's tone response uses.
    void SetProfileURL(const QUrl& url) { mProfileURL = url; }
    CSpline* GetRedCorrectedCurve() const { return mCorrectedCurve[kGA_Red].get(); }
    CSpline* GetGreenCorrectedCurve() const { return mCorrectedCurve[kGA_Grn].get(); }
    CSpline* GetBlueCorrectedCurve() const { return mCorrectedCurve[kGA_Blu].get(); }

    // The owned curves, copied curve by curve by operator=(const Gamma*); the plain fields are
    // in GammaState.
    Curve mTargetCurve[3];
    Curve mCalibrationCurve[3];
    Curve mCorrectedCurve[4];
    Curve mUncCurve[4];
    Curve mInvUncCurve[4];
    Curve mUndoCurve[4];
    Curve mResetCurve[3];
    Curve mGlobalCurve;

protected:
    // Creates count curves of kind linear with n points; reports a failure as message 25.
    int16_t allocateCurves(Curve* set, int count, int32_t n, int line);
    int16_t resizeCurves(Curve* set, int count, int32_t n);

private:
    void loadPrivateRecord(const TintaraTarget& target);
    bool sampleCurve(int which, int64_t chan, int64_t n, double* points) const;
    void setTarget(int channel, CSpline* curve);
    int16_t updateTarget(int channel, const CSpline* curve);
    int16_t shapeTargetCurves(double gamma);
};

// Copies a curve set; a curve the source lacks is absent in the copy.
void copyCurves(Curve* to, const Curve* from, int count);

}  // namespace zentyr::lutorix
