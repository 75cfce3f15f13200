#pragma once
// The gamut test (test 1): with the display's correction off and an identity video LUT, one
// reading each on full-screen black, red, green, blue and white, written as the report's
// "gamut" section. The section is written by the last request's hook, on the GUI thread, from
// the readings the request carries: it is complete before the next test or the report reads
// the document, and no document is touched off the GUI thread.
#include "zentyrcalqorvel/analyses/MeasuringTest.h"

namespace zentyr::qorvel {

class GammutThread : public MeasuringTest {
public:
    explicit GammutThread(TestServices services) : MeasuringTest(std::move(services)) {}

    // The requests: target and prompt; patch and progress up; one patch shown; the end.
    enum Step { kPlaceSensor = 0, kShowPatch = 11, kShowColour = 1, kFinish = 2 };
    // The patches in the order measured.
    static constexpr PatchColour kPatches[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};

    // GUI thread: the "gamut" section from the readings of black, red, green, blue, white.
    void Report(const colour::XYZColor& black, const colour::XYZColor& red, const colour::XYZColor& green,
                const colour::XYZColor& blue, const colour::XYZColor& white);

protected:
    void run() override;
    void step(int where, const QVariantMap& request) override;
    bool knowsStep(int where) const override;

private:
    PatchColour patchNSColor;  // the next patch; written by the worker before it posts 1
};

}  // namespace zentyr::qorvel
