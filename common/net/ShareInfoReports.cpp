#include "common/net/ShareInfoReports.h"

#include "common/base/Utils.h"
#include "common/base/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <zip.h>

#include <exception>
#include <future>
#include <memory>

namespace zentyr::net {
namespace {

Q_LOGGING_CATEGORY(lcReports, "zentyr.net.reports")

QString joinedOr(const QStringList& lines, const char* none)
{
    return lines.isEmpty() ? QString::fromLatin1(none) : lines.join(QLatin1Char('\n'));
}

// Reads at most the limit of the answer, so an endless answer is cut.
void keepAnswer(QNetworkReply* reply, qint64 limit, const std::shared_ptr<QByteArray>& answer)
{
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, limit, answer] {
        const QByteArray more = reply->readAll();
        answer->append(more.left(std::max<qint64>(0, limit - answer->size())));
        if (answer->size() >= limit)
            reply->abort();
    });
}

}  // namespace

QByteArray zipFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        return {};
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer);
    // The archive copies the bytes when it is closed, before content goes.
    zip_source_t* entry = zip_source_buffer(archive, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    if (!entry || zip_file_add(archive, name.constData(), entry, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(entry);
        zip_discard(archive);
        zip_source_free(buffer);
        return {};
    }
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return {};
    }
    QByteArray zipped;
    if (zip_source_open(buffer) == 0) {
        char chunk[8192];
        zip_int64_t got = 0;
        while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            zipped.append(chunk, static_cast<qsizetype>(got));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return zipped;
}

ShareInfoReports::ShareInfoReports(QNetworkAccessManager& network, ReportSettings settings)
    : m_network(network), m_settings(std::move(settings))
{
}

void ShareInfoReports::SetError(int64_t code, const QString& message, const QString& where,
                                const QString& exceptionType, const QStringList& stack, const QStringList& rawStack)
{
    std::lock_guard lock(m_lock);
    m_error = RecordedError{
        code, message, where, exceptionType, joinedOr(stack, "-NoStackDump-"), joinedOr(rawStack, "-NoRawStackDump-")};
}

QString ShareInfoReports::reportFolder() const
{
    return QDir(m_settings.preferencesFolder).filePath(QStringLiteral("ShareInfo"));
}

bool ShareInfoReports::mWasError() const
{
    std::lock_guard lock(m_lock);
    return m_error.has_value();
}

QDomDocument ShareInfoReports::CreateRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport,
                                            const QDateTime& now)
{
    std::lock_guard lock(m_lock);
    return createRecord(gamma, analysisReport, now);
}

QDomDocument ShareInfoReports::createRecord(const store::RecordGamma* gamma, const QDomDocument* analysisReport,
                                            const QDateTime& now)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("Report"));
    document.appendChild(root);
    if (m_local)
        m_local->WriteType(document, root, m_error.has_value());
    AddTextElement(document, root, QStringLiteral("Version"), QStringLiteral("1.0"));
    AddTextElement(document, root, QStringLiteral("DateUnix"), QString::number(now.toSecsSinceEpoch()));
    AddTextElement(document, root, QStringLiteral("DateText"), now.toString(Qt::ISODate));

    QDomElement application = document.createElement(QStringLiteral("Application"));
    root.appendChild(application);
    AddTextElement(document, application, QStringLiteral("Name"), base::Utils::GetApplicationName(false));
    AddTextElement(document, application, QStringLiteral("Version"), base::Utils::GetApplicationVersion());
    QDomElement system = document.createElement(QStringLiteral("System"));
    root.appendChild(system);
    AddTextElement(document, system, QStringLiteral("OS"), QSysInfo::prettyProductName());
    AddTextElement(document, system, QStringLiteral("Kernel"),
                   QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion());
    AddTextElement(document, system, QStringLiteral("Architecture"), QSysInfo::currentCpuArchitecture());

    if (m_local)
        m_local->CreateRecord(document, root, gamma, analysisReport);

    if (m_error) {
        QDomElement error = document.createElement(QStringLiteral("Error"));
        root.appendChild(error);
        AddTextElement(document, error, QStringLiteral("Where"), m_error->where);
        AddTextElement(document, error, QStringLiteral("Date"), QString::number(now.toSecsSinceEpoch()));
        AddTextElement(document, error, QStringLiteral("Code"), QString::number(m_error->code));
        AddTextElement(document, error, QStringLiteral("Message"), m_error->message);
        AddTextElement(document, error, QStringLiteral("ExceptionType"), m_error->exceptionType);
        AddTextElement(document, error, QStringLiteral("Stack"), m_error->stack);
        AddTextElement(document, error, QStringLiteral("RawStack"), m_error->rawStack);
        m_error.reset();
    }
    return document;
}

void ShareInfoReports::WriteFile(const QString& reportName) { WriteFile(nullptr, reportName, nullptr); }

void ShareInfoReports::WriteFile(const store::RecordGamma* gamma, const QString& reportName,
                                 const QDomDocument* analysisReport)
{
    std::lock_guard lock(m_lock);
    // The names are ours ("Report", "ReportQorvel"), yet keep them to one file inside the folder.
    if (reportName.isEmpty() || reportName.contains(QLatin1Char('/')) || reportName.startsWith(QLatin1Char('.'))) {
        qCWarning(lcReports) << "ShareInfo.WriteFile: refused report name" << reportName;
        return;
    }
    const QString folder = reportFolder();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcReports) << "ShareInfo.WriteFile: no folder" << folder;
        return;
    }
    QByteArray bytes;
    try {
        bytes = createRecord(gamma, analysisReport, QDateTime::currentDateTime()).toByteArray(2);
    } catch (const std::exception& failure) {
        qCWarning(lcReports) << "ShareInfo.WriteFile: the report could not be made:" << failure.what();
        m_error.reset();
        return;
    }
    if (const auto failure = base::replaceFileWhole(QDir(folder).filePath(reportName + ".xml"), bytes)) {
        qCWarning(lcReports) << "ShareInfo.WriteFile failed:" << failure->reason;
        return;
    }
    m_lastName = reportName;
}

std::optional<QString> ShareInfoReports::FindXML()
{
    std::lock_guard lock(m_lock);
    if (m_lastName.isEmpty())
        return std::nullopt;
    const QString path = QDir(reportFolder()).filePath(m_lastName + ".xml");
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

QString ShareInfoReports::SendXML(const std::optional<QString>& file, bool forHelp)
{
    if (!file)
        return {};
    const QUrl& host = m_settings.reportHost;
    if (!host.isValid() || host.scheme() != QLatin1String("https") || host.host().isEmpty()) {
        qCWarning(lcReports) << "ShareInfo.SendXML: the report host is no https address:" << host.toString();
        return {};
    }
    const QByteArray zip = zipFile(*file);
    if (zip.isEmpty()) {
        qCWarning(lcReports) << "ShareInfo.SendXML: cannot compress" << *file;
        return {};
    }
    const QString zipName = QFileInfo(*file).completeBaseName() + ".zip";
    if (QThread::currentThread() == m_network.thread())
        return post(zip, zipName, forHelp);
    // From another thread: the upload runs on the network manager's thread.
    auto answer = std::make_shared<std::promise<QString>>();
    std::future<QString> reply = answer->get_future();
    QMetaObject::invokeMethod(
        &m_network, [this, zip, zipName, forHelp, answer] { answer->set_value(post(zip, zipName, forHelp)); },
        Qt::QueuedConnection);
    if (reply.wait_for(m_settings.timeout + std::chrono::seconds(1)) != std::future_status::ready)
        return {};
    return reply.get();
}

QString ShareInfoReports::post(const QByteArray& zip, const QString& fileName, bool forHelp)
{
    QUrl url = m_settings.reportHost;
    url.setPath(QString::fromLatin1(forHelp ? kErrorReportPath : kShareInfoPath));
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(m_settings.timeout.count()));
    if (!m_settings.extraCaCertificates.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_settings.extraCaCertificates);
        request.setSslConfiguration(tls);
    }
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(QLatin1String(kReportField), fileName));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/zip"));
    part.setBody(zip);
    form->append(part);
    QNetworkReply* reply = m_network.post(request, form);
    form->setParent(reply);
    auto answer = std::make_shared<QByteArray>();
    keepAnswer(reply, m_settings.answerLimit, answer);
    const auto logFailure = [reply, url] {
        if (reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::OperationCanceledError)
            qCWarning(lcReports) << "ShareInfo.SendXML to" << url.path() << "failed:" << reply->errorString();
    };
    if (!forHelp) {
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, logFailure] {
            logFailure();
            reply->deleteLater();
        });
        const std::lock_guard lock(m_lock);
        m_background.removeAll(nullptr);
        m_background.append(reply);
        return {};
    }
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(m_settings.timeout, &wait, &QEventLoop::quit);  // the transfer time-out's backstop
    if (!reply->isFinished())
        wait.exec();
    if (!reply->isFinished())
        reply->abort();
    logFailure();
    const bool ok = reply->error() == QNetworkReply::NoError || answer->size() >= m_settings.answerLimit;
    reply->deleteLater();
    return ok ? QString::fromUtf8(*answer).trimmed() : QString();
}

void ShareInfoReports::CleanUpThreads()
{
    QList<QPointer<QNetworkReply>> running;
    {
        const std::lock_guard lock(m_lock);
        running.swap(m_background);
    }
    for (const QPointer<QNetworkReply>& reply : running)
        if (reply && !reply->isFinished())
            reply->abort();
}

}  // namespace zentyr::net
