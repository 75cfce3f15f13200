#pragma once
// Keeps the local monitor database equal to the server's copy. The server answers
// "/users/di_updates/version.php?0" with "<digest>-<size>[-…]" (the digest in hexadecimal:
// MD5, or SHA-256 when it has 64 digits) and serves the file at "/users/di_updates/spectrum".
//
// The download runs through the program's HTTP socket (net::HTTPSock, on an HTTPS client over
// the main thread's network manager), never blocking it. It writes "spectrum-NEW" beside the
// database and puts it in place with one atomic rename, and only when its size and digest are
// those the version answer announced, the size is within the limit and it deciphers and reads
// as a monitor database under the lookups' own limits: a lookup at any moment sees the old file
// or the new one, never none. A transfer that fails or a file refused leaves no "spectrum-NEW",
// and the reason goes to the log. Certificates are checked as for any HTTPS transfer; the time
// limit runs on the injected clock. A transfer announced above the threshold sets the socket's
// mShowProgress, so that the socket shows its progress window (made by the factory the caller
// gives the socket before the updater starts); the window's Cancel ends the download Cancelled.
#include "common/net/HTTPSock.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "platform/system/Clock.h"

#include <QObject>

#include <memory>

class QNetworkAccessManager;

namespace zentyr::store {

inline constexpr char kVersionPath[] = "/users/di_updates/version.php?0";
inline constexpr char kDatabasePath[] = "/users/di_updates/spectrum";
inline constexpr char kNewDatabaseFile[] = "spectrum-NEW";
inline constexpr qint64 kProgressThreshold = 102400;

// The version answer's digest and size; nothing when it has no digest or no size above 0.
struct VersionAnswer {
    QByteArray digest;  ///< hexadecimal, lower case
    qint64 size = 0;
    static std::optional<VersionAnswer> parse(const QByteArray& answer);
};

class MonitorListUpdater : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Running,
        Swapped,        ///< the new database is in place
        VersionFailed,  ///< the version request did not answer 200
        NoSize,         ///< the version answer gave no digest or size
        TooLarge,       ///< announced or sent more than the size limit or the announced size
        NoFolder,
        TransferFailed,  ///< the file transfer did not answer 200
        Mismatch,        ///< size or digest differ from the announcement
        NotADatabase,    ///< it does not decipher and read as a monitor database
        TimedOut,        ///< not complete within the transfer limit
        Cancelled,
        SwapFailed,
        InsecureServer,  ///< the server setting is not an https address
    };
    Q_ENUM(Outcome)

    MonitorListUpdater(QNetworkAccessManager& network, system::Clock& clock, MonitorDatabaseSettings settings,
                       QObject* parent = nullptr);
    ~MonitorListUpdater() override;

    void start();
    // Stops the transfer; the old database stays.
    void cancel();
    // Whether the transfer is large enough to show its progress window.
    bool showProgress() const { return m_socket->mShowProgress; }
    // The socket of both requests, for its progress window.
    net::HTTPSock& socket() { return *m_socket; }
    Outcome outcome() const { return m_outcome; }

signals:
    void progress(qint64 received, qint64 total);
    void finished(zentyr::store::MonitorListUpdater::Outcome outcome);

private:
    void onVersionAnswered(int status, const QByteArray& content);
    void onVersionFailed();
    void startTransfer();
    void onTransferred(int status, const QString& file);
    void onTransferFailed(int code);
    void onTick();
    void finish(Outcome outcome);

    system::Clock& m_clock;
    MonitorDatabaseSettings m_settings;
    std::unique_ptr<net::HttpsClient> m_client;
    std::unique_ptr<net::HTTPSock> m_socket;
    bool m_transferring = false;
    QString m_newFile;
    VersionAnswer m_announced;
    system::Clock::Duration m_started{};
    system::Clock::TimerId m_tick = 0;
    Outcome m_outcome = Outcome::Running;
};

namespace MonitorListUpdate {

// True when the local file is to be kept: no folder, the server cannot be asked, or the
// digests agree. False without asking when there is no local file. Blocks for one request
// of at most 5 seconds.
bool LocalIsCurrent(QNetworkAccessManager& network, const MonitorDatabaseSettings& settings);
bool NewVersionAvailable(QNetworkAccessManager& network, const MonitorDatabaseSettings& settings);
// Starts a download that ends by itself (the updater deletes itself when finished).
MonitorListUpdater* DownloadNewVersion(QNetworkAccessManager& network, system::Clock& clock,
                                       const MonitorDatabaseSettings& settings);

}  // namespace MonitorListUpdate
}  // namespace zentyr::store
