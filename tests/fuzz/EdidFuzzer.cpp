// The EDID reader over any bytes: it never reads past what it was given, and what it accepts
// is a whole base block with texts of printable characters.
#include "platform/display/Edid.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read past the end is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto parsed = zentyr::display::parseEdid(bytes);
    if (!parsed)
        return 0;
    if (size < 128 || parsed.value().manufacturer.size() != 3 || parsed.value().productName.size() > 13 ||
        parsed.value().serialText.size() > 13)
        std::abort();
    for (const QString& text : {parsed.value().productName, parsed.value().serialText})
        for (QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                std::abort();
    return 0;
}
