#include "tests/zentyrengage/EngageFixtures.h"

#include "tests/support/NotifierSecrets.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestCertificate.h"
#include "zentyrengage/app/Config.h"
#include "zentyrengage/base/Diagnostics.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QThread>

#include <array>
#include <stdexcept>

namespace zentyr::engage::test {
namespace {

QByteArray header(const QHttpServerRequest& request, const QByteArray& name, bool* present = nullptr)
{
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            if (present)
                *present = true;
            return value;
        }
    }
    return {};
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    default: return "OTHER";
    }
}

}  // namespace

QJsonObject RecordedRequest::json() const { return QJsonDocument::fromJson(body).object(); }

HttpsServer::HttpsServer(const QStringList& paths)
{
    const zentyr::test::TestCertificate& tls = zentyr::test::TestCertificate::get();
    const QByteArray certificatePem = tls.certificate.toPem();
    QFile file(certificateFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(certificatePem) != certificatePem.size())
        throw std::runtime_error("cannot write the test certificate");
    file.close();
    m_server.sslSetup(tls.certificate, tls.key);
    for (const QString& path : paths) {
        m_answers.insert(path, Answer{200, "{}"});
        m_server.route(path, [this, path](const QHttpServerRequest& request) {
            RecordedRequest recorded;
            recorded.method = methodName(request.method());
            recorded.path = request.url().path();
            recorded.query = request.url().query();
            recorded.apiKey = header(request, "x-api-key", &recorded.hasApiKey);
            recorded.contentType = header(request, "content-type");
            recorded.body = request.body();
            m_requests.append(recorded);
            const Answer& answer = m_answers[path];
            QHttpServerResponse response("application/json", answer.body,
                                         static_cast<QHttpServerResponse::StatusCode>(answer.status));
            if (m_locations.contains(path))
                response.setHeader("Location", m_locations[path]);
            return response;
        });
    }
    m_port = m_server.listen(QHostAddress::LocalHost);
    if (m_port == 0)
        throw std::runtime_error("the test server did not listen");
}

QString HttpsServer::url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QString scramble(const QByteArray& bytes, const StoredValueTables& tables)
{
    return zentyr::test::scrambleStoredValue(bytes, Config::storedValueKey(tables));
}

QString encryptAppId(const QByteArray& appId, const QString& salt) { return zentyr::test::encryptAppId(appId, salt); }

QString stagingOf(const QString& secret) { return QStringLiteral("staging-") + secret; }

void writeEnvironments(const QString& configUrl, const Secrets& secrets, const QString& certificateFile,
                       const QString& brokerUrl)
{
    const EnvironmentSettings production{configUrl, scramble(secrets.apiKey.toUtf8()), scramble(secrets.salt.toUtf8()),
                                         brokerUrl, certificateFile};
    const EnvironmentSettings staging{configUrl, scramble(stagingOf(secrets.apiKey).toUtf8()),
                                      scramble(stagingOf(secrets.salt).toUtf8()), brokerUrl, certificateFile};
    writeEnvironmentsFile(production, staging, kTables);
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline)
{
    const QDeadlineTimer timer(deadline);
    while (!done()) {
        if (timer.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

Lines::Lines()
{
    setLineObserver([this](const QString& line) {
        std::lock_guard lock(m_mutex);
        m_lines << line;
    });
}

Lines::~Lines() { setLineObserver({}); }

QStringList Lines::all() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool Lines::waitFor(const QString& line, std::chrono::milliseconds deadline) const
{
    return waitUntil([&] { return all().contains(line); }, deadline);
}

struct EngageProcess::Impl {
    QProcess process;
    QByteArray output;
};

EngageProcess::EngageProcess(const QStringList& arguments, const QProcessEnvironment& extra)
    : m_impl(std::make_unique<Impl>())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    m_impl->process.setProcessEnvironment(environment);
    m_impl->process.setProcessChannelMode(QProcess::SeparateChannels);
    m_impl->process.start(zentyr::test::binPath("zentyrengage"), arguments);
    m_impl->process.waitForStarted(30000);
}

EngageProcess::~EngageProcess()
{
    if (m_impl->process.state() != QProcess::NotRunning) {
        m_impl->process.kill();
        m_impl->process.waitForFinished(10000);
    }
}

QString EngageProcess::output()
{
    m_impl->output += m_impl->process.readAllStandardOutput();
    return QString::fromUtf8(m_impl->output);
}

QStringList EngageProcess::lines() { return output().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

bool EngageProcess::waitForLine(const QString& line, std::chrono::milliseconds deadline)
{
    return waitUntil([&] { return lines().contains(line); }, deadline);
}

bool EngageProcess::waitForEnd(std::chrono::milliseconds deadline)
{
    const bool ended = waitUntil([&] { return m_impl->process.state() == QProcess::NotRunning; }, deadline);
    output();
    return ended;
}

int EngageProcess::exitCode() const { return m_impl->process.exitCode(); }

bool EngageProcess::crashed() const { return m_impl->process.exitStatus() == QProcess::CrashExit; }

}  // namespace zentyr::engage::test
