/*
 * Stands between D-Bus clients and the bus colord is on, and delays the calls made to colord. The
 * constructor finds colord's unique name and the bus socket, opens a listening socket and starts
 * the thread of run(), which does the forwarding. Each client accepted there gets a Proxy with its
 * own bus connection: its messages are queued with a release time and written when due, while what
 * the bus sends passes straight back. callsMadeSoFar() and the destructor reach the thread through
 * shared members and a byte in the wake pipe.
 */
#include "tests/support/SlowColord.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zentyr::test {

namespace {

using Clock = std::chrono::steady_clock;

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
constexpr int kMaxPassedFiles = 32;
constexpr auto kCountLimit = std::chrono::seconds(60);
// The message header's fields the proxy goes by (the D-Bus specification's codes).
constexpr int kMethodCall = 1, kMemberField = 3, kDestinationField = 6, kUnixFdsField = 9;

// Rounds up to the next multiple of `to`: aligned(53, 8) is 60 / 8 * 8 = 56, and aligned(56, 8)
// stays 56.
qsizetype aligned(qsizetype at, int to) { return (at + to - 1) / to * to; }

struct Header {
    qsizetype size = 0;  ///< 0: the message is not all there yet
    int type = 0;
    // Descriptors that belong to this message; they travel beside the bytes, so only this count
    // ties them to it.
    int files = 0;
    QString destination, member;
};

// The message at the start of `data`; nullopt for one the proxy cannot read.
std::optional<Header> readHeader(const QByteArray& data)
{
    constexpr qsizetype kFixed = 16;
    if (data.size() < kFixed)
        return Header{};
    // The first byte names the sender's byte order, and the lengths in the message follow it.
    const bool little = data[0] == 'l';
    const auto u32 = [&](qsizetype at) {
        const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
        return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    };
    const qsizetype fieldsEnd = kFixed + qsizetype(u32(12));
    Header header;
    // The fields are padded to 8 before the body, whose length stands at offset 4. With 109 bytes
    // of fields and a body of 20, the fields end at 125, the body starts at 128 and the size is
    // 148.
    header.size = aligned(fieldsEnd, 8) + qsizetype(u32(4));
    if (data.size() < header.size)
        return Header{};
    header.type = uchar(data[1]);
    // Each field starts on a multiple of 8: a code byte, a signature with its length and a closing
    // zero, then the value. A destination of 28 characters at 16 has its length at 20 and ends at
    // 53, so the next field starts at 56.
    for (qsizetype at = kFixed; (at = aligned(at, 8)) < fieldsEnd;) {
        const int code = uchar(data[at]);
        const int signatureLength = uchar(data[at + 1]);
        const QByteArray signature = data.mid(at + 2, signatureLength);
        at += 2 + signatureLength + 1;
        if (signature == "s" || signature == "o") {
            at = aligned(at, 4);
            const qsizetype length = qsizetype(u32(at));
            const QString value = QString::fromUtf8(data.mid(at + 4, length));
            if (code == kDestinationField)
                header.destination = value;
            else if (code == kMemberField)
                header.member = value;
            at += 4 + length + 1;
        } else if (signature == "g") {
            at += 1 + uchar(data[at]) + 1;
        } else if (signature == "u") {
            at = aligned(at, 4);
            if (code == kUnixFdsField)
                header.files = int(u32(at));
            at += 4;
        } else {
            // Without knowing the type, the length of the value is unknown and the next field
            // cannot be found, so takeIn gives the connection up.
            return std::nullopt;
        }
    }
    return header;
}

// Reads what has come, with the files passed along; false at the end of the stream.
bool readSome(int fd, QByteArray& into, std::deque<int>& files)
{
    char buffer[65536];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxPassedFiles)];
    iovec io{buffer, sizeof buffer};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = 0;
    do {
        // The received descriptors are close-on-exec from the start, so a process the test
        // launches meanwhile does not inherit them.
        got = ::recvmsg(fd, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    // An error counts as the end of the stream too; the caller drops the connection in both cases.
    if (got <= 0)
        return false;
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part)) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS)
            continue;
        const auto* passed = reinterpret_cast<const int*>(CMSG_DATA(part));
        // cmsg_len covers the control header as well, so that is taken off first: 8 bytes left are
        // two descriptors of 4.
        for (std::size_t i = 0; i < (part->cmsg_len - CMSG_LEN(0)) / sizeof(int); ++i)
            files.push_back(passed[i]);
    }
    into.append(buffer, qsizetype(got));
    return true;
}

// Writes it all, the files with its first bytes, and closes our copies of them.
bool writeAll(int fd, const QByteArray& bytes, std::vector<int> files)
{
    // With no files to pass, this is true from the start and no control data is attached.
    bool sentFiles = files.empty(), ok = true;
    for (qsizetype sent = 0; ok && sent < bytes.size();) {
        iovec io{const_cast<char*>(bytes.constData() + sent), std::size_t(bytes.size() - sent)};
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxPassedFiles)] = {};
        if (!sentFiles) {
            message.msg_control = control;
            message.msg_controllen = CMSG_SPACE(sizeof(int) * files.size());
            cmsghdr* part = CMSG_FIRSTHDR(&message);
            part->cmsg_level = SOL_SOCKET;
            part->cmsg_type = SCM_RIGHTS;
            part->cmsg_len = CMSG_LEN(sizeof(int) * files.size());
            std::copy(files.begin(), files.end(), reinterpret_cast<int*>(CMSG_DATA(part)));
        }
        const ssize_t n = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        // An interrupted call has sent nothing, so sentFiles is still false and the next try
        // attaches the files again.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        sent += std::max<ssize_t>(n, 0);
        // After a partial write the rest goes without control data; attaching it again would pass
        // the files twice.
        sentFiles = true;
    }
    // The kernel holds its own references for files in transit, so ours can go now. They are
    // closed after a failed write too, since the caller handed them over.
    for (const int file : files)
        ::close(file);
    return ok;
}

}  // namespace

// One client's connection: its socket, ours to the bus, and what it sent that is not passed on.
struct SlowColord::Proxy {
    struct Held {
        QByteArray bytes;
        std::vector<int> files;
        Clock::time_point release;
    };
    int client = -1, bus = -1;
    bool authenticated = false;  ///< past the client's BEGIN: messages from here on
    QByteArray fromClient;
    // Received in order but not yet claimed by a message; takeIn takes them from the front.
    std::deque<int> files;
    // Release times never decrease from front to back, so the front one is the next due.
    std::deque<Held> held;

    // The proxy owns both sockets and the files not yet written. writeAll closes those it is
    // given, so a message must leave `held` before it is written.
    ~Proxy()
    {
        for (const int fd : files)
            ::close(fd);
        for (const Held& message : held)
            for (const int fd : message.files)
                ::close(fd);
        ::close(client);
        ::close(bus);
    }
};

SlowColord::SlowColord(ColordDaemon& colord, int answerAfterMs, std::function<void(const QString&)> beforeAnswer)
    : m_answerAfterMs(answerAfterMs), m_beforeAnswer(std::move(beforeAnswer))
{
    // A named connection of its own, used only to ask who owns colord's name. The inner scope
    // drops the handle before the connection is closed by name.
    const QString name = "slow-colord " + colord.busAddress();
    {
        QDBusConnection bus = QDBusConnection::connectToBus(colord.busAddress(), name);
        m_colordName = bus.isConnected() ? bus.interface()->serviceOwner(kService).value() : QString();
    }
    QDBusConnection::disconnectFromBus(name);
    // Keeps what lies between "path=" and the next comma: "unix:path=/tmp/a,guid=b" gives
    // "/tmp/a". An address without a path gives an empty string, reported as a problem below.
    m_busPath = colord.busAddress().section(QStringLiteral("path="), 1).section(QLatin1Char(','), 0, 0);
    const QByteArray socketPath = QFile::encodeName(m_dir.filePath(QStringLiteral("bus")));
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (m_colordName.isEmpty() || m_busPath.isEmpty()) {
        m_problem = "colord is not on its bus at " + colord.busAddress();
        return;
    }
    // Equal length is refused as well, to leave room for the closing zero of sun_path.
    if (!m_dir.isValid() || std::size_t(socketPath.size()) >= sizeof where.sun_path) {
        m_problem = QStringLiteral("no folder for the proxy's socket");
        return;
    }
    std::copy(socketPath.begin(), socketPath.end(), where.sun_path);
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The pipe is non-blocking because run() reads it until it is empty; a blocking read would
    // stop the thread there.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(m_listener, 16) != 0 || ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_problem = QStringLiteral("the proxy's socket: ") + QString::fromLocal8Bit(::strerror(errno));
        return;
    }
    m_address = "unix:path=" + QFile::decodeName(socketPath);
    // Started last, since run() uses the listener, the pipe and m_busPath without further checks.
    m_thread = std::thread([this] { run(); });
}

SlowColord::~SlowColord()
{
    // The flag is set before the byte is written, so the thread woken by it sees the flag. The
    // descriptors are closed only after the join, as run() polls them until it returns.
    m_stop = true;
    if (m_wake[1] >= 0)
        (void)::write(m_wake[1], "x", 1);
    if (m_thread.joinable())
        m_thread.join();
    for (const int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

// Takes a ticket, wakes the thread and waits until m_answered reaches that ticket; -1 means no
// answer within kCountLimit. The thread of run() gives the answer, so beforeAnswer, which runs on
// that thread, must not call this.
int SlowColord::callsMadeSoFar()
{
    std::unique_lock lock(m_mutex);
    const int ticket = ++m_asked;
    (void)::write(m_wake[1], "x", 1);
    m_counted.wait_for(lock, kCountLimit, [&] { return m_answered >= ticket; });
    return m_answered >= ticket ? m_calls : -1;
}

void SlowColord::run()
{
    std::vector<std::unique_ptr<Proxy>> proxies;
    const auto connectToBus = [this]() {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(m_busPath);
        std::copy(path.begin(), path.begin() + std::min<qsizetype>(path.size(), sizeof where.sun_path - 1),
                  where.sun_path);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
        return -1;
    };
    // The client's lines of authentication go on at once; from its BEGIN on, each whole message
    // is queued, a call to colord held for its time and none passing one before it.
    const auto takeIn = [this](Proxy& proxy) {
        // Only whole lines are passed on; a partial one waits in fromClient for the next read.
        // What follows BEGIN in the same read stays there and is parsed as messages below.
        while (!proxy.authenticated) {
            const qsizetype end = proxy.fromClient.indexOf("\r\n");
            if (end < 0)
                return true;
            const QByteArray line = proxy.fromClient.left(end + 2);
            proxy.fromClient.remove(0, end + 2);
            proxy.authenticated = line == "BEGIN\r\n";
            if (!writeAll(proxy.bus, line, {}))
                return false;
        }
        for (;;) {
            const std::optional<Header> header = readHeader(proxy.fromClient);
            if (!header)
                return false;
            if (header->size == 0)
                return true;
            Proxy::Held message{proxy.fromClient.left(header->size), {}, Clock::now()};
            proxy.fromClient.remove(0, header->size);
            // Takes as many files as the header announces: with three waiting and a count of 2,
            // the third is left for a later message.
            for (int i = 0; i < header->files && !proxy.files.empty(); ++i) {
                message.files.push_back(proxy.files.front());
                proxy.files.pop_front();
            }
            // A client may address colord by its well-known name or by its unique one, and both
            // count. The call is counted when it is read, not when it is released.
            if (header->type == kMethodCall &&
                (header->destination == kService || header->destination == m_colordName)) {
                {
                    const std::lock_guard lock(m_mutex);
                    ++m_calls;
                }
                // Runs outside the lock and before the release time is set, so the delay starts
                // when the callback returns.
                if (m_beforeAnswer)
                    m_beforeAnswer(header->member);
                message.release = Clock::now() + std::chrono::milliseconds(m_answerAfterMs.load());
            }
            // A message never goes before the one ahead of it: after a call due at 500 ms, another
            // message read at 100 ms also waits until 500.
            if (!proxy.held.empty())
                message.release = std::max(message.release, proxy.held.back().release);
            proxy.held.push_back(std::move(message));
        }
    };
    const auto readClient = [&](Proxy& proxy) {
        return readSome(proxy.client, proxy.fromClient, proxy.files) && takeIn(proxy);
    };
    while (!m_stop) {
        // Entries 0 and 1 are the pipe and the listener; proxy n then has its client at 2 + 2n and
        // its bus at 3 + 2n.
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        std::optional<Clock::time_point> next;
        for (const auto& proxy : proxies) {
            watched.push_back({proxy->client, POLLIN, 0});
            watched.push_back({proxy->bus, POLLIN, 0});
            if (!proxy->held.empty())
                next = std::min(next.value_or(proxy->held.front().release), proxy->held.front().release);
        }
        // With nothing held, poll waits without limit until a descriptor is ready; the wake pipe
        // is what ends that wait for a count or a stop.
        int timeoutMs = -1;
        // Rounded up so that poll does not return just before the message is due and spin: 2.3 ms
        // left waits 3 ms, and an overdue message gives 0.
        if (next)
            timeoutMs = int(std::max<long long>(
                0, std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count()));
        if (::poll(watched.data(), watched.size(), timeoutMs) < 0 && errno != EINTR)
            break;
        if (watched[0].revents & POLLIN) {
            char drained[64];
            while (::read(m_wake[0], drained, sizeof drained) > 0) {
            }
        }
        if (watched[1].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int bus = client >= 0 ? connectToBus() : -1;
            if (bus >= 0) {
                proxies.push_back(std::make_unique<Proxy>());
                proxies.back()->client = client;
                proxies.back()->bus = bus;
            } else if (client >= 0) {
                ::close(client);
            }
        }
        std::vector<Proxy*> ended;
        // A client accepted just above has no entry in `watched` yet, so the bounds leave it for
        // the next round. With two proxies watched there are 6 entries, and i takes the values 0
        // and 2.
        for (std::size_t i = 0; i + 2 < watched.size() && i / 2 < proxies.size(); i += 2) {
            Proxy& proxy = *proxies[i / 2];
            bool open = true;
            if (watched[i + 2].revents & (POLLIN | POLLHUP | POLLERR))
                open = readClient(proxy);
            // What comes from the bus is written to the client at once, with its files; only the
            // way to the bus is delayed.
            if (open && (watched[i + 3].revents & (POLLIN | POLLHUP | POLLERR))) {
                QByteArray fromBus;
                std::deque<int> files;
                open = readSome(proxy.bus, fromBus, files) &&
                    writeAll(proxy.client, fromBus, std::vector<int>(files.begin(), files.end()));
            }
            // Only noted here and erased at the end of the round, so that indexes and pointers
            // into `proxies` stay valid. A proxy listed twice does no harm, as the list is only
            // searched.
            if (!open)
                ended.push_back(&proxy);
        }
        for (const auto& proxy : proxies) {
            while (!proxy->held.empty() && proxy->held.front().release <= Clock::now()) {
                Proxy::Held message = std::move(proxy->held.front());
                proxy->held.pop_front();
                if (!writeAll(proxy->bus, message.bytes, std::move(message.files)))
                    ended.push_back(proxy.get());
            }
        }
        // A count asked for: what the clients wrote before the question is read first.
        bool asked = false;
        {
            const std::lock_guard lock(m_mutex);
            asked = m_asked > m_answered;
        }
        if (asked) {
            // One read takes at most 64 KiB, so the passes go on until no client has input
            // waiting: 150000 bytes need at least three.
            for (bool more = true; more;) {
                more = false;
                for (const auto& proxy : proxies) {
                    pollfd waiting{proxy->client, POLLIN, 0};
                    if (std::find(ended.begin(), ended.end(), proxy.get()) != ended.end() ||
                        ::poll(&waiting, 1, 0) != 1 || !(waiting.revents & POLLIN))
                        continue;
                    if (readClient(*proxy))
                        more = true;
                    else
                        ended.push_back(proxy.get());
                }
            }
            const std::lock_guard lock(m_mutex);
            m_answered = m_asked;
            m_counted.notify_all();
        }
        std::erase_if(proxies, [&](const std::unique_ptr<Proxy>& proxy) {
            return std::find(ended.begin(), ended.end(), proxy.get()) != ended.end();
        });
    }
    // Once the loop has ended nobody else would answer, so callers still waiting are released here
    // instead of standing out their 60 s.
    const std::lock_guard lock(m_mutex);
    m_answered = m_asked;
    m_counted.notify_all();
}

}  // namespace zentyr::test
