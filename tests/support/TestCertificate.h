/*
 * Makes a key and a self-signed certificate by running openssl in a temporary folder and keeps
 * both in memory for the rest of the process.
 */
#pragma once
// A self-signed certificate for 127.0.0.1, made once per test binary with openssl, for the
// local HTTPS servers of the download and report tests.
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>

namespace zentyr::test {

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    static const TestCertificate& get()
    {
        // A function's static is built once, at the first call, even when several threads call
        // together.
        static const TestCertificate made = [] {
            TestCertificate result;
            QTemporaryDir dir;
            QProcess openssl;
            openssl.start("openssl",
                          {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                           "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                           dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
            openssl.waitForFinished(60000);
            QFile cert(dir.filePath("cert.pem")), key(dir.filePath("key.pem"));
            if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
                // Both files are read here because the folder goes when the lambda returns. If
                // either cannot be opened, certificate and key stay null.
                result.certificate = QSslCertificate(cert.readAll(), QSsl::Pem);
                result.key = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
            }
            return result;
        }();
        return made;
    }
};

}  // namespace zentyr::test
