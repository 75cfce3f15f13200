/*
 * Shows a full-screen patch window, paints the gray steps on it in order and has the sensor read
 * each one; a window that is not exposed or one failed reading ends the whole ramp with an error.
 */
#include "tests/e2e/harness/PaintedRamp.h"

#include "tests/support/PatchWindow.h"

#include <QTest>

#include <cmath>

namespace zentyr::e2e {

base::Result<PaintedRamp> readPaintedRamp(plugins::ISensor& sensor, std::chrono::milliseconds settle)
{
    test::PatchWindow patch;
    patch.showFullScreen();
    if (!QTest::qWaitForWindowExposed(&patch))
        return base::Error{1, "the patch window was not shown"};
    PaintedRamp ramp;
    for (int s = 0; s < test::kGrayRampSteps; ++s) {
        const double level = test::paintedGrayLevel(s);
        // Rounds, since truncation would turn a product of 50.9999 into 50.
        const int v = int(std::lround(level * 255.0));
        patch.paint(QColor(v, v, v));
        QTest::qWait(int(settle.count()));
        plugins::ISensor::XYZ xyz;
        if (const int32_t code = sensor.ReadXYZ(xyz, 0, 0); code != 0)
            return base::Error{code, "the reading of step " + std::to_string(s) + " failed"};
        ramp.steps.push_back({xyz.X, xyz.Y, xyz.Z});
        ramp.levels.push_back(level);
    }
    return ramp;
}

}  // namespace zentyr::e2e
