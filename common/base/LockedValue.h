#pragma once
// A value that any thread may read or replace, each access under the value's own lock: the
// process-wide choices (the clock, a registered backend) that start-up sets and the rest asks.
#include <mutex>
#include <utility>

namespace zentyr::base {

template <typename T>
class LockedValue {
public:
    T get() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    /// The value, made by `make` first when it is empty (false as a bool).
    template <typename Make>
    T getOrMake(Make make)
    {
        std::lock_guard lock(m_mutex);
        if (!m_value)
            m_value = make();
        return m_value;
    }
    void set(T value)
    {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
    }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};

}  // namespace zentyr::base
