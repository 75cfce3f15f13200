/*
 * Wraps a Qt timer whose timeout signal is routed to Event_Action, which passes each tick to one
 * window.
 */
#include "zentyrcal/engine/UpdateMeasurementTimer.h"

#include <algorithm>
#include <limits>

namespace zentyr::engine {

UpdateMeasurementTimer::UpdateMeasurementTimer(MeasurementTimerOwner calOwnerDialog,
                                               MeasurementTimerOwner precalOwnerDialog, int64_t period, QObject* parent)
    : QTimer(parent)
{
    // Connected once here, since Init may run again and a second connection would double each
    // tick.
    connect(this, &QTimer::timeout, this, &UpdateMeasurementTimer::Event_Action);
    Init(period);
    setSingleShot(false);
    fCalOwnerDialog = calOwnerDialog;
    fPrecalOwnerDialog = precalOwnerDialog;
}

void UpdateMeasurementTimer::Init(int64_t period)
{
    Stop();
    // Keeps the value as given: for -5 the field holds -5 while the interval becomes 0.
    fPeriod = period;
    // Qt takes an int of milliseconds; a negative period counts as none.
    setInterval(static_cast<int>(std::clamp<int64_t>(period, 0, std::numeric_limits<int>::max())));
}

void UpdateMeasurementTimer::Start()
{
    setSingleShot(false);
    start();
}

void UpdateMeasurementTimer::Stop() { stop(); }

void UpdateMeasurementTimer::Event_Action()
{
    // Asked afresh on each tick; the pre-calibration window gets its turn only when the
    // calibration window is absent.
    if (MeasurementTimerReceiver* calibration = fCalOwnerDialog.get())
        calibration->OnMeasurementTimer();
    else if (MeasurementTimerReceiver* precalibration = fPrecalOwnerDialog.get())
        precalibration->OnMeasurementTimer();
}

}  // namespace zentyr::engine
