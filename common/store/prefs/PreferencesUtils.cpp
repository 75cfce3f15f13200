#include "common/store/prefs/PreferencesUtils.h"

#include <QDir>
#include <QStandardPaths>

namespace zentyr::store::PreferencesUtils {

base::Result<QString> GetFolderItemForPreferencesFolder(const QString& company, const QString& application)
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (root.isEmpty() || !QDir(root).exists())
        return base::Result<QString>::failure(2, "the user's configuration folder is missing");
    // Names come from our own constants and the program's name; refuse anything that would
    // leave the company folder.
    for (const QString& part : {company, application}) {
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(u'/'))
            return base::Result<QString>::failure(2, QStringLiteral("bad folder name \"%1\"").arg(part).toStdString());
    }
    const QString folder = root + u'/' + company + u'/' + application;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return base::Result<QString>::failure(2, QStringLiteral("cannot make the folder %1").arg(folder).toStdString());
    return folder;
}

base::Result<QString> GetFolderItemForPreferencesFile(const QString& company, const QString& application,
                                                      const QString& fileName)
{
    auto folder = GetFolderItemForPreferencesFolder(company, application);
    if (!folder)
        return folder;
    if (fileName.isEmpty() || fileName.contains(u'/'))
        return base::Result<QString>::failure(2, QStringLiteral("bad file name \"%1\"").arg(fileName).toStdString());
    QString name = fileName;
    if (!name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        name += QStringLiteral(".xml");
    return folder.value() + u'/' + name;
}

}  // namespace zentyr::store::PreferencesUtils
