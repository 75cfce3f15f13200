#pragma once
// The repeating timer that would refresh a live reading in the calibration or the
// pre-calibration window: each tick hands control to the calibration window's
// OnMeasurementTimer, else the pre-calibration window's, else does nothing. It measures
// nothing itself. Both owners are held without owning them: a tick after an owner has gone
// does not reach it. No window of the program makes one yet.
#include <QPointer>
#include <QTimer>

#include <cstddef>
#include <cstdint>

namespace zentyr::engine {

// What a tick calls on its window; the windows catch and drop any error of the refresh.
class MeasurementTimerReceiver {
public:
    virtual ~MeasurementTimerReceiver() = default;
    virtual void OnMeasurementTimer() = 0;
};

// A receiver and the object whose end ends the reference.
class MeasurementTimerOwner {
public:
    MeasurementTimerOwner() = default;
    MeasurementTimerOwner(std::nullptr_t) {}  // NOLINT: no window
    template <class W>
    MeasurementTimerOwner(W* window)  // NOLINT: an owner is any window that receives ticks
        : m_guard(window), m_receiver(window)
    {
    }
    MeasurementTimerReceiver* get() const { return m_guard ? m_receiver : nullptr; }

private:
    QPointer<QObject> m_guard;
    MeasurementTimerReceiver* m_receiver = nullptr;
};

class UpdateMeasurementTimer : public QTimer {
    Q_OBJECT
public:
    // Init with the period, repeating, both owners stored; not running until Start.
    UpdateMeasurementTimer(MeasurementTimerOwner calOwnerDialog, MeasurementTimerOwner precalOwnerDialog,
                           int64_t period, QObject* parent = nullptr);

    MeasurementTimerOwner fCalOwnerDialog;
    int64_t fPeriod = 0;
    MeasurementTimerOwner fPrecalOwnerDialog;

    // Stops the timer, then keeps and sets the period; ticks resume only after Start.
    void Init(int64_t period);
    void Start();
    void Stop();
    void Event_Action();
};

}  // namespace zentyr::engine
