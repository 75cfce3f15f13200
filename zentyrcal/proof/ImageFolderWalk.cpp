#include "zentyrcal/proof/ImageFolderWalk.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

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
            if (!entry.exists() && !entry.isSymLink())
                continue;  // gone since the listing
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
