// The push payload reader over any message body: never crash; what it hands on is an object
// from a body within the limit. The body as a product line makes a topic free of wildcards.
#include "zentyrengage/push/PahoPushClient.h"
#include "zentyrengage/push/PushManager.h"

#include <QByteArray>

#include <cstdlib>
#include <memory>

using zentyr::engage::PahoPushClient;
using zentyr::engage::PushManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read past the end is caught.
    const auto copy = std::make_unique<char[]>(size);
    std::copy(data, data + size, copy.get());
    const QByteArrayView body(copy.get(), static_cast<qsizetype>(size));
    if (PahoPushClient::decodePayload(body) && body.size() > PahoPushClient::kMaxPayloadBytes)
        std::abort();
    const QString topic = PushManager::makeTopic({{}, "1", "Europe", "de", QString::fromUtf8(body)});
    if (topic.contains(QLatin1Char('#')) || topic.contains(QLatin1Char('+')) || topic.contains(QChar(0)))
        std::abort();
    return 0;
}
