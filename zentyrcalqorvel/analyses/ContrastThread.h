#pragma once
// The brightness and contrast test (test 4): black then white on a checkerboard at the five
// brightness settings the user sets on the display by hand (0 % to 100 %), with the display's
// correction off and an identity video LUT, written as the report's "contrast" section. The
// worker only posts the one request; the whole test runs in its hook on the GUI thread, paced
// by the modal prompts.
#include "zentyrcalqorvel/analyses/PromptPacedTest.h"

#include <vector>

namespace zentyr::qorvel {

class ContrastThread : public PromptPacedTest {
public:
    explicit ContrastThread(TestServices services) : PromptPacedTest(std::move(services)) {}

    static constexpr int kSettings = 5;
    static constexpr std::chrono::milliseconds kSettle{500};
    static constexpr PatchColour kBlack{0, 0, 0}, kWhite{1, 1, 1};
    // "Set brightness to" and setting n's n × 100 / 4 in its shortest decimal text, then "%".
    static QString brightnessPrompt(int setting);

    // GUI thread: the "contrast" section, one "meas" per setting.
    void Report(const std::vector<colour::XYZColor>& blacks, const std::vector<colour::XYZColor>& whites);

    // The shape of the readings; the hook gathers them in lists of its own.
    std::vector<colour::XYZColor> blacks = std::vector<colour::XYZColor>(kSettings);
    std::vector<colour::XYZColor> whites = std::vector<colour::XYZColor>(kSettings);

protected:
    void runTest() override;

private:
    PatchColour patchNSColor = kBlack;
};

}  // namespace zentyr::qorvel
