#include "common/net/HTTPSock.h"

#include "common/base/Utils.h"

namespace zentyr::net {

HTTPSock::HTTPSock(HttpsClient& client, QObject* parent)
    : QObject(parent), m_client(client), m_source([this] { Close(); })
{
}

HTTPSock::~HTTPSock()
{
    if (m_transfer) {
        m_transfer->disconnect(this);
        delete m_transfer;
    }
    closeWindow();
}

void HTTPSock::Get(const QUrl& url) { begin(url, {}); }

void HTTPSock::Get(const QUrl& url, const QString& file) { begin(url, file); }

void HTTPSock::begin(const QUrl& url, const QString& file)
{
    if (m_transfer) {
        m_transfer->disconnect(this);
        m_transfer->abort();
    }
    HttpsRequest request;
    request.url = url;
    request.downloadFile = file;
    request.bodyLimit = m_bodyLimit;
    request.timeLimit = m_timeLimit;
    HttpsTransfer* transfer = m_client.start(request, this);
    m_transfer = transfer;
    connect(transfer, &HttpsTransfer::progress, this, &HTTPSock::Event_ReceiveProgress);
    connect(transfer, &HttpsTransfer::finished, this, [this, url, file](const HttpsAnswer& answer) {
        m_status = answer.status;
        if (!answer.ok()) {
            Event_Error(static_cast<int>(answer.error));
            emit failed(static_cast<int>(answer.error), answer.errorText);
        } else if (file.isEmpty()) {
            Event_PageReceived(url, answer.status, answer.body);
            emit pageReceived(answer.status, answer.body);
        } else {
            Event_DownloadComplete(url, answer.status, file);
            emit downloadComplete(answer.status, file);
        }
    });
}

QString HTTPSock::Get(const QUrl& url, int timeoutSeconds)
{
    HttpsRequest request;
    request.url = url;
    request.timeLimit = std::chrono::seconds(timeoutSeconds);
    const HttpsAnswer answer = m_client.startAndWait(request);
    m_status = answer.status;
    return answer.ok() ? QString::fromUtf8(answer.body) : QString();
}

void HTTPSock::Close()
{
    if (m_transfer)
        m_transfer->abort();  // ends it with the error event
}

void HTTPSock::closeWindow()
{
    if (mProgress)
        emit m_source.ended();
    mProgress = nullptr;
}

void HTTPSock::Event_DownloadComplete(const QUrl&, int, const QString&)
{
    closeWindow();
    mDone = true;
}

void HTTPSock::Event_Error(int code)
{
    closeWindow();
    base::Utils::DebugMsgBox(QStringLiteral("HTTPSock.Error ") + QString::number(code));
    mDone = true;
}

void HTTPSock::Event_PageReceived(const QUrl&, int, const QByteArray&)
{
    closeWindow();
    base::Utils::DebugMsgBox(QStringLiteral("HTTPSock.PageReceived"));
    mDone = true;
}

void HTTPSock::Event_ReceiveProgress(qint64 received, qint64 total)
{
    emit receiveProgress(received, total);
    if (!mShowProgress)
        return;
    if (!mProgress && m_makeWindow)
        mProgress = m_makeWindow(m_source);
    emit m_source.progress(received, total);
}

}  // namespace zentyr::net
