#include "zentyrengage/base/UserDefaults.h"

#include "common/base/AppFolders.h"

#include <QSettings>

namespace zentyr::engage {

QString engagePreferencesFolder() { return base::preferencesFolder(QStringLiteral("ZentyrEngage")); }

QString userDefaultsFilePath() { return engagePreferencesFolder() + QStringLiteral("UserDefaults.ini"); }

void setUserDefault(const QString& key, const QString& value)
{
    QSettings settings(userDefaultsFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

std::optional<QString> userDefaultString(const QString& key)
{
    QSettings settings(userDefaultsFilePath(), QSettings::IniFormat);
    const QVariant value = settings.value(key);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

}  // namespace zentyr::engage
