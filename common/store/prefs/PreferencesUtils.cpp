#include "common/store/prefs/PreferencesUtils.h"

#include "common/base/AppFolders.h"
#include "common/base/SaidOnce.h"
#include "common/store/prefs/StoreMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zentyr::store::PreferencesUtils {
namespace {

// The settings go on in memory; the user hears of it once for each folder that cannot be made,
// however many stores and readers meet it afterwards.
void tellFolderCannotBeMade(const base::FolderFailure& failed)
{
    if (!base::firstTimeSaid("The folder for the settings cannot be made: " + failed.folder))
        return;
    userMessage(QStringLiteral("The folder \"%1\" for the settings could not be made (%2). Until it can be, "
                               "settings are kept in memory only and are lost when the program quits.")
                    .arg(QDir::toNativeSeparators(failed.folder), failed.reason));
}

}  // namespace

base::Result<QString> GetFolderItemForPreferencesFolder(const QString& company, const QString& application)
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (root.isEmpty())
        return base::Result<QString>::failure(2, "the user has no configuration folder");
    // Names come from our own constants and the program's name; refuse anything that would
    // leave the company folder.
    for (const QString& part : {company, application}) {
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(u'/'))
            return base::Result<QString>::failure(2, QStringLiteral("bad folder name \"%1\"").arg(part).toStdString());
    }
    // A fresh account has no ~/.config yet: it is made, as desktop programs make it.
    const QString folder = root + u'/' + company + u'/' + application;
    if (const std::optional<base::FolderFailure> failed = base::makeUserFolder(folder)) {
        tellFolderCannotBeMade(*failed);
        return base::Result<QString>::failure(
            kFolderCannotBeMade,
            QStringLiteral("cannot make the folder %1: %2").arg(failed->folder, failed->reason).toStdString());
    }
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
