#include "common/store/monitordb/MonitorDatabaseDownload.h"

#include "common/base/RegularFile.h"
#include "common/store/monitordb/MonitorDatabaseDocument.h"
#include "common/store/prefs/StoreMessages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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
QByteArray digestOf(const QByteArray& announced, const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes,
                                    announced.size() == 64 ? QCryptographicHash::Sha256 : QCryptographicHash::Md5)
        .toHex();
}

// Why the file would not serve the lookups (deciphered and read as they read it, holding at
// least one display); empty when it would.
QString refusalOf(const QByteArray& file, const QString& cipherKey)
{
    const QByteArray key = cipherKey.toUtf8();
    const QByteArray plain = decipherMonitorDatabase(file, key);
    if (plain.isEmpty())
        return QStringLiteral("it does not decipher");
    const auto document = readMonitorDatabaseDocument(QString::fromUtf8(plain));
    if (!document)
        return QString::fromStdString(document.error().message);
    if (document.value().displayCount() == 0)
        return QStringLiteral("it names no display");
    return {};
}

QUrl urlFor(const MonitorDatabaseSettings& settings, const char* path)
{
    QUrl url = settings.server;
    const QByteArray pathAndQuery(path);
    const qsizetype question = pathAndQuery.indexOf('?');
    url.setPath(QString::fromLatin1(pathAndQuery.left(question < 0 ? pathAndQuery.size() : question)));
    if (question >= 0)
        url.setQuery(QString::fromLatin1(pathAndQuery.mid(question + 1)));
    return url;
}

// The client of the settings' certificates on a clock the caller keeps.
std::unique_ptr<net::HttpsClient> clientFor(QNetworkAccessManager& network, const MonitorDatabaseSettings& settings,
                                            system::Clock& clock)
{
    return std::make_unique<net::HttpsClient>(network, settings.extraCaCertificates,
                                              std::shared_ptr<system::Clock>(std::shared_ptr<void>(), &clock));
}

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
    : QObject(parent), m_clock(clock), m_settings(std::move(settings)),
      m_client(clientFor(network, m_settings, clock)), m_socket(std::make_unique<net::HTTPSock>(*m_client))
{
    connect(m_socket.get(), &net::HTTPSock::receiveProgress, this, [this](qint64 received, qint64) {
        if (m_transferring && m_outcome == Outcome::Running)
            emit progress(received, m_announced.size);
    });
    connect(m_socket.get(), &net::HTTPSock::pageReceived, this, &MonitorListUpdater::onVersionAnswered);
    connect(m_socket.get(), &net::HTTPSock::downloadComplete, this, &MonitorListUpdater::onTransferred);
    connect(m_socket.get(), &net::HTTPSock::failed, this, [this](int code, const QString&) {
        if (m_transferring)
            onTransferFailed(code);
        else
            onVersionFailed();
    });
}

MonitorListUpdater::~MonitorListUpdater()
{
    if (m_tick != 0)
        m_clock.cancel(m_tick);
    m_socket->disconnect(this);
}

void MonitorListUpdater::start()
{
    if (!secureServer(m_settings)) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - the server is not an https address");
        finish(Outcome::InsecureServer);
        return;
    }
    m_socket->setLimits(net::kDefaultBodyLimit, std::chrono::milliseconds(kVersionTimeoutMs));
    m_socket->Get(urlFor(m_settings, kVersionPath));
}

void MonitorListUpdater::onVersionFailed()
{
    if (m_outcome != Outcome::Running)
        return;
    debugMessage(QString("MonitorListUpdater.DownloadMonitorList-HTTPSock.Get (filesize) Failed %1")
                     .arg(m_socket->GetStatus()));
    finish(Outcome::VersionFailed);
}

void MonitorListUpdater::onVersionAnswered(int status, const QByteArray& content)
{
    if (m_outcome != Outcome::Running || m_transferring)
        return;
    if (status != 200) {
        onVersionFailed();
        return;
    }
    const auto announced = VersionAnswer::parse(content);
    if (!announced) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - the version answer gives no digest and size");
        finish(Outcome::NoSize);
        return;
    }
    m_announced = *announced;
    m_socket->mShowProgress = m_announced.size > kProgressThreshold;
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
    m_newFile = QDir(folder).filePath(kNewDatabaseFile);
    QFile::remove(m_newFile);
    if (QFile probe(m_newFile); !probe.open(QIODevice::WriteOnly)) {
        finish(Outcome::NoFolder);
        return;
    }
    // No more than announced is taken. The limit is ours (the clock's, checked each tick): the
    // transfer's own time limit lies beyond it.
    m_transferring = true;
    m_socket->setLimits(m_announced.size, std::chrono::duration_cast<std::chrono::milliseconds>(
                                              m_settings.transferLimit + std::chrono::minutes(1)));
    m_socket->Get(urlFor(m_settings, kDatabasePath), m_newFile);
    m_started = m_clock.now();
    m_tick = m_clock.scheduleRepeating(kTick, [this] { onTick(); });
}

void MonitorListUpdater::onTransferFailed(int code)
{
    if (m_outcome != Outcome::Running)
        return;
    if (code == net::kBodyTooLarge) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - the transfer is larger than announced-ABORT");
        finish(Outcome::TooLarge);
        return;
    }
    debugMessage(QString("MonitorListUpdater.DownloadMonitorList-HTTPSock.Get (download file) Failed %1")
                     .arg(m_socket->GetStatus()));
    // The socket is closed only by us (finished already) or by its progress window's Cancel.
    finish(code == QNetworkReply::OperationCanceledError ? Outcome::Cancelled : Outcome::TransferFailed);
}

void MonitorListUpdater::onTransferred(int status, const QString& file)
{
    if (m_outcome != Outcome::Running)
        return;
    if (status != 200) {
        QFile::remove(file);
        debugMessage(
            QString("MonitorListUpdater.DownloadMonitorList-HTTPSock.Get (download file) Failed %1").arg(status));
        finish(Outcome::TransferFailed);
        return;
    }
    const auto written = base::readRegularFile(file, m_announced.size);
    if (!written || written.value().size() != m_announced.size ||
        digestOf(m_announced.digest, written.value()) != m_announced.digest) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - size or digest differ from the version answer");
        finish(Outcome::Mismatch);
        return;
    }
    // The server is outside input: what would not serve the lookups never replaces a database.
    if (const QString refused = refusalOf(written.value(), m_settings.cipherKey); !refused.isEmpty()) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - the download is not a monitor database: " + refused);
        finish(Outcome::NotADatabase);
        return;
    }
    // One rename replaces the old file: there is no moment without a database.
    const QString target = MonitorList::databasePath();
    if (target.isEmpty() ||
        std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) != 0) {
        debugMessage("MonitorListUpdater.DownloadMonitorList - the download could not be put in place");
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
    // A transfer under way ends now; it leaves no part of the file, nor does a file refused.
    m_socket->Close();
    if (outcome != Outcome::Swapped && !m_newFile.isEmpty())
        QFile::remove(m_newFile);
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

    const std::unique_ptr<net::HttpsClient> client = clientFor(network, settings, *system::processClock());
    net::HTTPSock socket(*client);
    const QByteArray answer = socket.Get(urlFor(settings, kVersionPath), kVersionTimeoutMs / 1000).toUtf8();
    if (socket.GetStatus() != 200) {
        debugMessage(QString("MonitorList.LocalIsCurrent-HTTPSock.Get Failed %1").arg(socket.GetStatus()));
        return true;
    }
    const QByteArray announced = answer.trimmed().split('-').value(0).trimmed().toLower();
    return digestOf(announced, bytes) == announced;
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
