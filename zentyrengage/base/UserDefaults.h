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

}  // namespace zentyr::engage
