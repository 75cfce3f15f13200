// The window over one offscreen screen, or over two screens one above the other (the upper one
// at top -1080): the screen kept on vertical moves, and the centring arithmetic.
#include "tests/zentyrtray/profiles/ProfilesFixture.h"

#include <QLabel>

using namespace zentyr;
using namespace zentyr::test;

namespace {

class OtherScreensTest : public ProfilesFixture {
protected:
    OtherScreensTest()
    {
        const QString only = profile(panovex.user, "Only.icc", displayProfile("Only"));
        for (size_t i = 0; i < screenDisplays.size(); ++i)
            setDisplayProfile(i, only, "Panel");
    }
};

TEST_F(OtherScreensTest, OneScreenGivesThePromptAloneAndAMoveNeverRecentres)
{
    if (QGuiApplication::screens().size() != 1)
        GTEST_SKIP() << "run with one screen";
    const auto window = openWindow();
    EXPECT_TRUE(window->PromptText()->text().endsWith("set it to be the current display profile."));
    moveTo(*window, 100, 900);
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 0);
    EXPECT_EQ(window->geometry().topLeft(), QPoint(100, 900));
    window->Event_Close();
}

TEST_F(OtherScreensTest, StraddlingVerticallyKeepsTheScreenAndCentringTruncates)
{
    if (QGuiApplication::screens().size() != 2)
        GTEST_SKIP() << "run with two stacked screens";
    const auto window = openWindow();
    ASSERT_TRUE(finishDrag(*window));
    moveTo(*window, 460, -300);
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 0);
    EXPECT_EQ(window->geometry().topLeft(), QPoint(460, -300));
    window->setFixedSize(1000, 601);
    window->DoCenterOnScreen(0);
    EXPECT_EQ(window->geometry().top(), 239);
    window->DoCenterOnScreen(1);
    EXPECT_EQ(window->geometry().top(), -840);
    EXPECT_EQ(window->geometry().left(), 460);
    window->Event_Close();
}

}  // namespace
