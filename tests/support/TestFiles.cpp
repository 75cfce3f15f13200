#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zentyr::test {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool plantStaleCopy(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'c')) == 4096 && file.flush() &&
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

std::optional<SpecialFile> makeSpecialFile(const QString& path, SpecialFile wanted)
{
    const QByteArray name = QFile::encodeName(path);
    if (wanted == SpecialFile::Device && ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return SpecialFile::Device;
    if (::mkfifo(name.constData(), 0666) == 0)
        return SpecialFile::Fifo;
    return std::nullopt;
}

bool isSpecialFile(const QString& path, SpecialFile kind)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return kind == SpecialFile::Device ? S_ISCHR(info.st_mode) : S_ISFIFO(info.st_mode);
}

std::optional<bool> inChildUnderSizeLimit(qint64 limitBytes, const std::function<bool()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(3);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace zentyr::test
