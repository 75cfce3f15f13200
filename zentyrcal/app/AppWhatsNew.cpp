/*
 * Decides whether the what's-new note is shown and remembers what the user has seen.
 * HostWhatsNewSource fetches a record from the update host; DoWhatsNewCheck stores it in the
 * preferences, or falls back on the stored one when the fetch gives nothing. The note then appears
 * if it is new and unexpired, or if the user asked.
 */
#include "zentyrcal/app/AppWhatsNew.h"

#include "common/net/NetSettings.h"
#include "common/texts/DallowStrings.h"
#include "common/ui/DialogService.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/app/AppAlerts.h"
#include "zentyrcal/app/Globals.h"

#include <QLocale>
#include <QStringList>
#include <QUrl>

namespace zentyr::app {
namespace {

using namespace net::whatsnew_keys;

// The link comes from the network: only a web address is handed to the browser.
bool isWebLink(const QString& link)
{
    // Trimmed here just as it is before opening, so the text checked is the text handed over; a
    // scheme such as "file" is refused.
    const QString scheme = QUrl(link.trimmed()).scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

}  // namespace

std::optional<WhatsNewRecord> HostWhatsNewSource::fetch()
{
    if (!m_globals.gNewPrefs)
        return std::nullopt;
    const net::NetSettings settings = net::NetSettings::fromPreferences(*m_globals.gNewPrefs);
    net::HttpsClient client(m_network, settings.extraCaCertificates);
    net::WhatsNewCheck check(client, settings.softwareUpdateServer, m_messageBox);
    WhatsNewRecord record;
    // The query runs only if the setup succeeded, and a failure of either gives no record, which
    // sends the caller to the stored one.
    if (!check.FinishCreateSelf() ||
        !check.CheckForWhatsNewInfo(record.version, record.expiration, record.url, record.reason))
        return std::nullopt;
    return record;
}

void AppWhatsNew::DoWhatsNewCheck(bool userAsked)
{
    store::Preferences& prefs = *m_env.globals.gKwx_Prefs;
    std::optional<WhatsNewRecord> fetched = m_env.whatsNew ? m_env.whatsNew->fetch() : std::nullopt;
    const double lastSeen = decimalValue(prefs.GetValue(kVersionLastSeen));

    WhatsNewRecord record;
    int64_t expiry = 0;
    const QDateTime now = QDateTime::currentDateTime();
    if (fetched) {
        record = *fetched;
        record.reason = net::shownReason(record.reason);
        // An expiration that gives no time becomes 0, which counts as expired below.
        expiry = whatsNewExpiry(record.expiration, now).value_or(0);
        prefs.SetValue(kVersionCurrent, record.version, true);
        prefs.SetValue(kExpiration, expiry);
        prefs.SetValue(kUrl, record.url, true);
        prefs.SetValue(kReason, record.reason, true);
    } else {
        record.url = prefs.GetValue(kUrl);
        // The alert answers a user who asked; a check at start stays silent.
        if (record.url.isEmpty() && userAsked) {
            m_alerts.DoAlert(texts::DallowStrings::kExtraWhatsNewNothingToShow(), false, false, true);
            return;
        }
        record.version = prefs.GetValue(kVersionCurrent);
        expiry = prefs.GetValueInteger(kExpiration);
        record.reason = net::shownReason(prefs.GetValue(kReason));
    }

    const int64_t nowSeconds = macSecondsOf(now);
    const bool expired = expiry <= nowSeconds;
    // With 1.2 last seen, an unexpired 1.3 is new; once 1.3 is stored as last seen, it no longer
    // is.
    const bool isNew = decimalValue(record.version) > lastSeen && !expired;
    if (!isNew && !userAsked)
        return;

    ui::WhatsNewRequest notice;
    notice.prompt = expired ? texts::DallowStrings::kWhatsNewExpired() : record.reason;
    notice.learnMore = !expired;
    const ui::PromptAnswer answer = m_env.dialogs.whatsNew(notice);
    // Leaves before the version is stored, so an expired notice does not count as seen.
    if (expired)
        return;
    if (!answer.cancelled && m_env.system && isWebLink(record.url))
        (void)m_env.system->openWebLink(record.url.trimmed());
    // Stored even when the user cancelled, so this version does not come up again by itself.
    prefs.SetValue(kVersionLastSeen, record.version, true);
}

}  // namespace zentyr::app
