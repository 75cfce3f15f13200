#include "platform/system/LinkOpener.h"

#include "platform/system/SystemServices.h"

#include <QDesktopServices>

namespace zentyr::system {

base::Status LinkOpener::open(const QString& link)
{
    const base::Result<QUrl> url = checkExternalLink(link);
    if (!url)
        return url.error();
    if (!handOver(url.value()))
        return base::Error{static_cast<int>(SystemError::Failed),
                           std::string(systemErrorText(SystemError::Failed)) + ": opening " +
                               url.value().toString().toStdString()};
    return base::Status::success();
}

bool DesktopLinkOpener::handOver(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace zentyr::system
