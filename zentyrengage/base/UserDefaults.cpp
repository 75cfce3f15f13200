#include "zentyrengage/base/UserDefaults.h"

#include "common/base/AbandonedLock.h"
#include "common/base/AppFolders.h"
#include "common/base/RegularFile.h"

#include <QSettings>

namespace zentyr::engage {

QString engagePreferencesFolder() { return base::preferencesFolder(QStringLiteral("ZentyrEngage")); }

QString userDefaultsFilePath() { return engagePreferencesFolder() + QStringLiteral("UserDefaults.ini"); }

bool settingsFileUsable(const QString& path, bool forWriting)
{
    const auto checked = base::checkRegularFile(path, base::kMaxSettingsBytes);
    if (!checked && checked.code() != int(base::FileRefusal::Missing))
        return false;
    return !forWriting || base::setAsideForeignLockFile(path + QStringLiteral(".lock"));
}

void setUserDefault(const QString& key, const QString& value)
{
    if (!settingsFileUsable(userDefaultsFilePath(), true))
        return;
    QSettings settings(userDefaultsFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

std::optional<QString> userDefaultString(const QString& key)
{
    if (!settingsFileUsable(userDefaultsFilePath(), false))
        return std::nullopt;
    QSettings settings(userDefaultsFilePath(), QSettings::IniFormat);
    const QVariant value = settings.value(key);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

}  // namespace zentyr::engage
