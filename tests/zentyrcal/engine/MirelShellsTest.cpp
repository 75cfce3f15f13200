// The newer generation's measurement window: binding a task to it changes nothing, and the
// window is an empty desktop window.
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "zentyrcal/engine/MirelWindows.h"

namespace zentyr::test {
namespace {

using MirelShellsTest = EngineFixture;

struct MirelTask : ListTask {
    using ListTask::ListTask;
    using ListTask::mDialMirel;
};

TEST_F(MirelShellsTest, BindingATaskToTheMirelWindowLeavesTheTaskAsItWas)
{
    MirelTask task(context(), {0, 33});
    engine::ZentyrUI::MirelCoreSampleDialog window;
    const auto listBefore = task.mTaskList;
    task.FinishCreateSelf(window, 1);
    EXPECT_EQ(task.window(), nullptr);
    EXPECT_TRUE(task.mDialMirel.isNull());
    EXPECT_EQ(task.mTaskList, listBefore) << "no task list is built";

    // The first form binds its window and clears the Mirel reference.
    ASSERT_EQ(task.FinishCreateSelf(nullptr, 1), 0);
    EXPECT_EQ(task.mTaskList[1], engine::eCS::EndOfList);
    task.FinishCreateSelf(window, 5);
    EXPECT_EQ(task.mTaskList[1], engine::eCS::EndOfList) << "the list stays as the first form built it";
    EXPECT_TRUE(task.mDialMirel.isNull());
}

TEST_F(MirelShellsTest, TheShellsAreEmptyDesktopWindows)
{
    engine::ZentyrUI::MirelCoreSampleDialog window;
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.children().isEmpty()) << "no controls";
    EXPECT_STREQ(window.metaObject()->className(), "zentyr::engine::ZentyrUI::MirelCoreSampleDialog");
    EXPECT_STREQ(window.metaObject()->superClass()->className(), "zentyr::engine::ZentyrUI::MirelWindow");
}

}  // namespace
}  // namespace zentyr::test
