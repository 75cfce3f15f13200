#pragma once
// Display tuning by eye: brightness, gamma and white point over a finished calibration, live
// in the video LUT, kept in the display's current profile (TuneValuesTag.h).
//
// The display's correction is held as three kept curves, one per channel: linear splines of
// 17 points at x = i/16, y in the units of the LUT they were sampled from (no normalisation).
// For an inner point j of channel c with local exponent e_j = ln(y_j / T_c) / ln(x_j) on a
// curve of top value T_c, the adjusted curve is
//     y'_j = b · g_c · T_c · x_j^(e_j + d),   top b · g_c · T_c,   point 0 unchanged,
// with b the brightness factor, d the gamma offset and g_c the channel's gain. Adjustments
// always start from the kept curves, so they never accumulate.
#include "common/colour/Spline.h"
#include "common/store/device/VideoLut.h"
#include "common/store/records/RecordGamma.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"
#include "zentyrcal/pagekit/TuneValuesTag.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QDomNode;

namespace zentyr::pages {

class ZentyrTune {
public:
    using Curves = std::array<std::unique_ptr<colour::Spline>, 3>;
    static constexpr int kCurvePoints = 17;

    // The display's video LUT through `displays`, its current profile through `device`.
    ZentyrTune(display::DisplayServices& displays, colordevice::ColorDevice& device);

    // The kept curves from the LUT the display's current profile had before any tuning (QV00,
    // else vcgt; the 256-entry identity when neither reads).
    void InitFromProfile(const store::RecordGamma& gamma);
    // The kept curves from the display's video LUT.
    void InitFromVideo(const store::RecordGamma& gamma);
    // The smallest and largest local exponent of the kept curves; 0 without curves.
    double GetGammaMin() const { return mGammaMin; }
    double GetGammaMax() const { return mGammaMax; }
    // Loads the kept curves, adjusted, into the display's video LUT; the neutral adjustments
    // load the table the curves were sampled from, as it was read. Without curves, or when a
    // channel would collapse below an eighth of the brightest top, nothing is written. A table
    // that is the current profile's own calibration (the page opened, "after" again, the saved
    // tuning) is the display's calibration shown again (ColorDevice::showCalibration): where a
    // desktop's colour daemon keeps the display, its ramp stays, night light and all.
    void AdjustLUT(const store::RecordGamma& gamma, const Adjustments& adjustment);

    // The values kept in QV01; both arrays stay as they are when it cannot be read.
    void TuneValuesLoad(const store::RecordGamma& gamma, SliderPositions& sliders, Adjustments& adjustments) const;
    // These return 0, or the status of the step that failed; a failed save leaves the file as it was.
    int64_t TuneValuesSave(const store::RecordGamma& gamma, const SliderPositions& sliders,
                           const Adjustments& adjustments) const;
    // The LUT now in the display as the profile's vcgt (256 or 1024 entries); nothing to write
    // where the display shows the profile's own calibration (AdjustLUT).
    int64_t UpdateMonitorProfileVCGT(const store::RecordGamma& gamma) const;
    int64_t TuneValuesDelete(const store::RecordGamma& gamma) const { return Remove(m_device, gamma); }

    // Whether the display's current profile is tuned (carries QV01).
    static bool Active(colordevice::ColorDevice& device, const store::RecordGamma& gamma);
    // The XML text of QV01; empty when there is none or it cannot be read.
    static QString GetXML(colordevice::ColorDevice& device, const store::RecordGamma& gamma);
    // Untunes the profile in one update: QV01 goes and vcgt becomes QV00 again (vcgt stays
    // without QV00). The display's assignment and video LUT are not touched.
    static int64_t Remove(colordevice::ColorDevice& device, const store::RecordGamma& gamma);

    static void ParseXmlToDict(QHash<QString, QString>& dictionary, const QDomNode& node);
    static store::OSType SwapOSTypeBigToHost(store::OSType code);

    int64_t entryCount() const { return mEntryCount; }
    // The kept curve of a channel (0 red, 1 green, 2 blue); nullptr before an initialisation.
    const colour::Spline* keptCurve(int channel) const { return mLutSpline.at(static_cast<size_t>(channel)).get(); }
    const std::array<QString, 4>& sliderNames() const { return mSliderName; }
    const std::array<QString, 5>& adjustmentNames() const { return mAdjustmentName; }

private:
    void Init(const store::RecordGamma& gamma, const store::ChannelArray& red, const store::ChannelArray& green,
              const store::ChannelArray& blue);
    void clearCurves();
    static void AdjustGamma(Curves& curves, double offset);
    void AdjustBrightness(Curves& curves, double factor) const;
    void AdjustWhitePoint(Curves& curves, double red, double green, double blue) const;
    // Whether the table is the display's current profile's vcgt, within a step of the coarser.
    bool isProfilesCalibration(display::DisplayId id, const std::array<store::ChannelArray, 3>& lut) const;

    std::array<QString, 5> mAdjustmentName;
    int64_t mEntryCount = 256;
    double mGammaMax = 0.0;
    double mGammaMin = 0.0;
    Curves mLutSpline;
    std::array<store::ChannelArray, 3> mLut;  ///< the table the kept curves were sampled from
    std::array<QString, 4> mSliderName;
    bool mShowsProfile = false;  ///< the last AdjustLUT showed the profile's own calibration

    display::DisplayServices& m_displays;
    colordevice::ColorDevice& m_device;
};

}  // namespace zentyr::pages
