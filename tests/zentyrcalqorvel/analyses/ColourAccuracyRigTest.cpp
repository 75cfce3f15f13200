// The colour accuracy test on the simulated rig (MeasuringRig.h) with the shipped references:
// each reading against what lcms2 makes of the panel model's light for the RGB that was painted.
#include "tests/zentyrcalqorvel/analyses/MeasuringRig.h"
#include "zentyrcalqorvel/analyses/CalibrationAccuracyThread.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

namespace zentyr::qorvel {
namespace {

using ColourAccuracyRig = MeasuringRig;

// Runs the whole colour accuracy test on a simulated panel and sensor and recomputes each result
// independently. The painted RGB goes through the panel model and the display's LUT to XYZ, lcms2
// turns that into Lab, and the Lab in the report must agree. The test object is shared with
// globals before runToEnd, and its arrays are read afterwards beside the report section and the
// trace of patches under the sensor. A second run without light checks the early end.
QString shippedReferences(const QString& name) { return QDir(test::binPath("Support/Data/Qorvel")).filePath(name); }

// Reads the report's Lab text: "50;1;-2" gives {50, 1, -2}. Any other number of parts, as for a
// missing element, gives -1 three times, which is too far from an expected L* of 20 or more to
// pass the comparison.
colour::LabColor labOf(const QString& text)
{
    const QStringList parts = text.split(';');
    return parts.size() == 3 ? colour::LabColor{parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()}
                             : colour::LabColor{-1, -1, -1};
}

TEST_F(ColourAccuracyRig, TheShippedColoursAreReadAsTheirPaintedRgbShowsThem)
{
    globals.mCalibrationAccuracyFile = shippedReferences("Colors24.txt");
    ASSERT_TRUE(QFile::exists(globals.mCalibrationAccuracyFile));
    globals.currentthread = 6;
    auto test = std::make_shared<CalibrationAccuracyThread>(services());
    globals.calibrationAccuracy = test;
    ASSERT_TRUE(runToEnd(*test));

    EXPECT_EQ(placementPrompts, 1);
    // The five device-space patches come first, so reference i is trace entry 5 + i and the last
    // one is entry 28.
    ASSERT_EQ(trace.size(), 5u + 24u);
    const QRgb device[] = {0xffffff, 0xc0c0c0, 0xff0000, 0x00ff00, 0x0000ff};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(trace[i].underSensor, device[i]) << "device-space patch " << i << " before any reference";
    EXPECT_EQ(system.calls, QStringList({"keepAwake", "allowSleep"}));

    // The model's light of what was painted, through the LUT the display held (the profile's).
    sim::VirtualPanel* panel = rig.world().panel(display).value();
    const display::TransferTables lut = rig.displays().transferTables(display).value();
    const sim::Xyz white = panel->emittedForPixel(qRgb(255, 255, 255), lut);
    // The white is scaled to Y = 1 and each patch is divided by the same white luminance, so the
    // white itself would come out as L* 100.
    const cmsCIEXYZ whiteXYZ{white.X / white.Y, 1, white.Z / white.Y};
    const QDomElement section = this->section("coloraccuracy");
    QDomElement sample = section.firstChildElement("sample");
    double smallest = 1e9, largest = -1, sum = 0;
    for (size_t i = 0; i < 24; ++i, sample = sample.nextSiblingElement("sample")) {
        SCOPED_TRACE(test->names[qsizetype(i)].toStdString());
        ASSERT_FALSE(sample.isNull());
        EXPECT_EQ(sample.firstChildElement("name").text(), test->names[qsizetype(i)]) << "file order";
        const QColor shown = test->originColorsRGB[i];
        EXPECT_EQ(trace[5 + i].underSensor, shown.rgb() & 0xffffff) << "read on its own patch";
        const sim::Xyz light = panel->emittedForPixel(shown.rgb(), lut);
        const cmsCIEXYZ relative{light.X / white.Y, light.Y / white.Y, light.Z / white.Y};
        cmsCIEXYZ adapted{};
        ASSERT_TRUE(cmsAdaptToIlluminant(&adapted, &whiteXYZ, cmsD50_XYZ(), &relative));
        cmsCIELab expected{};
        cmsXYZ2Lab(cmsD50_XYZ(), &expected, &adapted);
        const colour::LabColor measured = labOf(sample.firstChildElement("mLab").text());
        const cmsCIELab read{measured.L, measured.a, measured.b};
        // Darker references are not compared with the model; their delta E is still checked below
        // against their own Lab values.
        if (expected.L >= 20) {
            EXPECT_LT(cmsCIE2000DeltaE(&expected, &read, 1, 1, 1), 0.5);
        }
        const colour::LabColor& o = test->originColorsLab[i];
        const colour::LabColor& m = test->measuredColorsLab[i];
        const cmsCIELab origin{o.L, o.a, o.b}, taken{m.L, m.a, m.b};
        // This checks the arithmetic on the stored Lab pair, however well the sensor read; the
        // next line checks that the report was given the same number.
        EXPECT_NEAR(test->deltaE[i], cmsCIE2000DeltaE(&origin, &taken, 1, 1, 1), 1e-4);
        EXPECT_NEAR(sample.firstChildElement("deltaE").text().toDouble(), test->deltaE[i], 1e-4);
        smallest = std::min(smallest, test->deltaE[i]);
        largest = std::max(largest, test->deltaE[i]);
        sum += test->deltaE[i];
    }
    EXPECT_TRUE(sample.isNull());
    EXPECT_NEAR(section.firstChildElement("min").text().toDouble(), smallest, 1e-4);
    EXPECT_NEAR(section.firstChildElement("max").text().toDouble(), largest, 1e-4);
    EXPECT_NEAR(section.firstChildElement("avg").text().toDouble(), sum / 24, 1e-4);
    EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(6)"});
    EXPECT_TRUE(lutIsTheProfiles());
}

// The device-space patches are still shown, but no light is read from them, so the test ends
// before the first reference and leaves neither a report section nor a request for the next test.
TEST_F(ColourAccuracyRig, ACappedSensorEndsTheTestWithTheNoLightMessage)
{
    rig.world().sampler().setPlacement(sim::SensorPlacement::parse("off").value());
    globals.mCalibrationAccuracyFile = shippedReferences("Grays.txt");
    globals.currentthread = 6;
    auto test = std::make_shared<CalibrationAccuracyThread>(services());
    globals.calibrationAccuracy = test;
    ASSERT_TRUE(runToEnd(*test));
    // Counting over all dialogs shown would catch the message being repeated for each of the five
    // patches.
    int noLight = 0;
    for (const auto& shown : rig.dialogs().shown())
        noLight += shown.message == texts::AnalysisEngine::kSensorSawNoLight();
    EXPECT_EQ(noLight, 1);
    EXPECT_EQ(trace.size(), 5u) << "the device space only";
    EXPECT_TRUE(section("coloraccuracy").isNull());
    EXPECT_TRUE(mainWindow.calls().filter("NextTest").isEmpty());
    EXPECT_EQ(system.calls, QStringList({"keepAwake", "allowSleep"})) << "kept awake from the start, then let go";
    EXPECT_TRUE(lutIsTheProfiles());
    EXPECT_EQ(windows->openPatch(), nullptr);
}

}  // namespace
}  // namespace zentyr::qorvel
