// The configuration document reader and the app-id decryption over any body: never crash; a
// document that reads has its three members, and its app id decrypts or is nothing.
#include "zentyrengage/app/EnvironmentsManager.h"

#include <QByteArray>

#include <cstdlib>
#include <memory>

using zentyr::engage::EnvironmentsManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read past the end is caught.
    const auto copy = std::make_unique<char[]>(size);
    std::copy(data, data + size, copy.get());
    const QByteArrayView body(copy.get(), static_cast<qsizetype>(size));
    const auto decoded = EnvironmentsManager::decodeDocument(body);
    if (const auto* document = std::get_if<EnvironmentsManager::EnvironmentInfoDTO>(&decoded))
        (void)EnvironmentsManager::decryptAppId(document->pushy_app_id.toUtf8(), QStringLiteral("salt"));
    // The body itself as the Base64 text of an app id.
    (void)EnvironmentsManager::decryptAppId(body, QStringLiteral("salt"));
    return 0;
}
