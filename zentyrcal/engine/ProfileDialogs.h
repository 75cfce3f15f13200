#pragma once
// The full-screen windows of the profiling and validation runs: twins on one control table,
// differing only in their task and in how high the bottom group (progress bar, Cancel, status
// and message lines) stands. On completion they do not close: the finish clue blinks the two
// lines and the bar every 500 ms (real time), Cancel becomes the default button
// Finish and the end-of-reading sound plays once; Finish (or Return, Enter) closes with 1.
#include "common/ui/MeasuringLayout.h"
#include "zentyrcal/engine/CoreSampleDialog.h"

#include <QRect>
#include <QTimer>

#include <functional>

class QProgressBar;

namespace zentyr::system {
class SystemServices;
}

namespace zentyr::engine {

// What these windows reach besides the run's services (whose tracker makes the display
// object gray-only at open).
struct MeasuringWindowServices {
    system::SystemServices* system = nullptr;  // the end-of-reading sound
    QString endReadingSound;                   // the application's sound resource "EndReading"
};

class MeasuringRunDialog : public CoreSampleDialog {
    Q_OBJECT
public:
    // The bottom group of the validation window stands this much higher than the profiling one's.
    static constexpr int kValidationLift = 80;

    // Where the controls go on a window covering a display (global geometry), in the window's
    // coordinates, with their design sizes, kept off the sensor's spot and the check's reach.
    // The patch covers the window.
    static ui::measuring::Layout layoutFor(const QRect& windowOnScreen, int lift);

    ~MeasuringRunDialog() override;

    // The base's set-up, then the first step at once; a refused list is answered unchanged.
    int64_t FinishCreateSelf(int64_t listId);

    void ID_Continue_Action();
    void ID_Cancel_Action();
    void TimerFinishClue_Action();
    void Event_Completed();
    void Event_ToggleProgressBar(bool visible);
    void Event_UpdateProgressBar(int percent);
    void PositionControlsOnThisDevice();

    bool finishClueRunning() const { return m_clue.isActive(); }

protected:
    using MakeTask = std::function<std::unique_ptr<CoreSample>(EngineContext)>;
    MeasuringRunDialog(const ui::DialogContext& ui, EngineContext engine, MeasuringWindowServices services, int lift,
                       MakeTask makeTask);
    void onOpen() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();
    void Event_Close();
    void stopFinishClue();

    MeasuringWindowServices m_services;
    int m_lift;
    MakeTask m_makeTask;
    QTimer m_clue;
    QLabel* m_finishMsg1 = nullptr;
    QProgressBar* m_progressBar = nullptr;
};

class ProfileDialog final : public MeasuringRunDialog {
    Q_OBJECT
public:
    ProfileDialog(const ui::DialogContext& ui, EngineContext engine, MeasuringWindowServices services);
};

class ValidateDialog final : public MeasuringRunDialog {
    Q_OBJECT
public:
    ValidateDialog(const ui::DialogContext& ui, EngineContext engine, MeasuringWindowServices services);
};

}  // namespace zentyr::engine
