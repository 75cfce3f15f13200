#include "zentyrengage/app/Config.h"

#include "common/base/LockedValue.h"
#include "zentyrengage/app/StrictDecoding.h"
#include "zentyrengage/base/Diagnostics.h"

namespace zentyr::engage {
namespace {

base::LockedValue<std::shared_ptr<const Config>>& currentConfig()
{
    static base::LockedValue<std::shared_ptr<const Config>> value;
    return value;
}

constexpr int kToastWidthCm = 12;
constexpr int kProductionCooldownMinutes = 43200;
constexpr int kStagingCooldownMinutes = 5;

}  // namespace

Config::Config(Environment environment, QString endpoint, QString apiKey, QString salt, QString pushBroker,
               QString trustedFile)
    : environment(environment), pushUiConfigEndpointUrlString(std::move(endpoint)), pushUiApiKey(std::move(apiKey)),
      pushUiAppIdSalt(std::move(salt)), pushProtocolVersion(QStringLiteral("1")), toastWidthCm(kToastWidthCm),
      toastCooldownMinutes(environment == Environment::staging ? kStagingCooldownMinutes : kProductionCooldownMinutes),
      pushBrokerUrl(std::move(pushBroker)), trustedCertificatesFile(std::move(trustedFile))
{
}

std::shared_ptr<const Config> Config::make(Environment environment)
{
    ensureEnvironmentsFile();
    return make(environment, readEnvironmentSettings(environment), readStoredValueTables());
}

std::shared_ptr<const Config> Config::make(Environment environment, const EnvironmentSettings& settings,
                                           const StoredValueTables& tables)
{
    // The stop names the setting, never its value: both are secrets.
    QString apiKey =
        decodeStoredValue(settings.scrambledApiKey.toLatin1(), tables, settingPlace(environment, kApiKeySetting));
    QString salt =
        decodeStoredValue(settings.scrambledAppIdSalt.toLatin1(), tables, settingPlace(environment, kAppIdSaltSetting));
    return std::shared_ptr<const Config>(new Config(environment, settings.configEndpointUrl, std::move(apiKey),
                                                    std::move(salt), settings.pushBrokerUrl,
                                                    settings.trustedCertificatesFile));
}

std::shared_ptr<const Config> Config::current()
{
    return currentConfig().getOrMake([] { return make(Environment::production); });
}

void Config::setCurrent(std::shared_ptr<const Config> config) { currentConfig().set(std::move(config)); }

StoredValueTable Config::storedValueKey(const StoredValueTables& tables)
{
    StoredValueTable key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(tables.first[i] ^ tables.second[i]);
    return key;
}

std::optional<QString> Config::tryDecodeStoredValue(QByteArrayView scrambled, const StoredValueTables& tables)
{
    std::optional<QByteArray> bytes = decodeStrictBase64(scrambled);
    if (!bytes)
        return std::nullopt;
    const StoredValueTable key = storedValueKey(tables);
    for (qsizetype i = 0; i < bytes->size(); ++i)
        (*bytes)[i] =
            static_cast<char>(static_cast<std::uint8_t>((*bytes)[i]) ^ key[static_cast<size_t>(i) % key.size()]);
    return decodeStrictUtf8(*bytes).value_or(QString());
}

QString Config::decodeStoredValue(QByteArrayView scrambled, const StoredValueTables& tables, const QString& place)
{
    std::optional<QString> decoded = tryDecodeStoredValue(scrambled, tables);
    if (!decoded)
        stopFatally(QStringLiteral("Invalid Base64 input") +
                    (place.isEmpty() ? QString() : QStringLiteral(": ") + place));
    return *decoded;
}

}  // namespace zentyr::engage
