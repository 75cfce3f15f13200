#pragma once
// The utility's windows bound to its application object: what they ask of UtilityApp, the
// about windows that UtilityApp.DoAbout makes, and the wiring of both into the application.
#include "zentyrtray/dialogs/ButtonPushTimer.h"
#include "zentyrtray/dialogs/SplashScreen.h"
#include "zentyrtray/dialogs/TrayDialogService.h"
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "zentyrtray/core/UtilityApp.h"

namespace zentyr::tray {

class UtilityAppWindows : public UtilityWindowServices {
public:
    explicit UtilityAppWindows(UtilityApp& app) : m_app(app) {}

    void DoCenterOnMainScreen(QWidget& window, bool centreVertically) override;
    bool IsZentyrC() const override { return m_app.globals().IsZentyrC(); }
    QPixmap GetZentyrIcon() override;
    QPixmap ZCUtilitySplash() override;
    QString GetApplicationName() const override;
    QString GetApplicationVersion() const override;
    QString GetVersionString(const QString& templateText) const override
    {
        return m_app.GetVersionString(templateText);
    }
    QString fAppName() const override { return m_app.state().fAppName; }
    void HandleExceptionByCode(const std::exception_ptr& error, int64_t module, int64_t location, bool flag) override
    {
        m_app.HandleExceptionByCode(error, module, location, flag);
    }
    bool IsControlKeyDown() const override;

private:
    UtilityApp& m_app;
};

// UtilityApp.DoAbout's windows: a SplashScreen each, with the given delay.
class SplashScreenFactory : public AboutWindowFactory {
public:
    SplashScreenFactory(const ui::builder::BuildContext& context, UtilityWindowServices& app)
        : m_context(context), m_app(app)
    {
    }
    std::unique_ptr<AboutWindow> make(bool onStartup, bool showUserName, int displaySeconds) override;

private:
    const ui::builder::BuildContext& m_context;
    UtilityWindowServices& m_app;
};

// The utility's windows wired into its application object, made once at start-up: the
// application's one dismissal timer (fTimerDialogButtonPush), the dialog service whose alert and
// error entries are the utility's windows, and the about windows' factory.
class UtilityWindows {
public:
    UtilityWindows(UtilityApp& app, const ui::DialogContext& context);
    UtilityWindows(const UtilityWindows&) = delete;
    UtilityWindows& operator=(const UtilityWindows&) = delete;

    UtilityWindowServices& services() { return m_services; }
    TrayDialogService& dialogs() { return m_dialogs; }
    ButtonPushTimer& fTimerDialogButtonPush() { return m_dismissal; }

private:
    UtilityAppWindows m_services;
    ButtonPushTimer m_dismissal;
    TrayDialogService m_dialogs;
    SplashScreenFactory m_about;
};

}  // namespace zentyr::tray
