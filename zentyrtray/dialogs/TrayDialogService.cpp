#include "zentyrtray/dialogs/TrayDialogService.h"

#include "zentyrtray/dialogs/DisplayErrorDial.h"

namespace zentyr::tray {

TrayDialogService::TrayDialogService(const ui::DialogContext& context, UtilityWindowServices& app,
                                     ButtonPushTimer& dismissalTimer)
    : ui::QtDialogService(context), m_context(context), m_app(app), m_dismissalTimer(dismissalTimer)
{
}

TrayDialogService::~TrayDialogService() = default;

QPixmap TrayDialogService::icon() const { return m_app.GetZentyrIcon(); }

ui::AlertAnswer TrayDialogService::alert(const ui::AlertRequest& request)
{
    if (m_alert)
        m_alert->Dispose();
    const std::shared_ptr<AlertDialog> held = request.offerDontShow
        ? std::make_shared<AlertDialog>(m_context.build, m_app, request.message, false, request.showCancel)
        : std::make_shared<AlertDialog>(m_context.build, m_app, request.message, request.showCancel);
    m_alert = held;
    AlertDialog& shown = *held;
    const bool dismissItself = request.dismissAfterMs > 0;
    if (dismissItself) {
        m_dismissalTimer.Init(&shown, request.dismissAfterMs);
        m_dismissalTimer.Start();
    }
    run(shown, ui::DialogKind::Alert);
    if (dismissItself)
        m_dismissalTimer.Stop();
    return {.cancelled = shown.DidCancel(), .dontShow = request.offerDontShow && shown.DontShow()};
}

void TrayDialogService::endOpenAlert()
{
    if (m_alert && m_alert->isVisible())
        m_alert->Dispose();
}

ui::ErrorAnswer TrayDialogService::error(const ui::ErrorRequest& request)
{
    DisplayErrorDial window(m_context.build, m_app);
    window.fill(request);
    run(window, ui::DialogKind::Error);
    return ui::ErrorAnswer::Ok;  // OK (or Return) is the only way out
}

}  // namespace zentyr::tray
