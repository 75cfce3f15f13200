#pragma once
// The pre-calibration window: the whole display is the measuring patch; once the task has read
// the display it shows a readings panel (target and current chromaticity, temperature and
// luminance, the difference, the balance chart) while the user adjusts the display and presses
// Update. Continue runs the task's last step and closes; Cancel abandons the step. The window
// handles no Completed and shows no finish cue.
#include "common/ui/MeasuringLayout.h"
#include "common/ui/Patch.h"
#include "common/ui/builder/ControlAccess.h"
#include "zentyrcal/engine/CoreSampleDialog.h"
#include "zentyrcal/engine/PreCal.h"
#include "zentyrcal/engine/PreCalChart.h"
#include "zentyrcal/engine/UpdateMeasurementTimer.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>

#include <memory>
#include <utility>
#include <vector>
#include <span>

namespace zentyr::engine {

// The places one layout pass gives on a window covering a display (global geometry), in the
// window's coordinates, from the Update button's width, kept off the sensor's spot and the
// check's reach; every pass starts from the design sizes. On a screen lower than the readings
// panel, its chart ("Canvas1") and its table stand apart, "GraphicCanvas" then the table's place.
ui::measuring::Layout preCalLayout(const QRect& windowOnScreen, int updateWidth);
bool isSplit(const ui::measuring::Layout& layout);
// How much a caption of that many characters widens the Update button (and moves it left).
int updateWidening(qsizetype characters);

class PreCalDialog : public CoreSampleDialog, public IPreCalWindow, public MeasurementTimerReceiver {
    Q_OBJECT
public:
    using XYZ = colour::XYZColor;

    // Switches the current display object to the gray-only kind (the context's tracker) and
    // makes the task; the window covers the current display.
    PreCalDialog(const ui::DialogContext& ui, EngineContext engine, QWidget* parent = nullptr);
    ~PreCalDialog() override;

    static std::span<const ui::builder::ControlSpec> controlTable();

    // Completes the set-up, hands the task the target and runs its first step.
    int64_t FinishCreateSelf(int64_t listId);

    // Buttons and modes.
    void SetButtons();
    void HideUpdateButton();
    void ShowUpdateButton() override;
    void OnUpdate();
    void ID_Cancel_Action();
    void ID_Update_Action() { OnUpdate(); }
    void ID_Continue_Action();
    void Event_ToggleProgressBar(bool show);
    void Event_UpdateProgressBar(int value);

    // Readouts.
    void DisplayTarget(int64_t code, const XYZ& white, double luminance) override;
    void DisplayCurrentReading(const XYZ& white) override;
    void DisplayDelta(double delta) override;
    void SetPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue) override;
    void SetTargetWhite(const XYZ& white) override;
    void SetCurrentWhite(const XYZ& white) override;
    void SetWithinTolerance(double delta) override;
    void RefreshChart() override;
    void PositionControlsOnThisDevice() override;

    // The chart (PreCalChart.cpp).
    void Canvas1_Paint(int index, QPainter& g);
    static void PreconditionPhosphors(XYZ& red, XYZ& green, XYZ& blue, XYZ white);
    static void ScalePhosphors(XYZ& red, XYZ& green, XYZ& blue, XYZ white);
    static void Solve3x3(std::array<double, 4>& a, std::array<double, 4>& b, std::array<double, 4>& c,
                         std::array<double, 3>& solution);

    // Kept for the continuous measuring the window never starts; nothing assigns the timer.
    void OnMeasurementTimer() override;
    std::unique_ptr<UpdateMeasurementTimer> mMeasureTimer;
    void SetToleranceZone(int64_t, int64_t, int64_t, int64_t) {}
    void StartMeasuring(int64_t, int64_t) {}
    void StopMeasuring() {}
    void UpdateUIForContinuousMeasuring() {}
    static void GetWindowRect(const QWidget& window, QRect& rect) { rect = window.geometry(); }

    PreCal* task() const { return static_cast<PreCal*>(mSampler.get()); }
    const PreCalChartValues& chart() const { return m_chart; }

    // The controls, by their names.
    ZENTYR_CONTROL(ui::Patch, Patch1)
    ZENTYR_CONTROL(QWidget, GraphicCanvas)
    ZENTYR_CONTROL(QLabel, IDC_Pre_Target)
    ZENTYR_CONTROL(QLabel, IDC_PRE_Current)
    ZENTYR_CONTROL(QLabel, IDC_PRE_Delta)
    ZENTYR_CONTROL(QLabel, StaticText10)
    ZENTYR_CONTROL(QLabel, StaticText12)
    ZENTYR_CONTROL(QLabel, IDC_PRE_TargetK)
    ZENTYR_CONTROL(QLabel, IDC_PRE_CurrentK)
    ZENTYR_CONTROL(QLabel, StaticText13)
    ZENTYR_CONTROL(QLabel, IDC_PRE_TargetL)
    ZENTYR_CONTROL(QLabel, IDC_PRE_CurrentL)
    ZENTYR_CONTROL(QWidget, Canvas1)
    ZENTYR_CONTROL(QLabel, StaticText14)
    ZENTYR_CONTROL(QLabel, StaticText4)
    ZENTYR_CONTROL(QLabel, StaticText11)
    ZENTYR_CONTROL(QLabel, StaticText7)
    ZENTYR_CONTROL(QLabel, StaticText9)
    ZENTYR_CONTROL(QLabel, StaticText3)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(QPushButton, ID_Cancel)
    ZENTYR_CONTROL(QProgressBar, DProgressBar1)
    ZENTYR_CONTROL(QPushButton, ID_Update)
    ZENTYR_CONTROL(QLabel, FinishMsg2)
    ZENTYR_CONTROL(QLabel, FinishMsg1)
    ZENTYR_CONTROL(QPushButton, ID_Continue)
    ZENTYR_CONTROL(QLabel, FinishMsg3)

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();
    QString text(const char* key) const;
    PreCal& preCal() const;

    void placePanel(bool split);
    // The readings panel, with its chart wherever that stands.
    void setPanelShown(bool shown);

    PreCalChartValues m_chart;
    std::vector<std::pair<QWidget*, QPoint>> m_panelParts;
    int m_updateWidth = 128;  // the design width with the widening of a long caption
};

}  // namespace zentyr::engine
