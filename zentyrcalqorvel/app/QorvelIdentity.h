#pragma once
// The analysis program's name rules: it presents itself under the calibration program's name
// (its own name without the extension and without "Qorvel"), so both share one preferences
// folder, one "Preferences.xml" and one set of display records.
#include "common/base/Result.h"

#include <QString>

namespace zentyr::qorvel {

// Fields 1 to n-1 of the name split at ".", joined (a name without "." whole), then the first
// "Qorvel" removed, case as written.
QString GetApplicationName(const QString& name);
// The rule over QCoreApplication::applicationName(), never the executable's file name.
QString GetApplicationName();
QString GetApplicationNameForQorvelPrefsFolder();
QString GetApplicationNameForTitle();
// Sets the running application's name, organisation and short version ("major.minor" of this
// build, as window titles show it).
void installIdentity();
// The child "Qorvel" of the shared preferences folder, made when missing.
base::Result<QString> GetFolderItemForQorvelReports(const QString& company, const QString& application);

}  // namespace zentyr::qorvel
