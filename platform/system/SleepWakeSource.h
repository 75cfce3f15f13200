#pragma once
// Where word of the system going to sleep and waking comes from: logind's PrepareForSleep on
// the system bus in the programs, a ManualSleepWakeSource in tests.
#include <QObject>
#include <QString>

#include <memory>

namespace zentyr::system {

class SleepWakeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    /// Whether this source can tell anything at all (logind reachable).
    virtual bool available() const = 0;

signals:
    void goingToSleep();
    void wokeUp();
};

class ManualSleepWakeSource : public SleepWakeSource {
    Q_OBJECT
public:
    using SleepWakeSource::SleepWakeSource;
    bool available() const override { return true; }
    void sleep() { emit goingToSleep(); }
    void wake() { emit wokeUp(); }
};

/// logind's PrepareForSleep, taken only from the owner of "org.freedesktop.login1".
/// `busAddress` empty: the system bus.
std::unique_ptr<SleepWakeSource> makeLogindSleepWakeSource(const QString& busAddress = {});

}  // namespace zentyr::system
