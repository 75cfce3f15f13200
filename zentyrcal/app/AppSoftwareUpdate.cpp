/*
 * Runs one update check from start to end inside a single call. Settings, network client and the
 * callbacks the check window needs are all locals built afresh, so nothing carries over to the
 * next check except what the preferences store. The window does the asking, and reaches the
 * application only through the callbacks in the update environment.
 */
#include "zentyrcal/app/AppSoftwareUpdate.h"

#include "common/net/HttpsClient.h"
#include "common/net/NetSettings.h"
#include "common/net/windows/SoftwareUpdateCheckDialog.h"
#include "common/net/windows/SoftwareUpdateCurrent.h"
#include "common/ui/DialogService.h"
#include "platform/system/KeyState.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/AppSoftProof.h"
#include "zentyrcal/app/Globals.h"

#include <QLabel>
#include <QNetworkAccessManager>

namespace zentyr::app {

void AppSoftwareUpdate::check(bool automatic)
{
    // Without a dialog context or preferences the check ends silently, before any network object
    // exists.
    if (!m_env.dialogContext || !m_env.globals.gNewPrefs)
        return;
    const ui::DialogContext& context = *m_env.dialogContext;
    const net::NetSettings settings = net::NetSettings::fromPreferences(*m_env.globals.gNewPrefs);
    QNetworkAccessManager network;
    net::HttpsClient client(network, settings.extraCaCertificates);

    const AppVersion version = applicationVersion();
    net::UpdateEnvironment update;
    update.running = {version.major, version.minor, version.revision, version.nonRelease};
    update.controlKeyDown = [] { return system::processKeyState().isDown(system::Key::Control); };
    update.messageBox = [this](const QString& text) { m_env.dialogs.message({.message = text}); };
    update.beep = [this] { m_alerts.DoBeep(); };
    update.openInBrowser = [this](const QUrl& address) {
        // The system services may be absent; the link is then dropped without a message.
        if (m_env.system)
            (void)m_env.system->openWebLink(address.toString());
    };
    // Captures locals by reference, so it may run only while this call is still on the stack.
    update.showUpToDate = [this, &context, &update](const QString& latestLine) {
        net::SoftwareUpdateCurrent window(context, update);
        window.mLatest()->setText(latestLine);
        (m_env.runModal ? m_env.runModal : runUntilClosed)(window);
    };

    net::SoftwareUpdateCheckDialog check(context, client, settings.softwareUpdateServer, update,
                                         *m_env.globals.gNewPrefs);
    bool updateFound = false, upgradeFound = false;
    // A window that fails to set itself up sends no request, yet is still closed below.
    if (check.FinishCreateSelf(automatic))
        (void)check.CheckForUpdateOrUpgrade(true, true, true, updateFound, upgradeFound);
    check.close();
}

}  // namespace zentyr::app
