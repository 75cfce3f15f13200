#pragma once
// The run's log: one line per step, dialog and answer, with the milliseconds since the run
// began. Each line reaches the file at once, so a run ended by its watchdog leaves all it did.
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace zentyr::e2e {

class RunLog {
public:
    /// path: the file the lines go to; empty keeps them in memory only.
    explicit RunLog(const QString& path = {});

    void line(const QString& text);
    QStringList lines() const;
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QFile m_file;
    QStringList m_lines;
};

}  // namespace zentyr::e2e
