/*
 * Manages the life of one display's calibration state: creating, resizing, emptying and copying
 * its curve sets, filling in a default target, and keeping one undo and one reset copy. The
 * allocate and resize methods funnel into two helpers that report a failure and hand its code
 * back. Emptying a working set keeps its objects with zero points, so its state is read from the
 * point count, while undo and reset sets are released and tested by pointer. CreateDefault shapes
 * the target curves before it saves the reset copy, and Undo has something to restore only after
 * SaveUndo.
 */
#include "lutorix/Gamma.h"

#include "lutorix/CLocale.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/HostCallbacks.h"
#include "platform/plugin/TextBuffer.h"

#include <ctime>
#include <new>
#include <string>

namespace zentyr::lutorix {
namespace {

constexpr const char* kSourceFile = "Gamma";
// Three target curves, with the global curve in the last slot.
constexpr int kUndoCurves = 4;
constexpr int kResetCurves = 3;
constexpr int kSmallCurve = 11;

}  // namespace

// A channel other than red, green or blue answers the gray ramp, so the result is never null.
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
    // HasBeenCalibratedToTargetTemp only compares mCorrectedWhite.Y with -1, so a new object must
    // start with that value to count as uncalibrated.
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
    // The plain state as a whole, then a copy of each curve, so the result shares nothing.
    static_cast<GammaState&>(*this) = *other;
    // The counts repeat the array sizes in the class: 3 + 3 + 4 + 4 + 4 + 4 + 3 + 1 = 26, the
    // figure in the size check below. A new curve set needs a line here and a higher figure there.
    copyCurves(mTargetCurve, other->mTargetCurve, 3);
    copyCurves(mCalibrationCurve, other->mCalibrationCurve, 3);
    copyCurves(mCorrectedCurve, other->mCorrectedCurve, 4);
    copyCurves(mUncCurve, other->mUncCurve, 4);
    copyCurves(mInvUncCurve, other->mInvUncCurve, 4);
    copyCurves(mUndoCurve, other->mUndoCurve, kUndoCurves);
    copyCurves(mResetCurve, other->mResetCurve, kResetCurves);
    copyCurves(&mGlobalCurve, &other->mGlobalCurve, 1);
    return *this;
}

// Gamma itself holds only its vtable, its state and its curves: a field added to it beside them
// would escape the copy above, so it belongs in GammaState (or, if owned, in the curve copies).
static_assert(sizeof(Gamma) == sizeof(void*) + sizeof(GammaState) + 26 * sizeof(Curve));

// A slot is replaced only once its new curve is initialised. On a failure at slot 2, slots 0 and 1
// already hold new curves and the rest keep what they had. The line comes from the caller, so the
// report points at the method that asked.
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

// Absent curves are skipped. The first failure ends the loop, leaving the curves before it at the
// new size and those after it at the old one.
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
int16_t Gamma::ResizeTarget(int32_t n)
{
    // The first curve stands for the whole set: if it is absent, all three are created.
    return mTargetCurve[0] ? resizeCurves(mTargetCurve, 3, n) : AllocateTarget(n);
}
// Sets the point count to 0 but keeps the objects, so pointers handed out by GetRedTarget and its
// siblings stay valid.
int16_t Gamma::DeleteTarget() { return mTargetCurve[0] ? resizeCurves(mTargetCurve, 3, 0) : 0; }

int16_t Gamma::AllocateCalibration(int32_t n) { return allocateCurves(mCalibrationCurve, 3, n, __LINE__); }
int16_t Gamma::ResizeCalibration(int32_t n)
{
    return mCalibrationCurve[0] ? resizeCurves(mCalibrationCurve, 3, n) : AllocateCalibration(n);
}
int16_t Gamma::DeleteCalibration() { return mCalibrationCurve[0] ? resizeCurves(mCalibrationCurve, 3, 0) : 0; }

// The requested size is ignored: a corrected set is created with one point per gamma table entry.
int16_t Gamma::AllocateCorrected(int32_t) { return allocateCurves(mCorrectedCurve, 4, kGammaTableEntries, __LINE__); }
int16_t Gamma::ResizeCorrected(int32_t n)
{
    return mCorrectedCurve[0] ? resizeCurves(mCorrectedCurve, 4, n) : AllocateCorrected(n);
}
// The check matters: on an absent set ResizeCorrected(0) would allocate full curves instead of
// emptying them.
int16_t Gamma::DeleteCorrected() { return mCorrectedCurve[0] ? ResizeCorrected(0) : 0; }

int16_t Gamma::AllocateUncorrected(int32_t n)
{
    if (const int16_t code = allocateCurves(mUncCurve, 4, n, __LINE__))
        return code;
    return allocateCurves(mInvUncCurve, 4, n, __LINE__);
}
int16_t Gamma::ResizeUncorrected(int32_t n)
{
    // The forward and inverse sets are kept at the same size, and the first forward curve decides
    // for both.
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

int16_t Gamma::AllocateUndo()
{
    // An existing set is reused, so a second SaveUndo overwrites the earlier copy.
    return mUndoCurve[0] ? 0 : allocateCurves(mUndoCurve, kUndoCurves, kSmallCurve, __LINE__);
}
void Gamma::DeleteUndo()
{
    // Released rather than emptied, because CanUndo tests the pointer.
    for (Curve& c : mUndoCurve)
        c.reset();
}

int16_t Gamma::AllocateReset()
{
    return mResetCurve[0] ? 0 : allocateCurves(mResetCurve, kResetCurves, kSmallCurve, __LINE__);
}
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
    if (const int16_t code = shapeTargetCurves(2.2))
        return code;
    for (RawMeasurements* set : {&mUncorrectedRaw, &mCorrectedRaw})
        for (int c = 0; c < 4; ++c) {
            // Only times and counts are cleared; a count of 0 makes the samples left in the arrays
            // meaningless.
            set->mTime[c] = 0;
            set->mCount[c] = 0;
        }
    mTargetGamma = 2.2;
    SetTargetWhitePoint(int16_t(6500));
    SetTargetName(GetStringC(kTextDefaultTargetName));
    mRecalibrationPeriod = 14;
    mLuminanceMode = 0;
    // A failure here returns the exception's code with the target gamma, white and name already
    // set, but before the curve is named and the reset copy taken.
    try {
        mDisplayDescriptor.CreateDefault();
    } catch (const LutorixException& e) {
        return static_cast<int16_t>(e.code);
    }
    // "Gamma #1" becomes the format "Gamma %3.1f".
    std::string format = GetStringC(kTextDefaultCurveName);
    if (const size_t at = format.find("#1"); at != std::string::npos)
        format.erase(at);
    // The localised name becomes a format string, so its own percent signs are doubled: "50% #1"
    // is cut to "50% ", escaped to "50%% " and printed as "50% 2.2".
    std::string escaped;
    for (const char c : format)
        escaped += c == '%' ? std::string("%%") : std::string(1, c);
    escaped += "%3.1f";
    SetCurveName(formatC(escaped.c_str(), static_cast<double>(static_cast<float>(mTargetGamma))).c_str());
    // Comes after the curves are shaped, so that Reset leads back to the 2.2 target.
    SaveReset();
    return 0;
}

// Loads a linear table into the display without changing this object's curves; the flag tells the
// call which channel order the display uses.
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

// Reads the inverse curves, so DeleteUncorrected turns the answer to false.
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

// The reset copy survives, so this can be repeated, unlike Undo.
void Gamma::Reset()
{
    if (!mResetCurve[0])
        return;
    for (int c = 0; c < kResetCurves; ++c) {
        if (!mTargetCurve[c])
            mTargetCurve[c] = std::make_unique<CSpline>();
        mTargetCurve[c]->Copy(mResetCurve[c].get());
    }
    // The reset copy holds no global curve, so that one goes back to gamma 1.0.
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
        // The target curve may have gone since the copy was taken, and Copy needs an object to
        // fill.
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
    // Must come last, as it frees the curves copied above. A second Undo then does nothing until
    // SaveUndo runs again.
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
    // The first forward curve sets the number of rows, so without it only the heading is written.
    // Forward curves give their Y and inverse curves their X; an absent curve fills its column
    // with 0.
    const int32_t n = mUncCurve[0] ? mUncCurve[0]->GetNumberOfPoints() : 0;
    for (int32_t i = 0; i < n; ++i) {
        double v[8] = {};
        for (int c = 0; c < 4; ++c) {
            v[c] = mUncCurve[c] ? mUncCurve[c]->GetY(i) : 0.0;
            v[4 + c] = mInvUncCurve[c] ? mInvUncCurve[c]->GetX(i) : 0.0;
        }
        std::fputs(formatC("%5.3f, %5.3f, %5.3f, %5.3f, %5.3f, %5.3f, %5.3f, %5.3f\n", v[0], v[1], v[2], v[3], v[4],
                           v[5], v[6], v[7])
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
