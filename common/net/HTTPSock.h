#pragma once
// The program's HTTP socket for transfers a caller waits for, on the HTTPS client: an
// asynchronous GET of a page or into a file, ending in one of the end events, and a
// synchronous GET that returns the page text. With mShowProgress set, the first progress
// report creates the progress window (through the factory the program wires) and hands it
// this socket's progress source; each report feeds it; an end event closes and drops it.
// The window's Cancel closes the socket. The developer texts go to Utils::DebugMsgBox.
#include "common/net/HttpsClient.h"
#include "common/net/ProgressSource.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <atomic>
#include <functional>

namespace zentyr::net {

class HTTPSock : public QObject {
    Q_OBJECT
public:
    /// Makes the progress window for a transfer and connects it to the source.
    using ProgressWindowFactory = std::function<QObject*(ProgressSource& source)>;

    explicit HTTPSock(HttpsClient& client, QObject* parent = nullptr);
    ~HTTPSock() override;

    void setProgressWindowFactory(ProgressWindowFactory factory) { m_makeWindow = std::move(factory); }
    /// The body limit and the time limit of the asynchronous transfers started from now on.
    void setLimits(qint64 bodyLimit, std::chrono::milliseconds timeLimit)
    {
        m_bodyLimit = bodyLimit;
        m_timeLimit = timeLimit;
    }

    /// Starts an asynchronous GET of a page; an earlier transfer is closed first.
    void Get(const QUrl& url);
    /// Starts an asynchronous GET whose body is written to the file.
    void Get(const QUrl& url, const QString& file);
    /// Waits at most timeoutSeconds for the page; empty on failure. No window, no end event.
    QString Get(const QUrl& url, int timeoutSeconds);
    /// Ends the transfer; it then ends with the error event.
    void Close();
    /// The HTTP status of the last answer; 0 when none arrived.
    int GetStatus() const { return m_status; }

    // Written by the end events on the main thread, read by a caller polling on its thread.
    std::atomic<bool> mDone{false};
    QPointer<QObject> mProgress;
    bool mShowProgress = false;

    // The handlers of the transfer's events.
    void Event_DownloadComplete(const QUrl& url, int status, const QString& file);
    void Event_Error(int code);
    void Event_PageReceived(const QUrl& url, int status, const QByteArray& content);
    void Event_ReceiveProgress(qint64 received, qint64 total);

signals:
    /// Every progress report of the transfer, whether or not a window shows it.
    void receiveProgress(qint64 received, qint64 total);
    void pageReceived(int status, const QByteArray& content);
    void downloadComplete(int status, const QString& file);
    void failed(int code, const QString& reason);

private:
    void begin(const QUrl& url, const QString& file);
    void closeWindow();

    HttpsClient& m_client;
    QPointer<HttpsTransfer> m_transfer;
    ProgressSource m_source;
    ProgressWindowFactory m_makeWindow;
    qint64 m_bodyLimit = kDefaultBodyLimit;
    std::chrono::milliseconds m_timeLimit = HttpsRequest().timeLimit;
    int m_status = 0;
};

}  // namespace zentyr::net
