// The curves a calibration loads at each target the program offers show a picture by the rule
// the colour manager and the tray hold a profile's vcgt to (colordevice::curveShapeRefusal): a
// rule that refuses them would leave the display linear after its own calibration.
#include "platform/colordevice/Vcgt.h"
#include "tests/lutorix/ClosedLoop.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace zentyr::lutorix::closedloop;

namespace {

double srgb(double x) { return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); }
double lStar(double x) { return x <= 0.08 ? x * 100.0 / 903.3 : std::pow((x * 100.0 + 16.0) / 116.0, 3.0); }

TEST(CalibrationCurves, EveryTargetsCalibrationShowsAPicture)
{
    QTemporaryDir folder;
    const struct Target {
        const char* name;
        double gamma;
        double (*curve)(double);
    } targets[] = {{"gamma 1.0", 1.0, nullptr}, {"gamma 1.8", 1.8, nullptr}, {"gamma 2.2", 2.2, nullptr},
                   {"gamma 2.4", 2.4, nullptr}, {"sRGB", 2.2, srgb},        {"L*", 2.2, lStar}};
    const struct White {
        const char* name;
        int16_t kelvin;
        double luminance;
    } whites[] = {{"native white, 120 cd/m2", -65, 120.0}, {"5000 K, 50 cd/m2", 5000, 50.0},
                  {"6500 K, 80 cd/m2", 6500, 80.0}};
    int n = 0;
    for (const int kind : {1, 2, 3})
        for (const Target& target : targets)
            for (const White& white : whites) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << target.name << ", " << white.name);
                Options options;
                options.panelProfile = zentyr::test::testDataPath(QStringLiteral("panel-reference.icc"));
                options.stateFile = folder.filePath(QString("run%1.json").arg(n++));
                options.kind = kind;
                options.gamma = target.gamma;
                if (target.curve)
                    options.targetCurve = target.curve;
                options.whitePoint = white.kelvin;
                options.whiteLuminance = white.luminance;
                const Figures f = run(options);
                ASSERT_EQ(f.result, 0);
                ASSERT_EQ(f.lut.size(), 256);
                EXPECT_TRUE(zentyr::colordevice::plausibleVideoLut(f.lut).plausible);
                const auto refusal = zentyr::colordevice::curveShapeRefusal(f.lut);
                EXPECT_EQ(refusal, zentyr::colordevice::VcgtError::None)
                    << zentyr::colordevice::vcgtErrorText(refusal);
            }
}

}  // namespace
