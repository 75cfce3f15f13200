// Stored values over any text: never crash; text that is not strict Base64 is refused, and
// what is descrambled twice with the same tables reads the same.
#include "zentyrengage/app/Config.h"

#include <QByteArray>

#include <cstdlib>
#include <memory>

using zentyr::engage::Config;
using zentyr::engage::StoredValueTables;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 32)
        return 0;
    StoredValueTables tables;
    std::copy(data, data + 16, tables.first.begin());
    std::copy(data + 16, data + 32, tables.second.begin());
    const auto copy = std::make_unique<char[]>(size - 32);
    std::copy(data + 32, data + size, copy.get());
    const QByteArrayView text(copy.get(), static_cast<qsizetype>(size - 32));
    const auto decoded = Config::tryDecodeStoredValue(text, tables);
    if (decoded) {
        // Only valid Base64 reaches the fatal form.
        if (Config::decodeStoredValue(text, tables) != *decoded)
            std::abort();
    }
    return 0;
}
