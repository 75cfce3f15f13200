#pragma once
// The one-shot timer that ends a window as if its normal button had been pushed: it hides the
// about window or ends an alert as OK. It runs on the program's clock (system::processClock),
// so an alert shown modally is ended from inside its modal loop, also on a test's ManualClock.
// The application keeps one for all self-dismissing alerts; each about window makes its own.
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "platform/system/Clock.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace zentyr::tray {

class ButtonPushTimer {
public:
    static constexpr int64_t kModuleNumber = 10;

    // No window bound; off.
    explicit ButtonPushTimer(UtilityWindowServices& app);
    // Bound to the window, its period set; off until Start.
    ButtonPushTimer(UtilityWindowServices& app, QWidget* window, int64_t periodMs);
    ~ButtonPushTimer();
    ButtonPushTimer(const ButtonPushTimer&) = delete;
    ButtonPushTimer& operator=(const ButtonPushTimer&) = delete;

    // Stops the timer and sets its period.
    void Init(int64_t periodMs);
    // Binds the window (replacing the one bound before), then Init(period).
    void Init(QWidget* window, int64_t periodMs);
    // Fires once, a period from now.
    void Start();
    void Stop();
    // The firing: the about window first, then an alert, else nothing.
    void Event_Action();

    bool isArmed() const { return m_armed != 0; }
    int64_t fPeriod() const { return m_period; }
    QWidget* fWindow() const { return m_window; }

    const int64_t fMyModuleNumber = kModuleNumber;

private:
    template <typename Operation>
    void guarded(int64_t location, Operation&& operation);
    void stopNow();

    UtilityWindowServices& m_app;
    std::shared_ptr<system::Clock> m_clock;
    QPointer<QWidget> m_window;  // weak: a window destroyed while bound is simply gone
    int64_t m_period = 0;
    system::Clock::TimerId m_armed = 0;
};

}  // namespace zentyr::tray
