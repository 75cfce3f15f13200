// The active-display list shared by the Displays objects of one application object, and the
// rectangles the display poller stores.
#include "tests/zentyrtray/tasks/TasksFixture.h"
#include "zentyrtray/tasks/Displays.h"

using namespace zentyr;
using namespace zentyr::test;
using tray::Displays;

namespace {

// Loads the list from the fake display services and reads the count and the handles back through
// Displays objects that share app->state().fDisplays. Since the storage is shared, constructing an
// object resets the count for the others, and Load has to follow before the list is used. Load
// answers 0 or the backend's error code. The rectangle test at the end needs no fixture and checks
// the text and the width of a RectObject.
class DisplayListTest : public TasksFixture {
protected:
    Displays make() { return Displays(app->state().fDisplays, &displays); }
};

TEST_F(DisplayListTest, NoDisplayGivesAnEmptyList)
{
    Displays list = make();
    EXPECT_EQ(list.Load(), 0);
    EXPECT_EQ(list.mCount(), 0);
}

TEST_F(DisplayListTest, AShorterListLeavesTheEntriesBeyondItsCount)
{
    const auto a = displays.add("A", {0, 0, 10, 10});
    const auto b = displays.add("B", {10, 0, 10, 10});
    const auto c = displays.add("C", {20, 0, 10, 10});
    Displays list = make();
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.mCount(), 3);
    displays.remove(c);
    // Going from three displays to two rewrites entries 0 and 1 only, so a reader must stop at
    // mCount().
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.mCount(), 2);
    EXPECT_EQ(list.mHandle(0), a);
    EXPECT_EQ(list.mHandle(1), b);
    EXPECT_EQ(list.mHandle(2), c) << "outside the list, left as the earlier load wrote it";
}

TEST_F(DisplayListTest, EveryDisplaysObjectSharesTheOneList)
{
    displays.add("A", {0, 0, 10, 10});
    Displays first = make();
    first.Load();
    ASSERT_EQ(first.mCount(), 1);
    Displays second = make();
    EXPECT_EQ(first.mCount(), 0) << "making one empties the list for all";
    second.Load();
    EXPECT_EQ(first.mCount(), 1);
}

TEST_F(DisplayListTest, AFailingLoadAnswersTheBackendsCodeAndLeavesTheList)
{
    displays.add("A", {0, 0, 10, 10});
    displays.available = display::displayFailure(display::DisplayError::NotSupported, "a Wayland session");
    Displays list = make();
    EXPECT_EQ(list.Load(), int64_t(display::DisplayError::NotSupported));
    EXPECT_EQ(list.mCount(), 0) << "empty right after a construction";
    // 7 is a marker: the call without display services must answer an error and leave the count
    // unwritten.
    int64_t count = 7;
    std::array<uint32_t, 65> ids{};
    EXPECT_NE(tray::DeviceSupportMac::GetDisplayList_Mac(nullptr, count, ids), 0u) << "no display services";
    EXPECT_EQ(count, 7);
}

TEST_F(DisplayListTest, AtMost32DisplaysAreListed)
{
    // One display over the limit: entries 0 to 31 are filled and entry 32 stays 0.
    for (int i = 0; i < 33; ++i)
        displays.add(QString("D%1").arg(i), {i * 10, 0, 10, 10});
    Displays list = make();
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.mCount(), 32);
    EXPECT_EQ(list.mHandle(31), displays.list[31].id);
    EXPECT_EQ(list.mHandle(32), 0u);
}

TEST(RectObjectTest, TheTextFormIsTopLeftBottomRightWithSigns)
{
    // MyRect holds left, top, right, bottom, so {-1920, 0, 0, 1080} reads "0, -1920, 1080, 0".
    const struct {
        store::MyRect rect;
        const char* text;
    } rows[] = {
        {{0, 0, 2560, 1440}, "0, 0, 1440, 2560"},
        {{-1920, 0, 0, 1080}, "0, -1920, 1080, 0"},
        {{-2147483647 - 1, -5, 2147483647, 7}, "-5, -2147483648, 7, 2147483647"},
    };
    for (const auto& row : rows) {
        const tray::RectObject rect = row.rect;
        EXPECT_EQ(QString(rect), row.text);
    }
    const tray::RectObject wide = store::MyRect{-2147483647 - 1, 0, 2147483647, 1};
    // 2147483647 - (-2147483648) = 4294967295, which does not fit in a signed 32-bit integer.
    EXPECT_EQ(wide.width(), 4294967295LL) << "widened before the difference";
}

}  // namespace
