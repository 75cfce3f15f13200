#pragma once
// The two strict readers of outside text: Base64 without options (the standard alphabet with
// its padding and nothing else, so a line break or a missing pad makes it invalid) and UTF-8
// that refuses any malformed byte.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zentyr::engage {

std::optional<QByteArray> decodeStrictBase64(QByteArrayView text);
std::optional<QString> decodeStrictUtf8(QByteArrayView bytes);

}  // namespace zentyr::engage
