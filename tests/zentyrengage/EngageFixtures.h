#pragma once
// What the notifier's tests stand on: a local HTTPS server with a certificate the test makes
// and trusts through Environments.ini, stored values scrambled and app ids encrypted as the
// configuration service would, the program run as a process, and the lines it writes.
#include "zentyrengage/app/EnvironmentSettings.h"

#include <QByteArray>
#include <QHttpServer>
#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <QHash>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace zentyr::engage::test {

struct RecordedRequest {
    QByteArray method;
    QString path;
    QString query;
    QByteArray apiKey;       // "x-api-key", empty when absent
    QByteArray contentType;  // "Content-Type"
    bool hasApiKey = false;
    QByteArray body;
    QJsonObject json() const;
};

struct Answer {
    int status = 200;
    QByteArray body;
};

/// QHttpServer on 127.0.0.1 with a fresh self-signed certificate; `answer(path)` is what each
/// path answers. certificateFile() is the PEM to trust.
class HttpsServer {
public:
    explicit HttpsServer(const QStringList& paths);
    QString url(const QString& path) const;
    QString certificateFile() const { return m_dir.filePath("server.pem"); }
    void setAnswer(const QString& path, Answer answer) { m_answers[path] = std::move(answer); }
    // The answer of path also carries a "Location" header (for a redirect status).
    void setLocation(const QString& path, const QByteArray& location) { m_locations[path] = location; }
    const QList<RecordedRequest>& requests() const { return m_requests; }

private:
    QTemporaryDir m_dir;
    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Answer> m_answers;
    QHash<QString, QByteArray> m_locations;
    QList<RecordedRequest> m_requests;
};

inline const StoredValueTables kTables{
    {0x3a, 0x91, 0x5c, 0x07, 0xe2, 0x48, 0xbd, 0x13, 0x6f, 0xa4, 0x29, 0xd8, 0x70, 0x05, 0xcb, 0x9e},
    {0x11, 0x22, 0xf3, 0x44, 0x95, 0x66, 0x07, 0x88, 0xc9, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x6f, 0x70}};

QString scramble(const QByteArray& bytes, const StoredValueTables& tables = kTables);
/// Base64 of a random IV and the AES-256-CBC ciphertext of `appId` under SHA-256(`salt`).
QString encryptAppId(const QByteArray& appId, const QString& salt);

struct Secrets {
    QString apiKey = QStringLiteral("key-7f3a9c1e5b2d4f6a8e0c2b4d6f8a0c");
    QString salt = QStringLiteral("salt-1c3e5a7b9d2f4a6c8e0b2d4f6a8c");
};

/// Environments.ini with `configUrl`, `brokerUrl` and the secrets for both environments
/// (staging's key and salt prefixed "staging-"), trusting `certificateFile`.
void writeEnvironments(const QString& configUrl, const Secrets& secrets = {}, const QString& certificateFile = {},
                       const QString& brokerUrl = {});
QString stagingOf(const QString& secret);

/// Spins the event loop until `done` or the deadline.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(20));

/// The lines the managers write, as they are written (any thread).
class Lines {
public:
    Lines();
    ~Lines();
    QStringList all() const;
    bool waitFor(const QString& line, std::chrono::milliseconds deadline = std::chrono::seconds(20)) const;

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

/// The program as a running process in the test's home.
class EngageProcess {
public:
    explicit EngageProcess(const QStringList& arguments, const QProcessEnvironment& extra = {});
    ~EngageProcess();
    bool waitForLine(const QString& line, std::chrono::milliseconds deadline = std::chrono::seconds(20));
    /// Waits for the end; false when it did not end in time.
    bool waitForEnd(std::chrono::milliseconds deadline = std::chrono::seconds(20));
    int exitCode() const;
    bool crashed() const;
    QStringList lines();
    QString output();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace zentyr::engage::test
