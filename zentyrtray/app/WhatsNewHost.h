#pragma once
// The what's-new record from the update host, asked the way the calibration program asks it:
// one WhatsNewCheck on the host and trusted certificates of that program's network settings
// (one setting for both programs). The check reads the record of the installed catalogue's
// language code, the tray's.
#include "zentyrtray/app/WhatsNew.h"

#include <QNetworkAccessManager>

namespace zentyr::tray {

class HostWhatsNewSource : public WhatsNewSource {
public:
    explicit HostWhatsNewSource(UtilityApp& app) : m_app(app) {}
    std::optional<WhatsNewRecord> fetch() override;

private:
    UtilityApp& m_app;
    QNetworkAccessManager m_network;
};

}  // namespace zentyr::tray
