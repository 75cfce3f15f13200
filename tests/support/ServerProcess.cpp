#include "tests/support/ServerProcess.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zentyr::test {
namespace {

constexpr int kMaxGroups = 256;
constexpr int kKeeperGraceMs = 2000;

// Everything below runs in a child forked from a process with threads, so it keeps to calls
// that are safe there: no allocation, no locks, no stdio.
void closeAllBut(int keep)
{
    if ((keep == 3 || ::syscall(SYS_close_range, 3u, unsigned(keep - 1), 0u) == 0) &&
        ::syscall(SYS_close_range, unsigned(keep + 1), ~0u, 0u) == 0)
        return;
    rlimit limit{};
    const long last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536 ? long(limit.rlim_cur) : 65536;
    for (long fd = 3; fd < last; ++fd)
        if (fd != keep)
            ::close(int(fd));
}

// Whether the process /proc/<name> runs (is no zombie) in one of the groups.
bool runsInGroups(int proc, const char* name, const pid_t* groups, int count)
{
    char path[32];
    size_t length = 0;
    for (const char* c = name; *c && length < sizeof path - 6; ++c)
        path[length++] = *c;
    for (const char* c = "/stat"; *c;)
        path[length++] = *c++;
    path[length] = '\0';
    const int fd = ::openat(proc, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char stat[512];
    const ssize_t got = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (got <= 0)
        return false;
    stat[got] = '\0';
    // "pid (comm) state ppid pgrp ...": the name may hold anything, the last ')' ends it.
    const char* at = nullptr;
    for (const char* c = stat; *c; ++c)
        if (*c == ')')
            at = c;
    if (!at || at[1] != ' ' || !at[2])
        return false;
    const char state = at[2];
    if (state == 'Z' || state == 'X')
        return false;
    at += 3;
    while (*at == ' ')
        ++at;
    while (*at >= '0' && *at <= '9')  // ppid
        ++at;
    while (*at == ' ')
        ++at;
    long group = 0;
    for (; *at >= '0' && *at <= '9'; ++at)
        group = group * 10 + (*at - '0');
    for (int i = 0; i < count; ++i)
        if (groups[i] == pid_t(group))
            return true;
    return false;
}

// Whether a process of the groups still runs. A member that has ended stays a zombie until it is
// reaped, and once the test is gone its servers are reaped by init, which may take a second or
// more: kill(-group, 0) would count them until then.
bool anyAlive(const pid_t* groups, int count)
{
    bool any = false;
    for (int i = 0; i < count && !any; ++i)
        any = groups[i] > 0 && ::kill(-groups[i], 0) == 0;
    if (!any)
        return false;
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return true;
    alignas(dirent64) char entries[8192];
    bool runs = false;
    for (ssize_t got; !runs && (got = ::getdents64(proc, entries, sizeof entries)) > 0;)
        for (ssize_t at = 0; !runs && at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            if (entry->d_name[0] >= '1' && entry->d_name[0] <= '9')
                runs = runsInGroups(proc, entry->d_name, groups, count);
        }
    ::close(proc);
    return runs;
}

// Reads "+pid\n" (a server's group began) and "-pid\n" (it was ended) until the test process
// is gone, then ends the groups left.
[[noreturn]] void keep(int socket)
{
    pid_t groups[kMaxGroups] = {};
    int count = 0;
    char sign = 0;
    long number = 0;
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(socket, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '+' || c == '-') {
                sign = c;
                number = 0;
            } else if (c >= '0' && c <= '9') {
                number = number * 10 + (c - '0');
            } else if (c == '\n' && number > 0) {
                if (sign == '+' && count < kMaxGroups) {
                    groups[count++] = pid_t(number);
                } else if (sign == '-') {
                    for (int g = 0; g < count; ++g)
                        if (groups[g] == pid_t(number))
                            groups[g] = groups[--count];
                }
                sign = 0;
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        ::kill(-groups[i], SIGTERM);
        ::kill(-groups[i], SIGCONT);  // a stopped member takes the SIGTERM once it goes on
    }
    for (int waited = 0; waited < kKeeperGraceMs && anyAlive(groups, count); waited += 20) {
        const timespec pause{0, 20'000'000};
        ::nanosleep(&pause, nullptr);
    }
    for (int i = 0; i < count; ++i)
        ::kill(-groups[i], SIGKILL);
    ::_exit(0);
}

// The test's end of the keeper's socket; -1 when there is no keeper.
int keeperSocket()
{
    static int socket = -1;
    static std::once_flag started;
    std::call_once(started, [] {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Away from the terminal's signals, and holding none of the test's pipes: ctest
            // reads the test's output until every holder of it is gone.
            ::setsid();
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd = 0; fd < 3; ++fd)
                ::dup2(null, fd);
            closeAllBut(ends[1]);
            keep(ends[1]);
        }
        ::close(ends[1]);
        if (pid > 0)
            socket = ends[0];
        else
            ::close(ends[0]);
    });
    return socket;
}

// "+pid\n" or "-pid\n", written without allocating.
void tellKeeper(int socket, char sign, pid_t pid)
{
    if (socket < 0)
        return;
    char line[24];
    char digits[16];
    int n = 0;
    for (long value = pid; value > 0 && n < 16; value /= 10)
        digits[n++] = char('0' + value % 10);
    int length = 0;
    line[length++] = sign;
    while (n > 0)
        line[length++] = digits[--n];
    line[length++] = '\n';
    (void)::send(socket, line, size_t(length), MSG_NOSIGNAL);
}

bool currentTestFailed()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? test->result()->Failed() : testing::UnitTest::GetInstance()->Failed();
}

}  // namespace

ServerProcess::ServerProcess(QString name, QString log, bool readsOutput)
    : m_name(std::move(name)), m_log(std::move(log))
{
    const int socket = keeperSocket();
    // In the child, before the server's program is run: its own group, and the keeper told.
    setChildProcessModifier([socket] {
        ::setpgid(0, 0);
        tellKeeper(socket, '+', ::getpid());
    });
    if (!readsOutput) {
        setProcessChannelMode(QProcess::MergedChannels);
        setStandardOutputFile(m_log);
    } else {
        setStandardErrorFile(m_log);
    }
    connect(this, &QProcess::started, [this] { m_group = processId(); });
}

ServerProcess::~ServerProcess() { end(); }

void ServerProcess::signalGroup(int signal)
{
    if (m_group > 0)
        ::kill(-pid_t(m_group), signal);
}

void ServerProcess::end(int graceMs)
{
    if (m_group <= 0)
        return;
    // A stopped group takes no SIGTERM until it goes on.
    signalGroup(SIGCONT);
    signalGroup(SIGTERM);
    if (state() != QProcess::NotRunning && !waitForFinished(graceMs))
        kill();
    waitForFinished(2000);
    // What the server started and left behind (a helper still waiting on a bus now gone).
    signalGroup(SIGKILL);
    tellKeeper(keeperSocket(), '-', pid_t(m_group));
    m_group = 0;
    if (currentTestFailed()) {
        const QString tail = logTail();
        if (!tail.isEmpty())
            std::fprintf(stderr, "--- %s's log (%s), its end:\n%s\n--- end of %s's log\n", qPrintable(m_name),
                         qPrintable(m_log), qPrintable(tail), qPrintable(m_name));
    }
}

QString ServerProcess::logTail(int bytes) const
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > bytes)
        file.seek(file.size() - bytes);
    return QString::fromLocal8Bit(file.readAll()).trimmed();
}

}  // namespace zentyr::test
