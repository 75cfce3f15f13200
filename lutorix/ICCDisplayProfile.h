#pragma once
// Writes the ICC display profile of a calibrated display: the base header, description and
// copyright, then `wtpt`, the colorants, the tone curves, `chad` (version 4), `vcgt` with its
// private copy `QV00`, and the private record `TCPt` and text `QV02`.
#include "lutorix/Gamma.h"
#include "lutorix/ICCProfile.h"
#include "lutorix/LutorixTypes.h"
#include "lutorix/Spline.h"

#include <cstdint>
#include <memory>

namespace zentyr::lutorix {

constexpr int16_t kErrMissingCurves = 1024;
constexpr int16_t kErrColorantMatrix = 6276;

class ICCDisplayProfile : public ICCProfile {
public:
    ICCDisplayProfile() = default;
    ~ICCDisplayProfile() override;

    void SetProfileWhitePoint(const xyzColor& white);
    // 0, or the code already reported when the primaries give no colorants (the floor values
    // or the unscaled primaries then stand in for them).
    int32_t SetProfilePhosphors(const xyzColor& red, const xyzColor& green, const xyzColor& blue);
    void SetTRCGamma(float red, float green, float blue);
    void SetTRCSplines(CSpline* red, CSpline* green, CSpline* blue);
    int16_t CreateTRCSplines();
    void SetProfileWhiteLuminance(double value) { mWhiteLuminance = value; }
    void SetProfileBlackLuminance(double value) { mBlackLuminance = value; }

    int16_t WriteDisplayProfile(Gamma& gamma);
    int16_t WriteColorantTags();
    int16_t WriteTRCGamma();
    int16_t WriteTRCGammaUsingPara();
    int16_t WriteTRCSplines();
    int16_t WriteAdaptationMatrix();
    int16_t WriteGammaTable(Gamma& gamma);
    // PrivateTags.cpp
    int16_t WritePrivateTag(Gamma& gamma);
    void PrivateTagV1(uint8_t* record);
    void PrivateTagV2(Gamma& gamma, uint8_t* record);
    void PrivateTagV3(Gamma& gamma, uint8_t* record);
    void PrivateTagV4(Gamma& gamma, uint8_t* record);
    void PrivateTagV5(Gamma& gamma, uint8_t* record);
    int16_t WriteQV02Tag(Gamma& gamma);

    const Fixed* colorants() const { return mColorants; }

private:
    int32_t SetColorantTags(const xyzColor& red, const xyzColor& green, const xyzColor& blue);
    int32_t SetProfilePhosphorsXXX(const xyzColor& red, const xyzColor& green, const xyzColor& blue);
    void releaseCurves();

    xyzColor mWhitePoint;
    Fixed mNormalisedWhite[3] = {};
    Fixed mColorants[9] = {};
    int16_t mOwnsCurves = 0;
    CSpline* mRedCurve = nullptr;
    CSpline* mGreenCurve = nullptr;
    CSpline* mBlueCurve = nullptr;
    float mRedGamma = 0.0f;
    float mGreenGamma = 0.0f;
    float mBlueGamma = 0.0f;
    double mBlackLuminance = -1.0;
    double mWhiteLuminance = -1.0;
};

}  // namespace zentyr::lutorix
