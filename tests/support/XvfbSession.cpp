/*
 * Starts an Xvfb server in the constructor, reads the display number it reports on standard
 * output, and runs programs against that display until the destructor ends the server. A start
 * that fails at any step leaves the display number at -1, so callers check available() before
 * run().
 */
#include "tests/support/XvfbSession.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace zentyr::test {

XvfbSession::XvfbSession(const QString& screen)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        return;
    // -displayfd makes the server choose a free number and tell us which one.
    m_server.setProgram(xvfb);
    m_server.setArguments({"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
    m_server.start();
    if (!m_server.waitForStarted(5000))
        return;
    QByteArray number;
    // The number may arrive in pieces, so reading goes on until the newline that ends it, for at
    // most 100 waits of 100 ms, about ten seconds.
    for (int i = 0; i < 100 && !number.contains('\n'); ++i) {
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (ok)
        m_display = display;
}

XvfbSession::~XvfbSession() { m_server.end(3000); }

int XvfbSession::run(const QString& program, const QStringList& arguments, int timeoutMs, QByteArray* output)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        // Killed and waited for, so no program outlives its time-out; what it wrote until then
        // still reaches the caller.
        process.kill();
        process.waitForFinished(1000);
        if (output)
            *output = process.readAll();
        return -1;
    }
    if (output)
        *output = process.readAll();
    return process.exitCode();
}

}  // namespace zentyr::test
