#pragma once
// A child process holding a named mutex until it is killed with signal 9 (the holder then
// leaves its lock behind, as a crashed program would).
#include "tests/support/TempHome.h"

#include <QProcess>
#include <QString>

namespace zentyr::test {

class MutexHolder {
public:
    explicit MutexHolder(const QString& name)
    {
        m_process.start(binPath("zentyr_process_helper"), {"hold", name});
        m_process.waitForReadyRead(60000);
        m_answer = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~MutexHolder() { kill(); }
    MutexHolder(const MutexHolder&) = delete;
    MutexHolder& operator=(const MutexHolder&) = delete;
    const QString& answer() const { return m_answer; }
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_answer;
};

}  // namespace zentyr::test
