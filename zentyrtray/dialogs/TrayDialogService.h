#pragma once
// The utility's dialog service: the real dialogs of the shared service, except that its alert
// and error entries show the utility's own windows. The alert entry keeps one alert at a time
// and, for an alert with a self-dismissal period (UtilityApp.DoAlert reads "DismissDialogs"),
// binds the application's one dismissal timer to it, started before the alert shows and
// stopped when its modal show returns. The timer ends it as OK, also an alert that offers
// Cancel.
#include "zentyrtray/dialogs/AlertDialog.h"
#include "zentyrtray/dialogs/ButtonPushTimer.h"
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "common/ui/QtDialogService.h"

#include <memory>

namespace zentyr::tray {

class TrayDialogService : public ui::QtDialogService {
public:
    TrayDialogService(const ui::DialogContext& context, UtilityWindowServices& app, ButtonPushTimer& dismissalTimer);
    ~TrayDialogService() override;

    // The alert, shown modally; offerDontShow makes it with the box (not ticked).
    ui::AlertAnswer alert(const ui::AlertRequest& request) override;
    // The error window filled from the request, shown modally; Help is never offered.
    ui::ErrorAnswer error(const ui::ErrorRequest& request) override;

    // Ends an alert still open as with OK (UtilityServices.endOpenAlert).
    void endOpenAlert();
    // The alert held from the last call, hidden once it has ended; nullptr before the first.
    AlertDialog* heldAlert() const { return m_alert.get(); }

protected:
    // The utility's own icon: its pictures know no other.
    QPixmap icon() const override;

private:
    const ui::DialogContext& m_context;
    UtilityWindowServices& m_app;
    ButtonPushTimer& m_dismissalTimer;
    // Shared with the call showing it: an alert asked for while another waits replaces the held
    // one, which its own call still ends and reads.
    std::shared_ptr<AlertDialog> m_alert;
};

}  // namespace zentyr::tray
