#include "common/store/monitordb/MonitorDatabaseDownload.h"

#include "common/base/RegularFile.h"
#include "common/store/prefs/StoreMessages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include <cctype>
#include <cstdio>

namespace zentyr::store {
namespace {

constexpr int kVersionTimeoutMs = 5000;
constexpr std::chrono::seconds kTick{1};

bool isHexDigest(const QByteArray& text)
{
    if (text.size() != 32 && text.size() != 64)
        return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// The digest of the bytes by the announced digest's kind, in lower-case hexadecimal.
QByteArray digestLike(const QByteArray& announced, QIODevice& data)
{
    QCryptographicHash hash(announced.size() == 64 ? QCryptographicHash::Sha256 : QCryptographicHash::Md5);
    hash.addData(&data);
    return hash.result().toHex();
}

QNetworkRequest requestFor(const MonitorDatabaseSettings& settings, const char* path, int timeoutMs)
{
    QUrl url = settings.server;
    const QByteArray pathAndQuery(path);
    const qsizetype question = pathAndQuery.indexOf('?');
    url.setPath(QString::fromLatin1(pathAndQuery.left(question < 0 ? pathAndQuery.size() : question)));
    if (question >= 0)
        url.setQuery(QString::fromLatin1(pathAndQuery.mid(question + 1)));
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    if (!settings.extraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(settings.extraCaCertificates);
        request.setSslConfiguration(ssl);
    }
    return request;
}

int statusOf(QNetworkReply& reply) { return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

bool secureServer(const MonitorDatabaseSettings& settings)
{
    return settings.server.isValid() && settings.server.scheme() == QLatin1String("https") &&
        !settings.server.host().isEmpty();
}

}  // namespace

std::optional<VersionAnswer> VersionAnswer::parse(const QByteArray& answer)
{
    const QList<QByteArray> fields = answer.trimmed().split('-');
    if (fields.size() < 2)
        return std::nullopt;
    VersionAnswer parsed;
    parsed.digest = fields[0].trimmed().toLower();
    bool ok = false;
    parsed.size = fields[1].trimmed().toLongLong(&ok);
    if (!ok || parsed.size <= 0 || !isHexDigest(parsed.digest))
        return std::nullopt;
    return parsed;
}

MonitorListUpdater::MonitorListUpdater(QNetworkAccessManager& network, system::Clock& clock,
                                       MonitorDatabaseSettings settings, QObject* parent)
    : QObject(parent), m_network(network), m_clock(clock), m_settings(std::move(settings))
{
}

MonitorListUpdater::~MonitorListUpdater()
{
    if (m_tick != 0)
        m_clock.cancel(m_tick);
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

QNetworkReply* MonitorListUpdater::get(const char* path, int timeoutMs)
{
    QNetworkReply* reply = m_network.get(requestFor(m_settings, path, timeoutMs));
    m_reply = reply;
    return reply;
}

void MonitorListUpdater::start()
{
    if (!secureServer(m_settings)) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - the server is not an https address");
        finish(Outcome::InsecureServer);
        return;
    }
    QNetworkReply* reply = get(kVersionPath, kVersionTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, &MonitorListUpdater::onVersionFinished);
}

void MonitorListUpdater::onVersionFinished()
{
    QNetworkReply* reply = m_reply;
    reply->deleteLater();
    const int status = statusOf(*reply);
    if (status != 200) {
        debugMessage(QString("MonitorListUpdater.DownloadMonitorList-HTTPSock.Get (filesize) Failed %1").arg(status));
        finish(Outcome::VersionFailed);
        return;
    }
    const auto announced = VersionAnswer::parse(reply->readAll());
    if (!announced) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - the version answer gives no digest and size");
        finish(Outcome::NoSize);
        return;
    }
    m_announced = *announced;
    m_showProgress = m_announced.size > kProgressThreshold;
    if (m_announced.size > m_settings.sizeLimit) {
        debugMessage(QString("MonitorListUpdater.DownloadMonitorList - announced size %1 over the limit %2")
                         .arg(m_announced.size)
                         .arg(m_settings.sizeLimit));
        finish(Outcome::TooLarge);
        return;
    }
    startTransfer();
}

void MonitorListUpdater::startTransfer()
{
    const QString folder = MonitorList::databaseFolder();
    if (folder.isEmpty()) {
        finish(Outcome::NoFolder);
        return;
    }
    m_newFile.setFileName(QDir(folder).filePath(kNewDatabaseFile));
    if (m_newFile.exists())
        m_newFile.remove();
    if (!m_newFile.open(QIODevice::WriteOnly)) {
        finish(Outcome::NoFolder);
        return;
    }
    // The limit is ours (the clock's); the network's own time-out stays off.
    QNetworkReply* reply = get(kDatabasePath, 0);
    connect(reply, &QNetworkReply::readyRead, this, &MonitorListUpdater::onDataArrived);
    connect(reply, &QNetworkReply::finished, this, &MonitorListUpdater::onTransferFinished);
    m_started = m_clock.now();
    m_tick = m_clock.scheduleRepeating(kTick, [this] { onTick(); });
}

void MonitorListUpdater::onDataArrived()
{
    if (m_outcome != Outcome::Running || !m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    m_received += chunk.size();
    if (m_received > m_announced.size) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - the transfer is larger than announced-ABORT");
        finish(Outcome::TooLarge);
        return;
    }
    m_newFile.write(chunk);
    emit progress(m_received, m_announced.size);
}

void MonitorListUpdater::onTransferFinished()
{
    if (m_outcome != Outcome::Running)
        return;
    onDataArrived();
    if (m_outcome != Outcome::Running)
        return;
    const int status = statusOf(*m_reply);
    m_newFile.close();
    if (status != 200 || m_reply->error() != QNetworkReply::NoError) {
        debugMessage(
            QString("MonitorListUpdater.DownloadMonitorList-HTTPSock.Get (download file) Failed %1").arg(status));
        finish(Outcome::TransferFailed);
        return;
    }
    QFile written(m_newFile.fileName());
    const bool readable = written.open(QIODevice::ReadOnly);
    if (!readable || written.size() != m_announced.size ||
        digestLike(m_announced.digest, written) != m_announced.digest) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - size or digest differ from the version answer");
        finish(Outcome::Mismatch);
        return;
    }
    written.close();
    // One rename replaces the old file: there is no moment without a database.
    const QString target = MonitorList::databasePath();
    if (target.isEmpty() ||
        std::rename(QFile::encodeName(m_newFile.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        finish(Outcome::SwapFailed);
        return;
    }
    finish(Outcome::Swapped);
}

void MonitorListUpdater::onTick()
{
    if (m_outcome != Outcome::Running)
        return;
    if (m_clock.now() - m_started > m_settings.transferLimit) {
        debugMessage("MonitorListUpdater.DownloadMonitorList-HTTPSock.Get transfer taking too long-ABORT");
        finish(Outcome::TimedOut);
    }
}

void MonitorListUpdater::cancel()
{
    if (m_outcome == Outcome::Running)
        finish(Outcome::Cancelled);
}

void MonitorListUpdater::finish(Outcome outcome)
{
    if (m_outcome != Outcome::Running)
        return;
    m_outcome = outcome;
    if (m_tick != 0) {
        m_clock.cancel(m_tick);
        m_tick = 0;
    }
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_newFile.isOpen())
        m_newFile.close();  // what arrived stays until the next download
    emit finished(outcome);
}

namespace MonitorListUpdate {

bool LocalIsCurrent(QNetworkAccessManager& network, const MonitorDatabaseSettings& settings)
{
    const QString path = MonitorList::databasePath();
    if (path.isEmpty())
        return true;
    const auto local = base::readRegularFile(path, base::kMaxSettingsBytes);
    if (local.code() == int(base::FileRefusal::Missing))
        return false;
    // What cannot be read (a pipe, a device, a folder, a huge file) is kept, not replaced blindly.
    if (!local) {
        debugMessage(QString("MonitorList.LocalIsCurrent-BinaryStream.ReadError  %1 %2")
                         .arg(local.code())
                         .arg(QString::fromStdString(local.error().message)));
        return true;
    }
    const QByteArray bytes = local.value();
    if (!secureServer(settings))
        return true;

    QNetworkReply* reply = network.get(requestFor(settings, kVersionPath, kVersionTimeoutMs));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    reply->deleteLater();
    const int status = statusOf(*reply);
    if (status != 200) {
        debugMessage(QString("MonitorList.LocalIsCurrent-HTTPSock.Get Failed %1").arg(status));
        return true;
    }
    const QByteArray announced = reply->readAll().trimmed().split('-').value(0).trimmed().toLower();
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return digestLike(announced, buffer) == announced;
}

bool NewVersionAvailable(QNetworkAccessManager& network, const MonitorDatabaseSettings& settings)
{
    return !LocalIsCurrent(network, settings);
}

MonitorListUpdater* DownloadNewVersion(QNetworkAccessManager& network, system::Clock& clock,
                                       const MonitorDatabaseSettings& settings)
{
    auto* updater = new MonitorListUpdater(network, clock, settings);
    QObject::connect(updater, &MonitorListUpdater::finished, updater, &QObject::deleteLater);
    // Started from the event loop, so that the caller can connect to it first.
    QTimer::singleShot(0, updater, &MonitorListUpdater::start);
    return updater;
}

}  // namespace MonitorListUpdate
}  // namespace zentyr::store
