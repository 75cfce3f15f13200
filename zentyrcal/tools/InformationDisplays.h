#pragma once
// What the information window reads of the display objects: one display's readings, target
// and fitted gammas (InformationGamma, a Lutorix object), the tracker's list and the current
// display (InformationDisplays), and what the window reaches of the program
// (InformationServices). LibraryInformationDisplays is the library's form.
#include "common/colour/Types.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zentyr::ui {
struct DialogContext;
}

namespace zentyr::tools {

// Luminances in cd/m² and readings as XYZ with Y in cd/m²; -1 (a Y of -1) where none was
// taken or set. The flags are 1 or 0.
class InformationGamma {
public:
    using XYZ = colour::XYZColor;
    virtual ~InformationGamma() = default;

    virtual int32_t HasBeenCalibrated() const = 0;
    virtual int32_t HasBeenCalibratedToTargetTemp() const = 0;
    virtual int32_t HasBeenValidated() const = 0;
    virtual int64_t mLuminanceMode() const = 0;  // 1: a luminance target applies

    virtual double GetUncWhiteLumTrue() const = 0;
    virtual double GetUncorrectedBlackLuminance() const = 0;
    virtual double GetTargetWhiteLuminance() const = 0;
    virtual double GetTargetBlackLuminance() const = 0;
    virtual double GetCorrectedWhiteLuminance() const = 0;
    virtual double GetCorrectedBlackLuminance() const = 0;

    virtual XYZ GetUncorrectedWhite() const = 0;
    virtual XYZ GetCorrectedWhite() const = 0;
    virtual XYZ GetCorrectedGray() const = 0;
    virtual XYZ GetUncorrectedRed() const = 0;
    virtual XYZ GetUncorrectedGreen() const = 0;
    virtual XYZ GetUncorrectedBlue() const = 0;
    virtual XYZ GetCorrectedRed() const = 0;
    virtual XYZ GetCorrectedGreen() const = 0;
    virtual XYZ GetCorrectedBlue() const = 0;

    virtual XYZ GetTargetWhitePoint() const = 0;
    virtual int32_t GetTargetKelvin() const = 0;  // -1: the display's own white stays
    virtual double GetTargetGamma() const = 0;    // -1 none, 0 not adjusted
    // 1 when the target's three curves agree at 50 %.
    virtual int32_t GetTargetGray(XYZ& gray) const = 0;
    // Gamma and fit of the gray ramp after and before correction; both 0 without one.
    virtual int32_t GammaCalibrated(double& gamma, double& fit) const = 0;
    virtual int32_t GammaUncalibrated(double& gamma, double& fit) const = 0;

    // DisplayInfo.GetValue of "DisplayNameUser", empty by default.
    virtual QString displayName() const = 0;
};
using InformationGammaPtr = std::shared_ptr<InformationGamma>;

class InformationDisplays {
public:
    virtual ~InformationDisplays() = default;
    // Globals.gGamma; none without a display.
    virtual InformationGammaPtr current() = 0;
    // LutorixTracker.GetCurrentGammaObject and GetCurrentGammaIndex.
    virtual InformationGammaPtr trackerCurrent() = 0;
    virtual int currentIndex() = 0;
    // GetFirstGammaObject, then GetNextGammaObject until none: the tracker's order.
    virtual std::vector<InformationGammaPtr> all() = 0;
    virtual int count() = 0;
    // GetGammaObject; none for an index outside the tracker.
    virtual InformationGammaPtr at(int index) = 0;
};

// What the window reaches of the program; what is missing is not done.
struct InformationServices {
    const ui::DialogContext* context = nullptr;  // none: no window can be made
    InformationDisplays* displays = nullptr;
    std::function<QString()> language;                    // Kzm_21_Strings.kLanguage when not given
    std::function<void(const QString&)> displayHelpFile;  // Utils.DisplayHelpFile
    std::function<bool()> printing;                       // Globals.gPrinting
    std::function<void(const QWidget&)> closed;           // Globals.gInfo back to none when it holds the window
};

}  // namespace zentyr::tools
