#include "common/net/ShareInfo.h"

namespace zentyr::net {

std::optional<QUrl> helpPageAddress(const QString& answer, int maxLength)
{
    const QString trimmed = answer.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > maxLength)
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace zentyr::net
