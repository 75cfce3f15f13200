#pragma once
// The base of the tests that run wholly in their one request on the GUI thread, paced by the
// modal prompts (screen uniformity, brightness and contrast): the worker posts the request
// ("" = 0) and ends; whatever the request holds, its hook runs the whole test.
#include "zentyrcalqorvel/analyses/MeasuringTest.h"

namespace zentyr::qorvel {

class PromptPacedTest : public MeasuringTest {
public:
    using MeasuringTest::MeasuringTest;

protected:
    // GUI thread: the whole test.
    virtual void runTest() = 0;
    // GUI thread, the end of every way out but a failed reading (which has ended the test):
    // the correction and the profile's LUT back; when stopped the main window on page 0, else
    // the next test after `test`.
    void finish(int test);

    void run() final;
    void onUpdateUI(const QVariantMap& request) final;
    void step(int, const QVariantMap&) final {}
    bool knowsStep(int) const final { return false; }
};

}  // namespace zentyr::qorvel
