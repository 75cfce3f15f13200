#pragma once
// The notifier's per-user store: UserDefaults.ini in its preferences folder.
#include <QString>

#include <optional>

namespace zentyr::engage {

/// ~/.config/Orvanta/ZentyrEngage/
QString engagePreferencesFolder();
QString userDefaultsFilePath();
void setUserDefault(const QString& key, const QString& value);
std::optional<QString> userDefaultString(const QString& key);

/// QSettings opens its file itself and waits on a pipe there, and its lock file likewise: a
/// settings file is used only when it is missing or a regular file of settings' size, and a
/// lock that is no lock file is moved aside first (when writing). False: leave the file alone.
bool settingsFileUsable(const QString& path, bool forWriting);

}  // namespace zentyr::engage
