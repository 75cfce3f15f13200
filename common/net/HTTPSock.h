#pragma once
// The program's HTTP socket on the main thread's network manager: one transfer at a time,
// with an optional progress window. With mShowProgress set, the first progress notification
// creates the window (through the factory the program wires) and hands it this socket's
// progress source; each notification feeds it; the end of the transfer, a failure or a
// received page closes it. The window's Cancel closes the socket.
#include "common/net/ProgressSource.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zentyr::net {

class HTTPSock : public QObject {
    Q_OBJECT
public:
    /// Makes the progress window for a transfer and connects it to the source.
    using ProgressWindowFactory = std::function<QObject*(ProgressSource& source)>;

    explicit HTTPSock(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~HTTPSock() override;

    void setProgressWindowFactory(ProgressWindowFactory factory) { m_makeWindow = std::move(factory); }

    /// Starts a GET; an earlier transfer is closed first.
    void Get(const QUrl& url);
    /// Ends the transfer; it then ends as a failure.
    void Close();

    bool mShowProgress = false;
    QPointer<QObject> mProgress;
    bool mDone = false;

signals:
    void pageReceived(int status, const QByteArray& content);
    void failed(const QString& reason);

private:
    void Event_ReceiveProgress(qint64 received, qint64 total);
    void endOfTransfer();

    QNetworkAccessManager& m_network;
    QPointer<QNetworkReply> m_reply;
    ProgressSource m_source;
    ProgressWindowFactory m_makeWindow;
};

}  // namespace zentyr::net
