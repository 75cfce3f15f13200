#pragma once
// What the curve windows use of the display objects: one display's curves and target
// (CurveGamma, a Lutorix object), the tracker's list and the current display (CurveDisplays),
// and what the windows reach of the program (CurveWindowServices). LibraryCurveDisplays is the
// library's form.
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::tools {

// Curve points pass as 11 doubles: point i is the output at input i / 10, both 0 to 1.
inline constexpr int kCurvePoints = 11;

class CurveGamma {
public:
    virtual ~CurveGamma() = default;
    // The same display object answers the same identity.
    virtual const void* identity() const = 0;

    // Channel 0 red, 1 green, 2 blue; false, the points untouched, when the object has no such curve.
    virtual bool GetTarget(int32_t channel, std::vector<double>& points) const = 0;
    virtual void SetTarget(int32_t channel, const std::vector<double>& points) = 0;
    // The channel's target curve whole, as the library keeps it (kind, points, range), for a
    // copy put back exactly; empty when the object keeps no such form.
    virtual std::vector<double> targetSpline(int32_t) const { return {}; }
    virtual bool setTargetSpline(int32_t, const std::vector<double>&) { return false; }
    virtual bool GetUncalibrated(int32_t channel, std::vector<double>& points) const = 0;
    virtual bool GetCalibrated(int32_t channel, std::vector<double>& points) const = 0;
    virtual bool GetCorrection(int32_t channel, std::vector<double>& points) const = 0;

    virtual double GetTargetGamma() const = 0;
    virtual void SetTargetGamma(double gamma) = 0;     // the number alone
    virtual void SetTargetGammaExt(double gamma) = 0;  // the target curves rebuilt from it
    virtual QString GetTargetName() const = 0;
    virtual void SetTargetName(const QString& name) = 0;
    virtual void SetCurveName(const QString& name) = 0;
    virtual uint32_t GetMonitorHandle() const = 0;
    virtual int32_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance) = 0;
    // DisplayInfo.GetValue of "DisplayNameUser", empty by default.
    virtual QString displayName() const = 0;
};
using CurveGammaPtr = std::shared_ptr<CurveGamma>;

class CurveDisplays {
public:
    virtual ~CurveDisplays() = default;
    // Globals.gGamma; none without a display.
    virtual CurveGammaPtr current() = 0;
    // LutorixTracker.GetCurrentGammaObject.
    virtual CurveGammaPtr trackerCurrent() = 0;
    // GetFirstGammaObject, then GetNextGammaObject until none: the tracker's order.
    virtual std::vector<CurveGammaPtr> all() = 0;
    virtual int count() = 0;
    // GetGammaObject; none for an index outside the tracker.
    virtual CurveGammaPtr at(int index) = 0;
    // DeviceSupport.GetWhitepointLUT: 0 and the LUT's white entries (0-255), else the error code.
    virtual int64_t GetWhitepointLUT(uint32_t display, int64_t& red, int64_t& green, int64_t& blue) = 0;
};

// What the curve windows reach of the program; what is missing is not done.
struct CurveWindowServices {
    CurveDisplays* displays = nullptr;
    ui::DialogService* dialogs = nullptr;                            // the message box of a LUT that cannot be read
    std::function<QRect()> mainScreen;                               // screen 0, for the square rule
    std::function<void(const QString&)> displayHelpFile;             // Utils.DisplayHelpFile
    std::function<void()> saveTarget;                                // App.SaveTarget
    std::function<int64_t(QString& name, QString& path)> saveCurve;  // App.SaveCurve
    std::function<void()> refreshInformation;                        // Information.SetInfo(nil) while it is open
    std::function<void()> refreshCurves;                             // Curves.SetGraphs(nil) while it is open
    std::function<void()> refreshCurvesEdit;                         // CurvesEdit.SetGraphs while it is open
    std::function<void()> closed;                                    // the window's global back to none
};

}  // namespace zentyr::tools
