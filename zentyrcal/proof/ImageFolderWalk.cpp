#include "zentyrcal/proof/ImageFolderWalk.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>

namespace zentyr::proof {
namespace {

class Walk {
public:
    Walk(bool includeSubfolders, const FileStep& fileStep) : m_subfolders(includeSubfolders), m_fileStep(fileStep) {}

    void folder(const QString& path)
    {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || m_onPath.contains(canonical))
            return;
        m_onPath.insert(canonical);
        for (const QString& item : folderListing(path)) {
            const QFileInfo entry(item);
            if (!entry.exists() && !entry.isSymLink()) {
                // A name that is no UTF-8 text cannot be named back to the file system: it is
                // offered all the same, so that the step can say it was left out.
                if (isUnnamable(item))
                    m_fileStep(item);
                continue;  // otherwise gone since the listing
            }
            if (entry.isDir()) {
                if (m_subfolders && !entry.isSymLink())
                    folder(item);
                continue;
            }
            m_fileStep(item);
        }
        m_onPath.remove(canonical);
    }

private:
    const bool m_subfolders;
    const FileStep& m_fileStep;
    QSet<QString> m_onPath;
};

}  // namespace

bool isUnnamable(const QString& path)
{
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

bool isRegularFile(const QString& path)
{
    struct stat status {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

QStringList folderListing(const QString& folder)
{
    QStringList items;
    QDirIterator listing(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (listing.hasNext())
        items << listing.next();
    // Qt leaves out a name that is no UTF-8 text: it is listed after the rest (U+FFFD for its
    // bytes), so that the user can be told of it instead of its silently missing.
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != ".." && QFile::encodeName(QFile::decodeName(name)) != name)
                items << QDir(folder).filePath(QString::fromUtf8(name));
        }
        ::closedir(dir);
    }
    return items;
}

void walkImageItem(const QString& item, bool includeSubfolders, const FileStep& fileStep)
{
    const QFileInfo entry(item);
    if (item.isEmpty() || !entry.exists())
        return;
    if (!entry.isDir()) {
        fileStep(item);
        return;
    }
    Walk(includeSubfolders, fileStep).folder(item);
}

}  // namespace zentyr::proof
