/*
 * Deletes a folder tree from the leaves up: files and links first, then each subfolder by
 * recursion, and the emptied folder last, because rmdir takes only an empty one. Each removal goes
 * through the caller's remover or, when that is empty, through unlink and rmdir, and the first
 * nonzero code travels back up as the result.
 */
#include "common/base/FolderRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>

namespace zentyr::base {

int64_t removeFromDisk(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const QFileInfo info(path);
    // isDir() follows links, so a link to a folder must be told apart here: it goes to unlink, as
    // rmdir fails on a link.
    const bool folder = info.isDir() && !info.isSymLink();
    const int failed = folder ? ::rmdir(native.constData()) : ::unlink(native.constData());
    return failed ? errno : 0;
}

int64_t DeleteEntireFolder(const Folder& folder, bool continueOnError, const ItemRemover& remover)
{
    const auto remove = [&remover](const QString& path) { return remover ? remover(path) : removeFromDisk(path); };
    if (!folder)
        return 0;
    const QFileInfo self(*folder);
    // exists() is false for a link whose target is gone; the second test lets such a link still be
    // removed.
    if (!self.exists() && !self.isSymLink())
        return 0;
    if (self.isSymLink() || !self.isDir())
        return remove(*folder);  // a link stands for itself, even one to a folder

    QStringList subfolders, others;
    const QFileInfoList items =
        QDir(*folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items)
        (item.isDir() && !item.isSymLink() ? subfolders : others) << item.filePath();

    int64_t firstError = 0;
    const auto failed = [&](int64_t code) {
        if (code == 0)
            return false;
        if (firstError == 0)
            firstError = code;
        return !continueOnError;
    };
    for (const QString& item : others)
        if (failed(remove(item)))
            return firstError;
    for (const QString& item : subfolders)
        if (failed(DeleteEntireFolder(item, continueOnError, remover)))
            return firstError;
    // After a failure the folder still holds something, so its own removal is not tried.
    return firstError != 0 ? firstError : remove(*folder);
}

}  // namespace zentyr::base
