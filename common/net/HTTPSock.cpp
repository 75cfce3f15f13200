#include "common/net/HTTPSock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zentyr::net {

HTTPSock::HTTPSock(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), m_network(network), m_source([this] { Close(); })
{
}

HTTPSock::~HTTPSock()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    endOfTransfer();
}

void HTTPSock::Get(const QUrl& url)
{
    Close();
    mDone = false;
    QNetworkRequest request(url);
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &HTTPSock::Event_ReceiveProgress);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        endOfTransfer();
        if (reply->error() != QNetworkReply::NoError) {
            emit failed(reply->errorString());
            return;
        }
        emit pageReceived(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
    });
}

void HTTPSock::Close()
{
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();  // finishes the reply: its end closes the window
}

void HTTPSock::Event_ReceiveProgress(qint64 received, qint64 total)
{
    if (!mShowProgress)
        return;
    if (!mProgress && m_makeWindow)
        mProgress = m_makeWindow(m_source);
    emit m_source.progress(received, total);
}

void HTTPSock::endOfTransfer()
{
    // Download complete, error and page received alike.
    if (mProgress)
        emit m_source.ended();
    mProgress = nullptr;
    mDone = true;
}

}  // namespace zentyr::net
