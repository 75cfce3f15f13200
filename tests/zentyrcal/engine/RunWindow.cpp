/*
 * Builds a run window from the measurement window's controls plus a message line and two buttons,
 * and drives a manual clock from the event loop so that a modal run in it can finish. The buttons
 * lead to the window's press methods, and each Completed signal raises a count. The driver has to
 * exist before the modal run starts, because its timer only fires from that run's event loop.
 */
#include "tests/zentyrcal/engine/RunWindow.h"

namespace zentyr::test {
namespace {

using namespace ui::builder;

constexpr ControlSpec kRunControls[] = {
    control("Message", kind::Label, {20, 540, 560, 40}),
    control("OKButton", kind::PushButton, {600, 560, 90, 24}).withText(literal("Continue")).defaultButton(),
    control("CancelButton", kind::PushButton, {700, 560, 90, 24}).withText(literal("Cancel")).cancelButton(),
};

constexpr Binding<RunWindow> kBindings[] = {
    on("OKButton", Event::Action, &RunWindow::pressContinue),
    on("CancelButton", Event::Action, &RunWindow::pressCancel),
};

}  // namespace

RunWindow::RunWindow(const ui::DialogContext& ui, engine::EngineContext engine)
    : CoreSampleDialog(ui, std::move(engine))
{
    buildFrom(*this, ui::builder::window(800, 600), {baseControls(), kRunControls}, kBindings);
    bindPatch();
    mMessage = findChild<QLabel*>("Message");
    m_OK = findChild<QPushButton*>("OKButton");
    m_Cancel = findChild<QPushButton*>("CancelButton");
    connect(this, &CoreSampleDialog::Completed, this, [this] { ++completedEvents; });
}

ClockDriver::ClockDriver(system::ManualClock& clock, QWidget& window, int ticks)
    : m_clock(clock), m_window(&window), m_limit(ticks)
{
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        // A window not yet shown is invisible too, so only one already seen open counts as closed.
        if (m_window && m_window->isVisible())
            m_seenOpen = true;
        if (!m_window || (m_seenOpen && !m_window->isVisible()) || m_ticks >= m_limit) {
            m_timer.stop();
            if (m_window && m_window->isVisible())
                m_window->close();  // a fault must not hang the test
            return;
        }
        ++m_ticks;
        // The clock moves before onTick, so the callback sees the new time.
        m_clock.advance(std::chrono::milliseconds(300));
        if (onTick)
            onTick(m_ticks);
    });
    m_timer.start();
}

}  // namespace zentyr::test
