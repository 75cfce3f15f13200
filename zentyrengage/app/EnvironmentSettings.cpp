#include "zentyrengage/app/EnvironmentSettings.h"

#include "zentyrengage/base/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace zentyr::engage {
namespace {

const QString kTablesGroup = QStringLiteral("storedValueKey");

QString groupOf(Environment environment)
{
    return environment == Environment::staging ? QStringLiteral("staging") : QStringLiteral("production");
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file exists, empty and private, before QSettings first writes it.
void createPrivateFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.setPermissions(kOwnerOnly);
}

void writeGroup(QSettings& settings, Environment environment, const EnvironmentSettings& values)
{
    settings.beginGroup(groupOf(environment));
    settings.setValue("configEndpointUrl", values.configEndpointUrl);
    settings.setValue(kApiKeySetting, values.scrambledApiKey);
    settings.setValue(kAppIdSaltSetting, values.scrambledAppIdSalt);
    settings.setValue("pushBrokerUrl", values.pushBrokerUrl);
    settings.setValue("trustedCertificates", values.trustedCertificatesFile);
    settings.endGroup();
}

StoredValueTable tableFromHex(const QString& text)
{
    StoredValueTable table{};
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    const bool wellFormed = text.size() == 32 && bytes.size() == 16 && bytes.toHex() == text.toLatin1().toLower();
    if (wellFormed)
        std::copy(bytes.begin(), bytes.end(), table.begin());
    return table;
}

QString tableToHex(const StoredValueTable& table)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(table.data()), static_cast<qsizetype>(table.size())).toHex());
}

}  // namespace

QString environmentsFilePath() { return engagePreferencesFolder() + QStringLiteral("Environments.ini"); }

QString settingPlace(Environment environment, const char* key)
{
    return QStringLiteral("%1 in [%2] of %3").arg(QLatin1String(key), groupOf(environment), environmentsFilePath());
}

void ensureEnvironmentsFile()
{
    if (QFileInfo::exists(environmentsFilePath()))
        return;
    writeEnvironmentsFile({}, {}, {});
}

EnvironmentSettings readEnvironmentSettings(Environment environment)
{
    if (!settingsFileUsable(environmentsFilePath(), false))
        return {};
    QSettings settings(environmentsFilePath(), QSettings::IniFormat);
    settings.beginGroup(groupOf(environment));
    return {settings.value("configEndpointUrl").toString(), settings.value(kApiKeySetting).toString(),
            settings.value(kAppIdSaltSetting).toString(), settings.value("pushBrokerUrl").toString(),
            settings.value("trustedCertificates").toString()};
}

StoredValueTables readStoredValueTables()
{
    if (!settingsFileUsable(environmentsFilePath(), false))
        return {};
    QSettings settings(environmentsFilePath(), QSettings::IniFormat);
    settings.beginGroup(kTablesGroup);
    return {tableFromHex(settings.value("first").toString()), tableFromHex(settings.value("second").toString())};
}

void writeEnvironmentsFile(const EnvironmentSettings& production, const EnvironmentSettings& staging,
                           const StoredValueTables& tables)
{
    const QString path = environmentsFilePath();
    if (!settingsFileUsable(path, true))
        return;
    createPrivateFile(path);
    {
        QSettings settings(path, QSettings::IniFormat);
        writeGroup(settings, Environment::production, production);
        writeGroup(settings, Environment::staging, staging);
        settings.beginGroup(kTablesGroup);
        settings.setValue("first", tableToHex(tables.first));
        settings.setValue("second", tableToHex(tables.second));
        settings.endGroup();
        settings.sync();
    }
    QFile::setPermissions(path, kOwnerOnly);
}

}  // namespace zentyr::engage
