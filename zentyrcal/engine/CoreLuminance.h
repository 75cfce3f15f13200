#pragma once
// The task with a white and a black luminance target. The program never turns a display's own
// controls: it stops the timer, shows a black or white patch, a prompt and the luminance bar
// on its calibration window (ILuminanceViewHost) and waits for the user's Continue. Views and
// brightness steps are in CoreLuminance.cpp, readings and the stability wait in
// LuminanceMeasurement.cpp, the dispatcher and record keeping in LuminanceDispatch.cpp, the
// white point and luminance loop in LuminanceIteration.cpp.
#include "common/colour/ThreePointAverage.h"
#include "common/store/device/VideoLut.h"
#include "zentyrcal/engine/CoreIterative.h"
#include "zentyrcal/engine/LuminanceViewHost.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <vector>

namespace zentyr::ui {
class CursorControl;
}

namespace zentyr::engine {

// What the luminance tasks reach besides the engine's context.
struct LuminanceServices {
    // The local date and time the record's measurement stamps use; the system's without one.
    std::function<QDateTime()> now;
    std::function<bool()> fullCalibration;  // Globals.gFullCalibration
    // The display's current name as the system reports it (DeviceSupport.GetMonitorNameNEW).
    std::function<QString(display::DisplayId)> monitorName;
    ui::CursorControl* cursor = nullptr;
};

class CoreLuminance : public CoreIterative {
public:
    CoreLuminance(EngineContext context, LuminanceServices services);

    int64_t Dispatch(int64_t& completed) override;
    void DownloadCorrection() override;
    int64_t MeasureLuminance(double& luminance) override;
    bool BlackLum() override { return mLumMode == 1; }
    // The black-level view asks for the Brightness control; the white-level view for the
    // control the display sets its white with (WhiteWithBrightness).
    bool AsksForBrightness() override { return mLumMode != 2 || WhiteWithBrightness(); }
    // A display with a backlight control, or a projector, sets its white with Brightness.
    bool WhiteWithBrightness() const;
    void CheckButtonHit() override;
    void SetWhiteLuminanceInit(bool showCheck, bool showUpdate) override;

    // The black-level and white-level views on the calibration window.
    virtual void BlackWhiteLuminanceSet();
    virtual void SetBlackLuminanceInit(bool showCheck, bool showUpdate);
    // False when the display has neither a contrast nor a backlight control: no view opened.
    virtual bool SetBlackWhiteLuminanceInit();
    virtual bool WhiteLum() { return mLumMode == 2; }

    // Brightness steps.
    virtual bool BrightnessAdjust();
    virtual void BrightnessAdjustInit();
    virtual void BrightnessRestore() {}
    virtual void BrightnessSaveCurrent() {}
    virtual void BrightnessSet(float) {}
    virtual void BrightnessSetMax();

    virtual void DownloadCorrectionWPWL(int64_t includeLuminance);
    // True when the maximum luminance must be measured in this run.
    virtual bool FullCal();
    // One pass of the white point and luminance loop; done 1 when it has finished. A non-zero
    // result (a failed LUT read or reading) ends the run.
    virtual int64_t IterateWPWL(bool viaCorrection, int64_t& done);

    // Readings.
    virtual int64_t LuminanceMeasureMax();
    virtual int64_t LuminanceMeasureMid() { return 0; }
    virtual int64_t LuminanceMeasureMin() { return 0; }
    // One reading of the stability wait; stable tells whether the white has settled. A failed
    // reading's code is returned (the reading routine has told the user).
    virtual int64_t LuminanceStable(bool& stable);
    bool LuminanceStable();
    bool LuminanceStable(int64_t mode);

    // The targets a view fills in when none is set.
    static double blackTargetFor(double reading);
    static double whiteTargetFor(double reading);

    // The saved video LUT of the brightness adjustment (not CoreIterative's curves).
    store::ChannelArray mBluLUT, mGrnLUT, mRedLUT;
    float mHiBound = 1.0f;
    int64_t mIterCountXXX = 0;
    float mLoBound = 0.0f;
    std::optional<colour::ThreePointAverage> mLuminanceStableAverage;
    QString mLuminanceStableMessage;
    std::optional<system::Clock::Duration> mLuminanceStableStart;  // on the engine's clock
    double mLuminanceTotalChange = 0;
    int64_t mLumMode = 0;
    int64_t mLUTEntryCount = 0;
    double mMaxLuminance = -1, mMidLuminance = -1, mMinLuminance = -1;
    bool mValidLUT = false;

protected:
    const LuminanceServices& services() const { return m_services; }
    QDateTime now() const;
    // The calibration window, or nullptr without a window; another kind of window is refused.
    ILuminanceViewHost* viewHost() const;
    bool hasControl(store::RecordGamma::Field field) const;
    // The closing steps' part: check button, luminance bar and Update button hidden.
    static void hideViewControls(ILuminanceViewHost& host);
    // Waits ticks / 60 s on the engine's clock while events go on.
    void waitTicks(double ticks, bool sleeping);
    void cursorShow();
    void cursorHide();

private:
    struct LuminanceRow;
    struct LuminanceTick;
    static const std::vector<LuminanceRow>& luminanceTable();
    // Steps 81 and 97: a measurement stored under key when it is set.
    int64_t storeMeasurement(int64_t result, double value, const char* key);
    int64_t storeMaximum(int64_t result);

    LuminanceServices m_services;
};

}  // namespace zentyr::engine
