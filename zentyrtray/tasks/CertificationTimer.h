#pragma once
// The certification check: every "CheckCertification" hours (each minute while a display warms
// up) each display chosen for certification is tested for warm-up, a profile of the system's
// own software made from its certified target, and the age of its last check and full
// calibration; the findings go into fStatusCertified and the icon's certification level.
// Never armed while the calibration program found is of the ZentyrC generation.
#include "common/plugins/IGamma.h"
#include "zentyrtray/tasks/LongTimer.h"

#include <QString>

#include <cstdint>

namespace zentyr::tray {

class CertificationTimer : public LongTimer {
public:
    static constexpr int64_t kWarmUpSeconds = 1800;

    explicit CertificationTimer(UtilityApp& app);
    ~CertificationTimer() override;

    // Milliseconds; -1 the preference period. Does nothing at all while IsZentyrC.
    void Start(int64_t milliseconds);
    // One run; rearm false (the status window) leaves the timer alone.
    void CertificationTimerEvent(bool rearm);

    // The tests: 0 no finding, -1 a finding; the age tests 1 for a record without a date.
    int64_t IsMonitorWarm(plugins::IGamma& display, QString& minutesRemaining);
    int64_t IsOrvantaProfile(plugins::IGamma& display);
    int64_t IsProfileFromCertifiedTarget(plugins::IGamma& display, QString& profileTarget, QString& certifiedTarget);
    int64_t HasBeenCheckCAL(plugins::IGamma& display);
    int64_t HasBeenFullCAL(plugins::IGamma& display);

protected:
    void ActionLong() override;

private:
    int64_t calibrationAge(plugins::IGamma& display, const QString& daysKey, const QString& dateKey);
};

}  // namespace zentyr::tray
