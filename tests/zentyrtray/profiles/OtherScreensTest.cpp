// The window over one offscreen screen, or over two screens one above the other (the upper one
// at top -1080): the screen kept on vertical moves, and the centring arithmetic. Each run of the
// binary takes the cases of its layout file (OneScreen.*, StackedScreens.*), and they fail where
// the screens are not the file's.
#include "tests/zentyrtray/profiles/ProfilesFixture.h"

#include <QLabel>
#include <QScreen>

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
using OneScreen = OtherScreensTest;
using StackedScreens = OtherScreensTest;

// The screens as "name x,y width×height", in order.
QStringList screens()
{
    QStringList out;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->geometry();
        out << QString("%1 %2,%3 %4x%5").arg(screen->name()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return out;
}

TEST_F(OneScreen, GivesThePromptAloneAndAMoveNeverRecentres)
{
    ASSERT_EQ(screens(), QStringList{"Only 0,0 1920x1080"}) << "one-screen.json not taken";
    const auto window = openWindow();
    EXPECT_TRUE(window->PromptText()->text().endsWith("set it to be the current display profile."));
    moveTo(*window, 100, 900);
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 0);
    EXPECT_EQ(window->geometry().topLeft(), QPoint(100, 900));
    window->Event_Close();
}

TEST_F(StackedScreens, StraddlingVerticallyKeepsTheScreenAndCentringTruncates)
{
    ASSERT_EQ(screens(), (QStringList{"Lower 0,0 1920x1080", "Upper 0,-1080 1920x1080"})) << "stacked.json not taken";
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
