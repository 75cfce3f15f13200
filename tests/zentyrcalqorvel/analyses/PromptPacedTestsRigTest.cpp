// The screen uniformity and the brightness and contrast tests on the simulated rig
// (MeasuringRig.h): the user carries the sensor to each lit cell of a panel that loses light
// towards its corners, and turns the panel's brightness at each prompt.
#include "tests/zentyrcalqorvel/analyses/MeasuringRig.h"
#include "zentyrcalqorvel/analyses/ContrastThread.h"
#include "zentyrcalqorvel/analyses/UniformityThread.h"

namespace zentyr::qorvel {
namespace {

using PromptPacedRig = MeasuringRig;

// The model's difference of a cell from the centre with this loss at the corners.
double modelDifference(int cell, double cornerLoss)
{
    // Cell centres lie two thirds of the way from the panel's middle to its edges, so u and v are
    // each -2/3, 0 or 2/3. With a 12% corner loss, cell 0 gives -0.12 * (4/9 + 4/9) / 2 * 100 =
    // -5.33%, an edge cell such as 1 gives -2.67%, and the centre cell 4 gives 0.
    const double u = (cell % 3 - 1) * 2.0 / 3, v = (cell / 3 - 1) * 2.0 / 3;
    return -cornerLoss * (u * u + v * v) / 2 * 100;
}

TEST_F(PromptPacedRig, UniformityReadsEachCellWhereTheSensorSits)
{
    const double modelCentre[] = {34.75, 68.30, 115.72, 180.00};  // the greys 128, 170, 212, 255
    // The second pass has no corner loss, so every cell must then match the centre. The records
    // and the report are emptied on each pass because the counts and indexes below assume one run
    // only.
    for (const double percent : {12.0, 0.0}) {
        SCOPED_TRACE(percent);
        rig.world().setCornerLoss(percent / 100);
        trace.clear();
        reviews.clear();
        reviewed.clear();
        uniformityPrompts.clear();
        mainWindow.clear();
        report::newRun(globals.gReportXML, QStringLiteral("Display"));
        std::shared_ptr<Task> uniformity = std::make_shared<UniformityThread>(services());
        globals.uniformity = uniformity;
        ASSERT_TRUE(runToEnd(*uniformity));

        // One prompt per cell. The assertion ends the test here if any are missing, before the
        // loop indexes the list.
        ASSERT_EQ(uniformityPrompts.size(), 9u);
        const QRect patch = windows->patch().geometry();
        // Whole-pixel division drops any remainder, and QRect::center() rounds too, hence the
        // one-pixel tolerance on the prompt's centre.
        const int cellWidth = patch.width() / 3, cellHeight = patch.height() / 3;
        for (int cell = 0; cell < 9; ++cell) {
            SCOPED_TRACE(cell);
            const QRect prompt = uniformityPrompts[size_t(cell)];
            const int row = cell / 3, column = cell % 3;
            EXPECT_NEAR(prompt.center().x(), patch.left() + column * cellWidth + cellWidth / 2, 1) << "centred";
            // Prompts for the top two rows hang under their cell, so the edge measured from is the
            // top of the next row. The bottom row has no cell beneath it, so its prompt goes
            // above.
            if (row < 2) {
                EXPECT_EQ(prompt.top(), patch.top() + (row + 1) * cellHeight + 20) << "20 pixels below";
            } else {
                // QRect::bottom() is the last row of pixels inside the rectangle, so one is added
                // to get the edge itself.
                EXPECT_EQ(prompt.bottom() + 1, patch.top() + row * cellHeight - 20) << "20 pixels above";
            }
        }
        const char* percentages[] = {"100%", "83%", "66%", "50%"};
        ASSERT_EQ(reviews.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(reviews[i].endsWith(percentages[i])) << reviews[i].toStdString();
        EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(2)"});

        // Cell 0 level 0 … cell 8 level 3, each on its own grey under the sensor.
        ASSERT_EQ(trace.size(), 36u);
        const int greys[] = {128, 170, 212, 255};
        // Four levels are read per cell before the sensor moves: entry 13 is cell 3 at level 1, so
        // grey 170.
        for (size_t i = 0; i < trace.size(); ++i) {
            SCOPED_TRACE(i);
            const int grey = greys[i % 4];
            // qRgb sets the alpha byte to 0xff; the mask leaves the 24-bit colour that the trace
            // holds.
            EXPECT_EQ(trace[i].underSensor, qRgb(grey, grey, grey) & 0xffffff);
            EXPECT_TRUE(trace[i].identityLut);
        }
        ASSERT_EQ(reviewed.size(), 4u);
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(greys[level]);
            // Readings run from dark to bright but reviews from bright to dark, so level 0 (grey
            // 128) is the last review, index 3.
            const auto& shown = reviewed[size_t(3 - level)];  // brightest first
            // Index 4 is the centre cell, the reference for the differences. It must be within 1%
            // of the model, for example 1.8 either way at 180.
            EXPECT_NEAR(shown.luminances[4], modelCentre[level], 0.01 * modelCentre[level]);
            for (int cell = 0; cell < 9; ++cell)
                EXPECT_NEAR(shown.differences[size_t(cell)], modelDifference(cell, percent / 100), 0.5)
                    << "cell " << cell;
        }
        // The local variable hides the fixture's method of the same name, even within its own
        // initialiser, so the call needs this->.
        const QDomElement section = this->section("uniformity");
        EXPECT_FALSE(section.isNull());
        // The list is captured as NextTest is called, so this shows the section was already in the
        // report when the main window moved on.
        EXPECT_EQ(sectionsAtNextTest.last(), "uniformity");
        EXPECT_TRUE(lutIsTheProfiles());
        EXPECT_FALSE(windows->patch().isVisible());
    }
}

TEST_F(PromptPacedRig, UniformityInTheDarkStillReviewsAllFourLevels)
{
    // A capped ZentyrC still reads its floor of one count (0.001 cd/m²), so its differences
    // are 0; without a sensor every reading is 0 and no difference has a number.
    const struct {
        const char* name;
        bool capped;
        QString difference;
    } rows[] = {{"a capped sensor", true, " 0.0%"}, {"no sensor", false, QString::fromUtf8(" \u2014")}};
    // The order of the rows matters: the second replaces globals.gmeasure, and the capped sensor
    // has to be read through the rig's own measurements first.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        reviewed.clear();
        mainWindow.clear();
        report::newRun(globals.gReportXML, QStringLiteral("Display"));
        if (row.capped) {
            rig.world().sampler().setPlacement(sim::SensorPlacement::parse("off").value());
        } else {
            // No makeSensor is given, so there is no sensor to read. Sleeping advances the rig's
            // clock, so waits take no real time.
            MeasurementsServices none;
            none.windows = windows.get();
            none.clock = rig.sharedClock();
            none.sleep = [this](std::chrono::milliseconds time) { rig.clock().advance(time); };
            globals.gmeasure = std::make_shared<Measurements>(std::move(none));
        }
        std::shared_ptr<Task> uniformity = std::make_shared<UniformityThread>(services());
        globals.uniformity = uniformity;
        ASSERT_TRUE(runToEnd(*uniformity));
        ASSERT_EQ(reviewed.size(), 4u);
        for (const auto& shown : reviewed) {
            EXPECT_LT(shown.luminances[4], 0.01);
            // The leading space in the expected ending is part of the check: "-0.0%" or "10.0%"
            // would not match " 0.0%".
            EXPECT_TRUE(shown.firstCell.at(1).endsWith(row.difference)) << shown.firstCell.at(1).toStdString();
        }
        EXPECT_FALSE(section("uniformity").isNull());
        EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(2)"});
    }
}

TEST_F(PromptPacedRig, CancelAtAUniformityPromptGivesTheProfilesLutBack)
{
    // The first and last prompts are the extremes: cancelling at 1 leaves no readings, at 9 leaves
    // (9 - 1) * 4 = 32.
    for (const int at : {1, 9}) {
        SCOPED_TRACE(at);
        trace.clear();
        uniformityPrompts.clear();
        // The flag is lowered before each run so that a stop from the previous pass cannot end
        // this one.
        world.stopThread = false;
        cancelUniformityAt = at;
        std::shared_ptr<Task> uniformity = std::make_shared<UniformityThread>(services());
        globals.uniformity = uniformity;
        ASSERT_TRUE(runToEnd(*uniformity));
        EXPECT_EQ(int(trace.size()), (at - 1) * 4);
        EXPECT_TRUE(lutIsTheProfiles());
        EXPECT_EQ(world.main.page, 0);
        EXPECT_TRUE(world.main.shown);
        // Even with 32 of the 36 readings taken, a cancelled run must leave no partial section.
        EXPECT_TRUE(section("uniformity").isNull());
        EXPECT_TRUE(mainWindow.calls().filter("NextTest").isEmpty());
        EXPECT_EQ(globals.uniformity, nullptr);
    }
}

TEST_F(PromptPacedRig, BrightnessReadsBlackAndWhiteAtTheFiveSettingsTheUserTurns)
{
    globals.currentthread = 4;
    std::shared_ptr<Task> contrast = std::make_shared<ContrastThread>(services());
    globals.contrast = contrast;
    ASSERT_TRUE(runToEnd(*contrast));
    EXPECT_EQ(placementPrompts, 1);
    EXPECT_EQ(prompts,
              QStringList({"Set brightness to 0%", "Set brightness to 25%", "Set brightness to 50%",
                           "Set brightness to 75%", "Set brightness to 100%"}));
    // Two readings at each of five settings; entry 6 is the black at 75%.
    ASSERT_EQ(trace.size(), 10u);
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(trace[i].checkerboard);
        EXPECT_EQ(trace[i].underSensor, i % 2 ? 0xffffffu : 0u) << "black before white, on the centre cell";
        EXPECT_TRUE(trace[i].identityLut);
        EXPECT_TRUE(trace[i].progressUp);
    }
    // The ratio limits follow from the tolerances below, 1% on white and 0.02 on black: at 180 and
    // 0.299 they are 178.2 / 0.319 = 558 and 181.8 / 0.279 = 652. Rows of zeros have their
    // structure checked but not their values.
    const struct {
        double white, black;
        double ratioLow, ratioHigh;
    } model[] = {
        {0, 0, 0, 0}, {0, 0, 0, 0}, {99.0, 0.165, 530, 690}, {139.5, 0.232, 548, 665}, {180.0, 0.299, 558, 652}};
    QDomElement meas = section("contrast").firstChildElement("meas");
    for (int n = 0; n < 5; ++n, meas = meas.nextSiblingElement("meas")) {
        SCOPED_TRACE(n);
        ASSERT_FALSE(meas.isNull());
        EXPECT_EQ(test::childNames(meas), QStringList({"black", "white"}));
        if (model[n].white == 0)
            continue;
        // A leaf without three parts reads as -1, which fails the comparison with the model.
        const double white = test::xyzOf(meas.firstChildElement("white")).Y;
        const double black = test::xyzOf(meas.firstChildElement("black")).Y;
        EXPECT_NEAR(white, model[n].white, 0.01 * model[n].white);
        EXPECT_NEAR(black, model[n].black, 0.02);
        EXPECT_GE(white / black, model[n].ratioLow);
        EXPECT_LE(white / black, model[n].ratioHigh);
    }
    // The loop has stepped past the fifth element, so anything left here would be a sixth.
    EXPECT_TRUE(meas.isNull()) << "five settings";
    EXPECT_EQ(mainWindow.calls().filter("NextTest"), QStringList{"NextTest(4)"});
    EXPECT_TRUE(lutIsTheProfiles());
}

TEST_F(PromptPacedRig, BrightnessCancelledAtAPromptWritesNothing)
{
    // Black and white are read after each answered prompt, so cancelling at the fourth leaves (4 -
    // 1) * 2 = 6 readings.
    for (const int at : {1, 4}) {
        SCOPED_TRACE(at);
        trace.clear();
        presetPrompts = 0;
        world.stopThread = false;
        cancelPresetAt = at;
        globals.currentthread = 4;
        std::shared_ptr<Task> contrast = std::make_shared<ContrastThread>(services());
        globals.contrast = contrast;
        ASSERT_TRUE(runToEnd(*contrast));
        EXPECT_EQ(int(trace.size()), (at - 1) * 2);
        EXPECT_TRUE(section("contrast").isNull());
        EXPECT_TRUE(lutIsTheProfiles()) << "the correction back on with the profile's LUT";
        EXPECT_EQ(world.main.page, 0);
        EXPECT_EQ(globals.contrast, nullptr);
        EXPECT_TRUE(mainWindow.calls().filter("NextTest").isEmpty());
    }
}

}  // namespace
}  // namespace zentyr::qorvel
