#pragma once
// A server a test starts (an X server, a bus, colord, a window manager, a broker): a QProcess
// whose child leads a process group of its own, so that ending it ends what it started too
// (colord's helpers, a bus's activated services), and which ends with the test however the test
// ends. A keeper process, forked at the first server, holds one end of a socket from the test;
// the socket closes with the test process (a crash, an abort, ctest's kill), and the keeper
// then ends every group still listed. A server's own output goes to a file of its own, never
// to the test's standard error, which ctest reads to its end: its tail is printed when the test
// it served failed.
#include <QProcess>
#include <QString>

namespace zentyr::test {

class ServerProcess : public QProcess {
public:
    /// `name` labels its log on a failure. `log`: the file its standard error goes to, and its
    /// standard output too unless `readsOutput` (the test reads what the server prints there).
    ServerProcess(QString name, QString log, bool readsOutput = false);
    ~ServerProcess() override;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// SIGTERM to the whole group, SIGKILL to what is left of it after graceMs; waits for the
    /// server itself. Its log is printed when the current test has failed.
    void end(int graceMs = 5000);
    /// A signal to the whole group (SIGSTOP and SIGCONT for a daemon that hangs).
    void signalGroup(int signal);
    /// The last `bytes` of its log.
    QString logTail(int bytes = 2000) const;
    QString logFile() const { return m_log; }

private:
    QString m_name, m_log;
    qint64 m_group = 0;
};

}  // namespace zentyr::test
