// The step list lays its fixed pool of rows out 26 pixels apart, indents by the entry's
// offset, skips invisible entries and never reaches past its 17 rows.
#include "common/ui/StatusIndicatorControl.h"
#include "common/ui/StepPictures.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "tests/common/ui/DialogFixture.h"

#include <QLabel>

namespace zentyr::ui {
namespace {

// Feeds entries to the step list and reads back where its rows stand, what they show and which are
// hidden. The rows exist from the start; each AddStatusBars call fills the next free ones
// downwards, and ClearAll hides them and starts again at row 0. Without an offset, row n has its
// picture at y 15 + 26n and its caption at x 22, y 18 + 26n. An entry made here is pending,
// unindented and visible unless told otherwise.
StatusBar entry(const QString& caption, int64_t state = 0, int64_t offset = 0, bool visible = true)
{
    StatusBar bar;
    bar.setCaption(caption);
    bar.setProgressBarState(state);
    bar.CaptionOffsetX = offset;
    bar.visible = visible;
    bar.setForeColor(QColor::fromRgb(0x9A9A9A));
    bar.setForeColorCurrent(QColor::fromRgb(0xFFFFFF));
    return bar;
}

// The list is built from the world's context, so the world must stand first: members are built in
// the order they are declared and destroyed in reverse.
struct StepList {
    test::DialogWorld world;
    StatusIndicatorControl list{world.context.build};

    QPoint picture(int row) const { return list.Indicator(row)->pos(); }
    QPoint caption(int row) const { return list.Text(row)->pos(); }
    bool shown(int row) const { return !list.Text(row)->isHidden() && !list.Indicator(row)->isHidden(); }
    // Counts a row when either its caption or its picture is not hidden, so a half-cleared row
    // still raises the number. isHidden reads a widget's own flag, so this works though no test
    // puts the list on the screen.
    int shownRows() const
    {
        int n = 0;
        for (int row = 0; row < StatusIndicatorControl::kRows; ++row)
            n += !list.Text(row)->isHidden() || !list.Indicator(row)->isHidden();
        return n;
    }
};

TEST(StatusIndicatorControl, BuiltWithSeventeenHiddenRows)
{
    StepList steps;
    EXPECT_EQ(steps.list.size(), QSize(160, 445));
    EXPECT_EQ(steps.shownRows(), 0);
    EXPECT_EQ(steps.list.findChildren<QLabel*>().size(), 17);
    EXPECT_EQ(steps.list.findChildren<builder::Canvas*>().size(), 17);
    // Before entries are laid out, row 3 has its picture at 3 * 26 = 78 and its caption 4 lower,
    // at 82, with 160 - 26 = 134 left for the text.
    EXPECT_EQ(steps.list.Text(3)->geometry(), QRect(26, 82, 134, 20));
    EXPECT_EQ(steps.list.Indicator(3)->geometry(), QRect(0, 78, 22, 22));
    EXPECT_EQ(steps.list.Text(17), nullptr);
    EXPECT_EQ(steps.list.Indicator(-1), nullptr);
}

TEST(StatusIndicatorControl, TheThreeStepPicturesAreDistinctDrawingsOfTheirSize)
{
    QList<QImage> drawn;
    for (const char* name : {kPendingStepPicture, kCurrentStepPicture, kCompletedStepPicture}) {
        const QPixmap picture = sharedPicture(QString::fromLatin1(name));
        ASSERT_EQ(picture.size(), QSize(22, 22)) << name;
        drawn << picture.toImage();
    }
    // QImage compares contents, so two names with the same drawing would fail here.
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[1], drawn[2]);
    EXPECT_NE(drawn[0], drawn[2]);
    EXPECT_TRUE(stepPicture("ProgressBarUnknownTask").isNull());
}

TEST(StatusIndicatorControl, RowsLieTwentySixApart)
{
    StepList steps;
    steps.list.AddStatusBars({entry("Display"), entry("Target", 1), entry("Measure", 2)});
    EXPECT_EQ(steps.picture(0), QPoint(0, 15));
    EXPECT_EQ(steps.caption(0), QPoint(22, 18));
    EXPECT_EQ(steps.picture(1), QPoint(0, 41));
    EXPECT_EQ(steps.caption(1), QPoint(22, 44));
    EXPECT_EQ(steps.picture(2), QPoint(0, 67));
    EXPECT_EQ(steps.shownRows(), 3);
    EXPECT_EQ(steps.list.Text(1)->text(), "Target");
}

TEST(StatusIndicatorControl, StatePicksPictureAndCaptionColour)
{
    StepList steps;
    steps.list.AddStatusBars({entry("a", 0), entry("b", 1), entry("c", 2)});
    const char* pictures[] = {kPendingStepPicture, kCurrentStepPicture, kCompletedStepPicture};
    // Equal cache keys mean the row shows the shared picture itself, not a copy drawn anew.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(steps.list.Indicator(row)->backdrop().cacheKey(),
                  steps.world.pictures.picture(QString::fromLatin1(pictures[row])).cacheKey())
            << row;
    // Only state 1 takes the current colour; pending and completed captions both use the usual
    // one.
    EXPECT_EQ(steps.list.Text(0)->palette().color(QPalette::WindowText), QColor::fromRgb(0x9A9A9A));
    EXPECT_EQ(steps.list.Text(1)->palette().color(QPalette::WindowText), QColor::fromRgb(0xFFFFFF));
    EXPECT_EQ(steps.list.Text(2)->palette().color(QPalette::WindowText), QColor::fromRgb(0x9A9A9A));
    EXPECT_EQ(steps.list.Indicator(1)->backdrop().size(), QSize(22, 22));
}

TEST(StatusIndicatorControl, OffsetIndentsCaptionAndPictureFromOne)
{
    struct Case {
        int64_t offset;
        int pictureX, captionX;
    };
    // The caption stands at 22 plus the offset, negative ones included: 22 - 4 = 18. The picture
    // moves only from offset 1 up, to 15 less the offset: 8 gives 7 and 1 gives 14.
    const Case cases[] = {{8, 7, 30}, {1, 14, 23}, {0, 0, 22}, {-4, 0, 18}};
    for (const Case& c : cases) {
        // A new list for each case, since a second call would fill row 1 while the checks read row
        // 0.
        StepList steps;
        steps.list.AddStatusBars({entry("Step", 0, c.offset)});
        EXPECT_EQ(steps.picture(0).x(), c.pictureX) << c.offset;
        EXPECT_EQ(steps.caption(0).x(), c.captionX) << c.offset;
    }
}

TEST(StatusIndicatorControl, InvisibleEntriesTakeNoRow)
{
    StepList steps;
    steps.list.AddStatusBars({});
    steps.list.AddStatusBars({entry("hidden", 0, 0, false)});
    EXPECT_EQ(steps.list.rowsUsed(), 0);
    EXPECT_EQ(steps.shownRows(), 0);
    steps.list.AddStatusBars({entry("one"), entry("gap", 0, 0, false), entry("two")});
    EXPECT_EQ(steps.list.rowsUsed(), 2);
    EXPECT_EQ(steps.caption(1), QPoint(22, 44));
    EXPECT_EQ(steps.list.Text(1)->text(), "two");
}

TEST(StatusIndicatorControl, CallsContinueBelowUntilClearAll)
{
    StepList steps;
    steps.list.AddStatusBars({entry("header")});
    steps.list.AddStatusBars({entry("first"), entry("first")});
    EXPECT_EQ(steps.list.rowsUsed(), 3);
    EXPECT_EQ(steps.caption(1), QPoint(22, 44));
    EXPECT_EQ(steps.caption(2), QPoint(22, 70));
    EXPECT_EQ(steps.list.Text(2)->text(), "first") << "repeated captions are two rows";

    steps.list.ClearAll();
    EXPECT_EQ(steps.shownRows(), 0);
    steps.list.AddStatusBars({entry("again")});
    EXPECT_EQ(steps.picture(0), QPoint(0, 15));
    EXPECT_EQ(steps.caption(0), QPoint(22, 18));
    EXPECT_EQ(steps.shownRows(), 1);
}

TEST(StatusIndicatorControl, AnEighteenthVisibleEntryIsLeftOut)
{
    StepList steps;
    std::vector<StatusBar> many;
    // Captions 0 to 17 for rows 0 to 16: the entry "17" finds no row, and neither does the later
    // call.
    for (int i = 0; i < 18; ++i)
        many.push_back(entry(QString::number(i)));
    steps.list.AddStatusBars(many);
    steps.list.AddStatusBars({entry("later")});
    EXPECT_EQ(steps.list.rowsUsed(), 17);
    EXPECT_EQ(steps.shownRows(), 17);
    EXPECT_EQ(steps.list.Text(16)->text(), "16");
}

TEST(StatusIndicatorControl, ALongCaptionStaysInsideItsLabel)
{
    StepList steps;
    steps.list.AddStatusBars({entry(QString(200, QLatin1Char('W')))});
    EXPECT_EQ(steps.list.Text(0)->size(), QSize(134, 20));
}

TEST(StatusIndicatorControl, AnEntryChangedLaterShowsNoChange)
{
    StepList steps;
    StatusBar bar = entry("before");
    bar.CaptionOffsetY = 30;
    bar.CondenseText = true;
    std::vector<StatusBar> entries{bar};
    steps.list.AddStatusBars(entries);
    entries[0].setCaption("after");
    // Row 0 took its caption during the call. A vertical offset of 30 that counted would put the
    // caption at y 48 instead of 18.
    EXPECT_EQ(steps.list.Text(0)->text(), "before");
    EXPECT_EQ(steps.caption(0), QPoint(22, 18)) << "the vertical offset is not laid out";
}

}  // namespace
}  // namespace zentyr::ui
