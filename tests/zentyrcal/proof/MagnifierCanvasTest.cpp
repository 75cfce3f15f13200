// The magnifier bound by the test to a stand-in window and driven; and as the real window
// leaves it, unbound.
#include "tests/zentyrcal/proof/CanvasOwnerFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zentyr::prooftest {
namespace {

// Each test starts with an 800 x 600 preview at (10, 20) in the owner and a 32 x 32 magnifier that
// is opened and then hooked to that owner. The tests drive it through FollowMe or GetAveragedRGB
// and compare its fields with the preview's own pixels. The owner is held by a unique_ptr; preview
// and magnifier are plain pointers used while it lives.
class MagnifierCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = std::make_unique<CanvasOwner>(world.services());
        preview = owner->OurSoftProofCanvas();
        preview->setGeometry(10, 20, 800, 600);
        // Red, green and blue change at different rates along x and y, so a sample taken one
        // column or row off gives another colour. At (300, 200): red 2300 & 255 = 252, green 900 &
        // 255 = 132, blue 484 & 255 = 228.
        setPreview([](int x, int y) { return QColor((x * 7 + y) & 0xFF, (y * 3 + x) & 0xFF, (x ^ y) & 0xFF); });
        magnifier = new MagnifierCanvas(owner.get());
        magnifier->resize(32, 32);
        magnifier->Event_Open();
        magnifier->HookInto(owner.get());
    }

    template <class Colour>
    void setPreview(Colour colour)
    {
        // A new QImage has uninitialised pixels, so the loops must write all of them. RGB32 has no
        // alpha, so the colours read back as they were set.
        QImage picture(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, colour(x, y));
        preview->fPreviewPicture = picture;
    }
    QColor at(int x, int y) const { return preview->fPreviewPicture.pixelColor(x, y); }
    QColor shown(int px, int py) const { return magnifier->fPicture.pixelColor(px, py); }
    // FollowMe takes just the point; the grid size comes from the owner's fSampleSizeIndex, which
    // must therefore be set before the call.
    void follow(int64_t index, int64_t x, int64_t y)
    {
        owner->fSampleSizeIndex = index;
        magnifier->FollowMe(x, y);
    }

    PreviewWorld world;
    std::unique_ptr<CanvasOwner> owner;
    SoftProofCanvas* preview = nullptr;
    MagnifierCanvas* magnifier = nullptr;
};

TEST_F(MagnifierCanvasTest, OpenSetsTheStartingState)
{
    EXPECT_EQ(magnifier->fColor.size(), 2402u);
    // One entry per sample of a 9 x 9 patch, 9 * 9 = 81, in step with fPatchSampleSize below. A
    // call to GetAveragedRGB with another size resizes them.
    EXPECT_EQ(magnifier->fRedData.size(), 81u);
    EXPECT_EQ(magnifier->fBlueData.size(), 81u);
    EXPECT_EQ(magnifier->fPatchSampleSize, 9);
    EXPECT_EQ(magnifier->fOutOfBoundsColor, QColor(0, 0, 0));
    EXPECT_EQ(magnifier->fOutOfPreviewColor, QColor(255, 0, 0));
    EXPECT_TRUE(magnifier->fOutOfBounds);
    EXPECT_EQ(magnifier->fPicture.size(), QSize(32, 32));
    // An index i stands for a grid of 2i + 1 cells a side, so the count is odd and one cell is the
    // centre: 6 gives 13 and 15 gives 31. Index 16 is past the end and gives 0.
    EXPECT_EQ(MagnifierCanvas::gridSizeOf(6), 13);
    EXPECT_EQ(MagnifierCanvas::gridSizeOf(15), 31);
    EXPECT_EQ(MagnifierCanvas::gridSizeOf(16), 0);
}

TEST_F(MagnifierCanvasTest, GridsFillTheControlWithCellsRoundedUp)
{
    const struct {
        const char* name;
        // The cell is 32 / n rounded up, so the grid covers the control but may run past it. For 9
        // x 9, 32 / 9 gives 4 points a cell; the last point, 31, lies in column 31 / 4 = 7, so
        // column 8 is not shown.
        int64_t index, n, cell;
        int lastShownColumn;
    } cases[] = {
        {"5 x 5", 2, 5, 7, 4},
        {"9 x 9", 4, 9, 4, 7},
        {"13 x 13", 6, 13, 3, 10},
        {"11 x 11", 5, 11, 3, 10},
    };
    const int x = 300, y = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        follow(c.index, x, y);
        const int half = static_cast<int>(c.n / 2);
        for (int px = 0; px < 32; ++px) {
            const int column = px / static_cast<int>(c.cell);
            // The top row of points checks the columns and the left column of points checks the
            // rows. The first cell lies half a grid before the followed point: for 5 x 5 at x =
            // 300 it shows x = 298.
            EXPECT_EQ(shown(px, 0), at(x + column - half, y - half)) << px;
            EXPECT_EQ(shown(0, px), at(x - half, y + column - half)) << px;
        }
        EXPECT_EQ(31 / c.cell, c.lastShownColumn);
        // Every cell counts in the average, shown or not.
        int64_t red = 0;
        for (int r = 0; r < c.n; ++r)
            for (int k = 0; k < c.n; ++k)
                red += at(x + k - half, y + r - half).red();
        EXPECT_EQ(magnifier->fRSum, red);
        // Adding n * n - 1 before the integer division rounds up; for 5 x 5 that is (red + 24) /
        // 25.
        EXPECT_EQ(magnifier->fAveragedColor.red(), (red + c.n * c.n - 1) / (c.n * c.n));
    }
    // 11 x 11: the last column is 2 points wide.
    follow(5, x, y);
    // With cells of 3 points, 27 to 29 belong to column 9 and 30 to 31 to column 10, which would
    // need 33 points to be whole.
    EXPECT_EQ(shown(29, 0), at(x + 9 - 5, y - 5));
    EXPECT_EQ(shown(30, 0), at(x + 10 - 5, y - 5));
}

TEST_F(MagnifierCanvasTest, OneByOneShowsThePixelAndAveragesIt)
{
    follow(0, 123, 45);
    for (const QPoint p : {QPoint(0, 0), QPoint(31, 31), QPoint(16, 3)})
        EXPECT_EQ(shown(p.x(), p.y()), at(123, 45));
    EXPECT_EQ(magnifier->fAveragedColor, at(123, 45));
    // isHidden reads the widget's own flag. isVisible would also depend on the owner window being
    // on the screen.
    EXPECT_FALSE(magnifier->isHidden());
    EXPECT_FALSE(owner->AverageText()->isHidden());
}

// The magnifier stands 30 points right of and below the point, in the owner's coordinates, hence
// the added 10 and 20. It flips once its far edge would reach the picture's size: 737 + 30 + 32 =
// 799 stays, 738 + 30 + 32 = 800 flips, and the offset becomes -(30 + 32) = -62. Each axis flips
// by itself.
TEST_F(MagnifierCanvasTest, ItSitsBesideThePointAndFlipsAtThePicturesRightAndBottomEdges)
{
    const struct {
        int64_t x, y;
        QPoint topLeft;
    } cases[] = {
        {737, 100, {10 + 737 + 30, 20 + 100 + 30}},
        {738, 100, {10 + 738 - 62, 20 + 100 + 30}},
        {100, 537, {10 + 100 + 30, 20 + 537 + 30}},
        {100, 538, {10 + 100 + 30, 20 + 538 - 62}},
    };
    for (const auto& c : cases) {
        follow(2, c.x, c.y);
        EXPECT_EQ(magnifier->pos(), c.topLeft) << c.x << "," << c.y;
    }
}

TEST_F(MagnifierCanvasTest, CellsOutsideThePictureAreBlackAndCountInTheAverage)
{
    // A 5 x 5 grid around x = 1 covers columns -1 to 3, so its first column is outside the
    // picture.
    follow(2, 1, 300);
    for (int py = 0; py < 32; ++py)
        EXPECT_EQ(shown(0, py), QColor(0, 0, 0));
    int64_t red = 0, green = 0;
    // The sum starts at k = 1 because the outside column adds zero, yet the divisor stays 25: the
    // black cells darken the average.
    for (int r = 0; r < 5; ++r)
        for (int k = 1; k < 5; ++k) {
            red += at(1 + k - 2, 300 + r - 2).red();
            green += at(1 + k - 2, 300 + r - 2).green();
        }
    EXPECT_EQ(magnifier->fAveragedColor.red(), (red + 24) / 25);
    EXPECT_EQ(magnifier->fAveragedColor.green(), (green + 24) / 25);
}

TEST_F(MagnifierCanvasTest, TheAverageIsRoundedUp)
{
    setPreview([](int x, int y) { return QColor(x == 50 && y == 50 ? 3 : 0, 0, 0); });
    // Index 1 is a 3 x 3 grid. One red value of 3 among nine samples gives (3 + 8) / 9 = 1, where
    // truncating or rounding to nearest would give 0.
    follow(1, 50, 50);
    EXPECT_EQ(magnifier->fAveragedColor, QColor(1, 0, 0));
}

TEST_F(MagnifierCanvasTest, AveragedRGBOutsideThePreviewAnswersRedAndSamplesNothing)
{
    bool outOfBounds = false;
    double stdDev = 7.5;
    // Preset to values the call would not produce here, so the checks tell what was written: the
    // sum is cleared to 0, while stdDev keeps its 7.5.
    magnifier->fRSum = 99;
    EXPECT_EQ(magnifier->GetAveragedRGB(1, 300, 5, outOfBounds, stdDev), QColor(255, 0, 0));
    EXPECT_TRUE(outOfBounds);
    EXPECT_TRUE(magnifier->fOutOfBounds);
    EXPECT_EQ(stdDev, 7.5);
    EXPECT_EQ(magnifier->fRSum, 0);
    // Unlike FollowMe, a patch that is partly outside is refused as a whole. Size 5 at 798 reaches
    // column 800 and fails; size 3 reaches 799, the last column, and passes.
    EXPECT_EQ(magnifier->GetAveragedRGB(798, 300, 5, outOfBounds, stdDev), QColor(255, 0, 0));
    EXPECT_NE(magnifier->GetAveragedRGB(798, 300, 3, outOfBounds, stdDev), QColor(255, 0, 0));
    EXPECT_FALSE(outOfBounds);
}

TEST_F(MagnifierCanvasTest, AskedForTheDeviationItResizesTheDataAndAnswersTheLargestPopulationDeviation)
{
    bool outOfBounds = true;
    double stdDev = 0;
    const QColor average = magnifier->GetAveragedRGB(300, 200, 3, outOfBounds, stdDev);
    EXPECT_FALSE(outOfBounds);
    EXPECT_FALSE(magnifier->fOutOfBounds);
    EXPECT_EQ(magnifier->fPatchSampleSize, 3);
    EXPECT_EQ(magnifier->fRedData.size(), 9u);
    // The expected value is worked out apart from the magnifier, dividing by all 9 samples and not
    // by 8.
    const auto deviation = [this](auto channel) {
        double mean = 0, squares = 0;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                mean += channel(at(300 + k - 1, 200 + r - 1));
        mean /= 9;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                squares += std::pow(channel(at(300 + k - 1, 200 + r - 1)) - mean, 2);
        return std::sqrt(squares / 9);
    };
    const double red = deviation([](QColor c) { return double(c.red()); });
    const double green = deviation([](QColor c) { return double(c.green()); });
    const double blue = deviation([](QColor c) { return double(c.blue()); });
    EXPECT_DOUBLE_EQ(magnifier->fRedStdDev, red);
    EXPECT_DOUBLE_EQ(magnifier->fGreenStdDev, green);
    EXPECT_DOUBLE_EQ(magnifier->fBlueStdDev, blue);
    EXPECT_DOUBLE_EQ(stdDev, std::max({red, green, blue}));
    EXPECT_EQ(average, magnifier->fAveragedColor);

    // One by one: 1.0 and the deviation state left as it was.
    stdDev = 0;
    EXPECT_EQ(magnifier->GetAveragedRGB(10, 10, 1, outOfBounds, stdDev), at(10, 10));
    EXPECT_EQ(stdDev, 1.0);
    EXPECT_DOUBLE_EQ(magnifier->fRedStdDev, red);
}

TEST_F(MagnifierCanvasTest, OnlyTheTopOfTheScaleClips)
{
    const struct {
        int green;
        bool clips;
    } cases[] = {{255, true}, {254, false}, {0, false}};
    for (const auto& c : cases) {
        // One pixel in the middle of the patch carries the tested green. Its average with eight 5s
        // is just (255 + 40 + 8) / 9 = 33, so clipping has to be found in the samples, not in the
        // average.
        setPreview([&c](int x, int y) { return QColor(10, x == 400 && y == 300 ? c.green : 5, 20); });
        // Red, blue and, for the case that clips, green start as the opposite of what is expected,
        // so a flag left unwritten fails the test.
        bool outOfBounds = false, red = true, green = false, blue = true, any = false;
        double stdDev = 0;
        (void)magnifier->GetAveragedRGB(400, 300, 3, outOfBounds, stdDev);
        // It takes no point or size: the answer is about the patch sampled last, so GetAveragedRGB
        // must run first.
        magnifier->GetChannelClipping(red, green, blue, any);
        EXPECT_EQ(green, c.clips) << c.green;
        EXPECT_EQ(any, c.clips) << c.green;
        EXPECT_FALSE(red);
        EXPECT_FALSE(blue);
    }
}

TEST_F(MagnifierCanvasTest, ThePaintWritesTheAverage)
{
    for (const QColor average : {QColor(12, 200, 255), QColor(0, 0, 0)}) {
        magnifier->fAveragedColor = average;
        QImage image(32, 32, QImage::Format_RGB32);
        // Rendering runs the paint handler without a screen; the label's text is changed as a side
        // effect of that paint.
        magnifier->render(&image);
        EXPECT_EQ(owner->AverageText()->text(),
                  QString("Avg = (%1, %2, %3)").arg(average.red()).arg(average.green()).arg(average.blue()));
    }
}

TEST_F(MagnifierCanvasTest, UnboundItPaintsNothingAndFailsWhenDriven)
{
    magnifier->HookInto(nullptr);
    owner->AverageText()->setText("avgcolor");
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    // DrawChildren alone leaves out DrawWindowBackground, which render includes by default.
    // Otherwise Qt could fill the background and hide that the handler painted nothing.
    magnifier->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::magenta));
    EXPECT_EQ(owner->AverageText()->text(), "avgcolor");
    EXPECT_THROW(magnifier->FollowMe(5, 5), std::logic_error);
}

TEST(MagnifierInTheRealWindow, TheWindowLeavesItUnboundBelowItsAreaWithTheLabelHidden)
{
    PreviewWorld world;
    RecordingPreview window(world.services());
    window.show();
    MagnifierCanvas* magnifier = window.CursorCanvas();
    EXPECT_EQ(magnifier->fOwner, nullptr);
    EXPECT_EQ(magnifier->fPicture.size(), QSize(32, 32));
    // Placed below the window's height, it is out of sight, so its being unbound does not show.
    EXPECT_GT(magnifier->y(), window.height());
    QImage image(32, 32, QImage::Format_RGB32);
    magnifier->render(&image);
    EXPECT_TRUE(window.AverageText()->isHidden());
    EXPECT_EQ(window.AverageText()->text(), "avgcolor");
}

}  // namespace
}  // namespace zentyr::prooftest
