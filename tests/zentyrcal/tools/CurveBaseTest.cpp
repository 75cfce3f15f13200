// The curve window base over the real library on a simulated display: the data sets a drawing
// adds, the LUT scale and a LUT that cannot be read, the point steps, Reset, the zoom and the
// square rule, and the keys.
#include "tests/zentyrcal/tools/CurveWindowsFixture.h"
#include "zentyrcal/tools/CurvesEdit.h"

#include <QPushButton>

namespace zentyr::tools::test {
namespace {

// Eleven points per channel kept exactly as they are handed over.
class HeldCurves : public FixedCurveGamma {
public:
    // Each read copies the stored points out and reports true, so the editor sees a display that
    // has a target from the first step on.
    bool GetTarget(int32_t channel, std::vector<double>& points) const override
    {
        points = curves[size_t(channel)];
        return true;
    }
    // Nothing is clamped or rounded here, so a value above 1 or below 0 stays visible to the test.
    void SetTarget(int32_t channel, const std::vector<double>& points) override { curves[size_t(channel)] = points; }
    std::vector<double> curves[3] = {std::vector<double>(kCurvePoints, 0.0), std::vector<double>(kCurvePoints, 0.0),
                                     std::vector<double>(kCurvePoints, 0.0)};
};

// The window is built in SetUp on a display whose target is gamma 2.2. Tests that need another
// state at opening build an editor of their own.
class CurveBase : public CurveWindowsTest {
protected:
    void SetUp() override
    {
        start();
        // This comes before the window is made, because Reset goes back to the target found at
        // opening.
        target().SetTargetGammaExt(2.2);
        window = std::make_unique<CurvesEdit>(context, services);
    }
    ui::graph::GraphCanvas& graph() { return *window->mGraphView; }
    std::vector<ui::graph::DataSetPtr>& sets() { return graph().getSets(); }
    // The flags stand for target, uncalibrated, calibrated and correction, in that order. The
    // graph is emptied first, so the sets found afterwards and their indices belong to this
    // drawing alone.
    void draw(int choice, bool t, bool u, bool c, bool k)
    {
        graph().reset();
        window->SetGraphs_(current().get(), choice, t, u, c, k);
    }
    std::unique_ptr<CurvesEdit> window;
};

TEST_F(CurveBase, ADrawingAddsTheChosenSetsInItsOrderAndSetsTheGraphAnyway)
{
    const struct {
        const char* name;
        int choice;
        bool kinds[4];
        QStringList sets;
    } cases[] = {
        {"all of everything",
         0,
         {true, true, true, true},
         {"Red Target", "Green Target", "Blue Target", "Red Uncalibrated", "Green Uncalibrated", "Blue Uncalibrated",
          "Red Calibrated", "Green Calibrated", "Blue Calibrated", "Red Correction", "Green Correction",
          "Blue Correction"}},
        {"green target and correction", 2, {true, false, false, true}, {"Green Target", "Green Correction"}},
        {"a choice outside the popup", 5, {true, true, true, true}, {}},
        {"no kind", 0, {false, false, false, false}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 99 marks an index as not written. No drawing here adds more than 12 sets, so the mark
        // can't be mistaken for a real index.
        window->ixTarg = window->ixUnca = window->ixCali = window->ixCorr = {99, 99, 99, 99};
        draw(c.choice, c.kinds[0], c.kinds[1], c.kinds[2], c.kinds[3]);
        QStringList names;
        for (const auto& set : sets())
            names << set->name();
        EXPECT_EQ(names, c.sets);
        EXPECT_EQ(graph().xLabel(), "Input RGB");
        EXPECT_EQ(graph().yLabel(), "Output Brightness");
        EXPECT_EQ(graph().tickMarks, 5);
        EXPECT_FALSE(graph().showNodes);
        EXPECT_FALSE(graph().showCaptions());
        EXPECT_EQ(graph().xTickLabelFormat, "##0");
        EXPECT_EQ(graph().yTickLabelFormat, "##0");
    }

    draw(0, true, true, true, true);
    // Each array holds, per channel, the position of its set in the graph. Entry 3 belongs to no
    // channel and keeps the 99 left by the loop above.
    EXPECT_EQ(window->ixTarg, (std::array<int64_t, 4>{0, 1, 2, 99}));
    EXPECT_EQ(window->ixUnca, (std::array<int64_t, 4>{3, 4, 5, 99}));
    EXPECT_EQ(window->ixCali, (std::array<int64_t, 4>{6, 7, 8, 99}));
    EXPECT_EQ(window->ixCorr, (std::array<int64_t, 4>{9, 10, 11, 99}));
    // One colour per set in drawing order: the targets and corrections are red, green and blue,
    // and the six sets between them are black.
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0, 0, 0, 0, 0xFF0000, 0x00FF00, 0x0000FF};
    for (size_t i = 0; i < sets().size(); ++i) {
        EXPECT_EQ(sets()[i]->getColor(), colours[i]) << i;
        ASSERT_EQ(sets()[i]->count(), 11);
        // Eleven points spread evenly over 0..255, as 10 * 25.5 = 255.
        for (int k = 0; k <= 10; ++k)
            EXPECT_DOUBLE_EQ(sets()[i]->xvalue(k), k * 25.5) << i;
    }
    // A display never measured nor corrected: its other kinds lie hidden at y = 0.
    EXPECT_TRUE(sets()[0]->Visible());
    for (size_t i = 3; i < 12; ++i) {
        EXPECT_FALSE(sets()[i]->Visible()) << i;
        EXPECT_EQ(sets()[i]->maxy(), 0.0) << i;
    }

    // With only green drawn, entry 1 alone is rewritten: the target is set 0 and the correction
    // set 1. Red and blue keep the 7.
    window->ixTarg = window->ixCorr = {7, 7, 7, 7};
    draw(2, true, false, false, true);
    EXPECT_EQ(window->ixTarg, (std::array<int64_t, 4>{7, 0, 7, 7}));
    EXPECT_EQ(window->ixCorr, (std::array<int64_t, 4>{7, 1, 7, 7}));
}

TEST_F(CurveBase, ATargetWithGammaZeroIsAddedHidden)
{
    target().SetTargetGamma(0.0);  // the number alone: the curves are still there to read
    draw(0, true, false, false, false);
    ASSERT_EQ(sets().size(), 3u);
    for (const auto& set : sets()) {
        EXPECT_FALSE(set->Visible());
        EXPECT_GT(set->maxy(), 0.0) << "its points were read";
    }
}

TEST_F(CurveBase, TheScaleIsTheLargestWhiteOfTheCurrentDisplaysLut)
{
    const struct {
        // The largest of the three whites is divided by 255. In the second case green alone
        // reaches 255, which is enough for 1.0; in the third blue decides, with 220 / 255.
        int r, g, b;
        double scale;
    } cases[] = {{255, 255, 255, 1.0}, {230, 255, 240, 1.0}, {200, 210, 220, 220.0 / 255.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        setLutWhites(c.r, c.g, c.b);
        EXPECT_DOUBLE_EQ(window->GetLumScale(), c.scale);
    }
    // 220 / 255 of a target at 0.5 is drawn at 110; an uncalibrated 0.5 at 127.5 whatever the LUT.
    setPoints(1, std::vector<double>(kCurvePoints, 0.5));
    // The whites 200, 210, 220 of the last case still hold. Green is scaled by the largest white
    // and not by its own: 0.5 * 255 * 220 / 255 = 110, where its own 210 would give 105.
    draw(2, true, false, false, false);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_NEAR(sets()[0]->yvalue(5), 110.0, 1e-9);
    FixedCurveGamma half;
    half.uncalibrated = 0.5;
    graph().reset();
    window->SetGraphs_(&half, 1, false, true, false, false);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_DOUBLE_EQ(sets()[0]->yvalue(3), 127.5);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(CurveBase, ALutThatCannotBeReadIsToldOnceForTheWindowsLife)
{
    curveDisplays->failure = 5;
    dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    // Reads made before this point are subtracted, so only those of the next drawing count.
    const int before = curveDisplays->lutReads;
    draw(0, true, true, true, true);
    // Twelve sets are drawn, yet the scale is fetched once and shared by them.
    EXPECT_EQ(curveDisplays->lutReads - before, 1) << "one read per drawing";
    draw(0, true, true, true, true);
    window->m_ShowCorrection()->setChecked(true);
    // The second drawing and the ticked box add no message to the first one, although the LUT
    // still fails.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].message, "Curve.GetLumScale-GetWhitepointLUT err = 5");
    EXPECT_TRUE(dialogs().problems().isEmpty()) << dialogs().problems().join("; ").toStdString();
    // The targets have points above 0, so a maximum of 0 shows that the unread LUT flattens them.
    draw(0, true, false, false, false);
    for (const auto& set : sets())
        EXPECT_EQ(set->maxy(), 0.0) << set->name().toStdString();
}

TEST_F(CurveBase, StepsMoveOneInnerPointOfTheChosenChannelsAndMarkTheTargetCustom)
{
    // The channels differ, so that their differences can be seen to stay.
    std::vector<double> red = points(0);
    red[5] += 0.1;
    setPoints(0, red);
    // The index counts the inner points from 0, so index 4 moves point 5, 0 moves point 1 and 8
    // moves point 9. Choice 0 means all channels, 1 to 3 a single one.
    const struct {
        const char* name;
        int choice, index;
        double delta;
        bool moves[3];
    } cases[] = {
        {"all channels up at pair 4", 0, 4, kPointStep, {true, true, true}},
        {"red down at pair 0", 1, 0, -kPointStep, {true, false, false}},
        {"blue up at pair 8", 3, 8, kPointStep, {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is set anew for each case, so that "Untitled" below must come from this very
        // step.
        target().SetTargetName("Mine");
        // The cases build on each other without a reset, so the comparison starts from the points
        // as they are now.
        const std::vector<double> before[3] = {points(0), points(1), points(2)};
        window->AdjustPoint(c.choice, c.index, c.delta);
        for (int chan = 0; chan < 3; ++chan) {
            const std::vector<double> after = points(chan);
            for (int i = 0; i <= 10; ++i) {
                const double expected = before[chan][size_t(i)] + (c.moves[chan] && i == c.index + 1 ? c.delta : 0.0);
                EXPECT_NEAR(after[size_t(i)], expected, 1e-9) << "channel " << chan << " point " << i;
            }
        }
        EXPECT_EQ(target().GetTargetGamma(), -1.0);
        EXPECT_EQ(target().GetCurveName(), "Untitled");
        EXPECT_EQ(target().GetTargetName(), "Untitled");
    }

    // A display without a target: nothing moves, the marks are set all the same.
    target().SetTargetGammaExt(0.0);
    target().SetTargetName("Plain");
    window->AdjustPoint(0, 3, kPointStep);
    std::vector<double> none(kCurvePoints, -1.0);
    EXPECT_FALSE(target().GetTargetCurve(0, none));
    EXPECT_EQ(target().GetTargetGamma(), -1.0);
    EXPECT_EQ(target().GetTargetName(), "Untitled");
}

TEST_F(CurveBase, StepsAreUnboundedWhileTheCurveFileStaysInRange)
{
    // What the editor hands the display object, before the library's curve keeps it in 0..1.
    auto held = std::make_shared<HeldCurves>();
    // Point 9 is the one index 8 moves. It starts at full output, so every step goes beyond 1.
    held->curves[1][9] = 1.0;
    curveDisplays->substitute = held;
    for (int i = 0; i < 256; ++i)
        window->AdjustPoint(2, 8, kPointStep);
    // A step is 1/256, which binary floating point holds exactly, so 256 additions to 1.0 give 2.0
    // without rounding and an exact comparison works.
    EXPECT_EQ(held->curves[1][9], 2.0) << "256 steps add exactly 1.0";
    for (int i = 0; i < 256; ++i)
        window->AdjustPoint(2, 3, kPointStep);
    EXPECT_EQ(held->curves[1][4], 1.0);
    window->AdjustPoint(2, 0, -kPointStep);
    // One step down from 0.0 goes negative, so there is no lower bound either.
    EXPECT_EQ(held->curves[1][1], -kPointStep);
    EXPECT_EQ(held->curves[1][0], 0.0);
    EXPECT_EQ(held->curves[1][10], 0.0) << "the end points never move";
    EXPECT_EQ(held->curves[0], std::vector<double>(kCurvePoints, 0.0)) << "red untouched";
    // From here on the window and points() work on the library's display again.
    curveDisplays->substitute.reset();

    // On the library's display the curve file keeps the entry at 90 % at full output, not wrapped.
    std::vector<double> green = points(1);
    green[9] = 1.0;
    setPoints(1, green);
    for (int i = 0; i < 256; ++i)
        window->AdjustPoint(2, 8, kPointStep);
    // 300 steps come to about 1.17, more than the whole range 0..1, so point 1 would end below 0
    // from any start.
    for (int i = 0; i < 300; ++i)
        window->AdjustPoint(2, 0, -kPointStep);
    const std::vector<double> after = points(1);
    EXPECT_DOUBLE_EQ(after[0], green[0]);
    EXPECT_DOUBLE_EQ(after[10], green[10]);
    dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    QString name, path;
    ASSERT_EQ(files->SaveCurve(name, path), 1);
    // gTRC is the green tone curve of an ICC profile. Its data holds an 8-byte header, a 32-bit
    // entry count at offset 8 and 16-bit entries from offset 12.
    const QByteArray tag = zentyr::test::lcmsRawTag(path, "gTRC");
    ASSERT_GE(tag.size(), 12);
    const uint32_t count = zentyr::test::be32(tag, 8);
    ASSERT_GE(count, 11u);
    // The entry nearest to 90 % input: with 11 entries it is 0.9 * 10 = 9, and a longer table
    // scales alike. Each entry takes two bytes, hence the factor 2 in the offsets.
    const int at90 = int(std::lround(0.9 * (count - 1)));
    EXPECT_EQ(zentyr::test::be16(tag, 12 + 2 * at90), 65535);
    EXPECT_EQ(zentyr::test::be16(tag, 12 + 2 * int(std::lround(0.1 * (count - 1)))), 0) << "below 0 gives 0";
}

TEST_F(CurveBase, ResetGivesBackTheOpeningsTargetButNotTheCurveName)
{
    // The name must be set before the editor is made, since Reset returns to what the editor found
    // when it opened.
    target().SetTargetName("Studio");
    auto editor = std::make_unique<CurvesEdit>(context, services);
    const std::vector<double> opening[3] = {points(0), points(1), points(2)};
    editor->AdjustPoint(0, 2, kPointStep);
    editor->AdjustPoint(3, 7, -kPointStep);
    editor->Reset();
    for (int chan = 0; chan < 3; ++chan)
        for (int i = 0; i <= 10; ++i)
            EXPECT_NEAR(points(chan)[size_t(i)], opening[chan][size_t(i)], 1e-9) << chan << " " << i;
    EXPECT_EQ(target().GetTargetGamma(), 2.2);
    EXPECT_EQ(target().GetTargetName(), "Studio");
    // The steps set this name too, but Reset leaves it alone, while the gamma and the target name
    // return.
    EXPECT_EQ(target().GetCurveName(), "Untitled");

    // Without a target at opening Reset hands back no all-black curves.
    target().SetTargetGammaExt(0.0);
    auto plain = std::make_unique<CurvesEdit>(context, services);
    EXPECT_FALSE(plain->hadTarget(0));
    plain->AdjustPoint(0, 2, kPointStep);
    plain->Reset();
    std::vector<double> none(kCurvePoints, -1.0);
    // If Reset wrote back empty curves, the display would count as having a target and these calls
    // would return true.
    for (int chan = 0; chan < 3; ++chan)
        EXPECT_FALSE(target().GetTargetCurve(chan, none)) << chan;
    EXPECT_EQ(target().GetTargetGamma(), 0.0);
}

TEST_F(CurveBase, ZoomingTwiceGivesTheBoundsBack)
{
    window->setGeometry(120, 90, 700, 560);
    // The first zoom remembers the bounds; the second only asks for them back. They are applied by
    // the next Event_Resized, which then clears the request.
    window->Event_Maximize();
    EXPECT_TRUE(window->wasMaximized);
    window->setGeometry(0, 0, 1900, 1000);
    window->Event_Maximize();
    EXPECT_TRUE(window->needsRestore);
    EXPECT_FALSE(window->wasMaximized);
    window->Event_Resized();
    EXPECT_EQ(window->geometry(), QRect(120, 90, 700, 560));
    EXPECT_FALSE(window->needsRestore);
}

TEST_F(CurveBase, AResizeKeepsTheGraphSquare)
{
    // The graph below is 20 wider than high. A window no wider than the screen's height grows by
    // that: 500 + 20 = 520. A wider one loses it in width and is centred: 1200 - 20 = 1180 and
    // (1920 - 1180) / 2 = 370. For 1181 the half of 739 is cut to 369.
    const struct {
        const char* name;
        QRect window;
        QSize screen;
        QRect expected;
    } cases[] = {
        {"narrow: taller", {100, 80, 600, 500}, {1920, 1080}, {100, 80, 600, 520}},
        {"wider than the screen is high: narrower, centred", {50, 80, 1200, 500}, {1920, 1080}, {370, 80, 1180, 500}},
        {"an odd width is centred to the left", {50, 80, 1201, 500}, {1920, 1080}, {369, 80, 1181, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mainScreen = QRect(QPoint(), c.screen);
        window->setGeometry(c.window);
        // Set after the window's geometry and just before the event, so that the rule works on
        // exactly this difference of 20.
        graph().setGeometry(25, 26, 400, 380);
        window->Event_Resized();
        EXPECT_EQ(window->geometry(), c.expected);
    }
}

TEST_F(CurveBase, TheRulesOwnResizeIsHandledOnce)
{
    window->show();
    settle();
    // The graph lacks 489 - 460 = 29 in height, so the window becomes 538 + 29 = 567 high and
    // keeps its width.
    window->resize(700, 538);  // the graph follows the width: 489 x 460
    settle();
    EXPECT_EQ(window->size(), QSize(700, 567));
    EXPECT_EQ(graph().size(), QSize(489, 489));
    // The rule's own resize raises another resize event. With the graph already square, that one
    // must change nothing.
    settle();
    EXPECT_EQ(window->size(), QSize(700, 567)) << "no further resize";
}

TEST_F(CurveBase, ReturnEnterAndEscapePushNothing)
{
    int pushed = 0;
    // Every button in the window is counted, so a key that pushes any of them shows up.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        QObject::connect(button, &QPushButton::clicked, [&] { ++pushed; });
    // Return, Enter and Escape as characters. False means that the window did not take the key.
    for (const QString& key : {QStringLiteral("\r"), QStringLiteral("\x03"), QStringLiteral("\x1b")})
        EXPECT_FALSE(window->Event_KeyDown(-1, key));
    EXPECT_EQ(pushed, 0);
    EXPECT_FALSE(calls.contains("closed")) << "no key closed the window";
}

}  // namespace
}  // namespace zentyr::tools::test
