/*
 * Makes the two kinds of secret as Base64 text: one by a repeating 16-byte exclusive or, which the
 * same key undoes, the other by AES with a key hashed from the salt.
 */
#include "tests/support/NotifierSecrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace zentyr::test {

QString scrambleStoredValue(const QByteArray& bytes, const std::array<std::uint8_t, 16>& key)
{
    QByteArray scrambled = bytes;
    for (qsizetype i = 0; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<char>(static_cast<std::uint8_t>(scrambled[i]) ^ key[static_cast<size_t>(i) % 16]);
    return QString::fromLatin1(scrambled.toBase64());
}

QString encryptAppId(const QByteArray& appId, const QString& salt)
{
    const QByteArray saltBytes = salt.toUtf8();
    std::array<unsigned char, SHA256_DIGEST_LENGTH> key{};
    SHA256(reinterpret_cast<const unsigned char*>(saltBytes.constData()), static_cast<size_t>(saltBytes.size()),
           key.data());
    // A new IV each time, so the same app id and salt give a different text on every call.
    std::array<unsigned char, 16> iv{};
    RAND_bytes(iv.data(), static_cast<int>(iv.size()));
    // Padding adds 1 to 16 bytes, so a 20-byte id becomes 32; the spare room is cut off once the
    // real length is known.
    QByteArray out(appId.size() + 32, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                      reinterpret_cast<const unsigned char*>(appId.constData()), static_cast<int>(appId.size()));
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(context);
    out.truncate(written + last);
    // The IV goes in front of the ciphertext, where a reader takes the first 16 bytes to decrypt
    // the rest.
    return QString::fromLatin1((QByteArray(reinterpret_cast<const char*>(iv.data()), 16) + out).toBase64());
}

}  // namespace zentyr::test
