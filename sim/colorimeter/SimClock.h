#pragma once
// The time the simulated devices integrate and wait in. Until the platform clock exists the
// simulation keeps this small one of its own; ZENTYR_SIM_TIMESCALE compresses the scaled one.
#include <chrono>
#include <cstdint>
#include <mutex>

namespace zentyr::sim::colorimeter {

class SimClock {
public:
    virtual ~SimClock() = default;
    /// Microseconds since an arbitrary start, in simulated time.
    virtual int64_t nowUs() = 0;
    /// Waits for `us` microseconds of simulated time.
    virtual void sleepUs(int64_t us) = 0;
};

/// Simulated time that only moves when someone waits or advances it: tests run at once.
class ManualClock : public SimClock {
public:
    int64_t nowUs() override;
    void sleepUs(int64_t us) override { advanceUs(us); }
    void advanceUs(int64_t us);

private:
    std::mutex m_mutex;
    int64_t m_now = 0;
};

/// Wall-clock time run `timescale` times faster (1 = real time).
class ScaledClock : public SimClock {
public:
    explicit ScaledClock(double timescale = 1.0);
    int64_t nowUs() override;
    void sleepUs(int64_t us) override;
    double timescale() const { return m_timescale; }

private:
    double m_timescale;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace zentyr::sim::colorimeter
