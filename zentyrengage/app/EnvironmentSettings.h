#pragma once
// The values each environment needs that the program does not carry: Environments.ini in the
// notifier's preferences folder, made empty with mode 0600 when missing, since it holds keys.
#include <QString>

#include <array>
#include <cstdint>

namespace zentyr::engage {

enum class Environment { production, staging };

using StoredValueTable = std::array<std::uint8_t, 16>;

struct EnvironmentSettings {
    QString configEndpointUrl;
    QString scrambledApiKey;
    QString scrambledAppIdSalt;
    QString pushBrokerUrl;
    QString trustedCertificatesFile;  // PEM, trusted besides the system's certificates
};

struct StoredValueTables {
    StoredValueTable first{};
    StoredValueTable second{};
};

// The keys of the scrambled values in an environment's group.
inline constexpr char kApiKeySetting[] = "apiKey";
inline constexpr char kAppIdSaltSetting[] = "appIdSalt";

QString environmentsFilePath();
/// Where a setting lives, for messages: "apiKey in [staging] of /home/u/.../Environments.ini".
QString settingPlace(Environment environment, const char* key);

/// Creates the file with every key empty when it is missing (mode 0600).
void ensureEnvironmentsFile();
EnvironmentSettings readEnvironmentSettings(Environment environment);
/// A table that is missing or not 32 hex digits reads as zeros.
StoredValueTables readStoredValueTables();

/// Writes one environment's values and the tables (tests, and whoever provisions a machine).
void writeEnvironmentsFile(const EnvironmentSettings& production, const EnvironmentSettings& staging,
                           const StoredValueTables& tables);

}  // namespace zentyr::engage
