#pragma once
// Every name that arrives in a folder, made there or moved in, in order, as inotify tells it:
// what a desktop's profile store watching the folder would see.
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

namespace zentyr::test {

class ArrivalWatch {
public:
    explicit ArrivalWatch(const QString& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO))
    {
    }
    ~ArrivalWatch() { ::close(m_fd); }
    ArrivalWatch(const ArrivalWatch&) = delete;
    ArrivalWatch& operator=(const ArrivalWatch&) = delete;
    bool ok() const { return m_fd >= 0 && m_watch >= 0; }
    // "made <name>" or "moved in <name>" for each.
    QStringList arrivals()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (const char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    m_seen << QString(event->mask & IN_CREATE ? "made " : "moved in ") + QString::fromUtf8(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        return m_seen;
    }

private:
    int m_fd;
    int m_watch;
    QStringList m_seen;
};

}  // namespace zentyr::test
