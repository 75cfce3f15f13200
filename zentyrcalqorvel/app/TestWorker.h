#pragma once
// What the application needs of a test's worker thread: a test abandoned by Cancel keeps
// running until it sees the stop flag, and quitting must not wait on it for ever.
#include <chrono>

namespace zentyr::qorvel {

class TestWorker {
public:
    virtual ~TestWorker() = default;
    // Asks the worker to end (it also polls App::stopThread).
    virtual void abandon() = 0;
    // True when the worker has ended within the time.
    virtual bool join(std::chrono::milliseconds limit) = 0;
};

}  // namespace zentyr::qorvel
