#pragma once
// The checked opener of links found in outside text (help pages): an address goes to the
// desktop only when checkExternalLink takes it (http, https and ftp with a host, a plain
// mailto: address). The backend is what hands it over: the desktop's opener, or a recorder.
#include "common/base/Result.h"

#include <QString>
#include <QUrl>

#include <vector>

namespace zentyr::system {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// RefusedLink before the backend hears of it; Failed when the backend said no.
    base::Status open(const QString& link);

protected:
    virtual bool handOver(const QUrl& url) = 0;
};

/// QDesktopServices::openUrl: the user's browser, mail or file-transfer program.
class DesktopLinkOpener : public LinkOpener {
protected:
    bool handOver(const QUrl& url) override;
};

/// Keeps what it was handed instead of opening it.
class RecordingLinkOpener : public LinkOpener {
public:
    std::vector<QUrl> opened;
    bool answer = true;

protected:
    bool handOver(const QUrl& url) override
    {
        opened.push_back(url);
        return answer;
    }
};

}  // namespace zentyr::system
