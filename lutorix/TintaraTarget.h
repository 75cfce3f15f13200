#pragma once
// One target (".tgt") or curve (".crv") file, or a "Target.txt" text curve: opening, creating,
// reading and writing it, and what was read. It also reads the header, white point and private
// record of any display profile handed to it (SetProfileRef).
//
// Reading never trusts the file: each tone-curve tag is read with its own size and type, curve
// counts above 256 are refused, and private-record fields beyond the tag read as 0. A curve no
// calibration can reach (TargetCurveChecks.h) is refused with code 2, the point named, when the
// file is read as a target (a text curve always is; a profile by CheckTargetCurves). A `para`
// curve other than a pure power law is kept at 256 points.
#include "lutorix/LutorixTypes.h"
#include "lutorix/ProfileElements.h"
#include "lutorix/Spline.h"
#include "lutorix/TargetCurveChecks.h"

#include <QByteArray>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentyr::lutorix {

class Gamma;

constexpr int16_t kTGT_ErrNoCurve = 130;
constexpr int16_t kTGT_ErrBadCurveTag = 131;  // a tone-curve tag that is truncated or holds over 256 entries
constexpr int16_t kTGT_ErrCurveRefused = 2;   // a curve no calibration can reach (TargetCurveChecks.h)
constexpr int16_t kTGT_ErrNoPrivateData = 88;
constexpr int16_t kTGT_ErrNoMeasurements = 888;
constexpr int kTGT_MaxCurvePoints = 256;

// The outcome of reading a "Target.txt" text: 0, or 2 for a count outside 2..256, missing values
// or a curve no calibration can reach.
struct TargetText {
    int16_t code = 0;
    int32_t count = 0;
    std::optional<CurveRefusal> refusal;  ///< the point (from 0) that refuses the curve, and why
    std::vector<float> values;
};
TargetText parseTargetText(const QByteArray& text);
// A linear curve through the samples at even x over 0..1: counts 3, 5 and 11 kept, others
// resampled to 11 points.
std::unique_ptr<CSpline> curveFromSamples(const std::vector<double>& values);

class TintaraTarget {
public:
    TintaraTarget();
    virtual ~TintaraTarget();
    TintaraTarget(const TintaraTarget&) = delete;
    TintaraTarget& operator=(const TintaraTarget&) = delete;

    virtual void SetCFURL(const QUrl& url) { mURL = url; }
    virtual QUrl GetCFURL() const { return mURL; }
    virtual void SetPath(const char* path) { mPath = path; }
    virtual const char* GetPath() const { return mPath; }
    virtual int16_t WriteCurve();
    virtual int16_t SaveCurveFile(Gamma* gamma);
    virtual int16_t ReadTarget();
    virtual int16_t WriteTarget();
    virtual int16_t SaveTargetFile(Gamma* gamma);
    virtual bool IsDisplayTarget();
    virtual void GetTargetName(char* name) const;  // 1024 bytes
    virtual void GetTargetPath(char* path) const;  // 1024 bytes, colon-separated
    virtual CSpline* GetRedTarget() const { return mCurve[0].get(); }
    virtual CSpline* GetGreenTarget() const { return mCurve[1].get(); }
    virtual CSpline* GetBlueTarget() const { return mCurve[2].get(); }
    virtual xyzColor GetWhitePoint() const { return mWhitePoint; }
    virtual int32_t GetWhitePointKelvin() const { return mWhitePointCode; }
    virtual double GetWhiteLuminance() const { return mWhiteLuminance; }
    virtual double GetBlackLuminance() const { return mBlackLuminance; }
    virtual void SetWhiteLuminance(double value) { mWhiteLuminance = value; }
    virtual void SetBlackLuminance(double value) { mBlackLuminance = value; }
    virtual void SetRedTarget(const CSpline* curve) { setCurve(0, curve); }
    virtual void SetGreenTarget(const CSpline* curve) { setCurve(1, curve); }
    virtual void SetBlueTarget(const CSpline* curve) { setCurve(2, curve); }
    virtual void SetWhitePoint(const xyzColor& white) { mWhitePoint = white; }
    virtual void SetWhitePointKelvin(int32_t code) { mWhitePointCode = code; }
    virtual double GetCurveGamma() const { return mCurveGamma; }
    virtual void SetCurveGamma(double gamma) { mCurveGamma = gamma; }
    virtual int16_t OpenTarget();
    virtual int16_t CloseTarget();
    virtual int16_t CreateTarget();
    virtual uint32_t GetPlatform() const { return mHeader.platform; }
    virtual int16_t SetProfileRef(std::unique_ptr<ProfileElements> profile);
    virtual uint32_t PD_GetVersion() const { return mPrivateVersion; }
    virtual int32_t PD_GetDisplayType() const;
    virtual double PD_GetTargetGamma() const;
    virtual int32_t PD_GetTargetKelvin() const;
    virtual xyzColor PD_GetTargetWhitePoint() const;
    virtual int32_t PD_GetLuminanceMode() const;
    virtual double PD_GetTargetBlackLuminance() const;
    virtual double PD_GetTargetWhiteLuminance() const;
    virtual int32_t PD_GetGrayBalanced() const;
    virtual int32_t PD_GetAmbientLight() const;
    virtual int32_t PD_GetByteOrder() const;
    virtual void PD_GetRawTimeStamp(char stamps[4][12]) const;
    virtual const QByteArray* PD_GetPrivateData() const { return mPrivateData.isEmpty() ? nullptr : &mPrivateData; }
    virtual int16_t PD_GetRGBW(xyzColor* red, xyzColor* green, xyzColor* blue, xyzColor* white) const;

    int16_t ReadTargetFromText(const char* path);
    // The curves read as a display's target: 0, or kTGT_ErrCurveRefused, reported as a failed
    // read naming the file, the tag and the point, for a curve no calibration can reach.
    int16_t CheckTargetCurves() const;
    void SetupTargetHeader();
    int16_t CheckProfileVersion();
    int16_t CheckProfileClass();
    int16_t CreateGammaTarget(double gamma, int32_t points);
    int16_t DetermineCurveGamma(const CSpline* curve, double* gamma, double* error) const;

    const IccHeader& header() const { return mHeader; }
    ProfileElements* profile() const { return mProfile.get(); }

private:
    void setCurve(int channel, const CSpline* curve);
    int16_t readStep(int* step);
    int16_t readCurves();
    int16_t writeCurveTags();
    void reportWriteFailure(int16_t code, int line) const;
    void reportReadFailure(int16_t code, int step, const std::string& cause) const;

    std::unique_ptr<ProfileElements> mProfile;
    IccHeader mHeader;
    QUrl mURL;
    const char* mPath = nullptr;
    std::unique_ptr<CSpline> mCurve[3];
    xyzColor mWhitePoint;
    int32_t mWhitePointCode = 0;
    double mWhiteLuminance = -1.0;
    double mBlackLuminance = -1.0;
    double mCurveGamma = 2.2;
    uint32_t mPrivateVersion = 0;
    QByteArray mPrivateData;
    std::string mCurveRefusal;  // why no calibration reaches the curves read, naming the tag and the point
};

}  // namespace zentyr::lutorix
