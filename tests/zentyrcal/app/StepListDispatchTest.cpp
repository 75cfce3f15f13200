// The step list's dispatch (track first, then the program mode; one builder per rebuild), the
// entries' style, the drawn rows of a full list, the list through the wizard's own page
// changes, and rebuilds that never rewrite the display's record.
#include "tests/zentyrcal/app/StepListFixture.h"
#include "zentyrcal/app/DisplayRecordSteps.h"
#include "zentyrcal/app/RuntimeExceptions.h"

namespace zentyr::app::test {
namespace {

using Builder = void (AppDialog::*)(int);

class StepListDispatch : public StepListWindow {
protected:
    // The rows of one builder alone on a cleared list.
    StepRows builderAlone(Builder builder, int page)
    {
        window->StatusBar1()->ClearAll();
        (window->*builder)(page);
        return shownRows();
    }
};

TEST_F(StepListDispatch, TrackFirstThenModeAndExactlyOneBuilder)
{
    struct Row {
        int track, mode;
        StepListFlow flow;
        Builder builder;
    } rows[] = {
        {1, 0, StepListFlow::Matching, &AppDialog::UpdateProgressStatusBarMMD},
        {1, 2, StepListFlow::Matching, &AppDialog::UpdateProgressStatusBarMMD},
        {2, 1, StepListFlow::Identification, &AppDialog::UpdateProgressStatusBarEDI5},
        {2, 2, StepListFlow::Identification, &AppDialog::UpdateProgressStatusBarEDI5},
        {4, 0, StepListFlow::ProfileOnly, &AppDialog::UpdateProgressStatusBarProfile},
        {5, 2, StepListFlow::CheckCal, &AppDialog::UpdateProgressStatusBarCheckCal5},
        {0, 2, StepListFlow::Large, &AppDialog::UpdateProgressStatusBarLarge5},
        {3, 2, StepListFlow::Large, &AppDialog::UpdateProgressStatusBarLarge5},
        {0, 1, StepListFlow::Medium, &AppDialog::UpdateProgressStatusBarMedium},
        {0, 0, StepListFlow::Small, &AppDialog::UpdateProgressStatusBarSmall},
        {0, 3, StepListFlow::Small, &AppDialog::UpdateProgressStatusBarSmall},
        {0, -1, StepListFlow::Small, &AppDialog::UpdateProgressStatusBarSmall},
        {3, 1, StepListFlow::Medium, &AppDialog::UpdateProgressStatusBarMedium},
    };
    openIn(2);
    apply({"1", true, true, true});
    for (const Row& row : rows)
        for (int page : {1, 21, 22, 29, 0, 25, 49, 12, 53, 4, 2}) {
            SCOPED_TRACE(testing::Message() << "track " << row.track << ", mode " << row.mode << ", page " << page);
            const StepRows dispatched = listFor(row.track, row.mode, page);
            EXPECT_EQ(window->stepListFlow(), row.flow);
            EXPECT_EQ(dispatched, builderAlone(row.builder, page)) << "the dispatcher runs that builder once";
        }
}

TEST_F(StepListDispatch, RebuildsReplaceTheListAndTheEndEmptiesIt)
{
    struct Row {
        int track, mode, page;
    } rows[] = {{0, 2, 21}, {0, 1, 1}, {0, 0, 0}, {5, 2, 22}, {2, 0, 21}, {1, 1, 49}, {4, 2, 1}};
    openIn(2);
    apply({"1", true, true, true});
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "track " << row.track << ", mode " << row.mode << ", page " << row.page);
        const StepRows first = listFor(row.track, row.mode, row.page);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(listFor(row.track, row.mode, row.page), first) << "never a doubled list";
        EXPECT_EQ(listFor(row.track, row.mode, -1), StepRows{}) << "after the last page";
        EXPECT_EQ(listFor(row.track, row.mode, 50), StepRows{}) << "a page no builder handles";
    }
}

TEST_F(StepListDispatch, EntryStyleByLanguageAndState)
{
    struct Row {
        const char* language;
        int size;
    } rows[] = {{"RUS", 11}, {"jpn", 11}, {"DEU", 11}, {"ENU", 12}, {"FRA", 12}};
    openIn(2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        app.language = row.language;
        for (int state : {0, 1, 2})
            for (int indent : {0, 8}) {
                const ui::StatusBar entry = window->SetStatusIndicatorProgress("Save", state, indent, true);
                EXPECT_EQ(entry.FontName(), "System");
                EXPECT_EQ(entry.FontSize(), row.size);
                EXPECT_EQ(entry.ForeColor(), QColor(0xBCBCBC));
                EXPECT_EQ(entry.ForeColorCurrent(), QColor(0xFFFFFF));
                EXPECT_EQ(entry.ProgressBarState(), state);
                EXPECT_EQ(entry.CaptionOffsetX, indent);
                EXPECT_TRUE(entry.visible);
                EXPECT_FALSE(window->SetStatusIndicatorProgress("Display Technology", state, indent, true).visible)
                    << "Display Technology never takes a row";
            }
    }
}

// The full mode's example on page 21, drawn: captions, pictures by state, caption colours,
// main steps at x 22 and sub-steps at x 30, rows 26 pixels apart.
TEST_F(StepListDispatch, TheFullListAsDrawn)
{
    openIn(2);
    apply({"1", true, true, false});
    struct Row {
        QString caption;
        int state;
        bool subStep;
    } expected[] = {
        {"Welcome", 2, false},           {"Display Type", 2, false},    {"Make and Model", 2, false},
        {"Identify Controls", 2, false}, {"Calibration", 1, false},     {"Choose Settings\r", 1, true},
        {"Adjust Settings", 0, true},    {"Place the Sensor", 0, true}, {"Save", 0, false},
        {"View Calibration", 0, false},  {"Overview", 0, false},
    };
    WizardState::shared().setTrack(kTrackNormal);
    window->UpdateProgressStatusBar5(21);
    const ui::StatusIndicatorControl& list = *window->StatusBar1();
    ASSERT_EQ(list.rowsUsed(), static_cast<int64_t>(std::size(expected)));
    const char* pictures[] = {ui::kPendingStepPicture, ui::kCurrentStepPicture, ui::kCompletedStepPicture};
    for (int row = 0; row < static_cast<int>(std::size(expected)); ++row) {
        SCOPED_TRACE(row);
        const Row& want = expected[row];
        const QLabel& caption = *list.Text(row);
        const ui::builder::Canvas& picture = *list.Indicator(row);
        EXPECT_EQ(caption.text(), want.caption);
        EXPECT_FALSE(caption.isHidden());
        EXPECT_FALSE(picture.isHidden());
        EXPECT_EQ(picture.backdrop().cacheKey(),
                  world.pictures.picture(QString::fromLatin1(pictures[want.state])).cacheKey());
        EXPECT_EQ(caption.palette().color(QPalette::WindowText), want.state == 1 ? QColor(0xFFFFFF) : QColor(0xBCBCBC));
        EXPECT_EQ(caption.pos(), QPoint(want.subStep ? 30 : 22, 18 + 26 * row));
        EXPECT_EQ(picture.pos(), QPoint(want.subStep ? 7 : 0, 15 + 26 * row));
    }
}

// Without a display object a condition's question is the nil-object error: it reaches the
// sheet's caller, and the rows handed over before it stay.
TEST_F(StepListDispatch, WithoutADisplayObjectTheBuildStopsWhereItAsks)
{
    struct Row {
        const char* name;
        int mode, page;
        StepRows kept;
    } rows[] = {
        {"full settings: K",
         2,
         21,
         {{"Welcome", 2}, {"Select Workflow", 2}, {"Calibration", 1}, {"Choose Settings\r", 1, 8}}},
        {"medium colour temperature: R",
         1,
         5,
         {{"Welcome", 2}, {"Calibration", 1}, {"Choose Settings\r", 1, 8}, {"Adjust Settings", 1, 8}}},
    };
    openIn(2);
    displays.gammas.clear();
    application->displayObject = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        application->flavor = row.mode;
        EXPECT_THROW(sheet().UpdateStatusBar(row.page), RuntimeException);
        EXPECT_EQ(shownRows(), row.kept);
        EXPECT_EQ(listFor(kTrackNormal, row.mode, 12).size(), row.mode == 2 ? 6U : 5U) << "asks nothing there";
    }
}

// Page changes through the real page order: the sheet reports the next page once it and the
// track are decided.
TEST_F(StepListDispatch, ThroughTheWizardsNext)
{
    openIn(2);
    apply(StepFacts{});
    sheet().setCurrentNumber(24);
    sheet().UpdateStatusBar(24);
    WizardState::shared().expertNextAction = 2;  // check calibration
    window->NextButton()->click();
    ASSERT_EQ(shown(), 1);
    EXPECT_EQ(track(), kTrackCheck);
    EXPECT_EQ(window->lastStatusBarPage(), 1);
    EXPECT_EQ(shownRows(),
              (StepRows{{"Welcome", 2},
                        {"Select Workflow", 2},
                        {"Calibration", 1},
                        {"Place the Sensor", 1, 8},
                        {"Save", 0},
                        {"View Calibration", 0},
                        {"Overview", 0}}));

    sheet().setCurrentNumber(23);
    sheet().UpdateStatusBar(23);
    ASSERT_EQ(shownRows().size(), 6U);
    window->NextButton()->click();
    EXPECT_EQ(window->lastStatusBarPage(), -1);
    EXPECT_EQ(app.quits, 1);
    EXPECT_EQ(shownRows(), StepRows{}) << "the workflow has ended";
}

// The make and model are asked on every rebuild without being stored: the display's record
// file stays byte for byte as it was, also for a display the monitor database knows.
class KnownDisplayApp : public AppDouble {
public:
    explicit KnownDisplayApp(WorldDouble& world)
        : steps(
              world.info, [&world] { return world.currentDisplay(); },
              [](display::DisplayId, QString& make, QString& model) -> int64_t {
                  make = "Vexa";
                  model = "V27Q";
                  return 3;
              })
    {
    }
    int64_t lookUpMakeAndModel(QString& make, QString& model) const override
    {
        return steps.lookUpMakeAndModel(make, model);
    }
    void storeMakeAndModel(const QString& make, const QString& model) override { steps.storeMakeAndModel(make, model); }
    DisplayRecordSteps steps;
};

TEST_F(StepListDispatch, RebuildsNeverRewriteTheDisplayRecord)
{
    KnownDisplayApp known(displays);
    application = &known;
    openIn(0);
    displays.set("FirstCal", "1");
    displays.info.WriteRecord(displays.gamma(0));
    const QByteArray before = singleRecordFile(displays.info);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(before.contains("V27Q"));

    for (bool control : {false, true}) {
        known.control = control;
        for (int page : {53, 25, 51, 52, 15, 21, 12})
            listFor(kTrackIdentification, 0, page);
        for (int page : {12, 53, 25, 51, 1, 0, 2})
            listFor(kTrackNormal, 0, page);
    }
    EXPECT_EQ(singleRecordFile(displays.info), before);
    EXPECT_NE(displays.info.GetValue(displays.gamma(0), "Model", {}), "V27Q");
}

}  // namespace
}  // namespace zentyr::app::test
