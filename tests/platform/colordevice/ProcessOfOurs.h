#pragma once
// A program of ours beside the test: this test binary again, running the one test given with
// the variables given, which does its part (a ramp taken, a lock held), says "holding" and holds
// it until its input closes, then ends as a program does.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QString>

#include <iostream>

#include <unistd.h>

namespace zentyr::colordtest {

class ProcessOfOurs {
public:
    ProcessOfOurs(const QString& childTest, const QMap<QString, QString>& variables)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = variables.begin(); it != variables.end(); ++it)
            environment.insert(it.key(), it.value());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + childTest});
        QElapsedTimer waited;
        waited.start();
        while (!holding() && m_process.state() != QProcess::NotRunning && waited.elapsed() < 30000) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAll();
        }
    }
    ~ProcessOfOurs() { end(); }
    ProcessOfOurs(const ProcessOfOurs&) = delete;
    ProcessOfOurs& operator=(const ProcessOfOurs&) = delete;

    bool holding() const { return m_output.contains("holding\n"); }
    /// What it said, for a failure's message.
    std::string output() const { return m_output.toStdString(); }
    void end()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

/// The child's side, its part done.
inline void holdUntilInputCloses()
{
    std::cout << "holding" << std::endl;
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
}

}  // namespace zentyr::colordtest
