/*
 * Gathers the findings of the background tasks into one text and shows it in an alert. Each check
 * runs just before its own section is added, since the text is read from the shared state
 * afterwards; the ambient and log texts are taken as they stand.
 */
#include "zentyrtray/app/StatusReport.h"

#include "common/texts/UtilityStrings.h"
#include "common/texts/UtilityStringsCHANGED.h"
#include "zentyrtray/tasks/CertificationTimer.h"
#include "zentyrtray/tasks/RecalReminderTimer.h"

namespace zentyr::tray {
namespace {

const QString kEol = QStringLiteral("\n");

// An empty body adds nothing, not even its heading, which lets the report end up empty when there
// is nothing to tell.
void addSection(QString& text, const QString& heading, const QString& body)
{
    if (!body.isEmpty())
        text += heading + QStringLiteral(":  ") + kEol + body;
}

}  // namespace

QString statusReport(UtilityApp& app)
{
    const UtilityState& state = app.state();
    QString text;
    if (app.globals().gMainApp.isEmpty())
        text = QStringLiteral("Unable to find main application") + kEol + kEol;
    // Leaves before the checks run; a note about the main application added above is kept in
    // front.
    if (app.VoskIsRunning() || app.QorvelIsRunning()) {
        text += texts::UtilityStrings::IDS_UtilitySuspended() + kEol + kEol;
        return text;
    }
    if (state.fTimerCertification)
        state.fTimerCertification->CertificationTimerEvent(false);
    addSection(text, texts::UtilityStrings::kCertification(), state.fStatusCertified);
    if (state.fTimerRecalReminder)
        state.fTimerRecalReminder->RecalReminderTimerEvent(false);
    addSection(text, texts::UtilityStrings::kCalibration(), state.fStatusCalibration);
    addSection(text, texts::UtilityStringsCHANGED::kAmbientLight(), state.fStatusAmbient);
    addSection(text, texts::UtilityStringsCHANGED::kLogInfo(), state.fStatusLog);
    // The all-is-well text appears only if no section and no note was added.
    return text.isEmpty() ? texts::UtilityStrings::IDS_AllIsWell() : text;
}

void DoStatus(UtilityApp& app) { (void)app.DoAlert(statusReport(app), false, false, false); }

}  // namespace zentyr::tray
