#pragma once
// The what's-new note: fetched from the update host (WhatsNewSource), kept with what the user
// has seen in the utility's preferences (so the utility shares it), shown once per new version
// at start and whenever the user asks.
#include "common/net/WhatsNewCheck.h"
#include "zentyrcal/app/AppEnvironment.h"

#include <QNetworkAccessManager>

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentyr::app {

class AppAlerts;

struct WhatsNewRecord {
    QString version, expiration, url, reason;
};

// Where the record comes from: one what's-new question to the update host (WhatsNewCheck).
class WhatsNewSource {
public:
    virtual ~WhatsNewSource() = default;
    // None when the request could not be sent, no record for the language arrived in time or
    // the document could not be read.
    virtual std::optional<WhatsNewRecord> fetch() = 0;
};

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

// "month.day.year" (a year below 100 counts from 2000) at now's time of day, as seconds since
// 1904 in local time. None for a text of fewer than three parts or no such date: expired.
std::optional<int64_t> whatsNewExpiry(const QString& expiration, const QDateTime& now);
// The decimal number a text begins with ("5.10" is 5.1); 0 when it begins with none.
double decimalValue(const QString& text);
// Local date and time as seconds since 1904.
int64_t macSecondsOf(const QDateTime& localTime);

class AppWhatsNew {
public:
    AppWhatsNew(const AppEnvironment& environment, AppAlerts& alerts) : m_env(environment), m_alerts(alerts) {}

    void DoWhatsNewCheck(bool userAsked);

private:
    const AppEnvironment& m_env;
    AppAlerts& m_alerts;
};

}  // namespace zentyr::app
