#include "zentyrengage/app/CommandLineHelper.h"

#include "zentyrengage/app/StrictDecoding.h"

namespace zentyr::engage {
namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<QString> CommandLineHelper::percentDecode(const QString& text)
{
    const QByteArray encoded = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes.append(encoded[i]);
            continue;
        }
        const int high = i + 1 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
        const int low = i + 2 < encoded.size() ? hexValue(encoded[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return decodeStrictUtf8(bytes);
}

CommandLineHelper::KeyValueParams CommandLineHelper::parse(const QStringList& arguments)
{
    KeyValueParams params;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals <= 0 || equals == argument.size() - 1)
            continue;  // no "=", or an empty key or value: fewer than two pieces
        const QString key = argument.left(equals);
        if (std::optional<QString> value = percentDecode(argument.mid(equals + 1)))
            params.data.insert(key, *value);
        else
            params.data.remove(key);
    }
    return params;
}

}  // namespace zentyr::engage
