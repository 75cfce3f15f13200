#pragma once
// The what's-new note: fetched from the update host (WhatsNewSource), kept with what the user
// has seen in the utility's preferences (so the utility shares it), shown once per new version
// at start and whenever the user asks.
#include "common/net/WhatsNewCheck.h"
#include "common/net/WhatsNewRecord.h"
#include "zentyrcal/app/AppEnvironment.h"

#include <QNetworkAccessManager>

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentyr::app {

class AppAlerts;

using net::decimalValue;
using net::macSecondsOf;
using net::whatsNewExpiry;
using net::WhatsNewRecord;
using net::WhatsNewSource;

// One WhatsNewCheck per fetch, on the update host and the trusted certificates the program's
// settings name at that moment (NetSettings).
class HostWhatsNewSource : public WhatsNewSource {
public:
    HostWhatsNewSource(Globals& globals, net::MessageBox messageBox)
        : m_globals(globals), m_messageBox(std::move(messageBox))
    {
    }
    std::optional<WhatsNewRecord> fetch() override;

private:
    Globals& m_globals;
    net::MessageBox m_messageBox;
    QNetworkAccessManager m_network;
};

class AppWhatsNew {
public:
    AppWhatsNew(const AppEnvironment& environment, AppAlerts& alerts) : m_env(environment), m_alerts(alerts) {}

    void DoWhatsNewCheck(bool userAsked);

private:
    const AppEnvironment& m_env;
    AppAlerts& m_alerts;
};

}  // namespace zentyr::app
