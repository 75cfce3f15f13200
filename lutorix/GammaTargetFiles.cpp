// Moving a target between a gamma object and a target file, and the "Target.txt" text curves.
#include "common/base/RegularFile.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/Gamma.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/TargetCurveChecks.h"
#include "lutorix/TintaraTarget.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace zentyr::lutorix {
namespace {

constexpr const char* kSource = "TintaraTarget";
constexpr qint64 kMaxTextBytes = 1 << 20;
constexpr int32_t kLumVisual = 0;  // kGA_LumVisual

// A cursor over the text's own bytes: the QByteArray must outlive it and stay unchanged. Each read
// begins where the last one stopped.
class Tokens {
public:
    explicit Tokens(const QByteArray& text) : m_p(text.constData()), m_end(text.constData() + text.size()) {}
    enum class Read { Number, Overflow, None };
    // A number beyond the type's range is read whole: one too large for it is no point of a
    // curve, one too small for a float is 0.
    template <typename T>
    Read next(T* value)
    {
        // from_chars skips no white space itself. The cast matters because isspace is undefined
        // for a negative char, which a byte above 127 can be.
        while (m_p < m_end && std::isspace(static_cast<unsigned char>(*m_p)))
            ++m_p;
        // from_chars takes a minus sign but no plus sign, so "+0.5" needs its sign stepped over
        // first.
        if (m_p < m_end && *m_p == '+')
            ++m_p;
        const char* start = m_p;
        const auto [end, error] = std::from_chars(m_p, m_end, *value);
        // Out of range, from_chars leaves the value untouched but still reports where the number
        // ends, so its text can be examined: for a float, "1e-60" has a negative exponent and
        // becomes 0, while "1e60" is an Overflow.
        if (error == std::errc::result_out_of_range) {
            m_p = end;
            const std::string_view number(start, size_t(end - start));
            if (number.find("e-") == std::string_view::npos && number.find("E-") == std::string_view::npos)
                return Read::Overflow;
            *value = 0;
            return Read::Number;
        }
        if (error != std::errc())
            return Read::None;
        // Reading stops at the first character that cannot belong to the number. A comma is no
        // separator: "0,5" gives 0, and the next read finds ",5" and returns None.
        m_p = end;
        return Read::Number;
    }

private:
    const char* m_p;
    const char* m_end;
};

// A full target names both paths. A curve file passes false, so the target keeps the path it had
// and only the curve path follows the file.
void applyTargetPath(const TintaraTarget& target, Gamma& gamma, bool targetPath)
{
    char path[1024];
    target.GetTargetPath(path);
    if (targetPath)
        gamma.SetTargetPath(path);
    gamma.SetCurvePath(path);
}

void copyCurves(const TintaraTarget& from, Gamma& to)
{
    to.UpdateRedTarget(from.GetRedTarget());
    to.UpdateGreenTarget(from.GetGreenTarget());
    to.UpdateBlueTarget(from.GetBlueTarget());
}

void giveCurves(const Gamma& from, TintaraTarget& to)
{
    to.SetRedTarget(from.GetRedTarget());
    to.SetGreenTarget(from.GetGreenTarget());
    to.SetBlueTarget(from.GetBlueTarget());
}

// The first non-zero code ends the sequence. Both callers run this before they copy anything, so a
// file refused here leaves the gamma object's curves, white and luminances as they were.
int16_t openAndRead(TintaraTarget& target)
{
    if (const int16_t code = target.OpenTarget())
        return code;
    if (const int16_t code = target.ReadTarget())
        return code;
    return target.CheckTargetCurves();
}

}  // namespace

// A count outside 2..256, an unreadable count or fewer values than the count give code 2; so
// does a curve no calibration can reach (sampledCurveRefusal), with its point and why.
TargetText parseTargetText(const QByteArray& text)
{
    TargetText result;
    Tokens tokens(text);
    if (tokens.next(&result.count) != Tokens::Read::Number || result.count < 2 || result.count > kTGT_MaxCurvePoints) {
        result.code = 2;
        return result;
    }
    // Text behind the last counted value is not looked at: "3 0 0.5 1 end" yields three points.
    for (int32_t i = 0; i < result.count; ++i) {
        float value = 0.0f;
        const Tokens::Read read = tokens.next(&value);
        if (read == Tokens::Read::None) {
            result.code = 2;
            return result;
        }
        // The refusal holds a zero-based index; ReadTargetFromText adds one for its message, so
        // index 4 is shown as point 5.
        if (read == Tokens::Read::Overflow) {
            result.code = 2;
            result.refusal = CurveRefusal{i, "lies outside 0 to 1"};
            return result;
        }
        result.values.push_back(value);
    }
    // from_chars takes "nan" and "inf" as numbers: the check refuses them with the rest.
    if (auto refusal = sampledCurveRefusal({result.values.begin(), result.values.end()})) {
        // The values read so far stay in the result beside the code, so a caller has to test the
        // code before using them.
        result.code = 2;
        result.refusal = std::move(refusal);
    }
    return result;
}

int16_t TintaraTarget::ReadTargetFromText(const char* path)
{
    // A pipe or a device under the name is refused at once rather than waited on.
    const auto bytes = base::readRegularFileStart(QString::fromUtf8(path ? path : ""), kMaxTextBytes);
    if (!bytes) {
        const std::string message = "TintaraTarget::ReadTargetFromText - error opening " + bytes.error().message;
        DisplayError(message.c_str(), 1, kSource, __LINE__);
        return 1;
    }
    const TargetText text = parseTargetText(bytes.value());
    // A text carries samples but no gamma number and no white, hence -1.0 and the 6500 K white.
    // Both are set before the code is tested; the curves change only once the text has been
    // accepted.
    mCurveGamma = -1.0;
    mWhitePoint = Kelvin2XYZ(6500);
    if (text.code) {
        QByteArray message("TintaraTarget::ReadTargetFromText-goofy point value");
        if (text.refusal)
            message += ": point " + QByteArray::number(text.refusal->point + 1) + " of \"" + QByteArray(path) + "\" " +
                QByteArray::fromStdString(text.refusal->reason);
        DisplayError(message.constData(), 2, kSource, __LINE__);
        return 2;
    }
    const std::vector<double> values(text.values.begin(), text.values.end());
    // The text describes one curve, so every channel receives the same samples. A full table is
    // stored point by point as sampled data; a shorter one goes through curveFromSamples.
    for (auto& curve : mCurve) {
        if (text.count == kTGT_MaxCurvePoints) {
            curve = std::make_unique<CSpline>();
            curve->InitSpline(kSplineData, text.count, 0.0, 1.0);
            for (int32_t i = 0; i < text.count; ++i)
                curve->SetY(i, values[size_t(i)]);
        } else {
            curve = curveFromSamples(values);
        }
    }
    return 0;
}

int16_t TintaraTarget::SaveTargetFile(Gamma* gamma)
{
    if (const int16_t code = CreateTarget())
        return code;
    if (!gamma)
        return 0;
    // -1.0 stands for "no luminance", as in the gamma object's getters. In visual mode both values
    // keep it.
    double black = -1.0, white = -1.0;
    if (gamma->mLuminanceMode != kLumVisual) {
        // The float cast rounds to single precision: 0.3 becomes about 0.300000012. The object and
        // the file then receive the same rounded number, and -1.0 passes through exactly, so
        // comparisons with it still hold.
        black = float(gamma->GetTargetBlackLuminance());
        white = float(gamma->GetTargetWhiteLuminance());
    }
    gamma->SetTargetFileBlackLuminance(black);
    gamma->SetTargetFileWhiteLuminance(white);
    SetBlackLuminance(black);
    SetWhiteLuminance(white);
    giveCurves(*gamma, *this);
    // The Kelvin number can be a code instead of a temperature, so the XYZ white is stored with
    // it; for the native code that is the 6500 K white.
    SetWhitePointKelvin(gamma->GetTargetKelvin());
    SetWhitePoint(gamma->GetTargetWhitePoint());
    SetCurveGamma(gamma->mTargetGamma);
    WriteTarget();
    return CloseTarget();
}

int16_t TintaraTarget::SaveCurveFile(Gamma* gamma)
{
    if (const int16_t code = CreateTarget())
        return code;
    if (!gamma)
        return 0;
    giveCurves(*gamma, *this);
    SetCurveGamma(gamma->mTargetGamma);
    WriteCurve();
    return CloseTarget();
}

int16_t Gamma::OpenTargetFile(TintaraTarget& target)
{
    SaveUndo();
    if (const int16_t code = openAndRead(target))
        return code;
    copyCurves(target, *this);
    // The order of these two calls matters. The XYZ overload sets the white and marks the target
    // as XYZ; the Kelvin overload then puts the file's number in place of that mark. A number from
    // 3000 to 13000 also recomputes the white, any other leaves the file's XYZ standing. Reversed,
    // the file's Kelvin number would be lost.
    SetTargetWhitePoint(target.GetWhitePoint());
    SetTargetWhitePoint(clampKelvin(target.GetWhitePointKelvin()));
    SetTargetFileBlackLuminance(target.GetBlackLuminance());
    SetTargetFileWhiteLuminance(target.GetWhiteLuminance());
    // One recorded luminance is enough for mode 1: black 0.3 with white -1 gives 1, and only -1
    // for both gives the visual mode.
    mLuminanceMode = target.GetBlackLuminance() == -1.0 && target.GetWhiteLuminance() == -1.0 ? 0 : 1;
    applyTargetPath(target, *this, true);
    mTargetGamma = target.GetCurveGamma();  // the number alone: the file's curves stay as read
    TargetHasChanged();
    SaveReset();
    Reset();
    return target.CloseTarget();
}

int16_t Gamma::OpenCurveFile(TintaraTarget& target)
{
    SaveUndo();
    if (const int16_t code = openAndRead(target))
        return code;
    applyTargetPath(target, *this, false);
    copyCurves(target, *this);
    TargetHasChanged();
    // The gamma number is dropped even if the file has one, and the target becomes untitled: its
    // curves now come from a curve file, while its white and luminances are still the earlier
    // ones.
    mTargetGamma = -1.0;
    SetTargetName(GetStringC(kTextUntitledTarget));
    SaveReset();
    Reset();
    return target.CloseTarget();
}

int16_t Gamma::SaveTargetFile(TintaraTarget& target)
{
    double black = GetTargetBlackLuminance(), white = GetTargetWhiteLuminance();
    // Writing -1 for both makes the mode survive a round trip, since OpenTargetFile turns that
    // pair back into mode 0.
    if (mLuminanceMode == kLumVisual)
        black = white = -1.0;
    giveCurves(*this, target);
    target.SetWhitePointKelvin(GetTargetKelvin());
    target.SetWhitePoint(GetTargetWhitePoint());
    target.SetBlackLuminance(black);
    target.SetWhiteLuminance(white);
    target.SetCurveGamma(mTargetGamma);
    if (const int16_t code = target.CreateTarget())
        return code;
    if (const int16_t code = target.WriteTarget())
        return code;
    const int16_t code = target.CloseTarget();
    // A failed create or write has returned by now, so the object does not take the path of a file
    // that was not written.
    applyTargetPath(target, *this, true);
    return code;
}

int16_t Gamma::SaveCurveFile(TintaraTarget& target)
{
    giveCurves(*this, target);
    target.SetCurveGamma(mTargetGamma);
    if (const int16_t code = target.CreateTarget())
        return code;
    if (const int16_t code = target.WriteCurve())
        return code;
    const int16_t code = target.CloseTarget();
    applyTargetPath(target, *this, false);
    return code;
}

}  // namespace zentyr::lutorix
