#pragma once
// The measurement window: hosts one task for the length of a run, drives it one step per
// 300 ms tick of a repeating timer on the engine's clock, shows its patch and messages, and
// ends the run with the code DoModal returns (1 completed, 2 cancelled, else a step's code).
// The run windows derive from it and extend its control table (the patch "Patch1"); they
// assign mMessage, m_OK and m_Cancel and the task before FinishCreateSelf. Closing only
// hides the window: it lives until DoModal has returned, so a step that closed it early
// (a failed check) and the tick that ends it afterwards both find it. A window that lets its
// task go on closing does so through releaseTask: a step still running (one that closed the
// window itself, or one waiting in a box) keeps its task until it has returned. Any close
// from outside (the window manager's) ends the run as the Cancel button does.
#include "common/ui/HackWindow.h"
#include "common/ui/PatchOnScreen.h"
#include "common/ui/builder/ControlAccess.h"
#include "zentyrcal/engine/CoreSample.h"
#include "zentyrcal/engine/EngineServices.h"
#include "zentyrcal/engine/MeasurementWindow.h"

#include <QPixmap>
#include <QPointer>

#include <memory>
#include <span>

class QLabel;
class QPushButton;

namespace zentyr::ui {
class CrossHair;
class Patch;
}  // namespace zentyr::ui

namespace zentyr::engine {

class CoreSampleDialog : public ui::HackWindow, public IMeasurementWindow {
    Q_OBJECT
public:
    CoreSampleDialog(const ui::DialogContext& ui, EngineContext engine, QWidget* parent = nullptr);
    ~CoreSampleDialog() override;

    // The base of every run window's control table: the full-window patch.
    static std::span<const ui::builder::ControlSpec> baseControls();

    // Centres the window on the current display and binds the task; a non-zero code (the
    // task refused its list) is what DoModal then answers at once.
    int64_t FinishCreateSelf(int64_t listId);
    int64_t DoModal();
    void EndDialog(int64_t code);
    void OnOK() override;
    void OnCancel() override;
    void OnCompleted();
    // The Cancel button of every run window, once: Finish (OnCompleted) once the button reads
    // so after completion, Cancel (OnCancel) before. A close that is not the run's own end (the
    // window manager's) comes here too, so the main window is back as after the button.
    void CancelOrFinish();
    void OnTimer();
    void PerformAction() { OnTimer(); }
    bool Event_KeyDown(const QString& key);
    bool Event_CancelClose(bool appQuitting);

    void StartRepeating() override;
    void StopRepeating() override;
    void EnableButtons() override;
    void DisableButtons() override;
    void ShowProgressBar() override { emit ToggleProgressBar(true); }
    void HideProgressBar() override { emit ToggleProgressBar(false); }
    void ProgressBarUpdate(int64_t percent) override { emit UpdateProgressBar(static_cast<int>(percent)); }
    void CompletedCycle() override { emit Completed(); }
    void SetColor(uint32_t color) override;
    void SetImage(const QPixmap& picture);
    void SetMessage(const QString& text) override;
    void SetMessage(int64_t number) override;
    void ShowHideMouse() override;
    // Draws the patch now where the toolkit has not come to it yet, and again while the screen
    // shows something else where the sensor sits.
    bool PatchOnScreen() override;
    bool PatchSeenThroughout() override;
    void Close() override;
    void CrossHairs(int64_t show);

    // One flag for every measurement window: a tick dispatches only while no step runs.
    static bool sAllowDispatch;

    std::unique_ptr<CoreSample> mSampler;
    int64_t mInternalCount = 0;
    int64_t mMsg = 0;
    ui::Patch* mPatch = nullptr;
    QLabel* mMessage = nullptr;
    QPushButton* m_OK = nullptr;
    QPushButton* m_Cancel = nullptr;
    bool m_isCanceling = false;
    QPointer<ui::CrossHair> mHairH, mHairV;

    const EngineContext& engine() const { return m_engine; }
    bool repeating() const { return m_timer != 0; }
    // True while a step of the task runs (further up the stack).
    bool stepRunning() const { return m_stepsRunning > 0; }

signals:
    void Completed();
    void ToggleProgressBar(bool show);
    void UpdateProgressBar(int percent);
    void ReturnPressed();

protected:
    // After the subclass has built its table: finds the patch and switches off its erasing.
    void bindPatch();
    // The controls of the window's table; a missing one raises NilObjectError, one of another
    // class IllegalCastError.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable& table) const;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Stops the ticks and lets the task go: now, or once the step that is running has returned.
    // No later step runs either way.
    void releaseTask();

private:
    // One step of the task; false when it raised an exception, which has ended the run.
    bool runStep(int64_t& completed, int64_t& result);
    // Ends the run with a step's exception: the application hears of it, the run gets its code.
    void endWithException(const std::exception& error, int64_t code);
    void showMainWindow();
    // Where the sensor reads the patch: the display's centre where the patch covers it, else
    // the patch's own; and the patch's colour.
    ui::PatchSpot sensorSpot() const;
    bool patchWaitsForNothing() const;

    EngineContext m_engine;
    system::Clock::TimerId m_timer = 0;
    bool m_hidMenuBar = false;
    int64_t m_refused = 0;
    bool m_ended = false;
    bool m_closingItself = false;
    int m_stepsRunning = 0;
    bool m_releasePending = false;
    ui::PatchShowing m_showing;
};

}  // namespace zentyr::engine
