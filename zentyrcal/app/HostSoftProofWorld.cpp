/*
 * Hands the soft-proof start page's requests to the application object with their arguments
 * unchanged and keeps no state, so the alert's answer is the application's own.
 */
#include "zentyrcal/app/HostSoftProofWorld.h"

#include "zentyrcal/app/App.h"

namespace zentyr::pages {

void HostSoftProofWorld::DoTestAndInstallDefaultSoftProofProfiles()
{
    m_app.DoTestAndInstallDefaultSoftProofProfiles();
}

void HostSoftProofWorld::DoViewSoftProof(bool unused) { m_app.DoViewSoftProof(unused); }

bool HostSoftProofWorld::DoAlert(const QString& message, bool withDontShowAgain, bool showCancel, bool keepPlacement)
{
    return m_app.DoAlert(message, withDontShowAgain, showCancel, keepPlacement);
}

}  // namespace zentyr::pages
