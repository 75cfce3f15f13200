#include "zentyrcal/app/MonitorListRefresh.h"

#include "common/net/NetSettings.h"
#include "common/net/ProgressSource.h"
#include "common/ui/Progress.h"

#include <QPointer>

#include <memory>

namespace zentyr::app {

store::MonitorDatabaseSettings MonitorListRefresh::settingsFrom(store::Preferences* preferences)
{
    if (!preferences)
        return {};
    store::MonitorDatabaseSettings settings = store::MonitorDatabaseSettings::fromPreferences(*preferences);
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
    // The window's Cancel stops the transfer; the window follows the transfer's progress and end.
    const ui::DialogContext* context = m_progressContext;
    auto* source = new net::ProgressSource([updater] { updater->cancel(); }, updater);
    auto window = std::make_shared<QPointer<ui::Progress>>();
    QObject::connect(updater, &store::MonitorListUpdater::progress, source,
                     [updater, source, context, window](qint64 received, qint64 total) {
                         if (updater->showProgress() && !*window) {
                             *window = new ui::Progress(*context);
                             (*window)->setAttribute(Qt::WA_DeleteOnClose);
                             (*window)->SetSocket(source);
                             (*window)->show();
                         }
                         emit source->progress(received, total);
                     });
    QObject::connect(updater, &store::MonitorListUpdater::finished, source, [source] { emit source->ended(); });
    return updater;
}

}  // namespace zentyr::app
