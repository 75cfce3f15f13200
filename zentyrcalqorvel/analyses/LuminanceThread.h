#pragma once
// The tone response test (test 3): each run measures one set, a ramp of nine greys from black
// to white with the display's correction off and an identity video LUT, titled by the gamma
// preset's name in the main window's txtGamma. One object serves every preset of a display;
// Report writes all its sets as the report's "tone" section.
#include "zentyrcalqorvel/analyses/MeasuringTest.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace zentyr::qorvel {

class LuminanceThread : public MeasuringTest {
public:
    explicit LuminanceThread(TestServices services);

    enum Step { kPlaceSensor = 1, kShowPatch = 2, kShowLevel = 3, kRampEnded = 4, kFinish = 5 };
    static constexpr int kLevels = 9;  // v = i / 8
    static constexpr const char* kNewMeasurementButton = "cmdNewMeasurentGamma";

    // GUI thread, while the worker waits or has ended: sets 0 to mSetIndex.
    void Report();

    // Written by the worker between its requests, read by the GUI thread while it waits.
    int64_t mSetIndex = -1;
    QStringList mTitle;                               // GUI thread: one per completed set
    std::vector<std::vector<colour::XYZColor>> mLum;  // by set, then level

protected:
    void run() override;
    void step(int where, const QVariantMap& request) override;
    bool knowsStep(int where) const override { return where >= kPlaceSensor && where <= kFinish; }
    void abandoned() override;

private:
    // The ramp's end: the correction back, then the last request and its wait.
    void finish();

    PatchColour patchNSColor;
};

}  // namespace zentyr::qorvel
