/*
 * Turns a display's white, primaries and tone response into ICC tags and writes them in a fixed
 * order through the base class's writeElement. The setters come first, with SetProfileWhitePoint
 * before SetProfilePhosphors, because the colorant matrix is built from the stored white.
 * WriteDisplayProfile then runs the whole sequence and stops at the first nonzero code or
 * exception. Two host settings, the adaptation mode and the ICC version, are asked for again at
 * each use, so they have to stay the same from the setters to the last tag.
 */
#include "lutorix/ICCDisplayProfile.h"

#include "common/colour/Lcms.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/Numerics.h"
#include "lutorix/VideoCardUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zentyr::lutorix {
namespace {

constexpr const char* kSource = "ICCDisplayProfile";
constexpr int32_t kMsgCreateProfileProblem = 9;
constexpr int32_t kMsgReadingProblem = 21;
constexpr int32_t kPrefCamMode = 0;
constexpr int32_t kPrefICCFileVersion = 1;
constexpr double kMinColorant = 0.000123;

// Report lines, one per reporting place.
enum ReportLine : int32_t {
    kLineMatrix = 283,
    kLineScaling = 324,
    kLineTRCGamma = 460,
    kLinePara = 552,
    kLineSplines = 630,
    kLineColorants = 699,
    kLineAdaptation = 776,
    kLineDisplayProfile = 1308,
};

void report(int32_t message, int32_t code, ReportLine line) { DisplayStrError(message, code, kSource, line); }

QByteArray head(const char (&type)[5])
{
    // Four type letters and four reserved zero bytes start each tag. Only 4 of the 5 array bytes
    // are copied, which leaves out the terminator.
    QByteArray bytes(8, '\0');
    std::memcpy(bytes.data(), type, 4);
    return bytes;
}

void appendBE32(QByteArray& bytes, uint32_t v)
{
    uint8_t b[4];
    putBE32(b, v);
    bytes.append(reinterpret_cast<const char*>(b), 4);
}

QByteArray xyzTag(const Fixed* v)
{
    QByteArray bytes = head("XYZ ");
    for (int i = 0; i < 3; ++i)
        appendBE32(bytes, uint32_t(v[i]));
    return bytes;
}

QByteArray gammaCurveTag(float gamma)
{
    QByteArray bytes = head("curv");
    appendBE32(bytes, 1);
    uint8_t b[2];
    // A curve with one entry holds a gamma in 8.8 fixed point, cut and not rounded: 2.2 * 256 =
    // 563.2 is stored as 563 (0x0233), or about 2.199. A gamma of 256 or more does not fit the 16
    // bits.
    putBE16(b, uint16_t(int64_t(gamma * 256.0f)));
    bytes.append(reinterpret_cast<const char*>(b), 2);
    return bytes;
}

bool isFinite(const colour::MAT3& m)
{
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            if (!std::isfinite(m.v[row].n[column]))
                return false;
    return true;
}

// The display's white as a chromaticity with Y = 1 (cvXYZ2lcxyY).
colour::cmsCIExyY chromaticity(const xyzColor& c)
{
    // Works on ratios to Y, so the scale of the reading drops out: X 95.047, Y 100, Z 108.883 give
    // a sum of 3.0393 and x 0.3127, y 0.3290. A zero Y yields infinities or NaN, which
    // SetColorantTags looks for in the finished matrix.
    const double a = c.X / c.Y, z = c.Z / c.Y, sum = a + 1.0 + z;
    return {a / sum, 1.0 / sum, 1.0};
}

// A blue beyond the sRGB green-blue line, away from red, moves onto that line (Clip2sRGB).
void Clip2sRGB(colour::cmsCIExyY& p)
{
    constexpr double Gx = 0.30, Gy = 0.60, Bx = 0.15, By = 0.06;
    // Twice the signed area of the triangle p, green, blue. Its sign tells the side of the line:
    // sRGB red (0.64, 0.33) gives about -0.224 and would be left alone.
    const double det = (p.x * By - Bx * p.y) - (Gx * By - Bx * Gy) + (Gx * p.y - p.x * Gy);
    if (det <= 0.0)
        return;
    const double dx = Gx - Bx, dy = Gy - By;
    // Perpendicular projection onto the line, with t = 0 at blue and 1 at green. For p = (0.14,
    // 0.08) det is 0.0084 and t about 0.0296, so the point moves to about (0.1544, 0.0760). t is
    // not limited, so the result may lie beyond either end.
    const double t = ((p.x - Bx) * dx + (p.y - By) * dy) / (dx * dx + dy * dy);
    p.x = Bx + t * dx;
    p.y = By + t * dy;
}

// Identity cone matrix when "CAM_Mode" is 1 (plain XYZ scaling), else Bradford.
const colour::MAT3* coneMatrix()
{
    // Built once and kept for the life of the program, so the returned pointer stays valid for the
    // callers.
    static const colour::MAT3 identity = [] {
        colour::MAT3 m;
        colour::MAT3identity(m);
        return m;
    }();
    return RBA_GetPrefsVal(kPrefCamMode) == 1 ? &identity : nullptr;
}

}  // namespace

ICCDisplayProfile::~ICCDisplayProfile() { releaseCurves(); }

void ICCDisplayProfile::releaseCurves()
{
    // Curves handed in through SetTRCSplines belong to the caller and are only forgotten here;
    // those made by CreateTRCSplines are deleted. Clearing the pointers and the flag makes a
    // second call harmless, as when the destructor follows an earlier release.
    if (mOwnsCurves) {
        delete mRedCurve;
        delete mGreenCurve;
        delete mBlueCurve;
    }
    mRedCurve = mGreenCurve = mBlueCurve = nullptr;
    mOwnsCurves = 0;
}

// Keeps the white twice: as given, for the matrix work, and scaled to Y = 1 in fixed point, for
// the wtpt tag. white.Y must not be zero, as both ratios divide by it.
void ICCDisplayProfile::SetProfileWhitePoint(const xyzColor& white)
{
    mWhitePoint = white;
    mNormalisedWhite[0] = X2Fix(white.X / white.Y);
    mNormalisedWhite[1] = X2Fix(1.0);
    mNormalisedWhite[2] = X2Fix(white.Z / white.Y);
}

int32_t ICCDisplayProfile::SetProfilePhosphors(const xyzColor& red, const xyzColor& green, const xyzColor& blue)
{
    // Mode 2 scales the measured primaries directly; every other mode goes through chromaticities
    // and a matrix adapted to D50.
    return RBA_GetPrefsVal(kPrefCamMode) == 2 ? SetProfilePhosphorsXXX(red, green, blue)
                                              : SetColorantTags(red, green, blue);
}

int32_t ICCDisplayProfile::SetColorantTags(const xyzColor& red, const xyzColor& green, const xyzColor& blue)
{
    const colour::cmsCIExyY white = chromaticity(mWhitePoint);
    colour::cmsCIExyYTRIPLE primaries{chromaticity(red), chromaticity(green), chromaticity(blue)};
    // Has to come before the matrix is built, since all three columns depend on the blue primary.
    Clip2sRGB(primaries.Blue);
    // After a failed construction every colorant takes the floor value below. Readings of
    // zero have no chromaticity: the matrix built from them is no matrix either.
    colour::MAT3 m{};
    int32_t code = 0;
    if (!colour::cmsBuildRGB2XYZtransferMatrix(m, white, primaries) || !isFinite(m)) {
        m = colour::MAT3{};
        code = kErrColorantMatrix;
        report(kMsgReadingProblem, code, kLineMatrix);
    } else {
        colour::cmsAdaptMatrixToD50(m, white, coneMatrix());
    }
    // The matrix has one primary per column, while mColorants keeps X, Y, Z of red, then green,
    // then blue, as WriteColorantTags expects. Green Z, at row 2 and column 1, lands at index 5.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            const double v = m.v[row].n[column];
            // Written as "greater than, else floor" so that a NaN, which fails every comparison,
            // also ends up at the floor.
            mColorants[column * 3 + row] = X2Fix(v > kMinColorant ? v : kMinColorant);
        }
    return code;
}

int32_t ICCDisplayProfile::SetProfilePhosphorsXXX(const xyzColor& red, const xyzColor& green, const xyzColor& blue)
{
    // After a failed scaling the primaries are written unscaled.
    double scale[3] = {1.0, 1.0, 1.0};
    const int32_t code = ScaleWhitePointD50(red, green, blue, &scale[0], &scale[1], &scale[2]);
    if (code != 0)
        report(kMsgReadingProblem, code, kLineScaling);
    const xyzColor* primaries[3] = {&red, &green, &blue};
    for (int c = 0; c < 3; ++c) {
        mColorants[c * 3 + 0] = X2Fix(primaries[c]->X * scale[c]);
        mColorants[c * 3 + 1] = X2Fix(primaries[c]->Y * scale[c]);
        mColorants[c * 3 + 2] = X2Fix(primaries[c]->Z * scale[c]);
    }
    return code;
}

void ICCDisplayProfile::SetTRCGamma(float red, float green, float blue)
{
    mRedGamma = red;
    mGreenGamma = green;
    mBlueGamma = blue;
}

void ICCDisplayProfile::SetTRCSplines(CSpline* red, CSpline* green, CSpline* blue)
{
    // Has to run before the new pointers are stored, or the owned curves would be lost. It also
    // clears mOwnsCurves, so the curves passed in stay the caller's and must outlive their use
    // here.
    releaseCurves();
    mRedCurve = red;
    mGreenCurve = green;
    mBlueCurve = blue;
}

int16_t ICCDisplayProfile::CreateTRCSplines()
{
    releaseCurves();
    mRedCurve = new CSpline;
    mGreenCurve = new CSpline;
    mBlueCurve = new CSpline;
    mOwnsCurves = 1;
    return 0;
}

int16_t ICCDisplayProfile::WriteColorantTags()
{
    // Any nonzero version setting selects D50 as the white; with 0 the display's own white from
    // SetProfileWhitePoint is written.
    const Fixed* white = RBA_GetPrefsVal(kPrefICCFileVersion) != 0 ? kD50Fixed : mNormalisedWhite;
    const struct {
        uint32_t signature;
        const Fixed* value;
    } tags[] = {
        {sig("wtpt"), white}, {sig("rXYZ"), mColorants}, {sig("gXYZ"), mColorants + 3}, {sig("bXYZ"), mColorants + 6}};
    for (const auto& tag : tags)
        if (const int16_t status = writeElement(tag.signature, xyzTag(tag.value))) {
            report(kMsgCreateProfileProblem, status, kLineColorants);
            return status;
        }
    return 0;
}

int16_t ICCDisplayProfile::WriteTRCGamma()
{
    const struct {
        uint32_t signature;
        float gamma;
    } curves[] = {{sig("rTRC"), mRedGamma}, {sig("gTRC"), mGreenGamma}, {sig("bTRC"), mBlueGamma}};
    // Unlike the spline writer, this one throws on failure and reports nothing itself, so a caller
    // outside WriteDisplayProfile has to catch.
    for (const auto& curve : curves)
        if (const int16_t status = writeElement(curve.signature, gammaCurveTag(curve.gamma)))
            throw ICCSystemFailure{status};
    return 0;
}

int16_t ICCDisplayProfile::WriteTRCGammaUsingPara()
{
    const struct {
        uint32_t signature;
        float gamma;
    } curves[] = {{sig("rTRC"), mRedGamma}, {sig("gTRC"), mGreenGamma}, {sig("bTRC"), mBlueGamma}};
    for (const auto& curve : curves) {
        QByteArray tag = head("para");
        appendBE32(tag, 0);  // function type 0, reserved
        // The single parameter is a gamma in 16.16 fixed point, cut toward zero: 2.2 becomes
        // 144179 (0x00023333), much finer than the 8.8 form of gammaCurveTag.
        appendBE32(tag, uint32_t(int32_t(double(curve.gamma) * 65536.0)));
        if (const int16_t status = writeElement(curve.signature, tag))
            throw ICCSystemFailure{status};
    }
    return 0;
}

int16_t ICCDisplayProfile::WriteTRCSplines()
{
    // All three curves are needed. The check comes before the first write, so a missing curve
    // leaves none of the TRC tags written by this call.
    if (!mRedCurve || !mGreenCurve || !mBlueCurve) {
        report(kMsgCreateProfileProblem, kErrMissingCurves, kLineSplines);
        return kErrMissingCurves;
    }
    const struct {
        uint32_t signature;
        const CSpline* curve;
    } curves[] = {{sig("rTRC"), mRedCurve}, {sig("gTRC"), mGreenCurve}, {sig("bTRC"), mBlueCurve}};
    for (const auto& curve : curves) {
        QByteArray tag = head("curv");
        appendBE32(tag, kGammaTableEntries);
        // The entries start at byte 12, after the 8-byte head and the 4-byte count. The tag gets
        // its full size first because putBE16 writes straight into its storage.
        tag.resize(12 + 2 * kGammaTableEntries);
        for (int i = 0; i < kGammaTableEntries; ++i) {
            // Values outside the unit range do not fit the entries: they are held to its ends.
            const double y = std::clamp(curve.curve->GetYValX(i / 255.0), 0.0, 1.0);
            // Scales to 16 bits and drops the fraction: 0.5 gives 32767, and only 1.0 reaches
            // 65535.
            putBE16(reinterpret_cast<uint8_t*>(tag.data()) + 12 + 2 * i, uint16_t(y * 65535.0));
        }
        if (const int16_t status = writeElement(curve.signature, tag)) {
            report(kMsgCreateProfileProblem, status, kLineSplines);
            return status;
        }
    }
    return 0;
}

int16_t ICCDisplayProfile::WriteAdaptationMatrix()
{
    // Only setting 1 gets a chad tag; for other values the method succeeds without writing.
    if (RBA_GetPrefsVal(kPrefICCFileVersion) != 1)
        return 0;
    const colour::cmsCIEXYZ white{mWhitePoint.X / mWhitePoint.Y, 1.0, mWhitePoint.Z / mWhitePoint.Y};
    colour::MAT3 adapt;
    colour::MAT3identity(adapt);
    // Uses the same coneMatrix() choice as SetColorantTags, so the tag describes the adaptation
    // applied to the colorants there.
    colour::cmsAdaptationMatrix(adapt, coneMatrix(), white, colour::cmsD50_XYZ());
    QByteArray tag = head("sf32");
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            appendBE32(tag, uint32_t(X2Fix(adapt.v[row].n[column])));
    if (const int16_t status = writeElement(sig("chad"), tag)) {
        report(kMsgCreateProfileProblem, status, kLineAdaptation);
        return status;
    }
    return 0;
}

int16_t ICCDisplayProfile::WriteGammaTable(Gamma& gamma)
{
    const QString uuid = gamma.mDisplayDescriptor.GetDeviceUUIDString();
    int32_t size = 0;
    // The first call passes no record and only learns the size, which is checked before the second
    // call fills the record.
    if (const int16_t code = GetVideoCardGamma(uuid, nullptr, &size))
        return code;
    // Ten bytes are the type word and the three 16-bit table fields converted below. The upper
    // bound keeps the record within its local storage.
    if (size < 10 || size_t(size) > sizeof(VideoCardGammaRecord))
        return kErrRecordEntries;
    VideoCardGammaRecord record;
    if (const int16_t code = GetVideoCardGamma(uuid, &record, &size))
        return code;
    QByteArray tag = head("vcgt");
    tag.append(reinterpret_cast<const char*>(&record), size);
    // Taken after the append, which may move the storage; the tag must not grow while body is in
    // use.
    uint8_t* body = reinterpret_cast<uint8_t*>(tag.data()) + 8;
    putBE32(body, record.type);
    if (record.type == 0) {
        putBE16(body + 4, record.channels);
        putBE16(body + 6, record.entriesPerChannel);
        putBE16(body + 8, record.bytesPerEntry);
    } else {
        // Formula form: up to nine 32-bit words follow the type, and word i ends at byte 8 + 4 *
        // i. A 40-byte record has all nine converted, a 20-byte one stops after the fourth.
        for (int i = 0; i < 9 && 8 + 4 * i <= size; ++i) {
            uint32_t v;
            std::memcpy(&v, body + 4 + 4 * i, 4);
            putBE32(body + 4 + 4 * i, v);
        }
    }
    if (const int16_t status = writeElement(sig("vcgt"), tag))
        return status;
    return writeElement(sig("QV00"), tag);
}

int16_t ICCDisplayProfile::WriteDisplayProfile(Gamma& gamma)
{
    int16_t code = 0;
    try {
        SetupProfileHeader();
        WriteProfileHeader();
        WriteProfileDescription();
        WriteProfileCopyright();
        code = WriteColorantTags();
        // Red's gamma alone decides for all three channels: nonzero selects the gamma curves, zero
        // the splines, which must then have been set.
        if (!code)
            code = mRedGamma != 0.0f ? WriteTRCGamma() : WriteTRCSplines();
        if (!code)
            code = WriteAdaptationMatrix();
        if (!code)
            code = WriteGammaTable(gamma);
        if (!code)
            code = WritePrivateTag(gamma);
        if (!code)
            code = WriteQV02Tag(gamma);
    } catch (const ICCWriterFailure& failure) {
        // An exception skips the remaining tags; those already written are not undone here.
        code = failure.code;
    }
    if (code)
        report(kMsgCreateProfileProblem, code, kLineDisplayProfile);
    return code;
}

}  // namespace zentyr::lutorix
