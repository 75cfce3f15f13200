#pragma once
// The utility's modal alert with its optional self-dismissal, the about window, the making of a
// user notification and the placement every dialog of the utility applies when it opens. The
// windows themselves are the tray dialogs'; the about window is made through a small factory.
#include "zentyrtray/core/ErrorHandling.h"
#include "zentyrtray/core/FlagsAndLog.h"
#include "zentyrtray/core/Globals.h"
#include "zentyrtray/core/UtilityServices.h"
#include "zentyrtray/core/UtilityState.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

class QWidget;

namespace zentyr::tray {

// One about window: it shows itself when made, and hides after its display time or a click.
class AboutWindow {
public:
    virtual ~AboutWindow() = default;
    virtual void hide() = 0;
    // Waits, with the event loop running, until the window is hidden.
    virtual void waitUntilHidden() = 0;
};
class AboutWindowFactory {
public:
    virtual ~AboutWindowFactory() = default;
    virtual std::unique_ptr<AboutWindow> make(bool onStartup, bool showUserName, int displaySeconds) = 0;
};

// A user notification as the utility makes it; posting it is the caller's.
struct UserNotification {
    QString title;
    QString subTitle;
    QString informativeText;
    bool hasActionButton = false;
};

class Alerts {
public:
    Alerts(const UtilityServices& services, const Globals& globals, UtilityState& state, FlagsAndLog& log,
           ErrorHandling& errors)
        : m_services(services), m_globals(globals), m_state(state), m_log(log), m_errors(errors)
    {
    }

    // True when the user closed the alert with Cancel.
    bool DoAlert(const QString& message, bool offerDontShow, bool showCancel, bool dismissItself);
    void DoAbout(bool atStartup, bool showUserName);
    static UserNotification CreateOSXNotification(const QString& title, const QString& subTitle,
                                                  const QString& informativeText);
    // On the primary screen's whole geometry; a null window throws NilObjectException.
    static void DoCenterOnMainScreen(QWidget* window, bool centreVertically);
    static QPoint centredOnScreen(const QRect& screen, const QSize& window, bool centreVertically);

    // The whole seconds of a "DismissDialogs" text: its leading number cut toward zero.
    static int64_t dismissSeconds(const QString& text);

    bool alertOpen() const { return m_openAlerts > 0; }
    AboutWindow* aboutWindow() const { return m_SplashScreen.get(); }

private:
    const UtilityServices& m_services;
    const Globals& m_globals;
    UtilityState& m_state;
    FlagsAndLog& m_log;
    ErrorHandling& m_errors;
    int m_openAlerts = 0;
    std::unique_ptr<AboutWindow> m_SplashScreen;
};

}  // namespace zentyr::tray
