#include "zentyrtray/dialogs/TrayDialogService.h"

#include "zentyrtray/dialogs/DisplayErrorDial.h"

#include "common/store/prefs/StoreText.h"

namespace zentyr::tray {

TrayDialogService::TrayDialogService(const ui::DialogContext& context, UtilityWindowServices& app,
                                     store::Preferences& prefs, ButtonPushTimer& dismissalTimer)
    : ui::QtDialogService(context), m_context(context), m_app(app), m_prefs(prefs), m_dismissalTimer(dismissalTimer)
{
}

TrayDialogService::~TrayDialogService() = default;

int64_t TrayDialogService::dismissalPeriodMs()
{
    const int64_t seconds = store::leadingInteger(m_prefs.GetValue(QStringLiteral("DismissDialogs")));
    return seconds > 0 ? seconds * 1000 : 0;
}

ui::AlertAnswer TrayDialogService::alert(const ui::AlertRequest& request, bool dismissAutomatically)
{
    if (m_alert)
        m_alert->Dispose();
    m_alert.reset();
    m_alert = request.offerDontShow
                  ? std::make_unique<AlertDialog>(m_context.build, m_app, request.message, false, request.showCancel)
                  : std::make_unique<AlertDialog>(m_context.build, m_app, request.message, request.showCancel);
    AlertDialog& shown = *m_alert;
    if (dismissAutomatically)
        if (const int64_t period = dismissalPeriodMs(); period > 0) {
            m_dismissalTimer.Init(&shown, period);
            m_dismissalTimer.Start();
        }
    run(shown, ui::DialogKind::Alert);
    if (dismissAutomatically)
        m_dismissalTimer.Stop();
    return {.cancelled = shown.DidCancel(), .dontShow = request.offerDontShow && shown.DontShow()};
}

ui::ErrorAnswer TrayDialogService::error(const ui::ErrorRequest& request)
{
    DisplayErrorDial window(m_context.build, m_app);
    window.fill(request);
    run(window, ui::DialogKind::Error);
    return ui::ErrorAnswer::Ok;  // OK (or Return) is the only way out
}

}  // namespace zentyr::tray
