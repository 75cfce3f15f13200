#include "common/base/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zentyr::base {
namespace {
const QString kCompanyFolder = QStringLiteral("Orvanta");

Folder existingFolder(const Folder& folder) { return folder && QFileInfo(*folder).isDir() ? folder : std::nullopt; }

QString underCompany(QStandardPaths::StandardLocation location, const QString& name)
{
    return QStandardPaths::writableLocation(location) + QLatin1Char('/') + kCompanyFolder + QLatin1Char('/') + name +
        QLatin1Char('/');
}
}  // namespace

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
