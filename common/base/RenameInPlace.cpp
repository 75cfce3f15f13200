#include "common/base/RenameInPlace.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace zentyr::base {
namespace {

// More set-aside copies of one name than this are not worth a longer search.
constexpr int kMaxAsideCopies = 100;

}  // namespace

int renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // No RENAME_NOREPLACE here: a check, then the plain rename (a race the rare file
    // systems without it leave open).
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

int moveAsideAsBad(const QString& path, QString* aside)
{
    int error = EEXIST;
    for (int copy = 1; copy <= kMaxAsideCopies && error == EEXIST; ++copy) {
        const QString target = path + (copy == 1 ? QString() : u'.' + QString::number(copy)) + QStringLiteral(".BAD");
        error = renameWithoutReplacing(path, target);
        if (error == 0 && aside)
            *aside = target;
    }
    return error;
}

}  // namespace zentyr::base
