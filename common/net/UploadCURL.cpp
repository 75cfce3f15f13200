/*
 * Posts one file to an https address and keeps the start of the answer. The constructor prepares
 * everything on the caller's thread; start() then connects the reply and two timers, and a
 * completed or aborted transfer arrives in end() through the reply's finished signal. A refused
 * address goes to end() directly. UploadWorker owns a thread on which such transfers share one
 * network manager, and UploadCURLThread ties a transfer to the removal of its file.
 */
#include "common/net/UploadCURL.h"

#include "common/net/HttpsClient.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

namespace zentyr::net {
namespace {

Q_LOGGING_CATEGORY(lcUpload, "zentyr.net.reports")

QString outcomeText(QNetworkReply::NetworkError result, const QString& text)
{
    // A successful reply still carries a generic error text, so the text counts only when the code
    // reports an error.
    return result == QNetworkReply::NoError ? QStringLiteral("completed") : text;
}

}  // namespace

UploadCURL::UploadCURL(const QString& file, const QUrl& url, UploadSetup setup, QObject* parent)
    : QObject(parent), mSrcFile(file), mURL(url), m_setup(std::move(setup))
{
    // The form takes its bytes from mBuf, so the file is read first. The clock is read last:
    // preparation does not use up the lifetime, but waiting for the worker thread does.
    ChangeOptions();
    OpenFile();
    FormCreate();
    mStartTime = m_setup.clock->now();
}

UploadCURL::~UploadCURL()
{
    // Disconnected first, because abort() emits finished and would run end() on an object being
    // destroyed. The form is a child and outlives this body, so the reply goes before the data it
    // sends.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

void UploadCURL::ChangeOptions()
{
    m_request = QNetworkRequest(mURL);
    m_request.setSslConfiguration(verifiedTls(m_setup.extraCaCertificates));
    // Not followed: a report is posted to the address given, or not at all.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
}

void UploadCURL::OpenFile()
{
    QFile stream(mSrcFile);
    if (stream.open(QIODevice::ReadOnly))
        mBuf = stream.readAll();  // an unreadable file sends an empty part
}

QString UploadCURL::fileName() const { return QFileInfo(mSrcFile).fileName(); }

void UploadCURL::FormCreate()
{
    m_form = new QHttpMultiPart(QHttpMultiPart::FormDataType, this);
    QHttpPart part;
    QString name = fileName();
    // A quote would end the quoted file name early: a"b.zip is sent as ab.zip.
    name.remove(QLatin1Char('"'));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"Report\"; filename=\"%1\"").arg(name));
    part.setBody(mBuf);
    m_form->append(part);
}

bool UploadCURL::Event_Progress()
{
    if (Cancel.load())
        return true;
    const double elapsed = std::chrono::duration<double>(m_setup.clock->now() - mStartTime).count();
    return elapsed > static_cast<double>(kUploadLifetime.count());
}

qint64 UploadCURL::Event_Write(const QByteArray& data)
{
    mResult.append(data);
    return data.size();
}

void UploadCURL::start(QNetworkAccessManager& network)
{
    if (m_started)
        return;
    m_started = true;
    // No reply exists on this path, so end() keeps the result set here, and the ended callback
    // runs before start() returns.
    if (!isHttpsAddress(mURL)) {
        m_result = QNetworkReply::ProtocolUnknownError;
        m_resultText = QStringLiteral("refused: not an https address");
        end();
        return;
    }
    m_reply = network.post(m_request, m_form);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        // With a limit of 65536 and 65000 bytes kept, a chunk of 1000 gives 536 and the transfer
        // is aborted. The text is set before abort(), since that runs end(), which also clears
        // m_reply.
        const QByteArray more = m_reply->readAll();
        (void)Event_Write(more.left(std::max<qint64>(0, m_setup.answerLimit - mResult.size())));
        if (mResult.size() >= m_setup.answerLimit) {
            m_resultText = QStringLiteral("answer cut at %1 bytes").arg(m_setup.answerLimit);
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &UploadCURL::end);

    m_connection = new QTimer(this);
    m_connection->setSingleShot(true);
    connect(m_connection, &QTimer::timeout, this, [this] {
        m_resultText = QStringLiteral("no connection within %1 s").arg(kUploadConnectionTime.count());
        m_reply->abort();
    });
    // The limit covers the name lookup, the connection and the TLS handshake; after that only the
    // lifetime applies.
    connect(m_reply, &QNetworkReply::encrypted, m_connection, &QTimer::stop);
    m_connection->start(kUploadConnectionTime);

    m_progress = new QTimer(this);
    connect(m_progress, &QTimer::timeout, this, [this] {
        if (!m_reply || m_reply->isFinished() || !Event_Progress())
            return;
        m_resultText = Cancel.load() ? QStringLiteral("cancelled")
                                     : QStringLiteral("abandoned after %1 s").arg(kUploadLifetime.count());
        m_reply->abort();
    });
    m_progress->start(kUploadProgressTick);
}

void UploadCURL::end()
{
    if (m_ended.load())
        return;
    if (m_progress)
        m_progress->stop();
    if (m_connection)
        m_connection->stop();
    if (m_reply) {
        m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_result = m_reply->error();
        // A reason set before an abort wins over the reply's own text; m_result still holds the
        // reply's code.
        if (m_resultText.isEmpty())
            m_resultText = m_reply->errorString();
        m_reply->disconnect(this);
        // Not deleted at once: end() usually runs inside a signal of this very reply.
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    qCInfo(lcUpload).noquote() << "report upload to" << addressForLog(mURL)
                               << "ended:" << outcomeText(m_result, m_resultText) << "- status" << m_status;
    // Stored after the other fields, so a thread that sees hasEnded() true can read the result,
    // status and answer.
    m_ended.store(true);
    if (m_whenEnded)
        std::exchange(m_whenEnded, nullptr)();
}

QNetworkReply::NetworkError UploadCURL::Perform(QNetworkAccessManager& network)
{
    QEventLoop wait;
    m_whenEnded = [&wait] { wait.quit(); };
    start(network);
    // A refused address has ended already, and a quit() before exec() is lost: without this test
    // the loop would never return.
    if (!hasEnded())
        wait.exec();
    m_whenEnded = nullptr;
    return m_result;
}

void UploadCURL::PerformMT(QNetworkAccessManager& network, std::function<void()> ended)
{
    m_whenEnded = std::move(ended);
    start(network);
}

UploadWorker::UploadWorker() : m_thread(std::make_unique<QThread>()), m_context(std::make_unique<QObject>())
{
    m_thread->setObjectName(QStringLiteral("report uploads"));
    m_context->moveToThread(m_thread.get());
    m_thread->start();
    // Blocking, so m_network is set before the constructor returns and run() can use it.
    QMetaObject::invokeMethod(
        m_context.get(), [this] { m_network = new QNetworkAccessManager; }, Qt::BlockingQueuedConnection);
}

UploadWorker::~UploadWorker()
{
    // Comes before quit(): with the thread's event loop gone, a blocking call would wait forever.
    QMetaObject::invokeMethod(
        m_context.get(), [this] { delete m_network; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void UploadWorker::run(UploadCURL& transfer, std::function<void()> ended)
{
    // Must be called on the transfer's current thread, and the transfer must have no parent. The
    // form moves along as its child; the timers are made later, in start(), on the worker thread.
    transfer.moveToThread(m_thread.get());
    QMetaObject::invokeMethod(
        &transfer, [this, &transfer, ended = std::move(ended)] { transfer.PerformMT(*m_network, ended); },
        Qt::QueuedConnection);
}

void UploadWorker::release(std::unique_ptr<UploadCURL> transfer)
{
    if (!transfer)
        return;
    UploadCURL* doomed = transfer.release();
    // Once this returns, no callback of the transfer can run any more. Calling it on the worker
    // thread itself would deadlock.
    QMetaObject::invokeMethod(
        doomed, [doomed] { delete doomed; }, Qt::BlockingQueuedConnection);
}

UploadCURLThread::UploadCURLThread(const QString& file, const QUrl& url, UploadSetup setup)
    : Sender(std::make_unique<UploadCURL>(file, url, std::move(setup))), mSrcFile(file), mURL(url)
{
}

UploadCURLThread::~UploadCURLThread()
{
    // Never run: Sender is deleted on this thread and the file stays.
    if (!m_worker)
        return;
    m_worker->release(std::move(Sender));
    if (!m_ended.load())
        QFile::remove(mSrcFile);  // cut off at the end of the program: ended all the same
}

void UploadCURLThread::Run(UploadWorker& worker)
{
    if (m_worker)
        return;  // one transfer only
    // Kept for the destructor, so the worker must outlive this object.
    m_worker = &worker;
    worker.run(*Sender, [this] {
        QFile::remove(mSrcFile);  // whatever the outcome
        m_ended.store(true);
    });
}

}  // namespace zentyr::net
