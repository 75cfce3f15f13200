#include "lutorix/Gamma.h"

#include "lutorix/CLocale.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/HostCallbacks.h"
#include "platform/plugin/TextBuffer.h"

#include <cstring>
#include <ctime>
#include <new>
#include <string>

namespace zentyr::lutorix {
namespace {

constexpr const char* kSourceFile = "Gamma";
constexpr int kUndoCurves = 4;
constexpr int kResetCurves = 3;
constexpr int kSmallCurve = 11;

}  // namespace

xyzColor* RawMeasurements::ramp(int channel)
{
    switch (channel) {
    case kGA_Red: return mRedRaw;
    case kGA_Grn: return mGrnRaw;
    case kGA_Blu: return mBluRaw;
    default: return mGraRaw;
    }
}

void copyCurves(Curve* to, const Curve* from, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = from[i] ? std::make_unique<CSpline>(*from[i]) : nullptr;
}

Gamma::Gamma()
{
    for (xyzColor* c : {&mCorrectedRed, &mCorrectedGreen, &mCorrectedBlue, &mCorrectedBlack, &mCorrectedWhite,
                        &mCorrectedGray, &mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedBlack,
                        &mUncorrectedWhite, &mUncWhiteTrue, &mUncorrectedGray, &mUncWhiLum, &mUnc180White, &mUnc180Red,
                        &mUnc180Green, &mUnc180Blue, &mAmbientXYZ})
        c->Y = -1.0;
}

Gamma::~Gamma() = default;

Gamma& Gamma::operator=(const Gamma* other)
{
    if (!other || other == this)
        return *this;
    // Every field as stored, then a copy of each curve, so the result shares nothing.
    mDI_Index = other->mDI_Index;
    mCalibrateThisDisplay = other->mCalibrateThisDisplay;
    mHasRGBSliders = other->mHasRGBSliders;
    mHasKelvinSlider = other->mHasKelvinSlider;
    mHasKelvinPresets = other->mHasKelvinPresets;
    mHasBacklight = other->mHasBacklight;
    mHasBrightness = other->mHasBrightness;
    mHasContrast = other->mHasContrast;
    mGrayBalanced = other->mGrayBalanced;
    mAmbientLight = other->mAmbientLight;
    mLuminanceMode = other->mLuminanceMode;
    mDisplayType = other->mDisplayType;
    mDisplayTechnology = other->mDisplayTechnology;
    mBacklightTechnology = other->mBacklightTechnology;
    mCertifyThisDisplay = other->mCertifyThisDisplay;
    mIterativeGrayBalance = other->mIterativeGrayBalance;
    mWhiteLuminanceThrottle = other->mWhiteLuminanceThrottle;
    mIsAppleDisplay = other->mIsAppleDisplay;
    mIsGBRGammaOrderDisplay = other->mIsGBRGammaOrderDisplay;
    std::memcpy(mProfileSensorSN, other->mProfileSensorSN, sizeof mProfileSensorSN);
    std::memcpy(mProfileMonitorName, other->mProfileMonitorName, sizeof mProfileMonitorName);
    std::memcpy(mQV02Text, other->mQV02Text, sizeof mQV02Text);
    mCalType = other->mCalType;
    mDisplayDescriptor = other->mDisplayDescriptor;
    mCalibrationDateTime = other->mCalibrationDateTime;
    mCorrectedRed = other->mCorrectedRed;
    mCorrectedGreen = other->mCorrectedGreen;
    mCorrectedBlue = other->mCorrectedBlue;
    mCorrectedBlack = other->mCorrectedBlack;
    mCorrectedWhite = other->mCorrectedWhite;
    mCorrectedGray = other->mCorrectedGray;
    mUncorrectedRed = other->mUncorrectedRed;
    mUncorrectedGreen = other->mUncorrectedGreen;
    mUncorrectedBlue = other->mUncorrectedBlue;
    mUncorrectedBlack = other->mUncorrectedBlack;
    mUncorrectedWhite = other->mUncorrectedWhite;
    mUncWhiteTrue = other->mUncWhiteTrue;
    mUncorrectedGray = other->mUncorrectedGray;
    mUncWhiLum = other->mUncWhiLum;
    mUnc180White = other->mUnc180White;
    mUnc180Red = other->mUnc180Red;
    mUnc180Green = other->mUnc180Green;
    mUnc180Blue = other->mUnc180Blue;
    mWhitePointScaleRed = other->mWhitePointScaleRed;
    mWhitePointScaleGrn = other->mWhitePointScaleGrn;
    mWhitePointScaleBlu = other->mWhitePointScaleBlu;
    mAmbientXYZ = other->mAmbientXYZ;
    mUncorrectedRaw = other->mUncorrectedRaw;
    mCorrectedRaw = other->mCorrectedRaw;
    copyCurves(mTargetCurve, other->mTargetCurve, 3);
    copyCurves(mCalibrationCurve, other->mCalibrationCurve, 3);
    copyCurves(mCorrectedCurve, other->mCorrectedCurve, 4);
    mUncGrayGamma = other->mUncGrayGamma;
    copyCurves(mUncCurve, other->mUncCurve, 4);
    copyCurves(mInvUncCurve, other->mInvUncCurve, 4);
    mGammaOn = other->mGammaOn;
    mMonitorType = other->mMonitorType;
    mRecalibrationPeriod = other->mRecalibrationPeriod;
    copyCurves(mUndoCurve, other->mUndoCurve, kUndoCurves);
    mUndoWhite = other->mUndoWhite;
    mUndoKelvin = other->mUndoKelvin;
    std::memcpy(mUndoTargetPath, other->mUndoTargetPath, sizeof mUndoTargetPath);
    copyCurves(mResetCurve, other->mResetCurve, kResetCurves);
    mTargetGamma = other->mTargetGamma;
    std::memcpy(mTargetPath, other->mTargetPath, sizeof mTargetPath);
    std::memcpy(mCurvePath, other->mCurvePath, sizeof mCurvePath);
    mTargetWhite = other->mTargetWhite;
    mTargetKelvin = other->mTargetKelvin;
    copyCurves(&mGlobalCurve, &other->mGlobalCurve, 1);
    mTargetFileWhiteLuminance = other->mTargetFileWhiteLuminance;
    mTargetFileBlackLuminance = other->mTargetFileBlackLuminance;
    mUserWhiteLuminance = other->mUserWhiteLuminance;
    mUserBlackLuminance = other->mUserBlackLuminance;
    mProfileURL = other->mProfileURL;
    return *this;
}

int16_t Gamma::allocateCurves(Curve* set, int count, int32_t n, int line)
{
    for (int i = 0; i < count; ++i) {
        auto curve = std::unique_ptr<CSpline>(new (std::nothrow) CSpline);
        const int16_t code = curve ? curve->InitSpline(kSplineLinear, n, 0.0, 1.0) : int16_t(-108);
        if (code != 0) {
            DisplayStrError(kTextInsufficientMemory, code, kSourceFile, line, 0, 0);
            return code;
        }
        set[i] = std::move(curve);
    }
    return 0;
}

int16_t Gamma::resizeCurves(Curve* set, int count, int32_t n)
{
    for (int i = 0; i < count; ++i)
        if (set[i])
            if (const int16_t code = set[i]->SetNumberOfPoints(n)) {
                DisplayStrError(kTextInsufficientMemory, code, kSourceFile, __LINE__, 0, 0);
                return code;
            }
    return 0;
}

int16_t Gamma::AllocateTarget(int32_t n) { return allocateCurves(mTargetCurve, 3, n, __LINE__); }
int16_t Gamma::ResizeTarget(int32_t n) { return mTargetCurve[0] ? resizeCurves(mTargetCurve, 3, n) : AllocateTarget(n); }
int16_t Gamma::DeleteTarget() { return mTargetCurve[0] ? resizeCurves(mTargetCurve, 3, 0) : 0; }

int16_t Gamma::AllocateCalibration(int32_t n) { return allocateCurves(mCalibrationCurve, 3, n, __LINE__); }
int16_t Gamma::ResizeCalibration(int32_t n)
{
    return mCalibrationCurve[0] ? resizeCurves(mCalibrationCurve, 3, n) : AllocateCalibration(n);
}
int16_t Gamma::DeleteCalibration() { return mCalibrationCurve[0] ? resizeCurves(mCalibrationCurve, 3, 0) : 0; }

int16_t Gamma::AllocateCorrected(int32_t) { return allocateCurves(mCorrectedCurve, 4, kGammaTableEntries, __LINE__); }
int16_t Gamma::ResizeCorrected(int32_t n) { return mCorrectedCurve[0] ? resizeCurves(mCorrectedCurve, 4, n) : AllocateCorrected(n); }
int16_t Gamma::DeleteCorrected() { return mCorrectedCurve[0] ? ResizeCorrected(0) : 0; }

int16_t Gamma::AllocateUncorrected(int32_t n)
{
    if (const int16_t code = allocateCurves(mUncCurve, 4, n, __LINE__))
        return code;
    return allocateCurves(mInvUncCurve, 4, n, __LINE__);
}
int16_t Gamma::ResizeUncorrected(int32_t n)
{
    if (!mUncCurve[0])
        return AllocateUncorrected(n);
    if (const int16_t code = resizeCurves(mUncCurve, 4, n))
        return code;
    return resizeCurves(mInvUncCurve, 4, n);
}
int16_t Gamma::DeleteUncorrected() { return mUncCurve[0] ? ResizeUncorrected(0) : 0; }

int16_t Gamma::AllocateGlobal(int32_t n) { return allocateCurves(&mGlobalCurve, 1, n, __LINE__); }
int16_t Gamma::ResizeGlobal(int32_t n) { return mGlobalCurve ? resizeCurves(&mGlobalCurve, 1, n) : AllocateGlobal(n); }
int16_t Gamma::DeleteGlobal() { return mGlobalCurve ? resizeCurves(&mGlobalCurve, 1, 0) : 0; }

int16_t Gamma::AllocateUndo() { return mUndoCurve[0] ? 0 : allocateCurves(mUndoCurve, kUndoCurves, kSmallCurve, __LINE__); }
void Gamma::DeleteUndo()
{
    for (Curve& c : mUndoCurve)
        c.reset();
}

int16_t Gamma::AllocateReset() { return mResetCurve[0] ? 0 : allocateCurves(mResetCurve, kResetCurves, kSmallCurve, __LINE__); }
void Gamma::DeleteReset()
{
    for (Curve& c : mResetCurve)
        c.reset();
}

int16_t Gamma::Initialize()
{
    if (const int16_t code = ResizeCalibration(kGammaTableEntries))
        return code;
    return AllocateGlobal(kSmallCurve);
}

int16_t Gamma::CreateDefault()
{
    if (const int16_t code = Initialize())
        return code;
    if (const int16_t code = AllocateTarget(kSmallCurve))
        return code;
    for (RawMeasurements* set : {&mUncorrectedRaw, &mCorrectedRaw})
        for (int c = 0; c < 4; ++c) {
            set->mTime[c] = 0;
            set->mCount[c] = 0;
        }
    mTargetGamma = 2.2;
    SetTargetWhitePoint(int16_t(6500));
    for (Curve& curve : mTargetCurve)
        curve->SetSplineGamma(2.2);
    SetTargetName(GetStringC(kTextDefaultTargetName));
    mRecalibrationPeriod = 14;
    mLuminanceMode = 0;
    try {
        mDisplayDescriptor.CreateDefault();
    } catch (const LutorixException& e) {
        return static_cast<int16_t>(e.code);
    }
    // "Gamma #1" becomes the format "Gamma %3.1f".
    std::string format = GetStringC(kTextDefaultCurveName);
    if (const size_t at = format.find("#1"); at != std::string::npos)
        format.erase(at);
    std::string escaped;
    for (const char c : format)
        escaped += c == '%' ? std::string("%%") : std::string(1, c);
    escaped += "%3.1f";
    SetCurveName(formatC(escaped.c_str(), static_cast<double>(static_cast<float>(mTargetGamma))).c_str());
    SaveReset();
    return 0;
}

int16_t Gamma::SetLinear()
{
    int32_t entries = 0, entrySize = 0;
    GetGammaTableSize(&entries, &entrySize);
    const GammaTable table = linearGammaTable();
    const int16_t code = SetDevGammaTable(mDisplayDescriptor.GetDeviceUUIDString(), &table, mIsGBRGammaOrderDisplay);
    if (code != 0)
        DisplayStrError(kTextLinearGammaProblem, code, kSourceFile, __LINE__, 0, 0);
    return code;
}

bool Gamma::HasBeenCalibrated() const { return mInvUncCurve[0] && mInvUncCurve[0]->GetNumberOfPoints() >= 1; }
bool Gamma::HasBeenValidated() const { return mCorrectedCurve[0] && mCorrectedCurve[0]->GetNumberOfPoints() >= 1; }

void Gamma::SetCalibrationDateTime() { mCalibrationDateTime = static_cast<int64_t>(std::time(nullptr)); }

void Gamma::SaveReset()
{
    if (AllocateReset() != 0)
        return;
    for (int c = 0; c < kResetCurves; ++c)
        mResetCurve[c]->Copy(mTargetCurve[c].get());
}

void Gamma::Reset()
{
    if (!mResetCurve[0])
        return;
    for (int c = 0; c < kResetCurves; ++c) {
        if (!mTargetCurve[c])
            mTargetCurve[c] = std::make_unique<CSpline>();
        mTargetCurve[c]->Copy(mResetCurve[c].get());
    }
    if (mGlobalCurve)
        mGlobalCurve->SetSplineGamma(1.0);
}

void Gamma::SaveUndo()
{
    if (AllocateUndo() != 0)
        return;
    for (int c = 0; c < 3; ++c)
        mUndoCurve[c]->Copy(mTargetCurve[c].get());
    mUndoCurve[3]->Copy(mGlobalCurve.get());
    mUndoWhite = mTargetWhite;
    mUndoKelvin = mTargetKelvin;
    plugin::copyTextCut(mUndoTargetPath, plugin::bufferText(mTargetPath));
}

void Gamma::Undo()
{
    if (!CanUndo())
        return;
    for (int c = 0; c < 3; ++c) {
        if (!mTargetCurve[c])
            mTargetCurve[c] = std::make_unique<CSpline>();
        mTargetCurve[c]->Copy(mUndoCurve[c].get());
    }
    if (!mGlobalCurve)
        mGlobalCurve = std::make_unique<CSpline>();
    mGlobalCurve->Copy(mUndoCurve[3].get());
    mTargetWhite = mUndoWhite;
    mTargetKelvin = mUndoKelvin;
    std::memset(mTargetPath, 0, sizeof mTargetPath);
    plugin::copyTextCut(mTargetPath, plugin::bufferText(mUndoTargetPath));
    DeleteUndo();
}

void Gamma::SetQV02(const char* text)
{
    std::memset(mQV02Text, 0, sizeof mQV02Text);
    if (text)
        plugin::copyTextCut(mQV02Text, text);
}

void Gamma::DumpCurves(FILE* file) const
{
    if (!file)
        return;
    std::fputs("uncRed, uncGrn, uncBlu, uncGra, invUncRed, invUncGrn, invUncBlu, invUncGra\n", file);
    const int32_t n = mUncCurve[0] ? mUncCurve[0]->GetNumberOfPoints() : 0;
    for (int32_t i = 0; i < n; ++i) {
        double v[8] = {};
        for (int c = 0; c < 4; ++c) {
            v[c] = mUncCurve[c] ? mUncCurve[c]->GetY(i) : 0.0;
            v[4 + c] = mInvUncCurve[c] ? mInvUncCurve[c]->GetX(i) : 0.0;
        }
        std::fputs(formatC("%5.3f, %5.3f, %5.3f, %5.3f, %5.3f, %5.3f, %5.3f, %5.3f\n", v[0], v[1], v[2], v[3], v[4], v[5],
                           v[6], v[7])
                       .c_str(),
                   file);
    }
}

int16_t Gamma::InitRGB2XYZ(const xyzColor* red, const xyzColor* grn, const xyzColor* blu, const xyzColor* whi)
{
    if (!red || !grn || !blu || !whi)
        return kErrDegeneratePrimaries;
    return InitializeRGBXYZTransforms(*red, *grn, *blu, *whi);
}

}  // namespace zentyr::lutorix
