/*
 * Finds the folders that come with the program, names the per-user ones, and creates or checks
 * folders on request. Lookups answer with an empty Folder when something is absent, while the two
 * make functions return a FolderFailure naming the path and the reason, or nothing on success. The
 * preference and data paths are only put together as text, so a caller that needs them on disk has
 * to create them.
 */
#include "common/base/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zentyr::base {
namespace {
const QString kCompanyFolder = QStringLiteral("Orvanta");

// The path with every link in it followed, as far as it stands; the part that does not stand yet
// kept as it is written.
QString realPath(const QString& path)
{
    // Made absolute and clean first, so that going up one parent at a time ends at the root.
    QString standing = QDir::cleanPath(QDir(path).absolutePath());
    QString rest;
    while (!QFileInfo::exists(standing)) {
        const QString up = QFileInfo(standing).path();
        if (up == standing)
            return standing + rest;
        rest.prepend(QLatin1Char('/') + QFileInfo(standing).fileName());
        standing = up;
    }
    // With /home/a/link pointing to /data, /home/a/link/new/x gives the rest "/new/x" and the
    // result /data/new/x. Cleaning again removes the double slash left when only the root stands.
    return QDir::cleanPath(QFileInfo(standing).canonicalFilePath() + rest);
}

Folder existingFolder(const Folder& folder) { return folder && QFileInfo(*folder).isDir() ? folder : std::nullopt; }

QString underCompany(QStandardPaths::StandardLocation location, const QString& name)
{
    return QStandardPaths::writableLocation(location) + QLatin1Char('/') + kCompanyFolder + QLatin1Char('/') + name +
        QLatin1Char('/');
}
}  // namespace

// The name must be a single path component, so the result stays directly below the folder. The
// child itself need not exist, which is why locate() checks it again.
Folder childOf(const Folder& folder, const QString& name)
{
    if (!existingFolder(folder) || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return std::nullopt;
    return QDir(*folder).filePath(name);
}

AppFolders AppFolders::locate(const QString& applicationDir)
{
    AppFolders folders;
    folders.appFolder = existingFolder(QDir(applicationDir).absolutePath());
    folders.supportFolder = existingFolder(childOf(folders.appFolder, QStringLiteral("Support")));
    folders.helpFolder = existingFolder(childOf(folders.supportFolder, QStringLiteral("Help Files")));
    return folders;
}

AppFolders AppFolders::locate() { return locate(QCoreApplication::applicationDirPath()); }

std::optional<FolderFailure> makeUserFolder(const QString& path)
{
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    // Outermost first, since mkdir makes one level at a time.
    QStringList missing;
    for (QString at = target; !QFileInfo(at).isDir();) {
        const QFileInfo item(at);
        // exists() follows links and is false for a dangling one, so isSymLink() is asked too.
        if (item.exists() || item.isSymLink())
            return FolderFailure{at, QStringLiteral("something that is no folder stands there")};
        missing.prepend(at);
        const QString up = item.path();
        if (up == at)
            break;
        at = up;
    }
    for (const QString& folder : missing) {
        // Another program may make it at the same moment: one that stands afterwards will do.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return FolderFailure{folder, QString::fromLocal8Bit(std::strerror(errno))};
        if (!QFileInfo(folder).isDir())
            return FolderFailure{folder, QStringLiteral("something that is no folder stands there")};
    }
    return std::nullopt;
}

std::optional<FolderFailure> makePrivateFolder(const QString& path)
{
    if (std::optional<FolderFailure> failed = makeUserFolder(path))
        return failed;
    // Cleaning drops a trailing slash, with which lstat would follow a link instead of reporting
    // it.
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return FolderFailure{folder, QString::fromLocal8Bit(std::strerror(errno))};
    if (S_ISLNK(info.st_mode))
        return FolderFailure{folder, QStringLiteral("it is a link")};
    if (!S_ISDIR(info.st_mode))
        return FolderFailure{folder, QStringLiteral("something that is no folder stands there")};
    if (info.st_uid != ::geteuid())
        return FolderFailure{folder, QStringLiteral("it belongs to another user")};
    // An existing folder's mode is refused, not changed: 0755 fails here. The mask also covers the
    // setuid, setgid and sticky bits, so 02700 fails too.
    if ((info.st_mode & 07777) != 0700)
        return FolderFailure{folder, QStringLiteral("its mode is %1, not 0700").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'))};
    return std::nullopt;
}

bool liesInFolder(const QString& path, const QString& folder)
{
    const QString real = realPath(path), within = realPath(folder);
    // The added slash keeps /a/bc from counting as inside /a/b; the root already ends in one. The
    // folder itself counts as inside.
    return real == within || real.startsWith(within == QLatin1String("/") ? within : within + QLatin1Char('/'));
}

QString preferencesFolder(const QString& applicationName)
{
    return underCompany(QStandardPaths::GenericConfigLocation, applicationName);
}

QString commonFolder() { return preferencesFolder(QStringLiteral("Common")); }

QString dataFolder(const QString& applicationName)
{
    return underCompany(QStandardPaths::GenericDataLocation, applicationName);
}

}  // namespace zentyr::base
