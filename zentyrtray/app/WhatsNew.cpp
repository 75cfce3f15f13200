/*
 * Fetches the what's-new record, stores it in the preferences and works out from it the show and
 * expired flags in the application state, which the tooltip, the window and the notification
 * depend on. The state can be filled two ways, from the network or from the stored keys, and both
 * use the same comparisons, so a change to one must be made in the other. The window is what marks
 * a version as seen. The timer is a single shot, so it lives on only by being started again after
 * each event.
 */
#include "zentyrtray/app/WhatsNew.h"

#include "common/texts/DallowStrings.h"
#include "common/texts/UtilityStrings.h"
#include "common/ui/DialogService.h"
#include "platform/system/SystemServices.h"
#include "zentyrtray/app/Notifications.h"
#include "zentyrtray/tasks/TimerGate.h"

namespace zentyr::tray {
namespace {

using namespace net::whatsnew_keys;

}  // namespace

double WhatsNew::nowSeconds() const { return double(net::macSecondsOf(m_app.services().now())); }

void WhatsNew::DoWhatsNewCheck()
{
    store::Preferences* prefs = m_app.globals().gPrefs.get();
    const std::optional<WhatsNewRecord> record = m_source ? m_source->fetch() : std::nullopt;
    // Without a record or a store the state keeps its earlier values and the tooltip is not
    // refreshed.
    if (!record || !prefs)
        return;
    const double now = nowSeconds();
    // A record that makes no date counts as expired.
    const double expiration = double(net::whatsNewExpiry(record->expiration, m_app.services().now()).value_or(0));
    prefs->SetValue(kVersionCurrent, record->version, true);
    prefs->SetValue(kExpiration, expiration);
    prefs->SetValue(kUrl, record->url, true);
    prefs->SetValue(kReason, net::shownReason(record->reason), true);
    UtilityState& state = m_app.state();
    state.fWhatsNewVersionCurrent = net::decimalValue(record->version);
    state.fWhatsNewExpiration = expiration;
    state.fWhatsNewURL = record->url;
    state.fWhatsNewReason = net::shownReason(record->reason);
    // The last seen version is not loaded here, so it must already be in the state. With 4.1 seen,
    // 4.2 current and an expiry later than now, show is true; with an expiry equal to now, show is
    // false and expired is true. One reading of the clock serves both flags, so they are never
    // true together.
    state.fWhatsNewShow = state.fWhatsNewVersionLastSeen < state.fWhatsNewVersionCurrent && expiration > now;
    state.fWhatsNewExpired = expiration <= now;
    m_app.DoSetToolTip();
}

// Needs no network, and judges the stored expiry against the present time, so a record can turn
// expired between two fetches.
void WhatsNew::DoWhatsNewPrefsCheck()
{
    store::Preferences* prefs = m_app.globals().gPrefs.get();
    if (!prefs)
        return;
    const double now = nowSeconds();
    UtilityState& state = m_app.state();
    state.fWhatsNewVersionLastSeen = net::decimalValue(prefs->GetValue(kVersionLastSeen));
    state.fWhatsNewVersionCurrent = net::decimalValue(prefs->GetValue(kVersionCurrent));
    state.fWhatsNewExpiration = net::decimalValue(prefs->GetValue(kExpiration));
    state.fWhatsNewURL = prefs->GetValue(kUrl);
    // The stored text goes through shownReason again because the key is shared and another writer
    // may have filled it.
    state.fWhatsNewReason = net::shownReason(prefs->GetValue(kReason));
    state.fWhatsNewShow =
        state.fWhatsNewVersionCurrent > state.fWhatsNewVersionLastSeen && state.fWhatsNewExpiration > now;
    state.fWhatsNewExpired = now >= state.fWhatsNewExpiration;
    m_app.DoSetToolTip();
}

void WhatsNew::DoWhatsNewDialog()
{
    // When this fetch brings nothing, the window works from what the state held before; an empty
    // link then means there is nothing to show.
    DoWhatsNewCheck();
    UtilityState& state = m_app.state();
    if (state.fWhatsNewURL.isEmpty()) {
        (void)m_app.DoAlert(texts::DallowStrings::kExtraWhatsNewNothingToShow(), false, false, true);
        return;
    }
    if (!m_app.services().dialogs)
        return;
    ui::WhatsNewRequest request;
    request.prompt = state.fWhatsNewExpired ? texts::DallowStrings::kWhatsNewExpired() : state.fWhatsNewReason;
    request.learnMore = !state.fWhatsNewExpired;
    request.captions.ok = "UtilityStrings.kOK";
    request.captions.cancel = "UtilityStrings.kCancel";
    const ui::PromptAnswer answer = m_app.services().dialogs->whatsNew(request);
    // An expired record opens no link and is not marked as seen.
    if (state.fWhatsNewExpired)
        return;
    // The link comes from the network: the browser gets only http and https addresses.
    if (!answer.cancelled && m_app.services().system)
        (void)m_app.services().system->openWebLink(state.fWhatsNewURL);
    // Cancel counts as seen too; it only keeps the link from opening. Once 4.2 is stored here, the
    // next check compares 4.2 with 4.2 and show stays false until a higher version comes.
    state.fWhatsNewVersionLastSeen = state.fWhatsNewVersionCurrent;
    if (store::Preferences* prefs = m_app.globals().gPrefs.get())
        prefs->SetValue(kVersionLastSeen, state.fWhatsNewVersionLastSeen);
    state.fWhatsNewShow = false;
}

WhatsNewTimer::WhatsNewTimer(UtilityApp& app, WhatsNew& whatsNew, Notifications& notifications)
    : TrayTimer(app.services().clock), m_app(app), m_whatsNew(whatsNew), m_notifications(notifications)
{
    Stop();
    Start(kFirstPeriod);
}

void WhatsNewTimer::Start(int64_t milliseconds)
{
    setMode(Mode::Single);
    restartWithPeriod(milliseconds == -1 ? kNormalPeriod : milliseconds);
}

void WhatsNewTimer::Action()
{
    // The gate gets Start so that it can set another period: a single shot that was neither
    // restarted nor let through would not fire again.
    if (passClickGate(m_app, [this](int64_t period) { Start(period); }))
        WhatsNewEvent();
}

void WhatsNewTimer::WhatsNewEvent()
{
    // After a failed fetch fWhatsNewShow still has its earlier value, so a record known before can
    // be notified again.
    m_whatsNew.DoWhatsNewCheck();
    if (m_app.state().fWhatsNewShow)
        m_notifications.DoNotificationWhatsNew(false);
    Start(-1);
}

}  // namespace zentyr::tray
