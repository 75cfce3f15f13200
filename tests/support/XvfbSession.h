#pragma once
// A private X server (Xvfb) on a free display number, for end-to-end runs of whole programs.
// It ends with the object, or with the test process however that ends (ServerProcess).
#include "tests/support/ServerProcess.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zentyr::test {

class XvfbSession {
public:
    // Starts Xvfb with one screen of the given size; available() says whether it came up.
    explicit XvfbSession(const QString& screen = "1280x1024x24");
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    bool available() const { return m_display >= 0; }
    QString display() const { return QString(":%1").arg(m_display); }

    // Runs a program on this server and waits for it; returns its exit code (-1 on time-out).
    int run(const QString& program, const QStringList& arguments, int timeoutMs, QByteArray* output = nullptr);

private:
    QTemporaryDir m_dir;
    ServerProcess m_server{QStringLiteral("Xvfb"), m_dir.filePath("xvfb.log"), true};
    int m_display = -1;
};

}  // namespace zentyr::test
