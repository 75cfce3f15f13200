#pragma once
// The what's-new state around the update host's record: the check (store the record, work out
// show and expired), the reload from the preferences the status menu asks for at every build,
// the "What's New..." window and the timer that checks 15 s after start and every 12 h. The
// five keys are shared with the calibration program's own check, in the utility's file.
#include "common/net/WhatsNewRecord.h"
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/tasks/TrayTimer.h"

namespace zentyr::tray {

using net::WhatsNewRecord;
using net::WhatsNewSource;

class WhatsNew {
public:
    WhatsNew(UtilityApp& app, WhatsNewSource* source) : m_app(app), m_source(source) {}

    void DoWhatsNewCheck();
    void DoWhatsNewPrefsCheck();
    void DoWhatsNewDialog();

private:
    double nowSeconds() const;

    UtilityApp& m_app;
    WhatsNewSource* m_source;
};

class Notifications;

class WhatsNewTimer : public TrayTimer {
public:
    static constexpr int64_t kFirstPeriod = 15000, kNormalPeriod = 43200000, kDeferral = 60000;
    WhatsNewTimer(UtilityApp& app, WhatsNew& whatsNew, Notifications& notifications);
    void Start(int64_t milliseconds);  ///< -1 is 12 hours
    void Stop() { setMode(Mode::Off); }
    void WhatsNewEvent();

protected:
    void Action() override;

private:
    UtilityApp& m_app;
    WhatsNew& m_whatsNew;
    Notifications& m_notifications;
};

}  // namespace zentyr::tray
