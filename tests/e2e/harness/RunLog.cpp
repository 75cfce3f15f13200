/*
 * Stamps each line with the run's milliseconds and, under one mutex, keeps it in memory and
 * appends it to the file if that opened.
 */
#include "tests/e2e/harness/RunLog.h"

#include <QMutexLocker>

namespace zentyr::e2e {

RunLog::RunLog(const QString& path) : m_file(path)
{
    m_clock.start();
    // A failed open becomes the first line kept in memory.
    if (!path.isEmpty() && !m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        m_lines << QStringLiteral("log file not opened: %1").arg(m_file.errorString());
}

void RunLog::line(const QString& text)
{
    QMutexLocker lock(&m_mutex);
    const QString stamped = QStringLiteral("%1 %2").arg(m_clock.elapsed(), 7).arg(text);
    m_lines << stamped;
    if (m_file.isOpen()) {
        m_file.write(stamped.toUtf8() + '\n');
        m_file.flush();
    }
}

QStringList RunLog::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

}  // namespace zentyr::e2e
