/*
 * Runs the utility's alert and about window through the services, and works out where a window
 * goes on the primary screen. Both windows run inside the error handler's guard under their own
 * codes, and a missing service is raised there as a NilObjectException. An alert's answer goes to
 * the caller and also into the shared state.
 */
#include "zentyrtray/core/Alerts.h"

#include "common/ui/DialogService.h"
#include "zentyrtray/core/TrayExceptions.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zentyr::tray {
namespace {

constexpr int64_t kDoAlertCode = 5, kDoAboutCode = 4;

}  // namespace

int64_t Alerts::dismissSeconds(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    const double seconds = std::trunc(match.captured(0).trimmed().toDouble());
    // " 7.9 sec" gives 7 and "1e2" gives 100; no number, a negative one, one below 1 or one from
    // 1e9 up gives 0. The upper bound also keeps the cast and the later conversion to milliseconds
    // within 64 bits.
    return seconds > 0 && seconds < 1e9 ? static_cast<int64_t>(seconds) : 0;
}

bool Alerts::DoAlert(const QString& message, bool offerDontShow, bool showCancel, bool dismissItself)
{
    return m_errors.guard(kDoAlertCode, false, [&] {
        // An alert asked for while another still waits ends that one as with OK.
        if (m_openAlerts > 0 && m_services.endOpenAlert)
            m_services.endOpenAlert();
        ui::AlertRequest request;
        request.message = message;
        request.showCancel = showCancel;
        request.offerDontShow = offerDontShow;
        request.dontShowTicked = false;
        if (dismissItself) {
            if (!m_globals.gPrefs)
                throw NilObjectException(QStringLiteral("no preferences store"));
            // A period too long for the timer waits as long as the timer can.
            const int64_t seconds = dismissSeconds(m_globals.gPrefs->GetValue(QStringLiteral("DismissDialogs")));
            // 3,000,000 s would be 3,000,000,000 ms, which does not fit an int, so it is cut to
            // 2,147,483,647.
            request.dismissAfterMs = static_cast<int>(std::min<int64_t>(seconds * 1000, INT32_MAX));
        }
        if (!m_services.dialogs)
            throw NilObjectException(QStringLiteral("no dialog service"));
        // The destructor lowers the count even when the dialog throws, so alertOpen() cannot stay
        // true by mistake. It is a count and not a flag because a second alert can start before
        // the first call has returned.
        struct Waiting {
            int& count;
            explicit Waiting(int& c) : count(c) { ++count; }
            ~Waiting() { --count; }
        } waiting(m_openAlerts);
        const ui::AlertAnswer answer = m_services.dialogs->alert(request);
        m_state.fUserCancel = answer.cancelled;
        // Without the checkbox fDSA keeps the answer of an earlier alert, while fUserCancel is
        // overwritten each time.
        if (offerDontShow)
            m_state.fDSA = answer.dontShow;
        return m_state.fUserCancel;
    });
}

void Alerts::DoAbout(bool atStartup, bool showUserName)
{
    m_errors.guard(kDoAboutCode, [&] {
        m_log.LogWrite(QStringLiteral(">>>> In app.DoAbout"), true, 0, 0);
        if (m_SplashScreen)
            m_SplashScreen->hide();
        if (!m_services.aboutWindows)
            throw NilObjectException(QStringLiteral("no about window"));
        // At start-up the window gets 3 s and the call waits for it to hide; otherwise it gets 15
        // s and the call returns at once, with m_SplashScreen keeping the window alive.
        m_SplashScreen = m_services.aboutWindows->make(atStartup, showUserName, atStartup ? 3 : 15);
        if (atStartup && m_SplashScreen)
            m_SplashScreen->waitUntilHidden();
        m_log.LogWrite(QStringLiteral("<<<< Exiting app.DoAbout"), true, 0, 1);
    });
}

UserNotification Alerts::CreateOSXNotification(const QString& title, const QString& subTitle,
                                               const QString& informativeText)
{
    return {title, subTitle, informativeText, false};
}

// For a 400 x 200 window on a 1920 x 1080 screen at 0,0 the left is 760 and the top 440, or 220
// with the factor 0.25. A window larger than the screen gets a position before the screen's
// origin.
QPoint Alerts::centredOnScreen(const QRect& screen, const QSize& window, bool centreVertically)
{
    const double factor = centreVertically ? 0.5 : 0.25;
    const int top = static_cast<int>((screen.height() - window.height()) * factor + screen.top());
    const int left = static_cast<int>((screen.width() - window.width()) * 0.5 + screen.left());
    return {left, top};
}

void Alerts::DoCenterOnMainScreen(QWidget* window, bool centreVertically)
{
    if (!window)
        throw NilObjectException(QStringLiteral("no window to place"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The place is worked out once from the present size, so the window must have its final size
    // before the call.
    window->move(centredOnScreen(screen->geometry(), window->size(), centreVertically));
}

}  // namespace zentyr::tray
