/*
 * Reads the stored preferences anew for each check or download and hands the resulting settings to
 * the monitor list update, adding a progress window to the download where a dialog context was
 * given.
 */
#include "zentyrcal/app/MonitorListRefresh.h"

#include "common/net/NetSettings.h"
#include "common/net/ProgressSource.h"
#include "common/ui/Progress.h"

namespace zentyr::app {

store::MonitorDatabaseSettings MonitorListRefresh::settingsFrom(store::Preferences* preferences)
{
    if (!preferences)
        return {};
    store::MonitorDatabaseSettings settings = store::MonitorDatabaseSettings::fromPreferences(*preferences);
    // The certificates belong to the network settings, so they are copied in after the database
    // settings have been read.
    settings.extraCaCertificates = net::NetSettings::fromPreferences(*preferences).extraCaCertificates;
    return settings;
}

bool MonitorListRefresh::NewVersionAvailable(store::Preferences* preferences)
{
    return store::MonitorListUpdate::NewVersionAvailable(m_network, settingsFrom(preferences));
}

store::MonitorListUpdater* MonitorListRefresh::DownloadNewVersion(store::Preferences* preferences)
{
    store::MonitorListUpdater* updater =
        store::MonitorListUpdate::DownloadNewVersion(m_network, m_clock, settingsFrom(preferences));
    if (!updater || !m_progressContext)
        return updater;
    // The socket's own window: made at the first progress report of a transfer large enough,
    // closed at its end; its Cancel closes the socket.
    const ui::DialogContext* context = m_progressContext;
    // Runs later, during the transfer. It holds the context pointer and not this object, so the
    // context must outlive the transfer.
    updater->socket().setProgressWindowFactory([context](net::ProgressSource& source) -> QObject* {
        auto* window = new ui::Progress(*context);
        // Closing frees the window, so its pointer must not be used afterwards.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->SetSocket(&source);
        window->show();
        return window;
    });
    return updater;
}

}  // namespace zentyr::app
