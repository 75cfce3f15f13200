#include "zentyrtray/dialogs/ButtonPushTimer.h"

#include "zentyrtray/dialogs/AlertDialog.h"
#include "zentyrtray/dialogs/SplashScreen.h"

#include "platform/system/ScaledClock.h"

#include <chrono>
#include <cmath>

namespace zentyr::tray {

namespace {
// Location numbers of the operations in failure reports.
constexpr int64_t kConstructorLocation = 1, kInitLocation = 2, kStartLocation = 3, kStopLocation = 4,
                  kActionLocation = 5, kInitWindowLocation = 22;
}  // namespace

template <typename Operation>
void ButtonPushTimer::guarded(int64_t location, Operation&& operation)
{
    guardedStep(m_app, fMyModuleNumber, location, std::forward<Operation>(operation));
}

ButtonPushTimer::ButtonPushTimer(UtilityWindowServices& app) : m_app(app), m_clock(system::processClock())
{
    stopNow();  // errors reach the caller here
}

ButtonPushTimer::ButtonPushTimer(UtilityWindowServices& app, QWidget* window, int64_t periodMs)
    : m_app(app), m_clock(system::processClock())
{
    guarded(kConstructorLocation, [&] {
        m_window = window;
        Init(periodMs);
    });
}

ButtonPushTimer::~ButtonPushTimer() { stopNow(); }

void ButtonPushTimer::Init(int64_t periodMs)
{
    guarded(kInitLocation, [&] {
        stopNow();
        m_period = periodMs;
    });
}

void ButtonPushTimer::Init(QWidget* window, int64_t periodMs)
{
    guarded(kInitWindowLocation, [&] {
        m_window = window;
        Init(periodMs);
    });
}

void ButtonPushTimer::Start()
{
    guarded(kStartLocation, [&] {
        stopNow();
        // The period is the user's time to read: a simulated run's compressed clock keeps it whole.
        const auto* scaled = dynamic_cast<const system::ScaledClock*>(m_clock.get());
        const double stretch = scaled ? scaled->timescale() : 1.0;
        const auto period = std::chrono::milliseconds(std::llround(static_cast<double>(m_period) * stretch));
        m_armed = m_clock->schedule(period, [this] {
            m_armed = 0;  // single mode: off once it has fired
            Event_Action();
        });
    });
}

void ButtonPushTimer::Stop()
{
    guarded(kStopLocation, [&] { stopNow(); });
}

void ButtonPushTimer::stopNow()
{
    if (m_armed != 0)
        m_clock->cancel(m_armed);
    m_armed = 0;
}

void ButtonPushTimer::Event_Action()
{
    guarded(kActionLocation, [&] {
        if (auto* about = qobject_cast<SplashScreen*>(m_window.data()))
            about->Dispose();
        else if (auto* alert = qobject_cast<AlertDialog*>(m_window.data()))
            alert->DisposeFromButton(false);
    });
}

}  // namespace zentyr::tray
