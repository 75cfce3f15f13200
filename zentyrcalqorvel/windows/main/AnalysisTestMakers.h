#pragma once
// The constructors of the tests the main window's start buttons make: one new object per
// start, made over what the tests reach (TestServices) at that moment. Tests of the window
// put their own doubles in; one left empty starts nothing.
#include "zentyrcalqorvel/engine/Task.h"
#include "zentyrcalqorvel/engine/tests/LuminanceThread.h"
#include "zentyrcalqorvel/engine/tests/MeasuringTest.h"

#include <functional>
#include <memory>

namespace zentyr::qorvel {

struct AnalysisTestMakers {
    std::function<std::shared_ptr<Task>()> gamut, uniformity, contrast, osd;
    // The tone response test is reported by the window itself (Next on page 8).
    std::function<std::shared_ptr<LuminanceThread>()> tone;
};

// The real tests, each made over the services as they stand when it starts.
AnalysisTestMakers analysisTestMakers(std::function<TestServices()> services);

}  // namespace zentyr::qorvel
