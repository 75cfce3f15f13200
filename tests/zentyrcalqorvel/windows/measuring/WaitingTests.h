#pragma once
// Tests that wait in the holders while a test window acts: each waits for one resume name and
// notes how its pause ended. Then it asks the GUI thread for one more step, which would show
// the patch window through the recording windows: a released test's request never comes.
#include "tests/support/AnalysisDoubles.h"
#include "zentyrcalqorvel/engine/Task.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace zentyr::test {

class WaitingTest : public qorvel::Task {
public:
    WaitingTest(qorvel::Resume name, RecordingTestWindows& windows) : m_name(name), m_windows(windows) {}

    static std::shared_ptr<WaitingTest> started(qorvel::Resume name, RecordingTestWindows& windows)
    {
        auto test = std::make_shared<WaitingTest>(name, windows);
        test->Run();
        return test;
    }

    std::atomic<int> resumed{0}, stopped{0};

protected:
    void run() override
    {
        ++(pause({m_name}) == qorvel::PauseEnd::Resumed ? resumed : stopped);
        UpdateUI({{QStringLiteral("where"), 1}});
    }
    void onUpdateUI(const QVariantMap&) override { m_windows.showPatch(); }

private:
    qorvel::Resume m_name;
    RecordingTestWindows& m_windows;
};

}  // namespace zentyr::test
