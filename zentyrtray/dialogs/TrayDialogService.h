#pragma once
// The utility's dialog service: the real dialogs of the shared service, except that its alert
// and error entries show the utility's own windows. The alert entry keeps one alert at a time
// and, for a self-dismissing alert, binds the application's one dismissal timer to it with the
// period of "DismissDialogs" (whole seconds; 0, empty or no number: no timer), started before
// the alert shows and stopped when its modal show returns. The timer ends it as OK, also an
// alert that offers Cancel.
#include "zentyrtray/dialogs/AlertDialog.h"
#include "zentyrtray/dialogs/ButtonPushTimer.h"
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "common/store/prefs/Preferences.h"
#include "common/ui/QtDialogService.h"

#include <memory>

namespace zentyr::tray {

class TrayDialogService : public ui::QtDialogService {
public:
    TrayDialogService(const ui::DialogContext& context, UtilityWindowServices& app, store::Preferences& prefs,
                      ButtonPushTimer& dismissalTimer);
    ~TrayDialogService() override;

    ui::AlertAnswer alert(const ui::AlertRequest& request) override { return alert(request, false); }
    // The alert, shown modally; offerDontShow makes it with the box (not ticked).
    ui::AlertAnswer alert(const ui::AlertRequest& request, bool dismissAutomatically);
    // The error window filled from the request (utilityErrorRequest), shown modally.
    ui::ErrorAnswer error(const ui::ErrorRequest& request) override;

    // The alert held from the last call, hidden once it has ended; nullptr before the first.
    AlertDialog* heldAlert() const { return m_alert.get(); }
    // The period of a self-dismissing alert in milliseconds; 0 for none.
    int64_t dismissalPeriodMs();

private:
    const ui::DialogContext& m_context;
    UtilityWindowServices& m_app;
    store::Preferences& m_prefs;
    ButtonPushTimer& m_dismissalTimer;
    std::unique_ptr<AlertDialog> m_alert;
};

}  // namespace zentyr::tray
