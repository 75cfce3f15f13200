#pragma once
// What the programs call on a display object of the calibration library (plug-in class
// Lutorix, or one of its calibration kinds): the record members plus the readings, the
// hand-over of ramps, the correction and the target. GammaObject is the library's proxy;
// tests use doubles.
#include "common/colour/Types.h"
#include "common/plugins/ProxyCodes.h"
#include "common/store/records/RecordGamma.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentyr::plugins {

// The library's class of a display object: plain Lutorix or a calibration kind.
enum class GammaKind { Lutorix, CalG, CalGB, CalRGB };

// A ramp in the library's layout: 32 records of 24 bytes, each X, Y, Z as doubles in the
// machine's byte order. The library copies what it is handed and keeps no reference.
inline constexpr int kSampleRecords = 32;
inline constexpr size_t kSampleRecordBytes = 3 * sizeof(double);
using SampleBlock = std::array<std::byte, kSampleRecords * kSampleRecordBytes>;
static_assert(sizeof(SampleBlock) == 768);

// SaveProfileToDisk's code for a name that leaves no file name once cleaned (dots alone, a
// profile extension alone).
inline constexpr int32_t kBadProfileName = -37;

class IGamma : public store::RecordGamma {
public:
    using XYZ = colour::XYZColor;

    virtual GammaKind kind() const = 0;

    virtual void SetUncorrectedBlack(const XYZ& color) = 0;
    virtual XYZ GetUncorrectedBlack() const = 0;
    virtual void SetUncorrectedGray(const XYZ& color) = 0;
    virtual void SetUncorrectedWhite(const XYZ& color) = 0;
    virtual XYZ GetUncorrectedWhite() const = 0;
    virtual void SetUncWhiteTrue(const XYZ& color) = 0;
    virtual void SetCorrectedBlack(const XYZ& color) = 0;
    virtual void SetCorrectedGray(const XYZ& color) = 0;
    virtual void SetCorrectedWhite(const XYZ& color) = 0;
    virtual XYZ GetCorrectedWhite() const = 0;
    virtual XYZ GetCorrectedGray() const = 0;
    virtual XYZ GetCorrectedBlack() const = 0;
    virtual XYZ GetUncorrectedRed() const = 0;
    virtual XYZ GetUncorrectedGreen() const = 0;
    virtual XYZ GetUncorrectedBlue() const = 0;
    virtual double GetCorrectedWhiteLuminance() const = 0;
    virtual void SetPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue) = 0;
    virtual void SetCorrectedPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue) = 0;
    virtual int32_t InitRGBXYZ(XYZ& red, XYZ& green, XYZ& blue, XYZ& white) = 0;

    // Ramps of count records (count ≤ kSampleRecords).
    virtual int32_t SetSamples(int32_t count, const SampleBlock& samples) = 0;
    virtual int32_t SetCorrected(int32_t count, const SampleBlock& gray) = 0;
    // The kind members: kMemberMissing on an object of another kind.
    virtual int32_t CalG_SetSamples(int32_t count, const SampleBlock& gray) = 0;
    // The drive (0-1) each reading of the ramps handed over last was painted at, in order.
    virtual int32_t SetSampleLevels(const std::vector<double>& levels) = 0;
    virtual int32_t CalGB_SetSamplesG(int32_t count, const SampleBlock& gray) = 0;
    virtual int32_t CalGB_SetSamplesRGBG(int32_t count, const SampleBlock& red, const SampleBlock& green,
                                         const SampleBlock& blue, const SampleBlock& gray) = 0;

    virtual int32_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance = 0) = 0;
    virtual int32_t ApplyCorrectionWP(int32_t reportErrors, int32_t includeLuminance) = 0;
    // The channel's correction at points.size() evenly spaced inputs.
    virtual bool GetCorrection(int32_t channel, std::vector<double>& points) const = 0;
    virtual int32_t SetLinear() = 0;
    virtual void SetCalibrationDateTime() = 0;
    virtual uint32_t GetRawTimeStamp(int32_t ramp) const = 0;
    virtual void SetWhitePointScale(int32_t red, int32_t green, int32_t blue) = 0;

    // Lutorix.mLuminanceMode: 0 the target has no measured luminance, 1 it has one.
    virtual int64_t mLuminanceMode() const = 0;
    virtual double GetTargetGamma() const = 0;
    virtual void SetTargetGamma(double gamma) = 0;
    virtual int32_t GetTargetKelvin() const = 0;
    virtual XYZ GetTargetWhitePoint() const = 0;
    // 1 when the three target curves agree at 50 % (gray gets the target white), else 0 and
    // the gray through the display's primaries.
    virtual int32_t GetTargetGray(XYZ& gray) const = 0;
    virtual double GetTargetBlackLuminance() const = 0;
    virtual double GetTargetWhiteLuminance() const = 0;
    virtual void SetUserBlackLuminance(double value) = 0;
    virtual void SetUserWhiteLuminance(double value) = 0;

    virtual QString GetProfileMonitorName() const = 0;
    virtual QString GetProfileSensorSN() const = 0;

    // Lutorix.mAmbientLight (2: one profile per room-light level) and mGrayBalanced.
    virtual int64_t mAmbientLight() const = 0;
    virtual int64_t mGrayBalanced() const = 0;
    // The target file's white luminance, which GetTargetWhiteLuminance answers from then on.
    virtual void SetTargetFileWhiteLuminance(double value) = 0;
    // The library's SaveProfileToDisk with the private QV02 text: "<name>.icc" in the user's
    // profile folder, the display's profile when setSysProfile; 0 or the library's code.
    virtual int32_t SaveProfileToDisk(const QString& name, const QString& qv02Text, int32_t singlePointGamma,
                                      bool setSysProfile) = 0;
};

}  // namespace zentyr::plugins
