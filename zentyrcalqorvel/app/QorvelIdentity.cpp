/*
 * Derives the names the program goes by and the folder for its reports. The forms without an
 * argument all end in the same base::Utils call, so the title and the preferences folder cannot
 * drift apart. They rest on the application name that installIdentity sets, so it has to run
 * first.
 */
#include "zentyrcalqorvel/app/QorvelIdentity.h"

#include "common/base/Utils.h"
#include "common/store/prefs/PreferencesUtils.h"

#include <QCoreApplication>
#include <QDir>

namespace zentyr::qorvel {

QString GetApplicationName(const QString& name) { return base::Utils::ApplicationNameWithoutQorvel(name); }
QString GetApplicationName() { return base::Utils::GetApplicationNameForQorvelPrefsFolder(); }
QString GetApplicationNameForQorvelPrefsFolder() { return GetApplicationName(); }
QString GetApplicationNameForTitle() { return GetApplicationName(); }

void installIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2").arg(ZENTYR_VERSION_MAJOR).arg(ZENTYR_VERSION_MINOR));
}

base::Result<QString> GetFolderItemForQorvelReports(const QString& company, const QString& application)
{
    QString shared = application;
    // Six is the length of "Qorvel". Only the first occurrence goes, case as written:
    // "ZentyrCalQorvel" becomes "ZentyrCal", and a name without it stays whole.
    if (const qsizetype at = shared.indexOf(QLatin1StringView("Qorvel")); at >= 0)
        shared.remove(at, 6);
    base::Result<QString> folder = store::PreferencesUtils::GetFolderItemForPreferencesFolder(company, shared);
    // A failure is handed on unchanged, before any folder is made.
    if (!folder)
        return folder;
    const QString reports = QDir(folder.value()).filePath(QStringLiteral("Qorvel"));
    // Not being able to make it is not detected here: the report dialogs meet it.
    QDir().mkpath(reports);
    return reports;
}

}  // namespace zentyr::qorvel
