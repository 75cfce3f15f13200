#pragma once
// The calibration window: every calibration run, full screen without a frame on the display
// being calibrated. On opening it makes the display object gray-only, chooses the task variant
// from the sensor and the display's settings (making the object gray-balanced for the variants
// that need it) and lays its controls over the patch. The luminance steps drive its brightness
// display (ILuminanceViewHost). At completion the patch goes, the controls return to the
// window, "Measuring Completed" blinks with the progress bar every 500 ms in real time
// and Cancel becomes Finish; the result 1 reaches the shell only when Finish closes the window.
// Every control keeps its table name as its object name, so a driver finds it.
#include "common/ui/MeasuringLayout.h"
#include "common/ui/Patch.h"
#include "common/ui/builder/ControlAccess.h"
#include "zentyrcal/engine/CoreSampleDialog.h"
#include "zentyrcal/engine/LuminanceViewHost.h"
#include "zentyrcal/engine/ProfileDialogs.h"
#include "zentyrcal/engine/RoomLightProfileSet.h"
#include "zentyrcal/engine/UpdateMeasurementTimer.h"

#include <QRect>

#include <memory>
#include <span>

class QProgressBar;
class QTimer;

namespace zentyr::ui {
class CBarDisplay;
}

namespace zentyr::engine {

// What the calibration window reaches besides the run's context.
struct CalibrateWindowServices {
    MeasuringWindowServices sound;  // the end-of-reading sound
    LuminanceServices luminance;    // the luminance and gray-balanced variants
    RoomLightServices roomLight;    // the room-light profile set
};

// The task variant and the display object's calibration kind (1 gray only, 2 gray balanced)
// for the window's inputs; the first matching row of the choice decides.
enum class CalibrationVariant { G, GI, GL, GIL, GB, GBL, GBL_ARLS };
struct VariantChoice {
    CalibrationVariant variant;
    int64_t kind;
    bool operator==(const VariantChoice&) const = default;
};
struct VariantInputs {
    int32_t sensorType = 0;  // 1: the ZentyrC
    int64_t ambientLight = 0;
    int64_t luminanceMode = 0;
    int64_t grayBalanced = 0;
    bool realCRT = false;
    int64_t monitorType = 0;
};
VariantChoice chooseCalibrationVariant(const VariantInputs& inputs);

// Where the placement puts the controls on a window covering a display (global geometry), in
// the window's coordinates, kept off the sensor's spot and the check's reach. The patch covers
// the window.
ui::measuring::Layout calibrateLayout(const QRect& windowOnScreen);

class CalibrateDialog : public CoreSampleDialog, public ILuminanceViewHost, public MeasurementTimerReceiver {
    Q_OBJECT
public:
    CalibrateDialog(const ui::DialogContext& ui, EngineContext engine, CalibrateWindowServices services);
    ~CalibrateDialog() override;

    static std::span<const ui::builder::ControlSpec> controlTable();

    // The base's set-up with the selector, the brightness display hidden, then the first step.
    // A window that could not open (no display object) ends with its code here.
    int64_t FinishCreateSelf(int64_t listId);

    // Handlers.
    void ID_Update_Action() { OnUpdateLuminance(); }
    void m_CheckBlackWhite_Action();
    void ID_Continue_Action() { OnOK(); }
    void ID_Cancel_Action();
    void TimerFinishClue_Action();
    void Event_Completed();
    // A press on the disabled Continue (edges included) posts the click-Update-first box.
    bool Event_MouseDown(int x, int y);
    void Event_ToggleProgressBar(bool visible);
    void Event_UpdateProgressBar(int percent);

    // The brightness display.
    void HideCheckButton() override;
    void ShowCheckButton() override;
    void SetCheckButtonBlack() override;
    void SetCheckButtonWhite() override;
    void HideLuminanceBar() override { ShowHideLuminanceBar(false); }
    void ShowLuminanceBar() override { ShowHideLuminanceBar(true); }
    void ShowHideLuminanceBar(bool show);
    void ShowUpdateLuminance() override;
    void HideUpdateLuminance() override;
    void UpdateLuminance() override;
    void OnUpdateLuminance();
    // A refresh tick: OnUpdateLuminance, any error dropped.
    void OnMeasurementTimer() override;
    // The refresh timer of a continuous measuring the window never starts; nothing assigns it.
    std::unique_ptr<UpdateMeasurementTimer> mMeasureTimer;
    void SetIcon(int64_t) override {}
    void SetLevelDisplay(double value, int64_t mode) override;
    void PositionControlsOnThisDevice();

    bool finishClueRunning() const;
    // The code a window that could not open ends with; 0 when it opened.
    int64_t openFailure() const { return m_openFailure; }

    // The controls, by their names.
    ZENTYR_CONTROL(ui::Patch, Patch1)
    ZENTYR_CONTROL(QLabel, FinishMsg1)
    ZENTYR_CONTROL(QLabel, FinishMsg2)
    ZENTYR_CONTROL(QLabel, m_CurVal)
    ui::CBarDisplay* m_BarDisplay() const;
    ZENTYR_CONTROL(QPushButton, ID_Update)
    ZENTYR_CONTROL(QPushButton, m_CheckBlackWhite)
    ZENTYR_CONTROL(QPushButton, ID_Continue)
    ZENTYR_CONTROL(QLabel, UpdateMsg)
    ZENTYR_CONTROL(QPushButton, ID_Cancel)
    QProgressBar* DProgressBar1() const;
    QTimer* TimerFinishClue() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();
    void makeVariant();
    // The controls laid over the patch, in the order they move to it and back.
    std::vector<QWidget*> overlaidControls() const;
    void moveControlsTo(QWidget* parent);
    // The deferred OK box (250 ms later) on the display, with its don't-show-again key or none.
    void postBox(const QString& message, bool dontShowAgain, const char* key, int placement,
                 display::DisplayId display);
    void stopFinishClue();

    CalibrateWindowServices m_services;
    ui::measuring::Layout m_layout;
    int64_t m_openFailure = 0;
};

}  // namespace zentyr::engine
