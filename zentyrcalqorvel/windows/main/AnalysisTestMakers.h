#pragma once
// The constructors of the tests the main window's start buttons make: one new object per
// start, made over what the tests reach (TestServices) at that moment. Tests of the window
// put their own doubles in; one left empty starts nothing.
#include "zentyrcalqorvel/analyses/LuminanceThread.h"
#include "zentyrcalqorvel/analyses/MeasuringTest.h"
#include "zentyrcalqorvel/engine/Task.h"

#include <atomic>
#include <functional>
#include <memory>

namespace zentyr::qorvel {

class Globals;

// What every test reaches of a run: its windows, the main window, the stop request and, from
// the globals, the sensor wrapper, the report document, the display's correction and the
// tests' flags.
TestServices runServices(Globals& globals, TestWindows& windows, RunHost& host, std::atomic<bool>& stopThread);

struct AnalysisTestMakers {
    std::function<std::shared_ptr<Task>()> gamut, uniformity, contrast, osd;
    // The tone response test is reported by the window itself (Next on page 8).
    std::function<std::shared_ptr<LuminanceThread>()> tone;
};

// The real tests, each made over the services as they stand when it starts.
AnalysisTestMakers analysisTestMakers(std::function<TestServices()> services);

}  // namespace zentyr::qorvel
