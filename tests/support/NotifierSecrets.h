#pragma once
// The notifier's secrets as the configuration service and a machine's provisioning make them:
// a stored value scrambled with the exclusive or of the two tables, and an app id encrypted
// under the salt. For the notifier's own tests and for the runs that start it as a program.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace zentyr::test {

/// Base64 of the bytes, each exclusive-or'd with the key's byte at its place modulo 16.
QString scrambleStoredValue(const QByteArray& bytes, const std::array<std::uint8_t, 16>& key);
/// Base64 of a random IV and the AES-256-CBC ciphertext of `appId` under SHA-256(`salt`).
QString encryptAppId(const QByteArray& appId, const QString& salt);

}  // namespace zentyr::test
