// The step list's layout by its rules (picture place, caption column, baselines, next top),
// confirmed by pixel probes of offscreen renders with 20 x 20 test pictures and a font whose
// line is 15 high; its entry map, OverMe and the paints that Clear and AddStatusBars cause.
#include "zentyrcalqorvel/report/controls/StautsBarCanvas.h"

#include "common/ui/StepPictures.h"
#include "common/ui/ZentyrIcon.h"
#include "tests/zentyrcalqorvel/report/controls/ControlProbes.h"

#include <QApplication>
#include <QTest>

namespace zentyr::qorvel::report {
namespace {

// Checks the step list in two ways: placements gives the computed layout, and offscreen renders
// over a marker colour show that the pixels agree with it. Steps sets up a canvas with one plain
// colour per picture, so that a single pixel tells which state was drawn, and entry builds list
// rows in a font of known line height. With that font and 20 high pictures a row is 15 + 20 / 2 =
// 25 high, the number behind most expected positions. The later tests cover repainting and a list
// with the shared step pictures.
constexpr QRgb kComplete = 0xFF00A000;
constexpr QRgb kCurrent = 0xFF0000C0;
constexpr QRgb kIncomplete = 0xFFC00000;
constexpr QRgb kFore = 0xFFBCBCBC;
constexpr QRgb kForeCurrent = 0xFFFFFFFF;

QImage solid(QRgb colour, int height = 20)
{
    QImage image(20, height, QImage::Format_ARGB32_Premultiplied);
    // This fill writes raw pixel values; the test colours are opaque, so their premultiplied form
    // is the same number.
    image.fill(colour);
    return image;
}

// The size of 160 x 438 and the picture width of 20 are built into the expected coordinates below.
// Only the picture height can be changed.
struct Steps {
    explicit Steps(int pictureHeight = 20)
    {
        canvas.resize(160, 438);
        canvas.setPictureComplete(solid(kComplete, pictureHeight));
        canvas.setPictureCurrent(solid(kCurrent, pictureHeight));
        canvas.setPictureIncomplete(solid(kIncomplete, pictureHeight));
    }

    StatusBar entry(const QString& caption, int64_t state, int64_t offsetX = 0, bool visible = true) const
    {
        StatusBar bar;
        bar.setCaption(caption);
        bar.setProgressBarState(state);
        bar.CaptionOffsetX = offsetX;
        bar.visible = visible;
        bar.setFontName(font.family());
        // The font was chosen by pixel size, so the same number goes into the entry to get the 15
        // high line.
        bar.setFontSize(font.pixelSize());
        bar.setForeColor(QColor::fromRgb(kFore));
        bar.setForeColorCurrent(QColor::fromRgb(kForeCurrent));
        return bar;
    }

    // Falls back to the default font if no family fits; the layout numbers then no longer hold.
    QFont font = test::fontWithLineHeight(15).value_or(QFont());
    StautsBarCanvas canvas;
};

// Makes a missing font show up under its own name, next to the failures it causes in the layout
// tests.
TEST(StautsBarCanvas, TheTestFontHasALineFifteenHigh) { ASSERT_TRUE(test::fontWithLineHeight(15).has_value()); }

TEST(StautsBarCanvas, TwoEntriesLandWhereTheRulesPutThem)
{
    Steps steps;
    steps.canvas.AddStatusBars({steps.entry("Hello", 2), steps.entry("World", 1, 8)});
    const auto placed = steps.canvas.placements();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].picture, QPoint(0, 0));
    EXPECT_EQ(placed[0].captionX, 20);
    EXPECT_EQ(placed[0].baseline, 15);
    // Top 0 plus the line of 15 plus half the picture, 10. The second row repeats this from 25 and
    // ends at 50.
    EXPECT_EQ(placed[0].nextTop, 25);
    EXPECT_EQ(placed[1].picture, QPoint(5, 25));  // |8 - 20| - 7
    // The caption column is the picture width plus the entry's offset, 20 + 8.
    EXPECT_EQ(placed[1].captionX, 28);
    EXPECT_EQ(placed[1].baseline, 40);
    EXPECT_EQ(placed[1].nextTop, 50);

    const QImage image = test::renderedOverMagenta(steps.canvas);
    EXPECT_EQ(test::paintedIn(image, QRect(0, 0, 20, 20)), QRect(0, 0, 20, 20));
    EXPECT_EQ(image.pixel(0, 0), kComplete);
    EXPECT_EQ(image.pixel(19, 19), kComplete);
    EXPECT_EQ(image.pixel(5, 25), kCurrent);
    EXPECT_EQ(image.pixel(24, 44), kCurrent);
    // One pixel left of the second picture, so together with the probe at 5 it fixes the left edge
    // exactly.
    EXPECT_EQ(image.pixel(4, 25), test::kUnpainted);
    // The captions: from their column on, standing on their baselines.
    const QRect first = test::paintedIn(image, QRect(20, 0, 140, 25));
    // The first glyph may start up to three pixels inside the column because of its side bearing,
    // so the column is checked as a range.
    EXPECT_GE(first.left(), 20);
    EXPECT_LE(first.left(), 23);
    EXPECT_GE(first.bottom(), 12);
    EXPECT_LE(first.bottom(), 14);
    // Starts at 25, right after the second picture's last column, so that only the caption is
    // measured.
    const QRect second = test::paintedIn(image, QRect(25, 25, 135, 25));
    EXPECT_GE(second.left(), 28);
    EXPECT_LE(second.left(), 31);
    EXPECT_GE(second.bottom(), 37);
    EXPECT_LE(second.bottom(), 39);
    // From the second row's end at 50 down to the lower edge at 438 nothing may be painted.
    EXPECT_TRUE(test::paintedIn(image, QRect(0, 50, 160, 388)).isEmpty());
}

// Integer division drops the half: 15 + 21 / 2 = 25. Rounding up would give 26 and shift each
// following row.
TEST(StautsBarCanvas, APictureTwentyOneHighCountsHalfAsTen)
{
    Steps steps(21);
    steps.canvas.AddStatusBars({steps.entry("A", 2), steps.entry("B", 0)});
    const auto placed = steps.canvas.placements();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].nextTop, 25);
    EXPECT_EQ(placed[1].picture.y(), 25);
}

// For a positive offset the picture's left edge is |offset - 20| - 7: 3 gives 10, 8 gives 5 and 14
// gives -1, partly outside the control. Zero and negative offsets leave it at 0, while the caption
// follows the offset in both directions, so -5 puts it at 15.
TEST(StautsBarCanvas, ThePictureMovesWithAPositiveOffsetOnly)
{
    const struct {
        const char* name;
        int64_t offset;
        int left;
    } cases[] = {{"zero", 0, 0}, {"negative", -5, 0}, {"three", 3, 10}, {"fourteen", 14, -1}, {"eight", 8, 5}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Steps steps;
        steps.canvas.AddStatusBars({steps.entry("Step", 1, row.offset)});
        const auto placed = steps.canvas.placements();
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].picture, QPoint(row.left, 0));
        EXPECT_EQ(placed[0].captionX, 20 + row.offset);
    }
}

// The hidden entry is missing from the placements too. If it took a row, the third entry would
// start at 50 instead of 25.
TEST(StautsBarCanvas, AnInvisibleEntryTakesNoSpace)
{
    Steps steps;
    steps.canvas.AddStatusBars({steps.entry("One", 2), steps.entry("Hidden", 2, 0, false), steps.entry("Two", 0)});
    const auto placed = steps.canvas.placements();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].caption, "Two");
    EXPECT_EQ(placed[1].picture, QPoint(0, 25));
    EXPECT_EQ(test::renderedOverMagenta(steps.canvas).pixel(0, 25), kIncomplete);
}

// The later entry replaces the earlier one's caption and state but keeps its position, so "save"
// with state 1 comes first and "Next" stays second.
TEST(StautsBarCanvas, CaptionsDifferingInCaseShareOneEntryInTheEarliersPlace)
{
    Steps steps;
    steps.canvas.AddStatusBars({steps.entry("Save", 2), steps.entry("Next", 0), steps.entry("save", 1)});
    const auto entries = steps.canvas.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Caption(), "save");
    EXPECT_EQ(entries[0].ProgressBarState(), 1);
    EXPECT_EQ(entries[1].Caption(), "Next");
    EXPECT_EQ(test::renderedOverMagenta(steps.canvas).pixel(0, 0), kCurrent);
}

// States 3 and 4 draw a caption without a picture, in the normal and the current colour. They also
// set the caption column to 4, and it stays there for the rows below: the second caption is at 4 +
// 2 = 6 instead of 20 + 2 = 22. Picture places are still worked out from the picture width.
TEST(StautsBarCanvas, TextOnlyStatesMoveTheCaptionColumnForTheRestOfThePaint)
{
    Steps steps;
    steps.canvas.AddStatusBars({steps.entry("Heading", 3), steps.entry("Pending", 0, 2), steps.entry("Now", 4)});
    const auto placed = steps.canvas.placements();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].pictureState, -1);
    EXPECT_EQ(placed[0].captionX, 4);
    EXPECT_EQ(placed[0].colour, QColor::fromRgb(kFore));
    EXPECT_EQ(placed[1].pictureState, 0);
    EXPECT_EQ(placed[1].captionX, 6);
    EXPECT_EQ(placed[2].colour, QColor::fromRgb(kForeCurrent));
    const QImage image = test::renderedOverMagenta(steps.canvas);
    EXPECT_EQ(placed[1].picture, QPoint(11, 25));  // |2 - 20| - 7
    EXPECT_EQ(image.pixel(11, 25), kIncomplete);
    EXPECT_EQ(image.pixel(0, 0), test::kUnpainted);  // no picture for state 3
    EXPECT_EQ(test::pixelsOf(image, kCurrent), 0);   // nor for state 4
}

// A state outside the known ones leaves the drawing colour as it was: black before any entry has
// set one, the current colour after the entry with state 1. The row still takes its space, so the
// third one starts at 50.
TEST(StautsBarCanvas, AnUnknownStateDrawsNoPictureInThePreviousColour)
{
    Steps steps;
    steps.canvas.AddStatusBars({steps.entry("Odd", 7), steps.entry("Current", 1), steps.entry("Odd again", 7)});
    const auto placed = steps.canvas.placements();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].colour, QColor(Qt::black));  // the surface's own colour
    EXPECT_EQ(placed[2].colour, QColor::fromRgb(kForeCurrent));
    EXPECT_EQ(placed[2].captionX, 20);
    const QImage image = test::renderedOverMagenta(steps.canvas);
    EXPECT_EQ(image.pixel(0, 0), test::kUnpainted);
    EXPECT_EQ(image.pixel(0, 50), test::kUnpainted);
}

TEST(StautsBarCanvas, OnlyACaptionWiderThanTheControlAddsTenBelow)
{
    Steps steps;
    const QString caption = QStringLiteral("Wide enough caption");
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Measured on a one pixel image like the test font, so that the width is comparable with the
    // one the control works with.
    const double width = QFontMetricsF(steps.font, &device).horizontalAdvance(caption);

    // For a caption 120.4 wide the control becomes 125 and then 119. Only the second is narrower
    // than the caption, and its next top grows from 25 to 35.
    steps.canvas.resize(int(width) + 5, 438);  // wider than width - 10, not than the width
    steps.canvas.AddStatusBars({steps.entry(caption, 2), steps.entry("Next", 0)});
    EXPECT_EQ(steps.canvas.placements()[0].nextTop, 25);
    // The entries are not added again: placements works from the control's size at the time of the
    // call.
    steps.canvas.resize(int(width) - 1, 438);
    EXPECT_EQ(steps.canvas.placements()[0].nextTop, 35);
}

TEST(StautsBarCanvas, ALongCaptionWrapsBelowItsLineOrIsShortenedWhenCondensed)
{
    // The wrap width, width - 10, is measured from the caption's own left edge.
    Steps steps;
    steps.canvas.resize(120, 200);
    steps.canvas.AddStatusBars({steps.entry("Select the display and then the workflow", 2)});
    // The probed area begins right of the picture, so its extent is that of the caption alone.
    const QRect wrapped = test::paintedIn(test::renderedOverMagenta(steps.canvas), QRect(20, 0, 100, 200));
    EXPECT_GT(wrapped.bottom(), 25);  // further lines below the first

    steps.canvas.CondenseText = true;
    const QRect condensed = test::paintedIn(test::renderedOverMagenta(steps.canvas), QRect(20, 0, 100, 200));
    // The baseline is at 15; the few pixels below it leave room for descenders but not for a
    // second line.
    EXPECT_LE(condensed.bottom(), 18);  // one line, shortened
    // Shortening must still leave a good part of the text, not just its first letters.
    EXPECT_GT(condensed.right(), 60);
}

// The point (160, 438) lies one step beyond the last pixel, (159, 437), and still counts as
// inside; one more in either direction does not.
TEST(StautsBarCanvas, OverMeTakesAllFourBoundsInclusive)
{
    StautsBarCanvas canvas;
    canvas.resize(160, 438);
    EXPECT_TRUE(canvas.OverMe(0, 0));
    EXPECT_TRUE(canvas.OverMe(160, 438));
    EXPECT_FALSE(canvas.OverMe(-1, 0));
    EXPECT_FALSE(canvas.OverMe(0, 439));
    EXPECT_FALSE(canvas.OverMe(161, 0));
}

// Counts the paints the canvas gets.
struct PaintCounter : QObject {
    int paints = 0;
    // Returns false so that the event goes on to the canvas; true would swallow the paint.
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(StautsBarCanvas, AddStatusBarsPaintsAtOnceAndClearWaitsForTheNextPaint)
{
    Steps steps;
    PaintCounter counter;
    steps.canvas.installEventFilter(&counter);
    steps.canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&steps.canvas));
    // Works off the paints that showing the window caused, so that the counts below start from a
    // quiet state.
    QApplication::processEvents();

    int before = counter.paints;
    steps.canvas.AddStatusBars({steps.entry("Step", 2)});
    // No events are processed between the call and this check, so the paint has to happen inside
    // AddStatusBars itself. An empty list below paints just the same.
    EXPECT_EQ(counter.paints, before + 1);
    before = counter.paints;
    steps.canvas.AddStatusBars({});
    EXPECT_EQ(counter.paints, before + 1);

    before = counter.paints;
    steps.canvas.Clear();
    // Gives a queued repaint the chance to run. The count must not change even then, so Clear
    // requests none.
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, before);
    // The render causes a paint of its own, and that one shows the emptied list. It has to come
    // after the count check.
    EXPECT_TRUE(test::paintedIn(test::renderedOverMagenta(steps.canvas), steps.canvas.rect()).isEmpty());
}

// The canvas has a state property of its own besides the state of each entry. Setting it to 5
// neither moves the row nor changes its picture, and the backdrop shows wherever no entry is
// drawn.
TEST(StautsBarCanvas, ThePictureMaskIsTheBackdropAndProgressBarStateOnlyRepaints)
{
    Steps steps;
    QImage backdrop(160, 438, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(0xFF202020);
    steps.canvas.setPictureMask(backdrop);
    steps.canvas.AddStatusBars({steps.entry("Step", 2)});
    const auto before = steps.canvas.placements();
    steps.canvas.setProgressBarState(5);
    EXPECT_EQ(steps.canvas.ProgressBarState(), 5);
    EXPECT_EQ(steps.canvas.placements()[0].picture, before[0].picture);
    const QImage image = test::renderedOverMagenta(steps.canvas);
    EXPECT_EQ(image.pixel(0, 0), kComplete);
    EXPECT_EQ(image.pixel(100, 300), 0xFF202020u);
}

// The main window's list: five steps done, the current step and its sub-step.
std::vector<StatusBar> mainWindowSteps(int64_t fontSize, int64_t offsetY)
{
    // The indent goes into the caption's X offset, so only the last row is shifted, by 8.
    const struct {
        const char* caption;
        int64_t state;
        int64_t indent;
    } rows[] = {{"Welcome", 2, 0},      {"Select Workflow", 2, 0}, {"Calibration", 2, 0},     {"Save", 2, 0},
                {"View Results", 2, 0}, {"Overview", 1, 0},        {"Display Analysis", 1, 8}};
    std::vector<StatusBar> steps;
    for (const auto& row : rows) {
        StatusBar bar;
        bar.setCaption(QString::fromLatin1(row.caption));
        bar.setProgressBarState(row.state);
        bar.CaptionOffsetX = row.indent;
        bar.CaptionOffsetY = offsetY;
        bar.visible = true;
        bar.setFontName(QStringLiteral("System"));
        bar.setFontSize(fontSize);
        bar.setForeColor(QColor::fromRgb(0xBCBCBC));
        bar.setForeColorCurrent(Qt::white);
        steps.push_back(bar);
    }
    return steps;
}

TEST(StautsBarCanvas, TheMainWindowsSevenStepsFitTheList)
{
    // Two pairs of font size and vertical caption offset, each laid out on a fresh canvas.
    for (const auto& [size, offsetY] : {std::pair<int64_t, int64_t>{12, 0}, {11, 1}}) {
        SCOPED_TRACE(size);
        StautsBarCanvas canvas;
        canvas.resize(160, 438);
        auto picture = [](const char* name) { return ui::sharedPicture(QString::fromLatin1(name)).toImage(); };
        canvas.setPictureComplete(picture(ui::kCompletedStepPicture));
        canvas.setPictureCurrent(picture(ui::kCurrentStepPicture));
        canvas.setPictureIncomplete(picture(ui::kPendingStepPicture));
        canvas.Clear();
        canvas.AddStatusBars(mainWindowSteps(size, offsetY));
        const auto placed = canvas.placements();
        ASSERT_EQ(placed.size(), 7u);
        // The shared pictures set the width here, so the expected positions are derived from it
        // instead of from the 20 of the test pictures.
        const int w = canvas.PictureCurrent().width();
        for (size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(placed[i].caption.toStdString());
            // Six captions start right beside the picture; the sub-step with index 6 starts 8
            // further in.
            EXPECT_EQ(placed[i].captionX, w + (i == 6 ? 8 : 0));
            if (i > 0) {
                // Each row starts exactly where the one before ended, with no gap or overlap.
                EXPECT_EQ(placed[i].picture.y(), placed[i - 1].nextTop);  // none wider than the list
                EXPECT_GT(placed[i].baseline - offsetY, placed[i - 1].baseline - offsetY);
            }
        }
        // The same rule as for the test pictures; a width of 20 would give |8 - 20| - 7 = 5.
        EXPECT_EQ(placed[6].picture.x(), std::abs(8 - w) - 7);
        // The end of the seventh row must still be inside the control's height.
        EXPECT_LE(placed[6].nextTop, 438);
        const QImage image = test::renderedOverMagenta(canvas);
        // Probes the middle of the picture, since a shared picture need not fill its corners as
        // the plain test squares do.
        EXPECT_NE(image.pixel(placed[6].picture + QPoint(w / 2, w / 2)), test::kUnpainted);
        EXPECT_FALSE(test::paintedIn(image, QRect(w, placed[6].picture.y(), 160 - w, 20)).isEmpty());
    }
}

}  // namespace
}  // namespace zentyr::qorvel::report
