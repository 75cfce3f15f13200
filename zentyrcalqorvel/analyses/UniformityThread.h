#pragma once
// The screen uniformity test (test 2): nine cells of a 3 × 3 grid lit one at a time, the user
// putting the sensor on each, four greys read per cell with the display's correction off and an
// identity video LUT; then one review per level of every cell's luminance and its difference
// from the centre, written as the report's "uniformity" section. The worker only posts the one
// request; the whole test runs in its hook on the GUI thread, paced by the modal prompts, and
// whatever that request holds it runs the same test.
#include "zentyrcalqorvel/analyses/PromptPacedTest.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <array>

namespace zentyr::qorvel {

class UniformityThread : public PromptPacedTest {
public:
    explicit UniformityThread(TestServices services) : PromptPacedTest(std::move(services)) {}

    static constexpr int kLevels = 4, kCells = 9, kCentre = 4;
    static constexpr std::chrono::milliseconds kLitPause{200}, kSettle{500};
    // The grey of level 0 to 3, truncated: 128, 170, 212, 255.
    static int patchValue(int level);
    // The level's brightness in percent, truncated from the untruncated grey: 50, 66, 83, 100.
    static int brightnessPercentage(int level);
    // (Y − Y of the centre) × 100 / Y of the centre for each cell; a zero centre gives NaN or
    // infinities, passed on as they come.
    static std::array<double, kCells> differences(const std::array<double, kCells>& luminances);

    // GUI thread: one level's luminances and differences to the patch window's result mode.
    void ShowUniformityResults(const std::array<double, kCells>& luminances,
                               const std::array<double, kCells>& differences, int irePercentage);
    // GUI thread: the "uniformity" section, level first, cell second.
    void Report(const report::UniformityReadings& readings);

protected:
    void runTest() override;

private:
    enum class Cells { Measured, Stopped, Failed };  // Failed: a failed reading has ended the test
    Cells measureCells(report::UniformityReadings& readings);
    void review(const report::UniformityReadings& readings);
};

}  // namespace zentyr::qorvel
