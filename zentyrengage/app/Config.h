#pragma once
// The configuration of the environment in force. A Config never changes once made; the launch
// parameters replace `current` as a whole, and readers on other threads keep the one they took.
#include "zentyrengage/app/EnvironmentSettings.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace zentyr::engage {

class Config {
public:
    /// Reads the environment's values from Environments.ini; the stored secrets are decoded
    /// here (the API key first, then the salt) and may stop the program.
    static std::shared_ptr<const Config> make(Environment environment);
    static std::shared_ptr<const Config> make(Environment environment, const EnvironmentSettings& settings,
                                              const StoredValueTables& tables);

    /// The Config in force; a production one is made when none was set yet.
    static std::shared_ptr<const Config> current();
    static void setCurrent(std::shared_ptr<const Config> config);

    /// Descrambles a stored value; text that is not Base64 stops the program with
    /// "Invalid Base64 input", followed by ": " and `place` when one is given.
    static QString decodeStoredValue(QByteArrayView scrambled, const StoredValueTables& tables,
                                     const QString& place = {});
    /// The same without the stop: nothing for text that is not Base64.
    static std::optional<QString> tryDecodeStoredValue(QByteArrayView scrambled, const StoredValueTables& tables);
    static StoredValueTable storedValueKey(const StoredValueTables& tables);

    const Environment environment;
    const QString pushUiConfigEndpointUrlString;
    const QString pushUiApiKey;
    const QString pushUiAppIdSalt;
    const QString pushProtocolVersion;
    const int toastWidthCm;
    const int toastCooldownMinutes;
    const QString pushBrokerUrl;
    const QString trustedCertificatesFile;

private:
    Config(Environment environment, QString endpoint, QString apiKey, QString salt, QString pushBrokerUrl,
           QString trustedCertificatesFile);
};

}  // namespace zentyr::engage
