#pragma once
// A transfer as a progress window sees it: its progress and end, and the way to close it.
// The HTTP socket and the monitor-database download both offer one.
#include <QObject>

#include <functional>

namespace zentyr::net {

class ProgressSource : public QObject {
    Q_OBJECT
public:
    explicit ProgressSource(std::function<void()> close, QObject* parent = nullptr)
        : QObject(parent), m_close(std::move(close))
    {
    }
    /// Ends the transfer (the window's Cancel).
    void close()
    {
        if (m_close)
            m_close();
    }

signals:
    void progress(qint64 received, qint64 total);
    void ended();

private:
    std::function<void()> m_close;
};

}  // namespace zentyr::net
