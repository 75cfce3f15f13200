#include "common/base/ProfileDraft.h"

#include "common/base/AppFolders.h"
#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

#include <sys/stat.h>

namespace zentyr::base {

ProfileDraft::ProfileDraft(const QString& profileFolder)
{
    QString folder = dataFolder(QStringLiteral("ProfileDrafts"));
    if (makeUserFolder(folder))
        folder = QDir::tempPath() + QLatin1Char('/');
    struct stat drafts {}, profiles {};
    m_besideProfiles = ::stat(QFile::encodeName(folder).constData(), &drafts) == 0 &&
        ::stat(QFile::encodeName(profileFolder).constData(), &profiles) == 0 && drafts.st_dev == profiles.st_dev;
    m_path = folder + QString::number(QRandomGenerator::global()->generate64(), 16) + QStringLiteral(".partial");
}

ProfileDraft::~ProfileDraft() { QFile::remove(m_path); }

bool ProfileDraft::putInPlace(const QString& finalPath)
{
    if (!QFileInfo::exists(m_path))
        return false;
    if (m_besideProfiles)
        return std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(finalPath).constData()) == 0;
    const Result<QByteArray> bytes = readRegularFile(m_path, kMaxProfileBytes);
    return bytes.ok() && !replaceFileWhole(finalPath, bytes.value(), LinkPolicy::ReplaceLink);
}

bool writeProfileWhole(const QString& finalPath, const QByteArray& bytes)
{
    ProfileDraft draft(QFileInfo(finalPath).absolutePath());
    return !replaceFileWhole(draft.path(), bytes) && draft.putInPlace(finalPath);
}

}  // namespace zentyr::base
