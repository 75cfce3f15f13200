/*
 * Moves a calibration target (white point, luminances and three tone curves) between memory and an
 * ICC display profile. OpenTarget, CreateTarget or SetProfileRef supplies the profile; ReadTarget
 * then fills the members from its tags, and WriteTarget or WriteCurve sends them back. Curves read
 * from tags are held as linear splines, with mCurveGamma telling whether one gamma describes all
 * three. A curve no calibration can reach is noted during reading and refused only by
 * CheckTargetCurves. The PD_ getters draw on the private record that reading leaves in
 * mPrivateData.
 */
#include "lutorix/TintaraTarget.h"

#include "common/base/WholeFile.h"
#include "common/colour/Lcms.h"
#include "lutorix/CLocale.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/LibraryUtils.h"
#include "lutorix/PrivateTags.h"
#include "platform/plugin/TextBuffer.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace zentyr::lutorix {
namespace {

constexpr const char* kSource = "TintaraTarget";
constexpr int kCurveStep = 10;  // the read's step that reads the curve tags
constexpr uint32_t kCurveTags[3] = {sig("rTRC"), sig("gTRC"), sig("bTRC")};

// A tone-curve tag as read: a pure gamma (count 0 means 1.0), or sampled entries.
struct CurveTag {
    bool isGamma = false;
    double gamma = 1.0;
    int32_t points = 11;          // of the gamma curves: 3 for an empty tag (identity)
    std::vector<double> entries;  // each / 65535, or a parametric curve's samples
    bool parametric = false;      // the samples are kept as they are, not resampled
};

// Reads a `curv` or `para` tag within its own size; a count beyond the tag, over 256, a
// function type `para` does not define, or any other type is refused.
int16_t parseCurveTag(const QByteArray& tag, CurveTag* out)
{
    const auto* p = reinterpret_cast<const uint8_t*>(tag.constData());
    const uint32_t size = uint32_t(tag.size());
    if (size < 12)
        return kTGT_ErrBadCurveTag;
    if (tag.startsWith("para")) {
        std::optional<ParametricCurve> curve = readParametricCurve(tag, kTGT_MaxCurvePoints);
        if (!curve)
            return kTGT_ErrBadCurveTag;
        out->isGamma = curve->isGamma;
        out->gamma = curve->gamma;
        out->entries = std::move(curve->samples);
        out->parametric = true;
        return 0;
    }
    if (!tag.startsWith("curv"))
        return kTGT_ErrBadCurveTag;
    const uint32_t count = getBE32(p + 8);
    // The count limit is tested first, so 12 + 2 * count cannot wrap around in 32 bits. A count of
    // 256 needs a tag of 524 bytes.
    if (count > uint32_t(kTGT_MaxCurvePoints) || 12 + 2 * count > size)
        return kTGT_ErrBadCurveTag;
    // A single entry is not a table but an 8.8 fixed-point gamma: 0x0233 is 563 / 256, about 2.2.
    // An empty tag means a straight line, for which three points are enough.
    if (count <= 1) {
        out->isGamma = true;
        out->gamma = count == 0 ? 1.0 : Fixed16ToFloat(p + 12);
        out->points = count == 0 ? 3 : 11;
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i)
        out->entries.push_back(getBE16(p + 12 + 2 * i) / 65535.0);
    return 0;
}

// Why no calibration reaches the tag's curve, naming the tag and the point (from 1).
std::string tagRefusal(const CurveTag& tag, const char* name)
{
    const std::string curve = std::string("the curve ") + name;
    if (tag.isGamma) {
        const std::optional<std::string> refusal = gammaRefusal(tag.gamma);
        return refusal ? curve + " has " + *refusal : std::string();
    }
    const std::optional<CurveRefusal> refusal = sampledCurveRefusal(tag.entries);
    if (!refusal)
        return {};
    // The refusal counts from 0 and the message from 1: index 4 of the green curve reads as "point
    // 5 of the curve gTRC falls below the point before it".
    return "point " + std::to_string(refusal->point + 1) + " of " + curve + " " + refusal->reason;
}

// A version 4 profile's white point is the PCS's D50; the display's own white is what its
// chromatic adaptation (`chad`, an sf32 matrix) took there, so its inverse gives it back.
// Without a `chad` tag (or with one that has no inverse) the white is D50 itself.
xyzColor adaptedBack(const xyzColor& white, const QByteArray& chad)
{
    // The type signature, four reserved bytes and nine 4-byte numbers make 44 bytes; a shorter tag
    // or one of another type leaves the white as it was given.
    if (chad.size() < 44 || !chad.startsWith("sf32"))
        return white;
    const auto* p = reinterpret_cast<const uint8_t*>(chad.constData());
    colour::MAT3 matrix, inverse;
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
            matrix.v[row].n[column] = int32_t(getBE32(p + 8 + 4 * (3 * row + column))) / 65536.0;
    if (!colour::MAT3inverse(matrix, inverse))
        return white;
    colour::VEC3 adapted;
    colour::MAT3eval(adapted, inverse, colour::VEC3{{{white.X, white.Y, white.Z}}});
    return {adapted.n[0], adapted.n[1], adapted.n[2]};
}

// InitSpline has to come before SetY, because a new spline has no points yet for an index to name.
// Entry i of values becomes the y of point i.
std::unique_ptr<CSpline> linearCurve(const std::vector<double>& values)
{
    auto curve = std::make_unique<CSpline>();
    curve->InitSpline(kSplineLinear, int32_t(values.size()), 0.0, 1.0);
    for (size_t i = 0; i < values.size(); ++i)
        curve->SetY(int32_t(i), values[i]);
    return curve;
}

std::unique_ptr<CSpline> gammaCurve(double gamma, int32_t points)
{
    auto curve = std::make_unique<CSpline>();
    curve->InitSpline(kSplineLinear, points, 0.0, 1.0);
    curve->SetSplineGamma(gamma);
    return curve;
}

}  // namespace

// Counts 3, 5 and 11 are kept; any other count is resampled to 11 points.
std::unique_ptr<CSpline> curveFromSamples(const std::vector<double>& values)
{
    const size_t n = values.size();
    if (n == 3 || n == 5 || n == 11)
        return linearCurve(values);
    // A 256-entry table, for example, becomes this temporary spline and is read at 0, 0.1, ...
    // 1.0, so detail between those inputs is lost.
    const std::unique_ptr<CSpline> temporary = linearCurve(values);
    std::vector<double> resampled(11);
    for (int i = 0; i <= 10; ++i)
        resampled[size_t(i)] = temporary->GetYValX(i / 10.0);
    return linearCurve(resampled);
}

TintaraTarget::TintaraTarget() = default;
TintaraTarget::~TintaraTarget() = default;

// Stores a separate spline, so the caller keeps its own. A null curve leaves an empty spline in
// the slot, not a null pointer. Any spline in slot 0 makes ReadTarget return at once without
// reading the profile. channel indexes mCurve directly and has to be 0 to 2.
void TintaraTarget::setCurve(int channel, const CSpline* curve)
{
    mCurve[channel] = std::make_unique<CSpline>();
    if (curve)
        mCurve[channel]->Copy(curve);
}

void TintaraTarget::GetTargetName(char* name) const
{
    const QString file = mURL.isEmpty() ? QString() : LastPathComponent(mURL.toLocalFile());
    const QByteArray text = file.toUtf8();
    plugin::copyTextCut(name, kFileNameBufferSize, std::string_view(text.constData(), size_t(text.size())));
}

// The legacy form: components joined by colons, a colon inside a name written as a slash.
void TintaraTarget::GetTargetPath(char* path) const
{
    if (mURL.isEmpty()) {
        plugin::copyTextCut(path, kFileNameBufferSize, "TintaraTarget::GetTargetPath");
        return;
    }
    QStringList parts = QFileInfo(mURL.toLocalFile()).absoluteFilePath().split('/', Qt::SkipEmptyParts);
    // Splitting at the slashes has to come first, since this puts slashes inside the parts:
    // /Vol/a:b/c.icc becomes Vol:a/b:c.icc.
    for (QString& part : parts)
        part.replace(':', '/');
    const QByteArray text = parts.join(':').toUtf8();
    plugin::copyTextCut(path, kFileNameBufferSize, std::string_view(text.constData(), size_t(text.size())));
}

// Chooses by file name: a path ending in .txt, in upper or lower case, is read as a text curve
// straight away, while any other file is only opened as a profile and needs ReadTarget afterwards.
int16_t TintaraTarget::OpenTarget()
{
    if (mURL.isEmpty() || !mURL.isLocalFile())
        return kProfileFileNotFound;
    const QByteArray path = CFURLToPOSIXPath(mURL);
    if (path.size() >= 4 && path.right(4).toLower() == ".txt")
        return ReadTargetFromText(path.constData());
    int16_t status = 0;
    std::unique_ptr<ProfileElements> opened = ProfileElements::open(QString::fromUtf8(path), &status);
    if (opened)
        mProfile = std::move(opened);
    return status;
}

int16_t TintaraTarget::CloseTarget()
{
    mProfile.reset();
    return 0;
}

// A new file that replaces the old one whole when it is written.
int16_t TintaraTarget::CreateTarget()
{
    if (mURL.isEmpty() || !mURL.isLocalFile()) {
        const std::string text = formatC("%s (%s)", GetStringC(kTextWriteTargetProblem), "");
        DisplayError(text.c_str(), kProfileFileNotFound, kSource, __LINE__);
        return kProfileFileNotFound;
    }
    mProfile = ProfileElements::create(mURL.toLocalFile());
    return 0;
}

int16_t TintaraTarget::SetProfileRef(std::unique_ptr<ProfileElements> profile)
{
    mProfile = std::move(profile);
    return 0;
}

bool TintaraTarget::IsDisplayTarget()
{
    if (!mProfile)
        return false;
    mHeader = mProfile->header();
    return mHeader.deviceClass == sig("mntr");
}

// Starts from an empty header, so nothing of one read earlier is carried into the written file.
// Version 2 matters on the way back: readStep then takes the white point as it stands and does not
// apply adaptedBack.
void TintaraTarget::SetupTargetHeader()
{
    mHeader = IccHeader{};
    mHeader.cmmId = sig("appl");
    mHeader.version = 0x02000000;
    mHeader.deviceClass = sig("mntr");
    mHeader.colorSpace = sig("RGB ");
    mHeader.pcs = sig("XYZ ");
    mHeader.stampNow();
    mHeader.magic = sig("acsp");
    mHeader.platform = sig("APPL");
    mHeader.manufacturer = sig("NONE");
    std::copy(std::begin(kD50Fixed), std::end(kD50Fixed), mHeader.illuminant);
}

// The major version is the top byte, so 0x02400000 gives 2 and passes. mHeader must be loaded
// first. A return of 1 means the user has already seen a message, so ReadTarget adds none.
int16_t TintaraTarget::CheckProfileVersion()
{
    if ((mHeader.version >> 24) >= 2)
        return 0;
    DisplayStrError(kTextProfileVersionTooOld, 0, "", 0);
    return 1;
}

int16_t TintaraTarget::CheckProfileClass()
{
    if (mHeader.deviceClass == sig("mntr"))
        return 0;
    DisplayStrError(kTextNotDisplayProfile, 0, "", 0);
    return 1;
}

// Each channel gets its own spline of the same gamma. Recording the gamma in mCurveGamma makes
// writeCurveTags store one number per tag and not a table.
int16_t TintaraTarget::CreateGammaTarget(double gamma, int32_t points)
{
    for (auto& curve : mCurve)
        curve = gammaCurve(gamma, points);
    mCurveGamma = gamma;
    return 0;
}

int16_t TintaraTarget::DetermineCurveGamma(const CSpline* curve, double* gamma, double* error) const
{
    if (!curve)
        return -1;
    curve->GetSplineGamma(*gamma, *error);
    return 0;
}

// Reads once: a curve in slot 0 counts as already read. readCurves stores its splines last, so a
// failed read leaves that slot empty and can be tried again. Codes other than 0 and 1 are reported
// here with the step reached.
int16_t TintaraTarget::ReadTarget()
{
    if (mCurve[0])
        return 0;
    LogWrite("TintaraTarget::ReadTarget");
    int step = 0;
    const int16_t result = readStep(&step);
    if (result != 0 && result != 1)
        reportReadFailure(result, step, {});
    LogWrite(formatC("TintaraTarget::ReadTarget done (%d)", result).c_str());
    return result;
}

// Needs ReadTarget first: readCurves fills mCurveRefusal but still succeeds, and an empty text
// passes here.
int16_t TintaraTarget::CheckTargetCurves() const
{
    if (mCurveRefusal.empty())
        return 0;
    reportReadFailure(kTGT_ErrCurveRefused, kCurveStep, mCurveRefusal);
    return kTGT_ErrCurveRefused;
}

void TintaraTarget::reportReadFailure(int16_t code, int step, const std::string& cause) const
{
    const QString path =
        mProfile && !mProfile->path().isEmpty() ? mProfile->path() : QStringLiteral("??Unknown File Name??");
    const std::string heading = GetStringC(kTextReadTargetProblem);
    std::string text = formatC("%s (%d) [%s]", heading.c_str(), step, path.toUtf8().constData());
    if (!cause.empty())
        text += ": " + cause;
    DisplayError(text.c_str(), code, kSource, __LINE__);
}

// step is set ahead of each stage, so after an early return it names the stage that failed.
// Members filled by earlier stages keep their new values when a later one fails.
int16_t TintaraTarget::readStep(int* step)
{
    *step = 1;
    if (!mProfile)
        return kProfileFileNotFound;
    mHeader = mProfile->header();
    *step = 2;
    if (CheckProfileVersion())
        return 1;
    *step = 3;
    if (CheckProfileClass())
        return 1;
    if (mProfile->hasTag(sig("wtpt"))) {
        *step = 4;
        const QByteArray tag = mProfile->readTag(sig("wtpt"));
        if (tag.size() < 20)
            return kProfileMalformed;
        const auto* p = reinterpret_cast<const uint8_t*>(tag.constData());
        mWhitePoint = FixedXYZ2X({Fixed(getBE32(p + 8)), Fixed(getBE32(p + 12)), Fixed(getBE32(p + 16))});
        if ((mHeader.version >> 24) >= 4)
            mWhitePoint = adaptedBack(mWhitePoint, mProfile->readTag(sig("chad")));
    }
    if (mProfile->hasTag(sig("TCPt"))) {
        *step = 5;
        QByteArray tag = mProfile->readTag(sig("TCPt"));
        const PrivateRecordHeader header = decodePrivateHeader(tag);
        // The header fields in host order in place, as far as the tag holds them.
        auto* p = reinterpret_cast<uint8_t*>(tag.data());
        const uint32_t size = uint32_t(tag.size());
        for (const uint32_t offset : {tcpt::kVersion, tcpt::kFlags, tcpt::kKelvin, tcpt::kDaylight})
            if (offset + 4 <= size) {
                // On a little-endian machine the bytes 00 00 00 01 go back as 01 00 00 00. A
                // second pass would turn them round again, so this may run only once on a freshly
                // read tag.
                const uint32_t v = getBE32(p + offset);
                std::memcpy(p + offset, &v, 4);
            }
        for (uint32_t offset = tcpt::kBlackInt; offset < tcpt::kDaylight; offset += 2)
            if (offset + 2 <= size) {
                const uint16_t v = getBE16(p + offset);
                std::memcpy(p + offset, &v, 2);
            }
        mPrivateVersion = header.version;
        header.whitePointCode(&mWhitePointCode);
        // Without its flag bit a luminance is not taken from the record, and the member keeps what
        // it held.
        if (header.flags & kFlagBlack)
            mBlackLuminance = header.black;
        if (header.flags & kFlagWhite)
            mWhiteLuminance = header.white;
        mPrivateData = std::move(tag);
    }
    *step = 6;
    // Only the red tag is required at this stage, since a pure gamma in it stands for all three;
    // readCurves asks for the others when it needs them.
    if (!mProfile->hasTag(kCurveTags[0]))
        return kTGT_ErrNoCurve;
    *step = kCurveStep;
    return readCurves();
}

// Each channel from its own tag; a pure gamma in the red tag serves all three channels. A curve
// no calibration can reach is noted: a display profile's own curves are its response, which
// may be anything, and only a target is refused for it (CheckTargetCurves).
int16_t TintaraTarget::readCurves()
{
    mCurveRefusal.clear();
    static constexpr const char* kNames[3] = {"rTRC", "gTRC", "bTRC"};
    CurveTag tags[3];
    for (int c = 0; c < 3; ++c) {
        if (c > 0 && tags[0].isGamma)
            break;
        if (c > 0 && !mProfile->hasTag(kCurveTags[c]))
            return kTGT_ErrNoCurve;
        if (const int16_t code = parseCurveTag(mProfile->readTag(kCurveTags[c]), &tags[c]))
            return code;
        if (mCurveRefusal.empty())
            mCurveRefusal = tagRefusal(tags[c], kNames[c]);
    }
    if (tags[0].isGamma)
        return CreateGammaTarget(tags[0].gamma, tags[0].points);
    std::unique_ptr<CSpline> curves[3];
    for (int c = 0; c < 3; ++c) {
        const CurveTag& tag = tags[c];
        // Green or blue may be a pure gamma beside a sampled red. Parametric samples keep all
        // their points, while table entries go through curveFromSamples.
        if (tag.isGamma)
            curves[c] = gammaCurve(tag.gamma, tag.points);
        else
            curves[c] = tag.parametric ? linearCurve(tag.entries) : curveFromSamples(tag.entries);
    }
    for (int c = 0; c < 3; ++c)
        mCurve[c] = std::move(curves[c]);
    // -1.0 marks that no single gamma describes the channels, which sends writeCurveTags to the
    // splines.
    mCurveGamma = -1.0;
    return 0;
}

// The file and the system's words, as a failed read says them: the user sees what to mend.
void TintaraTarget::reportWriteFailure(int16_t code, int line) const
{
    // 1 is kept quiet, as in ReadTarget. line comes from the caller, so the message points at the
    // write that failed.
    if (code == 0 || code == 1)
        return;
    const QString path =
        mProfile && !mProfile->path().isEmpty() ? mProfile->path() : QStringLiteral("??Unknown File Name??");
    const QString said = base::writeFailureText(path, mProfile ? mProfile->writeFailure() : QString());
    const std::string text = formatC("%s %s", GetStringC(kTextWriteTargetProblem), said.toUtf8().constData());
    DisplayError(text.c_str(), code, kSource, line);
}

int16_t TintaraTarget::writeCurveTags()
{
    if (mCurveGamma != -1.0) {
        QByteArray tag("curv\0\0\0\0\0\0\0\x01", 12);
        uint8_t fixed[2];
        // 8.8 fixed point, cut and not rounded: 2.2 * 256 = 563.2 is stored as 563, which reads
        // back as about 2.199.
        putBE16(fixed, uint16_t(int64_t(mCurveGamma * 256.0)));
        tag.append(reinterpret_cast<const char*>(fixed), 2);
        for (const uint32_t signature : kCurveTags)
            mProfile->writeTag(signature, tag);
        return 0;
    }
    if (!mCurve[0] || !mCurve[1] || !mCurve[2])
        return kTGT_ErrNoCurve;
    // The red curve's point count sets the size of all three tags. The other curves are evaluated
    // at the same inputs, so their own counts may differ.
    const int32_t n = mCurve[0]->GetNumberOfPoints();
    for (int c = 0; c < 3; ++c) {
        QByteArray tag(12 + 2 * qsizetype(std::max(n, 0)), '\0');
        auto* p = reinterpret_cast<uint8_t*>(tag.data());
        std::memcpy(p, "curv", 4);
        putBE32(p + 8, uint32_t(std::max(n, 0)));
        for (int32_t i = 0; i < n; ++i) {
            const double x = n > 1 ? double(i) / (n - 1) : 0.0;
            // A value outside 0 to 1 would not fit 16 bits. After the clamp, 1.0 gives 65535 and
            // 0.5 gives 32767, the fraction being dropped.
            const double y = std::clamp(mCurve[c]->GetYValX(x), 0.0, 1.0);
            putBE16(p + 12 + 2 * i, uint16_t(y * 65535.0));
        }
        mProfile->writeTag(kCurveTags[c], tag);
    }
    return 0;
}

// update() runs only when the curve tags succeeded, so a missing curve stops the write before it.
// code starts as file not found, which is what a call without a profile reports and returns.
int16_t TintaraTarget::WriteTarget()
{
    int16_t code = kProfileFileNotFound;
    if (mProfile) {
        SetupTargetHeader();
        mProfile->setHeader(mHeader);
        const CMFixedXYZColor white = X2FixedXYZ(mWhitePoint);
        QByteArray wtpt("XYZ \0\0\0\0", 8);
        // QByteArray leaves the bytes added by resize unset, so the three putBE32 calls have to
        // cover 8 to 19 completely.
        wtpt.resize(20);
        putBE32(reinterpret_cast<uint8_t*>(wtpt.data()) + 8, uint32_t(white.X));
        putBE32(reinterpret_cast<uint8_t*>(wtpt.data()) + 12, uint32_t(white.Y));
        putBE32(reinterpret_cast<uint8_t*>(wtpt.data()) + 16, uint32_t(white.Z));
        mProfile->writeTag(sig("wtpt"), wtpt);
        QByteArray record(tcpt::kHeaderSize, '\0');
        encodePrivateHeader(reinterpret_cast<uint8_t*>(record.data()), 1, mWhitePointCode, mBlackLuminance,
                            mWhiteLuminance);
        mProfile->writeTag(sig("TCPt"), record);
        code = writeCurveTags();
        if (!code)
            code = mProfile->update();
    }
    reportWriteFailure(code, __LINE__);
    return code;
}

// Like WriteTarget, but the white point and private record tags are not written; the header is
// still replaced.
int16_t TintaraTarget::WriteCurve()
{
    int16_t code = kProfileFileNotFound;
    if (mProfile) {
        SetupTargetHeader();
        mProfile->setHeader(mHeader);
        code = writeCurveTags();
        if (!code)
            code = mProfile->update();
    }
    reportWriteFailure(code, __LINE__);
    return code;
}

int32_t TintaraTarget::PD_GetDisplayType() const { return recordField<int32_t>(mPrivateData, tcpt::kDisplayType); }
double TintaraTarget::PD_GetTargetGamma() const { return Fix2X(recordField<Fixed>(mPrivateData, tcpt::kTargetGamma)); }
int32_t TintaraTarget::PD_GetTargetKelvin() const { return recordField<int32_t>(mPrivateData, tcpt::kTargetKelvin); }
xyzColor TintaraTarget::PD_GetTargetWhitePoint() const
{
    return FixedXYZ2X(recordField<CMFixedXYZColor>(mPrivateData, tcpt::kTargetWhite));
}
int32_t TintaraTarget::PD_GetLuminanceMode() const { return recordField<int32_t>(mPrivateData, tcpt::kLuminanceMode); }
double TintaraTarget::PD_GetTargetBlackLuminance() const
{
    return Fix2X(recordField<Fixed>(mPrivateData, tcpt::kTargetBlack));
}
double TintaraTarget::PD_GetTargetWhiteLuminance() const
{
    return Fix2X(recordField<Fixed>(mPrivateData, tcpt::kTargetWhiteLum));
}
int32_t TintaraTarget::PD_GetGrayBalanced() const { return recordField<int32_t>(mPrivateData, tcpt::kGrayBalanced); }
int32_t TintaraTarget::PD_GetAmbientLight() const { return recordField<int32_t>(mPrivateData, tcpt::kAmbientLight); }

// The marker is big-endian in every record, so it is read as such.
int32_t TintaraTarget::PD_GetByteOrder() const
{
    const uint32_t stored = recordField<uint32_t>(mPrivateData, tcpt::kByteOrder);
    uint8_t bytes[4];
    std::memcpy(bytes, &stored, 4);
    return int32_t(getBE32(bytes));
}

void TintaraTarget::PD_GetRawTimeStamp(char stamps[4][12]) const
{
    // Four stamps of 12 raw bytes each, with no terminator added. They all stay zero when the
    // record ends before the last one, so a partial block is never handed out.
    std::memset(stamps, 0, 48);
    if (uint64_t(tcpt::kUncStamps) + 48 <= uint64_t(mPrivateData.size()))
        std::memcpy(stamps, mPrivateData.constData() + tcpt::kUncStamps, 48);
}

// Takes the last measured entry from each of four ramps, stored in the order red, green, blue,
// white. On success all four pointers are written through and must not be null; on an error return
// none is touched.
int16_t TintaraTarget::PD_GetRGBW(xyzColor* red, xyzColor* green, xyzColor* blue, xyzColor* white) const
{
    if (mPrivateData.isEmpty())
        return kTGT_ErrNoPrivateData;
    const int32_t count = recordField<int32_t>(mPrivateData, tcpt::kUncCounts);
    if (count <= 0 || count > 64)
        return kTGT_ErrNoMeasurements;
    xyzColor* out[4] = {red, green, blue, white};
    for (uint32_t c = 0; c < 4; ++c) {
        // An entry is three 4-byte numbers: with a count of 17 the last one starts 16 * 12 = 192
        // bytes into its ramp. The check above rules out a count of 0, for which count - 1 would
        // wrap to a huge offset.
        const uint32_t offset = tcpt::kUncRamps + c * tcpt::kRampBytes + uint32_t(count - 1) * 12;
        *out[c] = FixedXYZ2X(recordField<CMFixedXYZColor>(mPrivateData, offset));
    }
    return 0;
}

}  // namespace zentyr::lutorix
