#include "common/base/WriterLeftovers.h"

#include "common/base/UnheldFile.h"
#include "common/base/WholeFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>

#include <unistd.h>

namespace zentyr::base {
namespace {

// Beyond any write: the lock tells a live writer of ours, the age one caught between its open
// and its lock, and another program's copy in a folder we share (the profiles').
constexpr int kLeftoverAgeSeconds = 5 * 60;

// Removes the copy unless it is no regular file, too young, or held; judged on the open file,
// so that nothing put under the name meanwhile is taken instead.
bool removeIfLeftover(const QString& path)
{
    const int fd = holdUnheldFile(path, kLeftoverAgeSeconds);
    if (fd < 0)
        return false;
    const bool removed = ::unlink(QFile::encodeName(path).constData()) == 0;
    ::close(fd);
    return removed;
}

// In `folder`, the copies whose file `ours` accepts (by name).
int removeLeftovers(const QString& folder, const std::function<bool(const QString&)>& ours)
{
    return removeStaleFilesIn(folder, [&ours](const QString& name) {
        const std::optional<QString> target = writerTemporaryOf(name);
        return target && ours(*target);
    });
}

}  // namespace

int removeWriterLeftoversBeside(const QStringList& files)
{
    QSet<QString> seen;
    int removed = 0;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // A link is written through to where it leads: its copies are there.
        for (const QFileInfo& written : {info, QFileInfo(info.canonicalFilePath())}) {
            if (written.filePath().isEmpty() || seen.contains(written.absoluteFilePath()))
                continue;
            seen.insert(written.absoluteFilePath());
            const QString name = written.fileName();
            removed += removeLeftovers(written.absolutePath(), [&](const QString& target) { return target == name; });
        }
    }
    return removed;
}

int removeStaleFilesIn(const QString& folder, const std::function<bool(const QString& name)>& stale)
{
    int removed = 0;
    QString last;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (stale(name) && removeIfLeftover(dir.filePath(name))) {
            ++removed;
            last = dir.filePath(name);
        }
    // One line for the folder, however many there were (a crashing writer may leave thousands).
    if (removed == 1)
        qInfo().noquote()
            << QStringLiteral("Removed \"%1\", the copy a stopped writer left").arg(QDir::toNativeSeparators(last));
    else if (removed > 1)
        qInfo().noquote() << QStringLiteral("Removed %1 copies that stopped writers left in \"%2\"")
                                 .arg(removed)
                                 .arg(QDir::toNativeSeparators(QDir::cleanPath(dir.absolutePath())));
    return removed;
}

int removeProfileLeftoversIn(const QString& folder)
{
    return removeLeftovers(folder, [](const QString& target) {
        return target.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
            target.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive);
    });
}

}  // namespace zentyr::base
