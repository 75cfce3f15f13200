/*
 * Runs a window repaint or a caption fade from one-shot callbacks on a clock. arm schedules a
 * callback, tick runs Event_Action and then arms again in Multiple mode, and m_host decides which
 * of the two jobs the timer has. StartOverlaySequence sets the fade's state and period, each tick
 * draws one frame and advances it, and EndOverlaySequence switches the timer off. The overlay
 * methods use m_host unchecked, so they belong to full-screen mode only.
 */
#include "zentyrcal/proof/canvas/WindowRefreshTimer.h"

#include <chrono>

namespace zentyr::proof {

WindowRefreshTimer::WindowRefreshTimer(QWidget* window, int periodMs, SkippedFilesReport reportSkippedFiles,
                                       std::shared_ptr<system::Clock> clock)
    : m_clock(clock ? std::move(clock) : system::processClock()), m_window(window),
      m_reportSkippedFiles(std::move(reportSkippedFiles))
{
    Init(periodMs);
}

WindowRefreshTimer::WindowRefreshTimer(FullScreenOverlayHost& host, std::shared_ptr<system::Clock> clock)
    : m_clock(clock ? std::move(clock) : system::processClock()), m_host(&host)
{
    fIsUpdating = false;
    fAction = 0;
    setPeriod(kInstructionsDelayMs);
    StartSingle();
}

// The scheduled callback holds a bare this, so it has to be cancelled before the object goes.
WindowRefreshTimer::~WindowRefreshTimer() { Stop(); }

void WindowRefreshTimer::Init(int periodMs)
{
    Stop();
    fPeriod = periodMs;
    setPeriod(periodMs);
}

void WindowRefreshTimer::setPeriod(int periodMs)
{
    m_periodMs = periodMs;
    // Set from inside a tick it takes effect at the re-arming after the tick; otherwise the
    // running period starts afresh.
    if (m_mode != Mode::Off && m_pending != 0)
        arm(m_mode);
}

void WindowRefreshTimer::arm(Mode mode)
{
    // Cancelling first keeps at most one callback pending; an m_pending of 0 means none.
    if (m_pending != 0)
        m_clock->cancel(m_pending);
    m_pending = 0;
    m_mode = mode;
    if (mode == Mode::Off)
        return;
    m_pending = m_clock->schedule(std::chrono::milliseconds(m_periodMs), [this] { tick(); });
}

void WindowRefreshTimer::StartSingle() { arm(Mode::Single); }

void WindowRefreshTimer::Stop() { arm(Mode::Off); }

void WindowRefreshTimer::tick()
{
    // Both fields are settled before the action runs, so that it can start a sequence or stop the
    // timer without tick undoing it.
    m_pending = 0;
    if (m_mode == Mode::Single)
        m_mode = Mode::Off;
    Event_Action();
    // A sequence started inside the action has already armed itself; a second arming would only
    // restart its period.
    if (m_mode == Mode::Multiple && m_pending == 0)
        arm(Mode::Multiple);
}

void WindowRefreshTimer::KillAnimation()
{
    if (fIsUpdating)
        Stop();
}

void WindowRefreshTimer::Event_Action()
{
    if (!m_host) {
        if (m_reportSkippedFiles)
            m_reportSkippedFiles();
        if (m_window)
            m_window->repaint();
        return;
    }
    if (fAction == 0) {
        m_host->repaintOverlayCanvas();
        if (m_host->instructionsTurnedOff())
            return;
        const bool turnedOff = m_host->showInstructions();
        m_host->focusWindow();
        m_host->storeInstructionsTurnedOff(turnedOff);
        m_host->hideMenuBar();
        m_host->ShowCalibratedOverlay(false);
        return;
    }
    if (fAction != 1)
        return;
    // The frame is drawn before the transparency advances, so 100 steps draw 101 frames, from 0 to
    // 100, and the sequence ends when the value reaches 101.
    DrawOverlayText();
    fTransparency += fTranspIncrement;
    if (fTransparency > 100.0)
        EndOverlaySequence();
    // After the first, opaque frame the caption is held for kHoldPeriods periods: with a period of
    // 20 ms, 1200 ms. Later frames return to fPeriod.
    if (fWithInitialDelay) {
        m_periodMs = fPeriod * kHoldPeriods;
        fWithInitialDelay = false;
    } else {
        m_periodMs = fPeriod;
    }
}

void WindowRefreshTimer::StartOverlaySequence(const QString& text, bool fitToText, double seconds, int steps)
{
    fAction = 1;
    fIsUpdating = true;
    m_host->setUpdatingOverlay(true);
    fOverlayText = text;
    fTransparency = 0.0;
    if (fitToText) {
        SetOverlayDrawingParms();
    } else {
        // A short caption is drawn at the size of the sentence.
        fOverlayText = m_host->sizingSentence();
        SetOverlayDrawingParms();
        fOverlayText = text;
        CenterOverlayDrawingParms();
    }
    fOverlayLength = seconds * 1000.0;
    fNumSlices = steps;
    // steps must be above 0, as it divides here and below. 2 seconds in 100 steps gives 1.0 a
    // frame and a period of 20 ms.
    fTranspIncrement = 100.0 / steps;
    m_periodMs = static_cast<int>(seconds * 1000.0 / steps);
    fPeriod = m_periodMs;
    fWithInitialDelay = fitToText;
    arm(Mode::Multiple);
}

void WindowRefreshTimer::EndOverlaySequence()
{
    fIsUpdating = false;
    m_host->setUpdatingOverlay(false);
    fTransparency = 0.0;
    Stop();
}

void WindowRefreshTimer::DrawOverlayText()
{
    m_host->setOverlayTransparency(fTransparency);
    m_host->repaintOverlayCanvas();
}

void WindowRefreshTimer::SetOverlayDrawingParms()
{
    m_host->setOverlayCaption(fOverlayText, fTransparency);
    m_host->layoutOverlayCaption(true);
}

void WindowRefreshTimer::CenterOverlayDrawingParms()
{
    m_host->setOverlayCaption(fOverlayText, fTransparency);
    m_host->layoutOverlayCaption(false);
}

}  // namespace zentyr::proof
