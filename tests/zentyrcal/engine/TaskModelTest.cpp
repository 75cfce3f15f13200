// The task model: the step code table, list building with its skippable sections, the
// reading count of a list and the progress it gives.
#include "tests/zentyrcal/engine/EngineDoubles.h"

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using TaskModelTest = EngineFixture;

TEST_F(TaskModelTest, TheCodeTableNamesEveryCodeOnce)
{
    std::set<StepCode> seen;
    for (const StepCodeRow& row : stepCodes()) {
        // The insertion reports false for a code already in the set, so a duplicate fails at its
        // second row with the code printed.
        EXPECT_TRUE(seen.insert(row.code).second) << row.code;
        EXPECT_FALSE(row.member.empty());
        EXPECT_FALSE(row.meaning.empty());
    }
    EXPECT_EQ(stepCode(eCS::RampStepsByTargetGamma)->member, "RampStepsByTargetGamma");
    EXPECT_FALSE(stepCode(1).has_value());
}

TEST_F(TaskModelTest, ReadingsAreCountedWithTheRampLengthInForce)
{
    // Reading steps count one each and a ramp counts its length, which is 16 until a code changes
    // it. In the third row 55 makes the first ramp 8 and 56 puts the second back to 16, 24 in all.
    // Counting stops at 29, or at 33 if there is none.
    const struct {
        const char* name;
        std::vector<StepCode> list;
        double total;
    } rows[] = {
        {"single reads", {0, 19, 20, 21, 22, 23, 24, 29, 33}, 6},
        {"a ramp before any length", {0, 25, 29, 33}, 16},
        {"a ramp after 55", {0, 55, 25, 56, 26, 29, 33}, 8 + 16},
        {"111 with a target gamma", {0, 111, 25, 29, 33}, 8},
        {"nothing after 29 counts", {0, 19, 29, 19, 25, 33}, 1},
        {"a list without 29 counts to its end", {0, 19, 33, 0, 0}, 1},
    };
    for (const auto& row : rows) {
        auto made = task(row.list);
        EXPECT_EQ(made->mTotalTasks, row.total) << row.name;
        EXPECT_EQ(made->mTask, 0) << row.name;
        EXPECT_EQ(made->mNextTask, 1) << row.name;
    }
    // Without a target gamma, 111 leaves the ramp at 16, where the same list counted 8 above.
    gamma.targetGamma = -1;
    EXPECT_EQ(task({0, 111, 25, 29, 33})->mTotalTasks, 16);
}

TEST_F(TaskModelTest, AListWithoutItsEndMarkIsRefusedBeforeTheRunStarts)
{
    ListTask made(context(), {0, 17, 19, 29});
    FakeWindow window;
    EXPECT_EQ(made.FinishCreateSelf(&window, 7), kListWithoutEnd);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].message.contains("end mark"));
    int64_t completed = 0;
    EXPECT_EQ(made.mTask, 0);
    // A list that is accepted has mNextTask at 1 by now, so 0 shows the refusal came before the
    // first code was taken.
    EXPECT_EQ(made.mNextTask, 0) << "no code made current";
    (void)completed;
}

TEST_F(TaskModelTest, CheckSkipFollowsItsTable)
{
    // 105 starts skipping unless all is kept, 106 ends it, and any other code passes the current
    // state on.
    const struct {
        StepCode code;
        bool skipping, keepAll, result;
    } rows[] = {{105, false, true, false}, {105, false, false, true}, {20, true, false, true},
                {106, true, false, false}, {20, false, false, false}, {106, false, true, false}};
    for (const auto& row : rows)
        EXPECT_EQ(CoreSample::CheckSkip(row.code, row.skipping, row.keepAll), row.result)
            << row.code << " " << row.skipping << " " << row.keepAll;
}

TEST_F(TaskModelTest, ACopiedPartDropsItsSkippableSectionUnlessAllIsKept)
{
    ListTask made(context(), {});
    // The result is the index of the copied 33, here 3. The dropped section runs from 105 up to
    // 106, and 106 itself is copied.
    const int end = made.AppendListPart(0, {19, 105, 92, 17, 106, 52, 33}, false);
    EXPECT_EQ(std::vector<StepCode>(made.mTaskList.begin(), made.mTaskList.begin() + end + 1),
              (std::vector<StepCode>{19, 106, 52, 33}));
    ListTask whole(context(), {});
    const int wholeEnd = whole.AppendListPart(0, {19, 105, 92, 17, 106, 52, 33}, true);
    EXPECT_EQ(std::vector<StepCode>(whole.mTaskList.begin(), whole.mTaskList.begin() + wholeEnd + 1),
              (std::vector<StepCode>{19, 105, 92, 17, 106, 52, 33}));
    // The next part starts on the 33 and overwrites it.
    const int next = whole.AppendListPart(wholeEnd, {29, 33}, true);
    EXPECT_EQ(whole.mTaskList[static_cast<size_t>(next - 1)], 29);
}

TEST_F(TaskModelTest, ProgressCountsReadingStepsAsAPercentage)
{
    FakeWindow window;
    auto made = task({19, 20, 21, 29, 33}, &window);
    int64_t completed = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(made->RunStep(completed), 0);
    // Three readings give thirds, cut down to whole percentages: 33, 66, 100.
    EXPECT_EQ(window.progress, (std::vector<int64_t>{33, 66, 100}));
    // The fourth step is 29, no reading, so the progress stays put while the list completes.
    made->RunStep(completed);
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_EQ(completed, 1);
}

}  // namespace
