#pragma once
// Where each application keeps its files: the user's configuration folder, then the company
// folder, then one folder per application (~/.config/Orvanta/ZentyrCal/), each made (mode 0700)
// when missing. Nothing is ever put into the folder that holds the application: when these
// folders cannot be made the user is told once, and the caller gets the error
// kFolderCannotBeMade and keeps its data in memory.
#include "common/base/Result.h"

#include <QString>

namespace zentyr::store {

inline constexpr char kCompanyFolder[] = "Orvanta";
inline constexpr char kPreferencesFileName[] = "Preferences.xml";
inline constexpr char kTrayFolder[] = "ZentyrTray";
// The calibration program's folder, which holds the display records all programs share.
inline constexpr char kCalibrationFolder[] = "ZentyrCal";

namespace PreferencesUtils {

// The error of a folder that could not be made; the user has been told.
inline constexpr int kFolderCannotBeMade = 3;

// The application's folder, made when missing.
base::Result<QString> GetFolderItemForPreferencesFolder(const QString& company, const QString& application);
// The file in it; ".xml" is added unless the name already ends so (any letter case).
base::Result<QString> GetFolderItemForPreferencesFile(const QString& company, const QString& application,
                                                      const QString& fileName);

}  // namespace PreferencesUtils
}  // namespace zentyr::store
