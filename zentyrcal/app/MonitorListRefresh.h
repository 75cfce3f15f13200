#pragma once
// The start-up's refresh of the monitor database: whether the server holds a newer list, and
// its download in the background, with the HTTP socket's progress window when the transfer is
// announced large enough. The server, key and limits are the stored settings of the program; the certificates
// trusted beyond the system's are the program's own setting ("TrustedCACertificates").
#include "common/store/monitordb/MonitorDatabaseDownload.h"

class QNetworkAccessManager;

namespace zentyr::ui {
struct DialogContext;
}

namespace zentyr::app {

class MonitorListRefresh {
public:
    // progressContext: where the progress window is made; none: no window.
    MonitorListRefresh(QNetworkAccessManager& network, system::Clock& clock,
                       const ui::DialogContext* progressContext = nullptr)
        : m_network(network), m_clock(clock), m_progressContext(progressContext)
    {
    }

    // The defaults without preferences.
    static store::MonitorDatabaseSettings settingsFrom(store::Preferences* preferences);

    bool NewVersionAvailable(store::Preferences* preferences);
    // The updater, which deletes itself when it has finished; none when it could not start.
    store::MonitorListUpdater* DownloadNewVersion(store::Preferences* preferences);

private:
    QNetworkAccessManager& m_network;
    system::Clock& m_clock;
    const ui::DialogContext* m_progressContext;
};

}  // namespace zentyr::app
