#pragma once
// The push app id travels as Base64 of a 16-byte IV and its AES-256-CBC ciphertext (PKCS#7),
// keyed by the SHA-256 of the environment's salt.
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zentyr::engage {

/// Nothing when any step fails: not Base64, under 16 bytes, bad length, key or padding, not UTF-8.
std::optional<QString> decryptAppIdText(QByteArrayView base64Text, const QString& salt);

}  // namespace zentyr::engage
