#include "zentyrengage/app/AppIdCipher.h"

#include "zentyrengage/app/StrictDecoding.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>

namespace zentyr::engage {
namespace {
constexpr qsizetype kIvSize = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
}  // namespace

std::optional<QString> decryptAppIdText(QByteArrayView base64Text, const QString& salt)
{
    const std::optional<QByteArray> decoded = decodeStrictBase64(base64Text);
    if (!decoded || decoded->size() < kIvSize)
        return std::nullopt;
    const QByteArray saltBytes = salt.toUtf8();
    std::array<unsigned char, SHA256_DIGEST_LENGTH> key{};
    SHA256(reinterpret_cast<const unsigned char*>(saltBytes.constData()), static_cast<size_t>(saltBytes.size()),
           key.data());

    const auto* iv = reinterpret_cast<const unsigned char*>(decoded->constData());
    const auto* ciphertext = iv + kIvSize;
    const int ciphertextSize = static_cast<int>(decoded->size() - kIvSize);
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1)
        return std::nullopt;
    QByteArray plain(ciphertextSize + kIvSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(context.get(), out, &written, ciphertext, ciphertextSize) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1)
        return std::nullopt;
    plain.truncate(written + last);
    return decodeStrictUtf8(plain);
}

}  // namespace zentyr::engage
