#pragma once
// The timer of the proof windows, on the program's clock, in one of two modes.
// Refresh mode: a one-shot repaint of a window; when it fires, the device preview (while it is
// open) reports the image files it had to skip, then the window repaints.
// Full-screen mode: 150 ms after the full-screen before/after window is presented it shows the
// instructions once (unless turned off), hides the menu bar and starts the opening caption;
// then it runs the caption's fade-out sequences frame by frame.
#include "platform/system/Clock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace zentyr::proof {

// What full-screen mode drives: the full-screen window and the viewer whose caption it shows.
class FullScreenOverlayHost {
public:
    virtual ~FullScreenOverlayHost() = default;
    // Repaints the window's picture canvas.
    virtual void repaintOverlayCanvas() = 0;
    // The window's flag the canvas draws the caption by.
    virtual void setUpdatingOverlay(bool updating) = 0;
    // The viewer's caption text and transparency.
    virtual void setOverlayCaption(const QString& text, double transparency) = 0;
    virtual void setOverlayTransparency(double transparency) = 0;
    // The caption's layout on the viewer's pictures: fitted and centred, or centred only.
    virtual void layoutOverlayCaption(bool fit) = 0;
    // "You are looking at the Calibrated view", the sentence short captions are sized by.
    virtual QString sizingSentence() const = 0;
    // The instructions step: the stored don't-show-again flag; the alert, answering whether
    // its box was ticked; the window's focus; the menu bar; the opening caption.
    virtual bool instructionsTurnedOff() = 0;
    virtual bool showInstructions() = 0;
    virtual void storeInstructionsTurnedOff(bool turnedOff) = 0;
    virtual void focusWindow() = 0;
    virtual void hideMenuBar() = 0;
    virtual void ShowCalibratedOverlay(bool shortCaption) = 0;
};

class WindowRefreshTimer : public QObject {
    Q_OBJECT
public:
    // The device preview's report of the image files it had to skip, while it is open.
    using SkippedFilesReport = std::function<void()>;
    enum class Mode { Off, Single, Multiple };
    static constexpr int kInstructionsDelayMs = 150;
    static constexpr int kHoldPeriods = 60;

    // Refresh mode: off until StartSingle.
    WindowRefreshTimer(QWidget* window, int periodMs, SkippedFilesReport reportSkippedFiles = {},
                       std::shared_ptr<system::Clock> clock = {});
    // Full-screen mode: armed at once for the instructions step.
    explicit WindowRefreshTimer(FullScreenOverlayHost& host, std::shared_ptr<system::Clock> clock = {});
    ~WindowRefreshTimer() override;

    void Init(int periodMs);
    void StartSingle();
    void Stop();
    bool IsUpdating() const { return fIsUpdating; }
    void KillAnimation();
    void StartOverlaySequence(const QString& text, bool fitToText, double seconds, int steps);
    void EndOverlaySequence();
    void DrawOverlayText();
    // The tick.
    void Event_Action();

    QWidget* window() const { return m_window; }
    Mode mode() const { return m_mode; }
    int interval() const { return m_periodMs; }
    bool isActive() const { return m_mode != Mode::Off; }
    bool isSingleShot() const { return m_mode == Mode::Single; }

    int fAction = 0;
    bool fIsUpdating = false;
    double fNumSlices = 0.0;
    double fOverlayLength = 0.0;
    QString fOverlayText;
    int fPeriod = 0;
    double fTransparency = 0.0;
    double fTranspIncrement = 0.0;
    bool fWithInitialDelay = false;

private:
    void setPeriod(int periodMs);
    void arm(Mode mode);
    void tick();
    void SetOverlayDrawingParms();
    void CenterOverlayDrawingParms();

    std::shared_ptr<system::Clock> m_clock;
    QPointer<QWidget> m_window;  // the window may close before the timer fires
    SkippedFilesReport m_reportSkippedFiles;
    FullScreenOverlayHost* m_host = nullptr;  // full-screen mode; it owns the timer
    Mode m_mode = Mode::Off;
    int m_periodMs = 0;
    system::Clock::TimerId m_pending = 0;
};

}  // namespace zentyr::proof
