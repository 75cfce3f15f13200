#pragma once
// The upload of one zipped report: a POST of a multipart form with one file part "Report"
// (the archive's file name, its bytes read into memory when the transfer is made, no content
// type of our own) over https with the certificate and host name verified.
//
// The transfer gives the connection 5 s. While it is alive a progress timer asks at every tick,
// also when no data moves, whether it must stop: at once once Cancel is set (the clock is then
// not read), else once more than 5 s have passed since the transfer was made, on the program's
// clock. Neither the result nor the HTTP status changes what the caller does with the answer:
// both only go to the log ("zentyr.net.reports", the address and the outcome, never the content).
//
// Usage uploads run side by side on one worker thread with its own network manager
// (UploadWorker); each UploadCURLThread deletes its archive when its transfer has ended,
// whatever the outcome.
#include "platform/system/Clock.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QHttpMultiPart;
class QNetworkAccessManager;
class QThread;
class QTimer;

namespace zentyr::net {

inline constexpr std::chrono::seconds kUploadConnectionTime{5};
inline constexpr std::chrono::seconds kUploadLifetime{5};
inline constexpr std::chrono::milliseconds kUploadProgressTick{100};

struct UploadSetup {
    QList<QSslCertificate> extraCaCertificates{};
    std::shared_ptr<system::Clock> clock = system::processClock();
    qint64 answerLimit = 64 * 1024;  ///< bytes of the answer kept; a longer answer ends the transfer there
};

class UploadCURL : public QObject {
    Q_OBJECT
public:
    /// Reads the file and builds the form on the calling thread, then starts the 5 s.
    UploadCURL(const QString& file, const QUrl& url, UploadSetup setup, QObject* parent = nullptr);
    ~UploadCURL() override;

    /// Set from any thread; the transfer stops at its next progress tick.
    std::atomic<bool> Cancel{false};
    /// The answer's chunks in order; read once the transfer has ended.
    QByteArray mResult;

    /// True: the transfer must stop.
    bool Event_Progress();
    /// Takes a chunk of the answer; the count of bytes taken.
    qint64 Event_Write(const QByteArray& data);

    /// The transfer on the calling thread, waited for in an event loop; the result code.
    QNetworkReply::NetworkError Perform(QNetworkAccessManager& network);
    /// The transfer started on this object's thread, whose manager network is; ended is called
    /// there once it has ended.
    void PerformMT(QNetworkAccessManager& network, std::function<void()> ended);

    bool hasEnded() const { return m_ended.load(); }
    int status() const { return m_status; }
    QNetworkReply::NetworkError result() const { return m_result; }
    QString fileName() const;

private:
    void ChangeOptions();
    void OpenFile();
    void FormCreate();
    void start(QNetworkAccessManager& network);
    void end();

    QByteArray mBuf;
    QString mSrcFile;
    QUrl mURL;
    system::Clock::Duration mStartTime{};

    UploadSetup m_setup;
    QNetworkRequest m_request;
    QHttpMultiPart* m_form = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_progress = nullptr;
    QTimer* m_connection = nullptr;
    std::function<void()> m_whenEnded;
    std::atomic<bool> m_ended{false};
    bool m_started = false;
    int m_status = 0;
    QNetworkReply::NetworkError m_result = QNetworkReply::NoError;
    QString m_resultText;
};

// The thread of the usage uploads: its network manager lives there, and so do the transfers
// handed to it, which run side by side.
class UploadWorker {
public:
    UploadWorker();
    /// Aborts what still runs and ends the thread.
    ~UploadWorker();
    UploadWorker(const UploadWorker&) = delete;
    UploadWorker& operator=(const UploadWorker&) = delete;

    /// Moves the transfer to the thread and starts it there; ended runs there afterwards.
    void run(UploadCURL& transfer, std::function<void()> ended);
    /// Deletes the transfer on the thread (it may still run: it is aborted).
    void release(std::unique_ptr<UploadCURL> transfer);

private:
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_context;          // lives on m_thread: what runs there is queued to it
    QNetworkAccessManager* m_network = nullptr;  // made and deleted on m_thread
};

// One usage upload: its transfer is made at once, on the calling thread; Run hands it to the
// worker. The archive is deleted when the transfer has ended.
class UploadCURLThread {
public:
    UploadCURLThread(const QString& file, const QUrl& url, UploadSetup setup);
    ~UploadCURLThread();
    UploadCURLThread(const UploadCURLThread&) = delete;
    UploadCURLThread& operator=(const UploadCURLThread&) = delete;

    void Run(UploadWorker& worker);
    /// True once the transfer has ended and the archive is deleted.
    bool hasEnded() const { return m_ended.load(); }

    std::unique_ptr<UploadCURL> Sender;

private:
    QString mSrcFile;
    QUrl mURL;
    UploadWorker* m_worker = nullptr;
    std::atomic<bool> m_ended{false};
};

}  // namespace zentyr::net
